// Following the moon and the sun from the Rotor menu, against a rotctld started on a free port:
// its dummy is an az/el rotator, and told it has no elevation range it stands for an azimuth-only
// one. The clock is held at moments whose positions PyEphem gives (tests/sky/pyephem_reference.py).
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "mainwindow/commandline.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/moonlayer.h"
#include "mainwindow/rotatormenu.h"
#include "mainwindow/stationmenu.h"
#include "rotator/rotatorthread.h"
#include "sky/trackingmenu.h"
#include "sun/utctime.h"
#include "tests/rotator/rotctld.h"
#include "tests/window/settingswindow.h"

namespace {

constexpr int kBoundMs = 90000;  // the dummy turns 6 degrees a second; the machine may be busy

std::int64_t At(std::string_view text) { return sun::ParseUtcTime(text).value_or(0); }

class TrackingWindow : public SettingsWindow {
protected:
    void SetUp() override { SettingsWindow::SetUp(); }
    // A window on the daemon, at home in Munich, its clock held at `now`.
    void Open(const QStringList& more = {}, const char* now = "2026-12-29T03:30Z") {
        form = std::make_unique<TForm1>(infobox.get(), form2.get());
        const std::int64_t moment = At(now);
        form->Tracking1->Now = [moment] { return moment; };
        const CommandLineResult parsed = ParseCommandLine(
            QStringList{"qth", "--rotator-model", "2", "--rotator-device", daemon.Device()} + more);
        ASSERT_FALSE(parsed.ExitCode) << parsed.Text.toStdString();
        form->Rotor1->UseForThisRun(parsed.Options);
        if (!parsed.Options.Track.isEmpty()) form->Tracking1->UseForThisRun(parsed.Options.Track);
        form->Edit1->setText("+11.5/+48.1");
        Start();
    }
    QString Strip() const { return form->Strip->RotatorState(); }
    ::testing::AssertionResult StripShows(const QString& expected) {
        if (QTest::qWaitFor([&] { return Strip() == expected; }, kBoundMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "strip shows \"" << Strip().toStdString()
                                             << "\", not \"" << expected.toStdString() << '"';
    }

    Rotctld daemon;
};

TEST_F(TrackingWindow, MoonInBothAxesExclusiveEntriesAndParkOnStop) {
    ASSERT_TRUE(daemon.Start());
    Save("Rotor/Park", 170.0);
    Save("Rotor/ParkOnClose", true);
    // WSJT-X's listener on a port of the test's own, not the usual 2237.
    Save("Station/WsjtxPort", testport::FreePort());
    Open();
    ASSERT_TRUE(StripShows("Rotor 0.0°"));
    TrackingMenu& tracking = *form->Tracking1;
    // The moon over Munich at 03:30 UTC: 172.0824 / 43.9818.
    tracking.FollowMoon->trigger();
    EXPECT_TRUE(StripShows("Rotor 172.1° / 44.0°"));
    EXPECT_NEAR(daemon.Azimuth(), 172.0824, 0.05);
    EXPECT_NEAR(daemon.Elevation(), 43.9818, 0.05);
    EXPECT_EQ(form->Strip->TargetNote(), "Mond 172.1° / 44.0°");
    // A calculation meanwhile leaves the antenna on the moon: following calculations pauses.
    EXPECT_FALSE(form->Rotor1->Follow->isChecked());
    // The window asks the rotator's thread for a turn there and then, or not at all.
    RotatorThread* thread = form->Rotor1->findChild<RotatorThread*>();
    ASSERT_NE(thread, nullptr);
    QSignalSpy turns(thread, &RotatorThread::TurnRequested);
    Calculate("+11.5/+48.1", "jp40aa");
    EXPECT_EQ(turns.count(), 0);
    EXPECT_EQ(Strip(), "Rotor 172.1° / 44.0°");

    // The sun instead: one entry at a time.
    tracking.FollowSun->trigger();
    EXPECT_FALSE(tracking.FollowMoon->isChecked());
    EXPECT_EQ(tracking.Following(), sky::Body::Sun);
    // Following WSJT-X ends it; the settings say park: the rotator goes to 170 on the horizon.
    form->Station1->FollowWsjtx->trigger();
    EXPECT_TRUE(form->Station1->FollowWsjtx->isChecked());
    EXPECT_FALSE(tracking.FollowSun->isChecked());
    EXPECT_EQ(tracking.Following(), std::nullopt);
    EXPECT_TRUE(StripShows("Rotor 170.0°"));
    EXPECT_NEAR(daemon.Elevation(), 0.0, 0.01);
    EXPECT_EQ(form->Strip->TargetNote(), "");
    EXPECT_TRUE(form->Rotor1->Follow->isChecked());
    // And the other way round.
    tracking.FollowMoon->trigger();
    EXPECT_FALSE(form->Station1->FollowWsjtx->isChecked());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(TrackingWindow, AzimuthOnlyRotatorNeverGetsAnElevation) {
    ASSERT_TRUE(daemon.Start({"-C", "min_el=0,max_el=0"}));
    Open();
    ASSERT_TRUE(StripShows("Rotor 0.0°"));
    form->Tracking1->FollowMoon->trigger();
    EXPECT_TRUE(StripShows("Rotor 172.1°"));
    EXPECT_NEAR(daemon.Elevation(), 0.0, 0.01);
    EXPECT_EQ(form->Strip->TargetNote(), "Mond 172.1° / 44.0°");
}

TEST_F(TrackingWindow, TrackOptionBelowTheHorizonWaitsWhereTheMoonRises) {
    ASSERT_TRUE(daemon.Start());
    // 18:00 UTC: the moon is 28 degrees below Munich's horizon and rises at 21:26:11, azimuth
    // 84.125.
    Open({"--track", "moon"}, "2026-12-28T18:00Z");
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Tracking1->FollowMoon->isChecked(); }, 10000));
    EXPECT_TRUE(StripShows("Rotor 84.1° / 0.0°"));
    EXPECT_NEAR(daemon.Elevation(), 0.0, 0.01);
    EXPECT_EQ(form->Strip->TargetNote(), "Mond unter dem Horizont, geht um 21:26 UTC auf");
}

// The home field changed and calculated while following: the antenna follows the moon as seen
// from the new home, as the strip's figures are. Boston at 03:30 UTC: 88.9691 / 2.4132.
TEST_F(TrackingWindow, ANewHomeWhileFollowingAimsFromThere) {
    ASSERT_TRUE(daemon.Start());
    Open();
    ASSERT_TRUE(StripShows("Rotor 0.0°"));
    form->Tracking1->FollowMoon->trigger();
    ASSERT_TRUE(StripShows("Rotor 172.1° / 44.0°"));
    Calculate("-71.06/+42.36", "jp40aa");
    EXPECT_TRUE(StripShows("Rotor 89.0° / 2.4°"));
    EXPECT_NEAR(daemon.Azimuth(), 88.9691, 0.05);
    EXPECT_NEAR(daemon.Elevation(), 2.4132, 0.05);
    EXPECT_EQ(form->Strip->TargetNote(), "Mond 89.0° / 2.4°");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The window's own Stopp and Parken end the following, as a logger's stop does: else the next
// step would turn the antenna back to the moon. The park turn is carried out, not stopped by the
// end of the following.
TEST_F(TrackingWindow, TheMenusStopAndParkEndTheFollowing) {
    ASSERT_TRUE(daemon.Start());
    Save("Rotor/Park", 30.0);
    Save("Rotor/ParkOnClose", false);
    Open();
    ASSERT_TRUE(StripShows("Rotor 0.0°"));
    TrackingMenu& tracking = *form->Tracking1;
    tracking.FollowMoon->trigger();
    ASSERT_EQ(tracking.Following(), sky::Body::Moon);
    form->Rotor1->Stop->trigger();
    EXPECT_EQ(tracking.Following(), std::nullopt);
    EXPECT_FALSE(tracking.FollowMoon->isChecked());

    tracking.FollowMoon->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.Azimuth() > 40.0; }, kBoundMs));
    form->Rotor1->Park->trigger();
    EXPECT_EQ(tracking.Following(), std::nullopt);
    EXPECT_TRUE(StripShows("Rotor 30.0°"));
    EXPECT_NEAR(daemon.Azimuth(), 30.0, 0.05);
    EXPECT_NEAR(daemon.Elevation(), 0.0, 0.05);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// After a calculation, the moon at both ends at the maps' moment: Munich and Boston at 03:30 UTC,
// where PyEphem has 172.0824 / 43.9818 and 88.9691 / 2.4132.
TEST_F(TrackingWindow, StripShowsTheMoonAtBothEndsAfterACalculation) {
    form->ShowGreylineAt(At("2026-12-29T03:30Z"));
    Start();
    Calculate("+11.5/+48.1", "-71.06/+42.36");
    const QString moon = "Mond Home 172.1°/44.0° Ziel 89.0°/2.4°";
    EXPECT_EQ(form->Strip->MoonFigures(), moon);
    // Whole or not at all: at the designed width the note keeps its room, and the figures are
    // the tooltip of the sun times beside them; in a wide window they stand in the strip.
    const auto* shown = form->Strip->findChild<QLabel*>("MoonFigures");
    const auto* sunTimes = form->Strip->findChild<QLabel*>("SunTimes");
    ASSERT_TRUE(shown && sunTimes);
    EXPECT_TRUE(shown->isHidden());
    EXPECT_TRUE(sunTimes->toolTip().contains(moon)) << sunTimes->toolTip().toStdString();
    form->Strip->resize(1600, form->Strip->height());
    EXPECT_FALSE(shown->isHidden());
    EXPECT_EQ(shown->text(), moon);
    EXPECT_FALSE(sunTimes->toolTip().contains(moon));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// "Mond" in the Azimut menu, or following the moon, puts it on the map: the sub-lunar point
// marked, the places that have it above their horizon tinted, the others left as they are.
TEST_F(TrackingWindow, MoonOnTheMapWithItsOptionOrWhileFollowing) {
    const std::int64_t t = At("2026-12-29T03:30Z");
    form->ShowGreylineAt(t);
    form->Edit1->setText("+11.5/+48.1");
    Start();
    ASSERT_NE(form->Mond1, nullptr);
    EXPECT_FALSE(form->Moon->isVisible());
    form->Mond1->trigger();
    ASSERT_TRUE(form->Moon->isVisible());
    const sky::GeocentricPlace moon = sky::GeocentricMoonAt(t);
    const QImage& shade = form->Moon->Shade();
    const auto alphaAt = [&](double lon, double lat) {
        return qAlpha(shade.pixel(MoonShadePixel(lon, lat, MapMode::WorldMode)));
    };
    EXPECT_EQ(alphaAt(moon.Lon, moon.Lat), 255);  // the marker
    EXPECT_EQ(alphaAt(11.5, 48.1), 40);           // Munich: the moon at 44 degrees
    EXPECT_EQ(alphaAt(-71.06, 42.36), 40);        // Boston: at 2.4 degrees
    EXPECT_EQ(alphaAt(151.2, -33.9), 0);          // Sydney: below the horizon
    EXPECT_EQ(alphaAt(moon.Lon + 180, -moon.Lat), 0);
    form->Mond1->trigger();
    EXPECT_FALSE(form->Moon->isVisible());
    form->Tracking1->FollowMoon->trigger();
    EXPECT_TRUE(form->Moon->isVisible());
    form->Tracking1->FollowSun->trigger();
    EXPECT_FALSE(form->Moon->isVisible());
    form->Tracking1->StopTracking();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Tromso in January: the moon sets on the 12th at 06:35 and rises only on the 20th at 10:12:53
// (PyEphem). A rise a day or more away names its date: a clock time alone reads as the next one.
TEST(TrackingNote, ARiseADayOrMoreAwayNamesItsDate) {
    QMenu rotor;
    TrackingMenu tracking(&rotor);
    QObject::connect(&tracking, &TrackingMenu::HomeWanted, &tracking,
                     [&] { tracking.SetHome(18.95, 69.65); });
    QString note;
    QObject::connect(&tracking, &TrackingMenu::NoteChanged, [&](const QString& n) { note = n; });
    for (const auto& [now, expected] : std::initializer_list<std::pair<const char*, const char*>>{
             {"2026-01-19T09:00Z", "Mond unter dem Horizont, geht um 2026-01-20 10:12 UTC auf"},
             {"2026-01-18T12:00Z", "Mond unter dem Horizont, geht um 2026-01-20 10:12 UTC auf"},
             {"2026-01-19T10:13Z", "Mond unter dem Horizont, geht um 10:12 UTC auf"},
             {"2026-01-20T10:00Z", "Mond unter dem Horizont, geht um 10:12 UTC auf"}}) {
        const std::int64_t moment = At(now);
        tracking.Now = [moment] { return moment; };
        tracking.Start(sky::Body::Moon);
        EXPECT_EQ(note, expected) << now;
        tracking.StopTracking();
    }
}

TEST(TrackOption, MoonOrSunAndNotWithWsjtx) {
    for (const QStringList& args : {QStringList{"--track", "mars"}, QStringList{"--track"},
                                    QStringList{"--track", "moon", "--follow-wsjtx"}}) {
        const CommandLineResult r = ParseCommandLine(QStringList{"qth"} + args);
        EXPECT_EQ(r.ExitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.Text.contains("--track")) << r.Text.toStdString();
    }
    EXPECT_EQ(ParseCommandLine({"qth", "--track", "sun"}).Options.Track, "sun");
}

}  // namespace
