// Loading bitmaps, icons and JPEG pictures, the choice of reader by extension, and every error
// message a bad file gives.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <jerror.h>
#include <jpeglib.h>

#include "picturefiles/picturefiles.h"
#include "tests/picturefiles/fixtures.h"
#include "toolkit/toolkiterror.h"

namespace {

using fixtures::Bytes;

constexpr QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kGreen = qRgb(0, 160, 0),
               kWhite = qRgb(255, 255, 255);

// What reading the file gives: the picture, or the error message.
struct Outcome {
    QImage picture;
    QString error;
};

Outcome Read(const QString& name, const QByteArray& data) {
    QTemporaryDir dir;
    const QString path = fixtures::WriteFile(dir, name, data);
    try {
        return {ReadPictureFile(path), {}};
    } catch (const ToolkitError& e) {
        return {{}, QString::fromStdString(e.what())};
    }
}

void ExpectPixels(const QImage& picture, const std::vector<std::vector<QRgb>>& rows) {
    ASSERT_EQ(picture.height(), int(rows.size()));
    ASSERT_EQ(picture.width(), int(rows[0].size()));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            EXPECT_EQ(picture.pixel(x, y) | 0xff000000u, rows[y][x]) << "at " << x << "," << y;
}

bool Near(QRgb a, QRgb b, int tolerance = 40) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(BitmapFiles, EveryBitDepthAndCompressionLoadsItsPixels) {
    const std::vector<std::vector<QRgb>> expected = {{kRed, kBlue, kBlue}, {kGreen, kGreen, kRed}};
    const std::vector<QRgb> palette = {kGreen, kRed, kBlue};
    const std::vector<std::vector<unsigned>> indexes = {{1, 2, 2}, {0, 0, 1}};
    std::vector<std::vector<unsigned>> colours;
    for (const auto& row : expected) colours.emplace_back(row.begin(), row.end());

    // 1 bit needs a two-colour picture.
    const std::vector<std::vector<QRgb>> twoColours = {{kRed, kBlue, kBlue}, {kBlue, kBlue, kRed}};
    const std::vector<std::vector<unsigned>> bits = {{0, 1, 1}, {1, 1, 0}};

    // RLE: the bottom row first, each ended by 00 00, the bitmap by 00 01.
    const QByteArray rle8("\x02\x00\x01\x01\x00\x00\x01\x01\x02\x02\x00\x00\x00\x01", 14);
    const QByteArray rle4("\x02\x00\x01\x10\x00\x00\x01\x10\x02\x22\x00\x00\x00\x01", 14);

    struct Case {
        const char* what;
        QByteArray file;
        const std::vector<std::vector<QRgb>>* pixels;
    };
    const Case cases[] = {
        {"1 bit", fixtures::Bitmap(3, 2, 1, {kRed, kBlue}, bits), &twoColours},
        {"4 bit", fixtures::Bitmap(3, 2, 4, palette, indexes), &expected},
        {"8 bit", fixtures::Bitmap(3, 2, 8, palette, indexes), &expected},
        {"24 bit", fixtures::Bitmap(3, 2, 24, {}, colours), &expected},
        {"32 bit", fixtures::Bitmap(3, 2, 32, {}, colours), &expected},
        {"24 bit top-down", fixtures::Bitmap(3, 2, 24, {}, colours, true), &expected},
        {"RLE8", fixtures::RleBitmap(3, 2, 8, palette, rle8), &expected},
        {"RLE4", fixtures::RleBitmap(3, 2, 4, palette, rle4), &expected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = Read("picture.bmp", c.file);
        ASSERT_EQ(out.error, QString());
        ExpectPixels(out.picture, *c.pixels);
    }
}

TEST(IconFiles, TheStandardSizeIsChosenAndSeeThroughPixelsTurnWhite) {
    const Outcome out = Read("symbol.ico", fixtures::Icon({{16, kRed}, {32, kBlue}, {48, kGreen}}));
    ASSERT_EQ(out.error, QString());
    ASSERT_EQ(out.picture.size(), QSize(32, 32));
    EXPECT_EQ(out.picture.pixel(10, 10) | 0xff000000u, kBlue);
    EXPECT_EQ(out.picture.pixel(0, 31) | 0xff000000u, kWhite);  // masked bottom-left pixel

    const Outcome first = Read("symbol.ico", fixtures::Icon({{16, kRed}, {48, kGreen}}));
    ASSERT_EQ(first.error, QString());
    EXPECT_EQ(first.picture.size(), QSize(16, 16));
}

TEST(IconFiles, PngImageInsideAnIconLoads) {
    QImage png(20, 10, QImage::Format_ARGB32);
    png.fill(kGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "png");
    Bytes file;
    file.u16(0)
        .u16(1)
        .u16(1)
        .u8(20)
        .u8(10)
        .u8(0)
        .u8(0)
        .u16(1)
        .u16(32)
        .u32(buffer.data().size())
        .u32(22)
        .raw(buffer.data());
    const Outcome out = Read("symbol.ico", file.data);
    ASSERT_EQ(out.error, QString());
    EXPECT_EQ(out.picture.size(), QSize(20, 10));
    EXPECT_EQ(out.picture.pixel(5, 5) | 0xff000000u, kGreen);
}

// A JPEG file written by libjpeg: baseline or progressive, colour, grey or Adobe CMYK.
QByteArray EncodeJpeg(const QImage& picture, bool progressive, J_COLOR_SPACE space = JCS_RGB) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(picture.width());
    cinfo.image_height = JDIMENSION(picture.height());
    cinfo.input_components = space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(size_t(picture.width()) * 4);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, int(cinfo.next_scanline));
            if (space == JCS_GRAYSCALE) {
                row[x] = uchar(qGray(c));
            } else if (space == JCS_CMYK) {  // Adobe's inverted CMYK: 255 is no ink
                const int k = 255 - std::max({qRed(c), qGreen(c), qBlue(c)});
                const int scale = 255 - k;
                row[4 * x] = uchar(scale ? 255 - (scale - qRed(c)) * 255 / scale : 255);
                row[4 * x + 1] = uchar(scale ? 255 - (scale - qGreen(c)) * 255 / scale : 255);
                row[4 * x + 2] = uchar(scale ? 255 - (scale - qBlue(c)) * 255 / scale : 255);
                row[4 * x + 3] = uchar(255 - k);
            } else {
                row[3 * x] = uchar(qRed(c));
                row[3 * x + 1] = uchar(qGreen(c));
                row[3 * x + 2] = uchar(qBlue(c));
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray result(reinterpret_cast<const char*>(buffer), qsizetype(size));
    free(buffer);
    return result;
}

QImage RedBlue(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(kRed);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x) picture.setPixel(x, y, kBlue);
    return picture;
}

TEST(JpegFiles, BaselineProgressiveGreyAndCmykDecode) {
    struct Case {
        const char* what;
        QByteArray file;
        QRgb left, right;
    };
    const QRgb grey = qRgb(qGray(kRed), qGray(kRed), qGray(kRed));
    const QRgb greyBlue = qRgb(qGray(kBlue), qGray(kBlue), qGray(kBlue));
    const Case cases[] = {
        {"baseline", EncodeJpeg(RedBlue(32, 16), false), kRed, kBlue},
        {"progressive", EncodeJpeg(RedBlue(32, 16), true), kRed, kBlue},
        {"grey", EncodeJpeg(RedBlue(32, 16), false, JCS_GRAYSCALE), grey, greyBlue},
        {"cmyk", EncodeJpeg(RedBlue(32, 16), false, JCS_CMYK), kRed, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = Read("photo.jpg", c.file);
        ASSERT_EQ(out.error, QString());
        ASSERT_EQ(out.picture.size(), QSize(32, 16));
        EXPECT_TRUE(Near(out.picture.pixel(4, 8), c.left)) << std::hex << out.picture.pixel(4, 8);
        EXPECT_TRUE(Near(out.picture.pixel(28, 8), c.right))
            << std::hex << out.picture.pixel(28, 8);
    }
}

TEST(JpegFiles, TruncatedFileKeepsWhatWasDecoded) {
    // Noise makes the scan data, not the tables, the bulk of the file, so the cut falls in it.
    QImage noisy = RedBlue(128, 128);
    quint32 seed = 1;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int d = int(seed >> 27);  // 0..31
            const QRgb c = noisy.pixel(x, y);
            noisy.setPixel(x, y, qRgb(std::max(qRed(c) - d, 0), d, std::max(qBlue(c) - d, 0)));
        }
    const QByteArray whole = EncodeJpeg(noisy, false);
    const Outcome out = Read("photo.jpeg", whole.left(whole.size() * 6 / 10));
    ASSERT_EQ(out.error, QString());
    ASSERT_EQ(out.picture.size(), QSize(128, 128));
    EXPECT_TRUE(Near(out.picture.pixel(4, 2), kRed));
    EXPECT_TRUE(Near(out.picture.pixel(124, 2), kBlue));
}

QByteArray WithSize(QByteArray jpeg, int width, int height) {
    const qsizetype sof = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xff);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xff);
    return jpeg;
}

QString Jpeg(int code) { return QStringLiteral("JPEG-Fehler #%1").arg(code); }

TEST(PictureFiles, KindComesFromTheExtensionWithoutRegardToCase) {
    const QByteArray bmp = fixtures::Bitmap(1, 1, 24, {}, {{kRed}});
    for (const char* name : {"a.bmp", "A.BMP", "x.y.Bmp", ".bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Read(name, bmp).error, QString());
    }
    // A bitmap under a JPEG name goes to the JPEG reader.
    EXPECT_EQ(Read("a.jpg", bmp).error, Jpeg(JERR_NO_SOI));
    EXPECT_EQ(PictureFileExtension("/tmp/dir.with.dots/name"), QString());
    EXPECT_EQ(PictureFileExtension("/tmp/dir/name.tar.WMF"), QString("WMF"));
}

TEST(PictureFiles, EveryFailureGivesItsMessage) {
    const QByteArray bmp =
        fixtures::Bitmap(4, 4, 24, {}, std::vector<std::vector<unsigned>>(4, {0, 0, 0, 0}));
    QByteArray huge = bmp;
    huge[18] = char(0x30);  // width 0x7530 = 30000
    huge[19] = char(0x75);
    huge[22] = char(0x30);  // height 30000
    huge[23] = char(0x75);
    QByteArray badDepth = bmp;
    badDepth[28] = 7;
    // Pixels said to start inside the file or information header (which ends at byte 54).
    auto pixelsAt = [&bmp](char offset) {
        QByteArray b = bmp;
        b[10] = offset;
        return b;
    };
    const QByteArray icon = fixtures::Icon({{16, kRed}});
    QByteArray cursor = icon;
    cursor[2] = 2;  // a cursor file, not an icon
    const QByteArray jpeg = EncodeJpeg(RedBlue(8, 8), false);

    struct Case {
        const char* name;
        QByteArray data;
        QString message;
    };
    const Case cases[] = {
        {"picture.txt", bmp, "Unbekannte Bilddateierweiterung (.txt)"},
        {"picture", bmp, "Unbekannte Bilddateierweiterung (.)"},
        {"picture.", bmp, "Unbekannte Bilddateierweiterung (.)"},
        {"picture.png", bmp, "Unbekannte Bilddateierweiterung (.png)"},
        {"bad.bmp", QByteArray("XM").append(bmp.mid(2)), "Bitmap ist ungültig"},
        {"short.bmp", bmp.left(10), "Stream-Read-Fehler"},
        {"empty.bmp", QByteArray(), "Stream-Read-Fehler"},
        {"cut.bmp", bmp.left(bmp.size() - 5), "Stream-Read-Fehler"},
        {"huge.bmp", huge, "Bitmap ist ungültig"},
        {"depth.bmp", badDepth, "Bitmap ist ungültig"},
        {"pixels at 0.bmp", pixelsAt(0), "Bitmap ist ungültig"},
        {"pixels in file header.bmp", pixelsAt(10), "Bitmap ist ungültig"},
        {"pixels in info header.bmp", pixelsAt(53), "Bitmap ist ungültig"},
        {"cursor.ico", cursor, "Ungültiges Symbol"},
        {"short.ico", icon.left(12), "Stream-Read-Fehler"},
        {"cut.ico", icon.left(icon.size() - 100), "Stream-Read-Fehler"},
        {"bitmap.ico", bmp, "Ungültiges Symbol"},
        {"empty.jpg", QByteArray(), Jpeg(JERR_INPUT_EMPTY)},
        {"huge.jpg", WithSize(jpeg, 60000, 60000), Jpeg(JERR_IMAGE_TOO_BIG)},
        {"bad.wmf", QByteArray(40, 'x'), "Metadatei ist ungültig"},
        {"short.wmf", QByteArray("\x01\x00\x09\x00", 4), "Stream-Read-Fehler"},
        {"bad.emf", QByteArray(100, 'x'), "Metadatei ist ungültig"},
        {"short.emf", QByteArray(20, '\0'), "Stream-Read-Fehler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.name, c.data).error, c.message);
    }
}

TEST(PictureFiles, MissingFileCannotBeOpened) {
    QTemporaryDir dir;
    const QString path = dir.filePath("nothing.bmp");
    try {
        ReadPictureFile(path);
        FAIL() << "no error";
    } catch (const ToolkitError& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bmp"));
    try {
        ReadPictureFile(dir.filePath("folder.bmp"));
        FAIL() << "no error";
    } catch (const ToolkitError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains("kann nicht geöffnet werden"));
    }
}

// A FIFO under a picture's name: with no program writing into it, opening it to read would wait
// for ever and freeze the window. The feeder's open waits for a reader and then writes a picture,
// so that a load that waits ends with that picture instead of hanging the test; after the load
// the test is a reader itself, which lets a feeder still waiting go.
TEST(PictureFiles, AFifoIsRefusedWithoutWaiting) {
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath("pipe.bmp"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    const QByteArray bmp = fixtures::Bitmap(1, 1, 24, {}, {{kRed}});
    const auto oldPipeHandler = std::signal(SIGPIPE, SIG_IGN);
    std::thread feeder([&] {
        const int fd = ::open(fifo.constData(), O_WRONLY);
        if (fd < 0) return;
        [[maybe_unused]] const ssize_t n = ::write(fd, bmp.constData(), bmp.size());
        ::close(fd);
    });
    QString error;
    try {
        ReadPictureFile(QFile::decodeName(fifo));
    } catch (const ToolkitError& e) {
        error = QString::fromStdString(e.what());
    }
    const int release = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    feeder.join();
    ::close(release);
    std::signal(SIGPIPE, oldPipeHandler);
    EXPECT_EQ(error.toStdString(),
              "Datei " + QFile::decodeName(fifo).toStdString() + " kann nicht geöffnet werden");
}

}  // namespace
