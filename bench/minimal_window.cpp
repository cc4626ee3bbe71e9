// The floor for the window benchmarks: the smallest Qt Widgets program with one label, placed where
// qth places its main window so both are measured at the same spot. With the argument "full" the
// label is as large as qth's window, so the floor also pays for painting and sending that many
// pixels and the comparison shows what qth's own controls and pictures add.
#include <QApplication>
#include <QLabel>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("QTH");
    label.move(212, 102);
    const bool full = argc > 1 && std::strcmp(argv[1], "full") == 0;
    label.resize(full ? 762 : 200, full ? 535 : 50);
    label.show();
    return app.exec();
}
