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
#include "azimuthal/beamlabels.h"
#include "azimuthal/beammap.h"
#include "tests/fullstorage.h"
#include "tests/qstringprint.h"
#include "tests/runalone.h"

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
        settings.Size = size;
        settings.Grid = grid;
        settings.Title = MapTitle(QString::fromLatin1(home));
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
    const QString title = QString::fromUtf8("JO43VX – Azimutal-Karte");
    const QByteArray utf16(reinterpret_cast<const char*>(title.utf16()), title.size() * 2);
    QByteArray bigEndian(utf16.size(), 0);
    for (int i = 0; i < utf16.size(); i += 2)
        bigEndian[i] = utf16[i + 1], bigEndian[i + 1] = utf16[i];
    EXPECT_TRUE(pdf.contains("/Title (\xfe\xff" + bigEndian));
}

TEST(MapTitle, NamesTheHomeWithALocatorInCapitals) {
    const struct {
        const char* home;
        const char* title;
    } cases[] = {
        {"jo43vx", "JO43VX – Azimutal-Karte"},
        {"jo43", "JO43 – Azimutal-Karte"},
        {"jo43vx55mm", "JO43VX55MM – Azimutal-Karte"},
        {" +9.79/+53.98 ", "+9.79/+53.98 – Azimutal-Karte"},
        {"jo43vxx", "jo43vxx – Azimutal-Karte"},  // no locator: as typed
        {"", "Azimutal-Karte"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapTitle(QString::fromUtf8(c.home)), QString::fromUtf8(c.title)) << c.home;
}

// The PNG names its home: drawn in the top left corner and as the file's title text; without
// grid the disc fills the picture and nothing is written over it.
TEST_F(ExportTest, PngCarriesTheTitle) {
    const QImage png(Write("jo43vx", "titled.png", 600, true));
    EXPECT_EQ(png.text("Title"), QString::fromUtf8("JO43VX – Azimutal-Karte"));
    auto darkInCorner = [](const QImage& image) {
        int dark = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x) dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(darkInCorner(png), 50);
    const QImage plain(Write("jo43vx", "plain.png", 600, false));
    EXPECT_EQ(darkInCorner(plain), 0);
}

QFontMetricsF LabelMetricsFor(double radius) {
    QFont font("Liberation Sans");
    font.setPixelSize(int(std::lround(LabelPixelSize(radius))));
    return QFontMetricsF(font);
}

// From the window's smallest view (200 pixels) to a big PNG, no two labels touch: rings lie
// closer than a line of text on a small disc, and their labels are then left out.
TEST(GridLabels, LabelsThatWouldTouchAreLeftOut) {
    for (int side : {200, 260, 340, 480, 640, 1000}) {
        const DiscPlacement disc = PlaceDisc(side, side, true);
        const QFontMetricsF metrics = LabelMetricsFor(disc.Radius);
        const std::vector<MapLabel> labels = GridLabels(disc, metrics);
        int rings = 0;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            rings += labels[i].Text.endsWith(" km");
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(labels[i].Box.intersects(labels[j].Box))
                    << side << ": " << labels[i].Text.toStdString() << " / "
                    << labels[j].Text.toStdString();
        }
        EXPECT_EQ(labels.size() - rings, 12u) << side;  // every bearing label
        if (side == 200) {
            EXPECT_LT(rings, 7) << "some ring labels go on the smallest disc";
        }
        if (side == 1000) {
            EXPECT_EQ(rings, 7) << "all seven fit on a big one";
        }
    }
}

// White ring labels over the map get a dark halo; nothing else on the map is that dark.
TEST_F(ExportTest, RingLabelsHaveAHalo) {
    const QImage png = Load(Write("JO43VX", "halo.png", 600, true));
    const DiscPlacement disc = PlaceDisc(600, 600, true);
    const std::vector<MapLabel> labels = GridLabels(disc, LabelMetricsFor(disc.Radius));
    int withHalo = 0;
    for (const MapLabel& label : labels) {
        if (!label.Halo) continue;
        const QRect box = label.Box.toAlignedRect();
        int dark = 0, white = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb p = png.pixel(x, y);
                dark += qRed(p) < 45 && qGreen(p) < 45 && qBlue(p) < 45;
                white += qRed(p) > 170 && qGreen(p) > 170 && qBlue(p) > 170;
            }
        }
        EXPECT_GT(dark, 10) << label.Text.toStdString();
        EXPECT_GT(white, 10) << label.Text.toStdString();
        ++withHalo;
    }
    EXPECT_EQ(withHalo, 7);
}

// The rotator's beam as a wedge of its width round the heading, and the heading it turns to as
// a line; the target's name beside its marker. Compared with the same map without them.
TEST_F(ExportTest, BeamWedgeTargetLineAndTargetName) {
    BeamMap map;
    ASSERT_TRUE(map.SetHome("JO43VX"));
    map.SetTarget(13.5417L, 52.5208L);  // JO62SM, 290 km east-north-east
    auto render = [&](const char* name) {
        ExportSettings settings;
        settings.Size = 600;
        QString error;
        EXPECT_TRUE(ExportBeamMap(map, dir.filePath(name), settings, error));
        return Load(dir.filePath(name));
    };
    const QImage plain = render("plain.png");
    map.SetBeam({200.0, 300.0, 40});
    map.SetTarget(13.5417L, 52.5208L, "JO62SM");
    const QImage beam = render("beam.png");
    const DiscPlacement disc = PlaceDisc(600, 600, true);
    auto at = [&](double bearing, double km) {
        const DiscPoint p = FromPolar(bearing, km);
        return QPointF(disc.Centre.x() + p.X * disc.Radius, disc.Centre.y() - p.Y * disc.Radius)
            .toPoint();
    };
    const struct {
        double bearing;
        bool changed;
    } wedge[] = {{200, true}, {184, true}, {216, true}, {170, false}, {230, false}, {20, false}};
    for (const auto& w : wedge) {
        for (double km : {5100.0, 11300.0}) {
            const QPoint p = at(w.bearing, km);
            EXPECT_EQ(beam.pixel(p) != plain.pixel(p), w.changed) << w.bearing << " " << km;
        }
    }
    // The target line: the beam's colour along bearing 300.
    const QRgb line = beam.pixel(at(300, 12000));
    EXPECT_GT(qRed(line), 200);
    EXPECT_GT(qGreen(line), 120);
    EXPECT_LT(qBlue(line), 80);
    // The name right of the marker.
    const QPoint marker =
        at(double(map.TargetPath()->BearingDeg), double(map.TargetPath()->DistanceKm));
    int changed = 0;
    for (int y = marker.y() - 5; y <= marker.y() + 5; ++y)
        for (int x = marker.x() + 10; x < marker.x() + 50; ++x)
            changed += beam.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(changed, 40);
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
// Without Qt SVG's module (this test binary run again alone in a folder): the SVG export says
// why, naming the module, and leaves the old file as it was; PNG needs no module.
TEST_F(ExportTest, WithoutTheSvgModuleTheSvgExportSaysWhy) {
    if (!RunningAlone()) return ExpectPassingAlone("ExportTest.WithoutTheSvgModule*");
    BeamMap map;
    ASSERT_TRUE(map.SetHome("JO43VX"));
    ExportSettings small;
    small.Size = 200;
    const QString path = dir.filePath("old.svg");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QString error;
    EXPECT_FALSE(ExportBeamMap(map, path, small, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("SVG kann nicht geschrieben werden: ")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("/qth-svg.so: no such file"))) << error.toStdString();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_TRUE(ExportBeamMap(map, dir.filePath("m.png"), small, error)) << error.toStdString();
}

TEST_F(ExportTest, FailedWritesKeepTheOldFileAndTellWhy) {
    BeamMap map;
    ASSERT_TRUE(map.SetHome("JO43VX"));
    ExportSettings small;
    small.Size = 200;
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
