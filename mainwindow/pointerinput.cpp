// placeholder: being implemented
#include "qthunit.h"

void TForm1::zeichneMouseMove(QObject*, Qt::KeyboardModifiers, int, int) {}
void TForm1::zeichneMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::zeichneDblClick(QObject*) {}
