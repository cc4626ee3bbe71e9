// The floor for the window benchmarks: the smallest Qt Widgets program with one label, placed where
// qth places its main window so both are measured at the same spot.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("QTH");
    label.move(212, 102);
    label.resize(200, 50);
    label.show();
    return app.exec();
}
