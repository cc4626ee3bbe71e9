// "Graulinie": the shading over the world and Europe maps, where it lies, when it is computed,
// the beam map following it, and the strip's sun times after a calculation.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "azimuthal/beamwindow.h"
#include "mainwindow/greylinelayer.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/picturelayer.h"
#include "mainwindow/pixelmapping.h"
#include "sun/terminator.h"
#include "sun/utctime.h"
#include "tests/runalone.h"
#include "tests/window/calcfixture.h"

namespace {

std::int64_t At(const char* text) {
    const std::optional<std::int64_t> t = sun::ParseUtcTime(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(0);
}

// The shading against the drawing layer's own mapping (PositionToPixel), which puts the lines:
// each position more than a pixel's worth of altitude from a band edge has its band's shade.
// Europe's picture starts at pixel (16, 19) of the drawing layer.
TEST(GreylineShade, EachPixelHasTheBandOfTheSolarAltitudeAtItsPlace) {
    // Sunset over Europe, with the polar night north of it.
    const sun::SubSolarPoint sunNow = sun::SubSolarPointAt(At("2026-12-21T15:00Z"));
    for (MapMode mode : {MapMode::WorldMode, MapMode::EuropeMode}) {
        const bool world = mode == MapMode::WorldMode;
        const QImage shade = GreylineShade(sunNow, mode);
        ASSERT_EQ(shade.size(), QSize(720, 360));
        const double margin = world ? 0.8 : 0.2;  // a pixel's diagonal in degrees, and some
        const QPoint origin = world ? QPoint(0, 0) : QPoint(16, 19);
        int checked = 0;
        for (double lat = -89.9; lat < 90; lat += 0.37) {
            for (double lon = -179.9; lon < 180; lon += 0.41) {
                const PixelPoint p = PositionToPixel({lon, lat}, mode);
                const int x = static_cast<int>(std::floor(p.X)) - origin.x();
                const int y = static_cast<int>(std::floor(p.Y)) - origin.y();
                if (x < 0 || y < 0 || x >= 720 || y >= 360) continue;
                const double alt = sun::SolarAltitudeDeg(sunNow, lon, lat);
                int below = 0;
                bool nearEdge = false;
                for (double edge : sun::kShadeAltitudesDeg) {
                    below += alt < edge;
                    nearEdge = nearEdge || std::abs(alt - edge) < margin;
                }
                if (nearEdge) continue;
                ++checked;
                ASSERT_EQ(qAlpha(shade.pixel(x, y)), sun::ShadeLevelAlpha(below))
                    << (world ? "world " : "Europe ") << lon << " " << lat;
            }
        }
        EXPECT_GT(checked, 10000);
    }
    EXPECT_EQ(sun::ShadeLevelAlpha(0), 0);
    EXPECT_LT(sun::ShadeLevelAlpha(1), sun::ShadeLevelAlpha(2));
    EXPECT_LT(sun::ShadeLevelAlpha(2), sun::ShadeLevelAlpha(3));
}

class GreylineWindow : public CalculationWindow {};

TEST_F(GreylineWindow, OffByDefaultInTheAzimutMenuAndFollowsTheShownMap) {
    Start();
    ASSERT_NE(form->Graulinie1, nullptr);
    EXPECT_EQ(form->Graulinie1->text(), "Graulinie");
    EXPECT_TRUE(form->Graulinie1->isCheckable());
    EXPECT_FALSE(form->Graulinie1->isChecked());
    EXPECT_TRUE(form->Greyline->isHidden());
    EXPECT_EQ(form->Greyline->ShadeRenders(), 0);  // nothing computed while off
    const auto* menu = form->menuBar()->findChild<QMenu*>("AzimutMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(form->Graulinie1));

    form->Graulinie1->trigger();
    EXPECT_FALSE(form->Greyline->isHidden());
    EXPECT_EQ(form->Greyline->geometry(), form->Karte1->geometry());
    // Over the map, under the grid, the letters and the drawing layer.
    const QObjectList layers = form->Karte1->parentWidget()->children();
    EXPECT_LT(layers.indexOf(form->Karte1), layers.indexOf(form->Greyline));
    EXPECT_LT(layers.indexOf(form->europa), layers.indexOf(form->Greyline));
    EXPECT_LT(layers.indexOf(form->Greyline), layers.indexOf(form->Gitter));
    EXPECT_TRUE(form->Greyline->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(form->Greyline->ShadeRenders(), 1);

    form->CheckBox4->setChecked(true);
    EXPECT_EQ(form->Greyline->geometry(), form->europa->geometry());
    EXPECT_EQ(form->Greyline->ShadeRenders(), 2);

    // Text only hides it with the maps; back, it shows over the world map again.
    form->Button2->click();
    EXPECT_TRUE(form->Greyline->isHidden());
    form->Button2->click();
    EXPECT_FALSE(form->Greyline->isHidden());
    EXPECT_EQ(form->Greyline->geometry(), form->Karte1->geometry());

    form->Graulinie1->trigger();
    EXPECT_TRUE(form->Greyline->isHidden());
}

TEST_F(GreylineWindow, FollowsTheClockMinuteByMinute) {
    Start();
    form->Edit1->setText("JO43VX");
    form->Azimut1->trigger();
    GreylineLayer* layer = form->Greyline;
    qint64 ms = At("2026-12-21T12:00Z") * 1000 + 30500;  // 12:00:30.5
    layer->Clock = [&] { return ms; };
    form->Graulinie1->trigger();
    EXPECT_EQ(layer->Now(), At("2026-12-21T12:00Z"));
    // Due just after 12:01:00.
    ASSERT_TRUE(layer->MinuteTimer().isActive());
    EXPECT_GT(layer->MinuteTimer().interval(), 29500);
    EXPECT_LE(layer->MinuteTimer().interval(), 29600);
    const int renders = layer->ShadeRenders();
    const double sunLon = form->BeamWindow1->Map().Sun()->Lon;

    ms = At("2026-12-21T12:01Z") * 1000 + 20;
    layer->MinutePassed();
    EXPECT_EQ(layer->Now(), At("2026-12-21T12:01Z"));
    EXPECT_EQ(layer->ShadeRenders(), renders + 1);
    // The sun moves a quarter of a degree west in a minute; the beam map follows.
    EXPECT_NEAR(form->BeamWindow1->Map().Sun()->Lon, sunLon - 0.25, 0.01);
    EXPECT_GT(layer->MinuteTimer().interval(), 59900);

    // Off: no timer, no sun on the beam map.
    form->Graulinie1->trigger();
    EXPECT_FALSE(layer->MinuteTimer().isActive());
    EXPECT_FALSE(form->BeamWindow1->Map().Sun());
}

TEST_F(GreylineWindow, PointerMovesNeverRecomputeTheShading) {
    Start();
    form->ShowGreylineAt(At("2026-12-21T12:00Z"));
    const int renders = form->Greyline->ShadeRenders();
    for (int i = 0; i < 20; ++i) QTest::mouseMove(form->zeichne, QPoint(100 + 7 * i, 50 + 5 * i));
    QApplication::processEvents();
    EXPECT_EQ(form->Greyline->ShadeRenders(), renders);
}

TEST_F(GreylineWindow, BeamMapFollowsTheSwitch) {
    Start();
    form->Edit1->setText("JO43VX");
    form->ShowGreylineAt(At("2026-12-21T12:00Z"));
    form->Azimut1->trigger();
    ASSERT_NE(form->BeamWindow1, nullptr);
    const auto& sunShown = form->BeamWindow1->Map().Sun();
    ASSERT_TRUE(sunShown.has_value());
    EXPECT_NEAR(sunShown->Lat, -23.43, 0.02);  // the December solstice
    form->Graulinie1->trigger();
    EXPECT_FALSE(form->BeamWindow1->Map().Sun().has_value());
    form->Graulinie1->trigger();
    EXPECT_TRUE(form->BeamWindow1->Map().Sun().has_value());
}

TEST_F(GreylineWindow, StripShowsSunriseAndSunsetAtBothEndsForTheDateShown) {
    Start();
    form->ShowGreylineAt(At("2026-12-21T12:00Z"));
    struct Case {
        const char* target;
        const char* sunTimes;
    };
    // qthcalc --fields home_sunrise,home_sunset,sunrise,sunset --date 2026-12-21 (same module,
    // itself tested against ERFA); Sydney's sunrise in the UTC date is the next local morning.
    const Case cases[] = {
        {"+151.2/-33.9", "Sonne (UTC) Home ↑07:38 ↓15:00  Ziel ↑18:41 ↓09:06"},
        {"+18.95/+69.65", "Sonne (UTC) Home ↑07:38 ↓15:00  Ziel Polarnacht"},
        {"+0.0/-75.0", "Sonne (UTC) Home ↑07:38 ↓15:00  Ziel Polartag"},
    };
    for (const Case& c : cases) {
        Calculate("jo43vx", c.target);
        EXPECT_EQ(form->Strip->SunTimes(), QString::fromUtf8(c.sunTimes)) << c.target;
    }
    // A target the engine rejects changes nothing: the times stay with the last good path, as
    // its figures do.
    Calculate("jo43vx", "nonsense");
    EXPECT_EQ(form->Strip->SunTimes(), QString::fromUtf8(cases[2].sunTimes));
}

// Without libnova's module (this test binary run again alone in a folder): the strip says why
// instead of calling every place polar night, and "Graulinie" shades nothing.
TEST_F(GreylineWindow, WithoutTheSunModuleTheStripSaysWhyAndNothingIsShaded) {
    if (!RunningAlone()) return ExpectPassingAlone("GreylineWindow.WithoutTheSunModule*");
    Start();
    form->ShowGreylineAt(At("2026-12-21T12:00Z"));
    EXPECT_TRUE(form->Greyline->isHidden());
    EXPECT_EQ(form->Greyline->ShadeRenders(), 0);
    Calculate("jo43vx", "+18.95/+69.65");
    const QString said = form->Strip->SunTimes();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Sonne: "))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("/qth-sun.so: no such file"))) << said.toStdString();
    form->Azimut1->trigger();
    ASSERT_NE(form->BeamWindow1, nullptr);
    EXPECT_FALSE(form->BeamWindow1->Map().Sun().has_value());
}

}  // namespace
