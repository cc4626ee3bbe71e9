// The beam map as files: the PNG's pixels against GSHHG, the SVG and the PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cmath>

#include "azimuthal/beamexport.h"
#include "azimuthal/beammap.h"
#include "tests/fullstorage.h"
#include "tests/qstringprint.h"

namespace azimuthal {
namespace {

constexpr QRgb kSeaRgb = 0xFF0000CE;
constexpr QRgb kWhiteRgb = 0xFFFFFFFF;

class ExportTest : public ::testing::Test {
protected:
    QString Write(const char* home, const QString& name, int size, bool grid) {
        BeamMap map;
        EXPECT_TRUE(map.SetHome(home));
        ExportSettings settings;
        settings.size = size;
        settings.grid = grid;
        settings.title = MapTitle(QString::fromLatin1(home));
        QString error;
        const QString path = dir.filePath(name);
        EXPECT_TRUE(ExportBeamMap(map, path, settings, error)) << error.toStdString();
        return path;
    }
    static QImage Load(const QString& path) {
        return QImage(path).convertToFormat(QImage::Format_ARGB32);
    }
    QTemporaryDir dir;
};

// Land and sea of a 1000-pixel map of JO43VX without grid against a mask made once, by
// tools/beammap/landmask.py, from GMT's own land test on the full-resolution shorelines.
TEST_F(ExportTest, PngMatchesGshhgOnAtLeast99PercentOfTheDisc) {
    const QImage png = Load(Write("JO43VX", "map.png", 1000, false));
    ASSERT_EQ(png.size(), QSize(1000, 1000));
    const QImage mask(QStringLiteral(QTH_LANDMASK));
    ASSERT_EQ(mask.size(), QSize(1000, 1000));
    long inDisc = 0, agree = 0, outsideNotWhite = 0, landInSeaColour = 0;
    for (int y = 0; y < 1000; ++y) {
        for (int x = 0; x < 1000; ++x) {
            const double r = std::hypot(x + 0.5 - 500, y + 0.5 - 500);
            const QRgb px = png.pixel(x, y);
            if (r > 501) {
                outsideNotWhite += px != kWhiteRgb;
                continue;
            }
            if (r > 499) continue;  // the rim's smoothed pixels
            ++inDisc;
            const bool sea = px == kSeaRgb;
            const bool maskLand = qGray(mask.pixel(x, y)) > 127;
            agree += sea != maskLand;
            landInSeaColour += maskLand && sea;
        }
    }
    EXPECT_EQ(outsideNotWhite, 0);
    const double share = double(agree) / inDisc;
    std::printf("land/sea agreement with GSHHG: %.2f %% of %ld pixels\n", 100 * share, inDisc);
    EXPECT_GE(share, 0.99);
    // The centre is home (JO43VX, land); the rim is the antipode in the South Pacific.
    EXPECT_NE(png.pixel(500, 500), kSeaRgb);
    EXPECT_EQ(png.pixel(500, 2), kSeaRgb);
}

// Home in the Pacific, antipode in the Sahara: the whole rim is land.
TEST_F(ExportTest, AntipodeOnLandFillsTheRim) {
    const QImage png = Load(Write("-160.0/-20.0", "pacific.png", 400, false));
    EXPECT_EQ(png.pixel(200, 200), kSeaRgb);
    for (int deg = 0; deg < 360; deg += 15) {
        const double t = deg * M_PI / 180;
        const int x = int(200 + 196 * std::sin(t)), y = int(200 - 196 * std::cos(t));
        EXPECT_NE(png.pixel(x, y), kSeaRgb) << deg;
        EXPECT_NE(png.pixel(x, y), kWhiteRgb) << deg;
    }
}

TEST_F(ExportTest, PngWithGridHasItsSizeAndAWhiteMargin) {
    const QImage png = Load(Write("JO43VX", "grid.png", 600, true));
    ASSERT_EQ(png.size(), QSize(600, 600));
    EXPECT_EQ(png.pixel(2, 2), kWhiteRgb);
    EXPECT_EQ(png.pixel(300, 3), kWhiteRgb);  // above the rim, where the disc would touch
    EXPECT_NE(png.pixel(300, 300), kWhiteRgb);
}

TEST_F(ExportTest, SvgParsesAndIsTheDiscsSizePlusItsLabels) {
    const QString plain = Write("JO43VX", "plain.svg", 800, false);
    QSvgRenderer svg(plain);
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 800, 800));
    QSvgRenderer withGrid(Write("JO43VX", "grid.svg", 800, true));
    ASSERT_TRUE(withGrid.isValid());
    EXPECT_GT(withGrid.viewBoxF().width(), 800);
    // Drawn again by Qt's SVG renderer, the plain map has its sea and land.
    QImage back(200, 200, QImage::Format_ARGB32);
    back.fill(Qt::white);
    QPainter painter(&back);
    svg.render(&painter);
    painter.end();
    EXPECT_EQ(back.pixel(100, 1), kSeaRgb);
    EXPECT_EQ(back.pixel(100, 182), kLand);  // Antarctica, due south
}

TEST_F(ExportTest, PdfIsOneA4PageWithTheTitle) {
    QFile file(Write("jo43vx", "map.pdf", 1000, true));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595.000000 842.000000]"));  // A4 in points
    EXPECT_EQ(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 1);
    // The title is in the document's information, as UTF-16 text.
    const QString title = QStringLiteral("JO43VX - Azimutal-Karte");
    const QByteArray utf16(reinterpret_cast<const char*>(title.utf16()), title.size() * 2);
    QByteArray bigEndian(utf16.size(), 0);
    for (int i = 0; i < utf16.size(); i += 2)
        bigEndian[i] = utf16[i + 1], bigEndian[i + 1] = utf16[i];
    EXPECT_TRUE(pdf.contains("/Title (\xfe\xff" + bigEndian));
    EXPECT_EQ(MapTitle("jo43vx"), QStringLiteral("JO43VX - Azimutal-Karte"));
}

TEST_F(ExportTest, RefusesUnknownExtensionsAndUnwritableFiles) {
    BeamMap map;
    ASSERT_TRUE(map.SetHome("JO43VX"));
    QString error;
    EXPECT_FALSE(ExportBeamMap(map, dir.filePath("map.bmp"), {}, error));
    EXPECT_TRUE(error.contains(".png"));
    for (const char* name : {"none/map.png", "none/map.svg", "none/map.pdf"}) {
        error.clear();
        EXPECT_FALSE(ExportBeamMap(map, dir.filePath(name), {}, error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
}

// A failed write of any kind leaves the old file as it was and says so; a device the name leads
// to is written into, and a full one is a failed write, never a success.
TEST_F(ExportTest, FailedWritesKeepTheOldFileAndTellWhy) {
    BeamMap map;
    ASSERT_TRUE(map.SetHome("JO43VX"));
    ExportSettings small;
    small.size = 200;
    for (const char* name : {"old.png", "old.svg", "old.pdf"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(name);
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        QString error;
        bool written = true;
        WithFileSizeLimit(2048, [&] { written = ExportBeamMap(map, path, small, error); });
        EXPECT_FALSE(written);
        EXPECT_EQ(error, QStringLiteral("Stream-Write-Fehler"));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "temporary file left";
        QFile::remove(path);

        const QByteArray node = dir.filePath("full").toLocal8Bit();
        const char* full = DeviceNode(node.constData(), S_IFCHR, makedev(1, 7), "/dev/full");
        ASSERT_NE(full, nullptr);
        ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(full), path));
        error.clear();
        EXPECT_FALSE(ExportBeamMap(map, path, small, error));
        EXPECT_EQ(error, QStringLiteral("Stream-Write-Fehler"));
        EXPECT_TRUE(QFileInfo(path).exists() && !QFileInfo(path).isFile()) << "device replaced";
        QFile::remove(path);
        QFile::remove(QString::fromLocal8Bit(node));
    }
}

}  // namespace
}  // namespace azimuthal
