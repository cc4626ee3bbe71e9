// placeholder: being implemented
#include "qthunit.h"

void TForm1::SaveImage1Click(QObject*) {}
void TForm1::LoadImage1Click(QObject*) {}
