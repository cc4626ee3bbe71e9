// Build step: writes a picture as raw pixels, the form the program shows without decoding it
// (see assets/embeddedpicture.h for the layout). Usage: rawpicture IN OUT
#include <QImage>
#include <QSaveFile>
#include <QtEndian>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rawpicture IN OUT\n");
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "rawpicture: cannot read %s\n", argv[1]);
        return 1;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "rawpicture: cannot write %s\n", argv[2]);
        return 1;
    }
    uchar header[8];
    qToLittleEndian<quint32>(picture.width(), header);
    qToLittleEndian<quint32>(picture.height(), header + 4);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    // 32-bit rows never carry padding, so the rows follow one another as the reader expects.
    for (int y = 0; y < picture.height(); ++y)
        out.write(reinterpret_cast<const char*>(picture.constScanLine(y)), picture.width() * 4);
    if (!out.commit()) {
        std::fprintf(stderr, "rawpicture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
