// Windows metafiles (WMF) and enhanced metafiles (EMF), built record by record.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "picturefiles/metafile.h"
#include "picturefiles/picturefiles.h"
#include "tests/picturefiles/fixtures.h"
#include "toolkit/toolkiterror.h"

namespace {

using fixtures::Bytes;
using fixtures::Emf;
using fixtures::OneRowDib;
using fixtures::Wmf;

constexpr QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kGreen = qRgb(0, 160, 0),
               kBlack = qRgb(0, 0, 0), kWhite = qRgb(255, 255, 255);

QRgb At(const QImage& picture, int x, int y) { return picture.pixel(x, y) | 0xff000000u; }

// Pixels of the area that are not white.
int Inked(const QImage& picture, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += At(picture, x, y) != kWhite;
    return n;
}

QString ErrorOf(QImage (*decode)(const QByteArray&), const QByteArray& data) {
    try {
        decode(data);
        return {};
    } catch (const ToolkitError& e) {
        return QString::fromStdString(e.what());
    }
}

Bytes BrushParams(QRgb colour) { return std::move(Bytes().u16(0).colorref(colour).u16(0)); }
Bytes PenParams(int style, int width, QRgb colour) {
    return std::move(Bytes().u16(style).i16(width).i16(0).colorref(colour));
}

TEST(WmfFiles, PlaceableMetafileIsSizedByItsBoxAndDrawsItsRecords) {
    Wmf wmf;
    wmf.objects = 4;
    wmf.record(0x020B, {0, 0})              // window origin
        .record(0x020C, {500, 1000})        // window extent: 1000 x 500
        .record(0x02FC, BrushParams(kRed))  // object 0
        .record(0x012D, {0})
        .record(0x02FA, PenParams(5, 0, kBlack))  // object 1: null pen
        .record(0x012D, {1})
        .record(0x041B, {400, 400, 100, 100})  // rectangle (bottom, right, top, left)
        .record(0x02FC, BrushParams(kBlue))    // object 2
        .record(0x012D, {2})
        .record(0x0418, {400, 900, 100, 600})     // ellipse
        .record(0x01F0, {1})                      // delete the null pen ...
        .record(0x02FA, PenParams(0, 0, kGreen))  // ... so the green pen takes slot 1
        .record(0x012D, {1})
        .record(0x0214, {450, 0})     // move to (0, 450)
        .record(0x0213, {450, 1000})  // line to (1000, 450)
        .record(0x0F43, Bytes()
                            .u32(0x00CC0020)
                            .u16(0)
                            .i16(1)
                            .i16(2)
                            .i16(0)
                            .i16(0)
                            .i16(100)
                            .i16(200)
                            .i16(0)
                            .i16(0)
                            .raw(OneRowDib({kRed, kBlue})))
        .record(0x0626, {1, 2, 3});  // an escape: skipped
    const QImage picture = DecodeWmf(wmf.file(0, 0, 1000, 500, 1000));
    ASSERT_EQ(picture.size(), QSize(96, 48));
    EXPECT_EQ(At(picture, 24, 24), kRed);
    EXPECT_EQ(At(picture, 72, 24), kBlue);
    EXPECT_EQ(At(picture, 59, 11), kWhite);  // outside the ellipse, inside its box
    EXPECT_EQ(At(picture, 48, 43), kGreen);
    EXPECT_EQ(At(picture, 48, 30), kWhite);
    EXPECT_EQ(At(picture, 4, 4), kRed);    // the bitmap's left pixel ...
    EXPECT_EQ(At(picture, 14, 4), kBlue);  // ... and its right one
}

TEST(WmfFiles, PieRunsCounterClockwiseFromStartToEnd) {
    Wmf wmf;
    wmf.objects = 2;
    wmf.record(0x020B, {0, 0})
        .record(0x020C, {1000, 1000})
        .record(0x02FC, BrushParams(kRed))
        .record(0x012D, {0})
        .record(0x02FA, PenParams(5, 0, kBlack))
        .record(0x012D, {1})
        // Pie in the box 100..900 from the east radial to the north radial.
        .record(0x081A, {100, 500, 500, 900, 900, 900, 100, 100});
    const QImage picture = DecodeWmf(wmf.file(0, 0, 1000, 1000, 1000));
    ASSERT_EQ(picture.size(), QSize(96, 96));
    EXPECT_EQ(At(picture, 66, 30), kRed);  // upper right quarter
    EXPECT_EQ(At(picture, 30, 30), kWhite);
    EXPECT_EQ(At(picture, 66, 66), kWhite);
    EXPECT_EQ(At(picture, 30, 66), kWhite);
}

TEST(WmfFiles, TextIsDrawnWithTheSelectedFontAndColour) {
    Bytes font;
    font.i16(-300).i16(0).i16(0).i16(0).i16(700).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
    font.raw(QByteArray("Liberation Sans").leftJustified(32, '\0'));
    Wmf wmf;
    wmf.objects = 1;
    wmf.record(0x020B, {0, 0})
        .record(0x020C, {1000, 2000})
        .record(0x02FB, font)
        .record(0x012D, {0})
        .record(0x0209, Bytes().colorref(kBlue))                      // text colour
        .record(0x0102, {1})                                          // transparent background
        .record(0x0521, Bytes().u16(2).raw("WW").i16(100).i16(100));  // "WW" at (100, 100)
    const QImage picture = DecodeWmf(wmf.file(0, 0, 2000, 1000, 1000));
    ASSERT_EQ(picture.size(), QSize(192, 96));
    // Top-left aligned at pixel (9.6, 9.6), about 29 pixels high.
    EXPECT_GT(Inked(picture, QRect(9, 9, 60, 32)), 50);
    EXPECT_EQ(Inked(picture, QRect(0, 50, 192, 46)), 0);
    EXPECT_EQ(Inked(picture, QRect(0, 0, 192, 8)), 0);
}

TEST(WmfFiles, BareMetafileTakesItsWindowAsItsSize) {
    Wmf wmf;
    wmf.record(0x020B, {0, 0}).record(0x020C, {30, 40}).record(0x041B, {20, 20, 10, 10});
    const QImage picture = DecodeWmf(wmf.file(0, 0, 0, 0, 0));
    ASSERT_EQ(picture.size(), QSize(40, 30));
    EXPECT_EQ(At(picture, 15, 15), kWhite);  // the default brush is white ...
    EXPECT_EQ(At(picture, 10, 15), kBlack);  // ... the default pen black
}

TEST(WmfFiles, BrokenFilesGiveTheirMessages) {
    Wmf wmf;
    wmf.record(0x041B, {20, 20, 10, 10});
    const QByteArray good = wmf.file(0, 0, 100, 100, 1000);
    QByteArray overrun = good;
    overrun[22 + 18] = char(0x40);  // first record claims 64 words
    QByteArray noInch = good;
    noInch[14] = 0;
    noInch[15] = 0;
    QByteArray huge = wmf.file(0, 0, 32000, 32000, 10);  // 307200 pixels square
    struct Case {
        const char* what;
        QByteArray data;
        const char* message;
    };
    const Case cases[] = {
        {"record past the end", overrun, "Metadatei ist ungültig"},
        {"header cut", good.left(30), "Stream-Read-Fehler"},
        {"placeable header only", good.left(22), "Stream-Read-Fehler"},
        {"zero units per inch", noInch, "Metadatei ist ungültig"},
        {"empty box", wmf.file(0, 0, 0, 100, 1000), "Metadatei ist ungültig"},
        {"too large", huge, "Metadatei ist ungültig"},
        {"bare, no window", wmf.file(0, 0, 0, 0, 0), "Metadatei ist ungültig"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(DecodeWmf, c.data), QString::fromUtf8(c.message));
    }
}

Bytes Rect(int l, int t, int r, int b) { return std::move(Bytes().i32(l).i32(t).i32(r).i32(b)); }

TEST(EmfFiles, RecordsDrawInDevicePixelsOfTheFrame) {
    Emf emf;
    emf.record(39, Bytes().u32(1).u32(0).colorref(kRed).u32(0))     // brush 1
        .record(39, Bytes().u32(2).u32(0).colorref(kGreen).u32(0))  // brush 2
        .record(37, Bytes().u32(1))
        .record(37, Bytes().u32(0x80000008))         // stock null pen
        .record(43, Rect(10, 10, 40, 30))            // rectangle
        .record(37, Bytes().u32(0x80000004))         // stock black brush
        .record(42, Rect(50, 5, 90, 40))             // ellipse
        .record(70, Bytes().u32(4).u32(0x12345678))  // comment: skipped
        .record(200, Bytes().u32(1))                 // unknown: skipped
        .record(59, Bytes())                         // begin path
        .record(86, Rect(0, 0, 0, 0).u32(3).i16(10).i16(34).i16(40).i16(34).i16(25).i16(47))
        .record(60, Bytes())  // end path
        .record(37, Bytes().u32(2))
        .record(62, Rect(0, 0, 0, 0));  // fill path
    const QImage picture = DecodeEmf(emf.file(2540, 1270));
    ASSERT_EQ(picture.size(), QSize(96, 48));
    EXPECT_EQ(At(picture, 25, 20), kRed);
    EXPECT_EQ(At(picture, 70, 22), kBlack);
    EXPECT_EQ(At(picture, 51, 6), kWhite);
    EXPECT_EQ(At(picture, 25, 40), kGreen);
    EXPECT_EQ(At(picture, 5, 40), kWhite);
}

// Each stock object sets its own part of the drawing state: a rectangle over a red one shows
// the stock brush inside and the stock pen on its edge.
TEST(EmfFiles, StockObjectsSetTheirBrushOrPen) {
    struct Case {
        quint32 number;
        const char* what;
        QRgb inside;
        QRgb edge;
    };
    const QRgb grey = qRgb(128, 128, 128);
    const Case cases[] = {
        {0, "white brush", kWhite, kWhite},
        {1, "light grey brush", qRgb(192, 192, 192), qRgb(192, 192, 192)},
        {2, "grey brush", grey, grey},
        {3, "dark grey brush", qRgb(64, 64, 64), qRgb(64, 64, 64)},
        {4, "black brush", kBlack, kBlack},
        {5, "null brush", kRed, kRed},
        {6, "white pen", kRed, kWhite},
        {7, "black pen", kRed, kBlack},
        {8, "null pen", kRed, kRed},
        {9, "palette: nothing drawn changes", kRed, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Emf emf;
        emf.record(39, Bytes().u32(1).u32(0).colorref(kRed).u32(0))
            .record(37, Bytes().u32(1))
            .record(37, Bytes().u32(0x80000008))
            .record(43, Rect(10, 10, 40, 30))
            .record(37, Bytes().u32(0x80000000u | c.number))
            .record(43, Rect(10, 10, 40, 30));
        const QImage picture = DecodeEmf(emf.file(2540, 1270));
        EXPECT_EQ(At(picture, 25, 20), c.inside);
        EXPECT_EQ(At(picture, 10, 20), c.edge);
    }
}

TEST(EmfFiles, WindowAndViewportMapLogicalUnits) {
    Emf emf;
    emf.record(39, Bytes().u32(1).u32(0).colorref(kBlue).u32(0))
        .record(37, Bytes().u32(1))
        .record(37, Bytes().u32(0x80000008))
        .record(17, Bytes().u32(8))              // anisotropic
        .record(9, Bytes().i32(1000).i32(1000))  // window extent
        .record(11, Bytes().i32(96).i32(-48))    // viewport extent: y up
        .record(12, Bytes().i32(0).i32(48))      // viewport origin: bottom left
        .record(43, Rect(0, 0, 500, 500));       // lower left quarter
    const QImage picture = DecodeEmf(emf.file(2540, 1270));
    EXPECT_EQ(At(picture, 10, 40), kBlue);
    EXPECT_EQ(At(picture, 10, 10), kWhite);
    EXPECT_EQ(At(picture, 70, 40), kWhite);
}

TEST(EmfFiles, ClipRectanglesLastUntilTheSavedStateReturns) {
    Emf emf;
    emf.record(39, Bytes().u32(1).u32(0).colorref(kRed).u32(0))
        .record(37, Bytes().u32(1))
        .record(37, Bytes().u32(0x80000008))
        .record(33, Bytes())               // save
        .record(30, Rect(0, 0, 48, 48))    // intersect: left half
        .record(29, Rect(10, 10, 20, 20))  // exclude a hole
        .record(43, Rect(0, 0, 96, 48))    // fills only what the clip lets through
        .record(34, Bytes().i32(-1))       // restore: no clip
        .record(39, Bytes().u32(2).u32(0).colorref(kBlue).u32(0))
        .record(37, Bytes().u32(2))
        .record(43, Rect(60, 10, 90, 40));
    const QImage picture = DecodeEmf(emf.file(2540, 1270));
    EXPECT_EQ(At(picture, 5, 30), kRed);
    EXPECT_EQ(At(picture, 15, 15), kWhite);  // the excluded hole
    EXPECT_EQ(At(picture, 55, 5), kWhite);   // outside the clip
    EXPECT_EQ(At(picture, 75, 25), kBlue);   // after the restore
}

TEST(EmfFiles, BitmapsAndTextAreDrawn) {
    const QByteArray dib = OneRowDib({kRed, kBlue});
    Bytes stretch;
    stretch.raw(Rect(0, 0, 0, 0).data).i32(0).i32(0).i32(0).i32(0).i32(2).i32(1);
    stretch.u32(80).u32(40).u32(120).u32(dib.size() - 40).u32(0).u32(0x00CC0020).i32(20).i32(10);
    stretch.raw(dib);

    const QString text = QStringLiteral("WW");
    Bytes font;
    font.u32(1).i32(-24).i32(0).i32(0).i32(0).i32(400).u8(0).u8(0).u8(0).u8(0).u32(0);
    for (QChar c : QStringLiteral("Liberation Sans").leftJustified(32, QChar(0)))
        font.u16(c.unicode());
    Bytes textOut;
    textOut.raw(Rect(0, 0, 0, 0).data).u32(1).f32(1).f32(1);
    textOut.i32(30).i32(20).u32(text.size()).u32(76).u32(0).raw(Rect(0, 0, 0, 0).data).u32(0);
    for (QChar c : text) textOut.u16(c.unicode());

    Emf emf;
    emf.record(81, stretch)
        .record(82, font)
        .record(37, Bytes().u32(1))
        .record(24, Bytes().colorref(kBlack))
        .record(18, Bytes().u32(1))  // transparent background
        .record(84, textOut);
    const QImage picture = DecodeEmf(emf.file(2540, 1270));
    EXPECT_EQ(At(picture, 4, 4), kRed);
    EXPECT_EQ(At(picture, 14, 4), kBlue);
    EXPECT_GT(Inked(picture, QRect(30, 20, 40, 24)), 30);
    EXPECT_EQ(Inked(picture, QRect(0, 12, 28, 36)), 0);
}

TEST(EmfFiles, FrameSetsThePictureSizeAndBrokenFilesGiveTheirMessages) {
    Emf emf;
    emf.record(43, Rect(1, 1, 5, 5));
    EXPECT_EQ(DecodeEmf(emf.file(5080, 2540)).size(), QSize(192, 96));

    const QByteArray good = emf.file(2540, 1270);
    QByteArray overrun = good;
    overrun[88 + 4] = char(0x7f);  // first record claims 127 bytes
    QByteArray signature = good;
    signature[40] = 'X';
    struct Case {
        const char* what;
        QByteArray data;
        const char* message;
    };
    const Case cases[] = {
        {"record past the end", overrun, "Metadatei ist ungültig"},
        {"bad signature", signature, "Metadatei ist ungültig"},
        {"header cut", good.left(60), "Stream-Read-Fehler"},
        {"records cut", good.left(good.size() - 8), "Stream-Read-Fehler"},
        {"too large", emf.file(2540000, 2540000), "Metadatei ist ungültig"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(DecodeEmf, c.data), QString::fromUtf8(c.message));
    }
}

TEST(MetafileFiles, LoadThroughTheirExtensions) {
    QTemporaryDir dir;
    Emf emf;
    emf.record(43, Rect(1, 1, 5, 5));
    Wmf wmf;
    wmf.record(0x041B, {20, 20, 10, 10});
    EXPECT_EQ(ReadPictureFile(fixtures::WriteFile(dir, "a.EMF", emf.file(2540, 1270))).size(),
              QSize(96, 48));
    EXPECT_EQ(
        ReadPictureFile(fixtures::WriteFile(dir, "a.Wmf", wmf.file(0, 0, 100, 50, 100))).size(),
        QSize(96, 48));
}

}  // namespace
