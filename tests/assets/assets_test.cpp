// Checks on the committed pictures as the program sees them: through the resources that a binary
// gets just by linking qth_assets.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QResource>
#include <QSet>
#include <algorithm>

#include "assets/assetpaths.h"
#include "assets/embeddedpicture.h"

namespace {

QImage load(const char* path) {
    QImage img = assets::LoadPicture(QString::fromLatin1(path));
    EXPECT_FALSE(img.isNull()) << path;
    return img;
}

constexpr QRgb kSea = qRgb(0, 0, 206);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kLabelGreen = qRgb(204, 255, 204);

bool isDark(QRgb c) { return qRed(c) < 64 && qGreen(c) < 64 && qBlue(c) < 64; }

}  // namespace

TEST(Assets, EveryPictureIsLinkedInAndHasItsSize) {
    struct Case {
        const char* path;
        int width, height;
    };
    const Case cases[] = {
        {assets::WorldMap, 720, 360},
        {assets::EuropeMap, 720, 360},
        {assets::FieldGrid, 720, 360},
        {assets::FieldLabels, 720, 360},
        {assets::DrawingLayer, 720, 360},
        {assets::AboutPicture, 172, 85},
        {assets::AboutPictureEnglish, 172, 85},
        {assets::IconIco, 32, 32},
        {assets::Icon, 32, 32},
    };
    // Every picture the program can ask for loads, and each has its size.
    ASSERT_EQ(assets::allPictures().size(), std::size(cases));
    for (const QString& path : assets::allPictures()) {
        const auto c = std::find_if(std::begin(cases), std::end(cases),
                                    [&](const Case& k) { return path == QLatin1String(k.path); });
        ASSERT_NE(c, std::end(cases)) << path.toStdString() << " has no expected size";
        const QImage img = load(c->path);
        EXPECT_EQ(img.size(), QSize(c->width, c->height)) << c->path;
    }
}

TEST(Assets, RawPicturesAreTheCommittedPngsShownInPlace) {
    struct Case {
        const char* path;
        const char* png;
        QImage::Format format;
    };
    const Case cases[] = {
        {assets::WorldMap, "Karte1.png", QImage::Format_RGB32},
        {assets::DrawingLayer, "zeichne.png", QImage::Format_Indexed8},
        {assets::Icon, "qth.png", QImage::Format_ARGB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        const QImage committed(QStringLiteral(QTH_ASSETS_SOURCE_DIR "/") + c.png);
        ASSERT_FALSE(committed.isNull());
        const QImage raw = load(c.path);
        EXPECT_EQ(raw.format(), c.format);
        EXPECT_EQ(raw, committed.convertToFormat(c.format));
        // Shown from the embedded bytes themselves, past the header and colour table: no copy.
        const QResource resource(QString::fromLatin1(c.path));
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
        EXPECT_EQ(raw.constBits(), resource.data() + 16 + 4 * raw.colorCount());
    }
}

TEST(Assets, MapsHaveTheFlatSeaWhereTheMappingPutsIt) {
    const QImage world = load(assets::WorldMap);
    EXPECT_EQ(world.pixel(360, 180), kSea);  // 0 E, 0 N in the Gulf of Guinea
    // Frame: dark grey left line, darker sea next to it, two light grey bottom lines.
    EXPECT_EQ(world.pixel(0, 180), qRgb(90, 90, 90));
    EXPECT_EQ(world.pixel(1, 180), qRgb(0, 0, 120));
    EXPECT_EQ(world.pixel(400, 358), qRgb(202, 202, 202));
    EXPECT_EQ(world.pixel(400, 359), qRgb(244, 244, 244));
    EXPECT_NE(world.pixel(380, 72), kSea);  // 10 E, 54 N: northern Germany

    // Europe, u = 8 (Lon + 18), v = 8 (74.625 - Lat): the Bay of Biscay, Bohemia, the Caspian.
    const QImage europe = load(assets::EuropeMap);
    EXPECT_EQ(europe.pixel(8 * (18 - 5), int(8 * (74.625 - 45.5))), kSea);
    EXPECT_NE(europe.pixel(8 * (18 + 15), int(8 * (74.625 - 50))), kSea);
    EXPECT_EQ(europe.pixel(8 * (18 + 51), int(8 * (74.625 - 42))), kSea);
    bool yellow = false;
    for (int y = 0; y < europe.height() && !yellow; ++y)
        for (int x = 0; x < europe.width() && !yellow; ++x)
            yellow = europe.pixel(x, y) == qRgb(255, 255, 0);
    EXPECT_TRUE(yellow) << "no national border drawn";
}

TEST(Assets, OverlaysAreSeeThroughWhereWhite) {
    for (const char* path : {assets::FieldGrid, assets::FieldLabels, assets::DrawingLayer}) {
        const QImage img = load(path);
        EXPECT_EQ(img.pixel(0, img.height() - 1), kWhite) << path;
    }
    const QImage blank = load(assets::DrawingLayer).convertToFormat(QImage::Format_RGB32);
    QImage white(blank.size(), QImage::Format_RGB32);
    white.fill(kWhite);
    EXPECT_EQ(blank, white);
}

TEST(Assets, GridLinesOnFieldBoundariesAndCornersClear) {
    const QImage grid = load(assets::FieldGrid);
    for (int y = 0; y < 360; ++y)
        EXPECT_TRUE(isDark(grid.pixel(360, y))) << "column 360, row " << y;
    for (int x = 0; x < 720; ++x)
        EXPECT_TRUE(isDark(grid.pixel(x, 180))) << "row 180, column " << x;
    for (const QPoint p : {QPoint(0, 0), QPoint(0, 359), QPoint(719, 0), QPoint(719, 359)})
        EXPECT_EQ(grid.pixel(p), kWhite) << p.x() << "," << p.y();
    // No line inside a field: the middle of the JO field and between two meridian lines.
    EXPECT_EQ(grid.pixel(380, 70), kWhite);
    EXPECT_EQ(grid.pixel(361, 110), kWhite);
}

TEST(Assets, LabelsAreTwoColoursWithOneLabelPerField) {
    const QImage text = load(assets::FieldLabels).convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x) colours.insert(text.pixel(x, y));
    EXPECT_EQ(colours, (QSet<QRgb>{kWhite, kLabelGreen}));

    // Every field rectangle holds green, and no green touches a field boundary, so each label lies
    // inside its own field (JO: columns 360-399, rows 60-79).
    for (int i = 0; i < 18; ++i)
        for (int j = 0; j < 18; ++j) {
            const QRect field(40 * i, 20 * (17 - j), 40, 20);
            int green = 0;
            bool onEdge = false;
            for (int y = field.top(); y <= field.bottom(); ++y)
                for (int x = field.left(); x <= field.right(); ++x)
                    if (text.pixel(x, y) == kLabelGreen) {
                        ++green;
                        onEdge |= x == field.left() || x == field.right() || y == field.top() ||
                                  y == field.bottom();
                    }
            EXPECT_GT(green, 10) << "field " << char('A' + i) << char('A' + j);
            EXPECT_FALSE(onEdge) << "field " << char('A' + i) << char('A' + j);
        }
}

TEST(Assets, AboutPictureIsAProgressiveJfif) {
    QFile f(QString::fromLatin1(assets::AboutPicture));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_GT(bytes.size(), 20);
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xFF\xD8\xFF\xE0", 4)));
    EXPECT_EQ(bytes.mid(6, 5), QByteArray("JFIF\0", 5));
    EXPECT_EQ(bytes.mid(11, 2), QByteArray("\x01\x01", 2));  // version 1.01
    // Walk the markers up to the frame header: it must be SOF2 (progressive), with three
    // components, the first sampled 2 x 2 and the chroma 1 x 1 (4:2:0).
    qsizetype pos = 2;
    while (pos + 4 <= bytes.size() && uchar(bytes[pos]) == 0xFF) {
        const uchar marker = uchar(bytes[pos + 1]);
        const int length = (uchar(bytes[pos + 2]) << 8) | uchar(bytes[pos + 3]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            EXPECT_EQ(marker, 0xC2) << "not a progressive frame";
            const QByteArray sof = bytes.mid(pos + 4, length - 2);
            ASSERT_EQ(sof.size(), 6 + 3 * 3);
            EXPECT_EQ(((uchar(sof[1]) << 8) | uchar(sof[2])), 85);
            EXPECT_EQ(((uchar(sof[3]) << 8) | uchar(sof[4])), 172);
            EXPECT_EQ(uchar(sof[5]), 3);
            EXPECT_EQ(uchar(sof[7]), 0x22);
            EXPECT_EQ(uchar(sof[10]), 0x11);
            EXPECT_EQ(uchar(sof[13]), 0x11);
            return;
        }
        pos += 2 + length;
    }
    FAIL() << "no frame header found";
}

TEST(Assets, IconIsA16ColourIconAndThePngIsTheSamePicture) {
    QFile f(QString::fromLatin1(assets::IconIco));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_GE(bytes.size(), 6 + 16);
    // One image, 32 x 32, 16 palette colours, 4 bits per pixel.
    EXPECT_EQ(bytes.mid(0, 6), QByteArray("\0\0\1\0\1\0", 6));
    EXPECT_EQ(bytes.mid(6, 3), QByteArray("\x20\x20\x10", 3));
    EXPECT_EQ(uchar(bytes[12]), 4);

    const QImage ico = load(assets::IconIco).convertToFormat(QImage::Format_ARGB32);
    const QImage png = load(assets::Icon).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(png, ico);
    QSet<QRgb> colours;
    for (int y = 0; y < ico.height(); ++y)
        for (int x = 0; x < ico.width(); ++x)
            if (qAlpha(ico.pixel(x, y)) == 255) colours.insert(ico.pixel(x, y));
    EXPECT_LE(colours.size(), 16);
    EXPECT_TRUE(colours.contains(qRgb(0, 0, 0)));  // the heavy black "QTH"
    EXPECT_FALSE(QIcon(QString::fromLatin1(assets::IconIco)).isNull());
}
