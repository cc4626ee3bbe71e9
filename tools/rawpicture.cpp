// Build step: writes a picture as raw pixels, the form the program shows without decoding it
// (see assets/embeddedpicture.h for the layout). Usage: rawpicture IN OUT
#include <QImage>
#include <QSaveFile>
#include <QtEndian>
#include <cstdio>

namespace {

void WriteWord(QSaveFile& out, quint32 value) {
    uchar bytes[4];
    qToLittleEndian(value, bytes);
    out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rawpicture IN OUT\n");
        return 2;
    }
    QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "rawpicture: cannot read %s\n", argv[1]);
        return 1;
    }
    // Palette pictures stay palette pictures (a quarter of the memory); the others become the
    // 32-bit form the window paints fastest.
    if (picture.format() != QImage::Format_Indexed8)
        picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                    : QImage::Format_RGB32);
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "rawpicture: cannot write %s\n", argv[2]);
        return 1;
    }
    WriteWord(out, picture.width());
    WriteWord(out, picture.height());
    WriteWord(out, picture.format());
    WriteWord(out, picture.colorCount());
    for (QRgb colour : picture.colorTable()) WriteWord(out, colour);
    const int rowBytes = picture.width() * picture.depth() / 8;
    const QByteArray padding((4 - rowBytes % 4) % 4, '\0');
    for (int y = 0; y < picture.height(); ++y) {
        out.write(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes);
        out.write(padding);
    }
    if (!out.commit()) {
        std::fprintf(stderr, "rawpicture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
