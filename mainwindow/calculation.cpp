// placeholder: being implemented
#include "qthunit.h"

void TForm1::Edit1KeyPress(QObject*, char&) {}
void TForm1::Edit2KeyPress(QObject*, char&) {}
