// The worker thread as the window uses it: commands go in, the strip text comes out. Against the
// dummy rotator in-process and against a rotctld that is missing, started late, or hangs.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>
#include <optional>

#include "rotator/rotator.h"
#include "rotator/rotatorconfig.h"
#include "rotator/rotatorstate.h"
#include "rotator/rotatorthread.h"
#include "tests/qstringprint.h"
#include "tests/rotator/rotctld.h"
#include "translations/language.h"

using rotator::RotatorConfig;

namespace {

// Polls faster than the window's second, so that the tests wait less.
constexpr std::chrono::milliseconds kPoll(100);
// Generous: the dummy turns 6 degrees a second, and the machine may be busy.
constexpr int kBoundMs = 60000;

class WorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(rotator.get(), &RotatorThread::StateChanged,
                         [this](const QString& text) { state = text; });
    }

    ::testing::AssertionResult Shows(const QString& expected) {
        if (QTest::qWaitFor([&] { return state == expected; }, kBoundMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "shows \"" << state.toStdString() << "\", not \""
                                             << expected.toStdString() << '"';
    }

    // The worker takes commands in order and its signals arrive in order: once the model list
    // asked for now is here, every command given before has been dealt with and shown.
    ::testing::AssertionResult CommandsDone() {
        QSignalSpy listed(rotator.get(), &RotatorThread::ModelsListed);
        rotator->ListModels();
        if (listed.wait(kBoundMs)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the worker does not answer";
    }

    QString state;
    std::unique_ptr<RotatorThread> rotator = std::make_unique<RotatorThread>(nullptr, kPoll);
};

TEST_F(WorkerTest, TurnsTheDummyAndShowsAzimuthAndTarget) {
    rotator->Configure({1, "", 0});
    EXPECT_TRUE(Shows("Rotor 0.0°"));
    // Sent as -10 (the nearer way round), shown as the bearing; once there, the target goes.
    rotator->TurnTo(350.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.endsWith(" -> 350.0°"); }, kBoundMs));
    EXPECT_TRUE(Shows("Rotor 350.0°"));
}

TEST_F(WorkerTest, LongPathIsMarkedAndTheOffsetTakenOff) {
    // The rotator reads 10 where the antenna points north: a bearing of 40 is sent as 50, and the
    // strip shows where the antenna points.
    RotatorConfig config{1, "", 0};
    config.Turn.Offset = 10.0;
    rotator->Configure(config);
    EXPECT_TRUE(Shows("Rotor 350.0°"));
    double heading = qQNaN();
    QObject::connect(rotator.get(), &RotatorThread::HeadingsChanged,
                     [&](double h, double) { heading = h; });
    rotator->TurnTo(40.0, true);
    EXPECT_TRUE(Shows("Rotor 40.0° LP"));
    // The beam map is told the antenna's bearing too, not the rotator's.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(heading - 40.0) < 1e-9; }, kBoundMs))
        << heading;
}

// New settings while the rotator turns: the same bearing, planned with them. With the offset of
// 10 now, 30 is reached at the rotator's 40 (it ended at 30, the antenna at 20).
TEST_F(WorkerTest, NewSettingsWhileTurningReplanTheTurn) {
    rotator->Configure({1, "", 0});
    EXPECT_TRUE(Shows("Rotor 0.0°"));
    rotator->TurnTo(30.0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Under way: off 0, not there yet.
            return state.endsWith(" -> 30.0°") && !state.startsWith("Rotor 0.0°");
        },
        kBoundMs))
        << state.toStdString();
    RotatorConfig config{1, "", 0};
    config.Turn.Offset = 10.0;
    rotator->Configure(config);
    EXPECT_TRUE(CommandsDone());
    EXPECT_TRUE(state.endsWith(" -> 30.0°")) << state.toStdString();
    EXPECT_TRUE(Shows("Rotor 30.0°"));
    // A bearing with an elevation (the moon, a rotctld client) keeps its elevation too.
    rotator->PointTo(60.0, 20.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.endsWith(" -> 60.0° / 20.0°"); }, kBoundMs))
        << state.toStdString();
    rotator->Configure({1, "", 0});
    EXPECT_TRUE(Shows("Rotor 60.0° / 20.0°"));
}

// In a 0..450 rotator standing on the target, "the other way" still turns: a full turn to 390.
TEST_F(WorkerTest, OtherWayTurnsToTheOtherEndOfTheOverlap) {
    Rotctld daemon;
    ASSERT_TRUE(daemon.Start({"-C", "min_az=0,max_az=450"}));
    rotator->Configure({2, daemon.Device().toStdString(), 0});
    rotator->TurnTo(6.0);
    ASSERT_TRUE(Shows("Rotor 6.0°"));
    rotator->TurnOtherWay();
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.Azimuth() > 9.0; }, kBoundMs));
    // Under way, so the target shows again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.endsWith(" -> 6.0°"); }, kBoundMs))
        << state.toStdString();
    rotator->Stop();
}

// Limits a daemon reports that no rotator has: a fault in the strip, no command, no "nan°".
TEST_F(WorkerTest, AbsurdLimitsAreAFaultAndNothingIsSent) {
    for (const char* limits : {"min_az=-1e30,max_az=1e30", "min_az=nan,max_az=nan"}) {
        SCOPED_TRACE(limits);
        Rotctld daemon;
        ASSERT_TRUE(daemon.Start({"-C", limits}));
        rotator->Configure({2, daemon.Device().toStdString(), 0});
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.startsWith("Rotor: Drehbereich ungültig"); },
                                    kBoundMs))
            << state.toStdString();
        const QString fault = state;
        QStringList shown;
        auto record = QObject::connect(rotator.get(), &RotatorThread::StateChanged,
                                       [&](const QString& text) { shown << text; });
        rotator->TurnTo(20.0);
        rotator->Stop();
        // Commands are taken in order: once the rotator is switched off, the turn and the stop
        // have been dealt with, and the fault stood all along.
        rotator->Configure({0, "", 0});
        ASSERT_TRUE(Shows(""));
        QObject::disconnect(record);
        EXPECT_EQ(shown, QStringList({""})) << fault.toStdString();
        EXPECT_EQ(daemon.Azimuth(), 0.0);
    }
}

TEST_F(WorkerTest, StopDropsTheTargetAndHolds) {
    Rotctld daemon;
    ASSERT_TRUE(daemon.Start());
    double heading = qQNaN();
    QObject::connect(rotator.get(), &RotatorThread::HeadingsChanged,
                     [&](double h, double) { heading = h; });
    rotator->Configure({2, daemon.Device().toStdString(), 0});
    rotator->TurnTo(120.0);
    // Under way: no longer at north, not yet there.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state.endsWith("-> 120.0°") && !state.startsWith("Rotor 0.0°"); }, kBoundMs))
        << state.toStdString();
    rotator->Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.contains("->"); }, kBoundMs))
        << state.toStdString();
    ASSERT_TRUE(CommandsDone());
    // Held: once the worker has read where the daemon stands, the daemon stands there still.
    const double held = daemon.Azimuth();
    ASSERT_GT(held, 0.0);
    ASSERT_LT(held, 120.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(heading - held) < 0.01; }, kBoundMs))
        << heading << " vs " << held;
    EXPECT_NEAR(daemon.Azimuth(), held, 0.005);
    EXPECT_FALSE(state.contains("->")) << state.toStdString();
}

TEST_F(WorkerTest, NoRotatorShowsNothing) {
    rotator->Configure({1, "", 0});
    ASSERT_TRUE(Shows("Rotor 0.0°"));
    rotator->Configure({0, "", 0});
    EXPECT_TRUE(Shows(""));
    rotator->TurnTo(10.0);
    ASSERT_TRUE(CommandsDone());
    EXPECT_EQ(state, "");
}

TEST_F(WorkerTest, ReconnectsByItselfAndSendsTheTargetAskedForMeanwhile) {
    Rotctld daemon;
    rotator->Configure({2, daemon.Device().toStdString(), 0});
    EXPECT_TRUE(Shows("Rotor: keine Verbindung zu " + daemon.Device()));
    rotator->TurnTo(20.0);
    ASSERT_TRUE(CommandsDone());
    EXPECT_EQ(state, "Rotor: keine Verbindung zu " + daemon.Device());

    ASSERT_TRUE(daemon.Start());
    EXPECT_TRUE(Shows("Rotor 20.0°"));
    EXPECT_NEAR(daemon.Azimuth(), 20.0, 0.005);  // rotctl prints two decimals

    daemon.Kill();
    EXPECT_TRUE(Shows("Rotor: keine Verbindung zu " + daemon.Device()));
}

// The module's fault travels as its template and device, and the strip says it in the window's
// language; the German text stays the designed one.
TEST_F(WorkerTest, AFaultOfTheModuleIsShownInTheWindowsLanguage) {
    Rotctld daemon;  // not started: nothing listens at its port
    ASSERT_TRUE(translations::Install(translations::Language::English));
    rotator->Configure({2, daemon.Device().toStdString(), 0});
    EXPECT_TRUE(Shows("Rotor: no connection to " + daemon.Device()));
    translations::Uninstall();
}

TEST_F(WorkerTest, HangingDaemonShowsNoAnswerAndRecovers) {
    Rotctld daemon;
    ASSERT_TRUE(daemon.Start());
    rotator->Configure({2, daemon.Device().toStdString(), 0});
    ASSERT_TRUE(Shows("Rotor 0.0°"));
    daemon.Pause();
    EXPECT_TRUE(Shows("Rotor: keine Antwort von " + daemon.Device()));
    daemon.Resume();
    EXPECT_TRUE(Shows("Rotor 0.0°"));
}

TEST(StateText, TargetUntilThereAndLongPathMarked) {
    using rotator::RotatorState;
    struct Case {
        RotatorState state;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {{false, "", 10.0, 20.0},                          ""},
        {{true, "keine Antwort von x", 10.0, 20.0},        "Rotor: keine Antwort von x"},
        {{true, "", std::nullopt, std::nullopt},           "Rotor"},
        {{true, "", std::nullopt, 20.0},                   "Rotor -> 20.0°"},
        {{true, "", 10.0, 20.0},                           "Rotor 10.0° -> 20.0°"},
        {{true, "", 39.14, 39.1},                          "Rotor 39.1°"},
        {{true, "", 359.96, 0.0},                          "Rotor 0.0°"},
        {{true, "", 10.0, 190.0, true},                    "Rotor 10.0° -> 190.0° LP"},
        {{true, "", 190.0, 190.0, true},                   "Rotor 190.0° LP"},
        // Held by the deadband: there, as far as the user is concerned.
        {{true, "", 38.5, 39.1, false, true},              "Rotor 38.5°"},
        // An az/el rotator: the elevation beside each azimuth; the target stays until both
        // axes are there; no "-0.0".
        {{true, "", 123.4, {}, false, false, true, 32.1},  "Rotor 123.4° / 32.1°"},
        {{true, "", 10.0, 20.0, false, false, true, 5.0, 30.0},
                                                    "Rotor 10.0° / 5.0° -> 20.0° / 30.0°"},
        {{true, "", 20.0, 20.0, false, false, true, 5.0, 30.0},
                                                    "Rotor 20.0° / 5.0° -> 20.0° / 30.0°"},
        {{true, "", 20.0, 20.0, false, false, true, 30.0, 30.0}, "Rotor 20.0° / 30.0°"},
        // On the horizon with a bearing alone: as an azimuth-only rotator; asked for the
        // horizon, it says so.
        {{true, "", 20.0, 90.0, false, false, true, -0.04}, "Rotor 20.0° -> 90.0°"},
        {{true, "", 20.0, 90.0, false, false, true, -0.04, 0.0},
                                                    "Rotor 20.0° / 0.0° -> 90.0° / 0.0°"},
        // An azimuth-only one never shows an elevation, whatever it reads.
        {{true, "", 20.0, 20.0, false, false, false, 5.0, 30.0}, "Rotor 20.0°"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(rotator::StateText(c.state), c.text);
}

// The rotator module itself against a daemon counting 0..450: the range is the daemon's, the
// overlap is reached the shorter way unless told otherwise, and the deadband holds.
TEST(RotctldRotator, OverlapDeadbandAndTheOtherWay) {
    using namespace rotator;
    Rotctld daemon;
    ASSERT_TRUE(daemon.Start({"-C", "min_az=0,max_az=450"}));
    const std::unique_ptr<Rotator> rotator = MakeRotator();
    ASSERT_TRUE(rotator->Open({2, daemon.Device().toStdString(), 0}).Ok());
    EXPECT_EQ(rotator->Range(), (AzimuthRange{0, 450}));
    const TurnSettings settings;
    std::optional<double> sent;
    ASSERT_TRUE(rotator->TurnTo(30.0, settings, Way::Shorter, sent).Ok());
    EXPECT_EQ(sent, 30.0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::abs(daemon.Azimuth() - 30.0) < 0.01; }, kBoundMs));
    ASSERT_TRUE(rotator->TurnTo(31.5, settings, Way::Shorter, sent).Ok());
    EXPECT_EQ(sent, std::nullopt);
    ASSERT_TRUE(rotator->TurnTo(30.0, settings, Way::Other, sent).Ok());
    EXPECT_EQ(sent, 390.0);
    EXPECT_TRUE(rotator->Stop().Ok());
}

// A bearing with an elevation against two daemons: the AzEl dummy goes there in both axes; told
// it turns in azimuth only (no elevation range), it is sent the azimuth with elevation 0, which
// it would refuse with anything else.
TEST_F(WorkerTest, ElevationOnlyForRotatorsThatHaveIt) {
    const struct {
        QStringList conf;
        bool hasElevation;
        QString shown;
        double elevation;
    } cases[] = {
        {{}, true, "Rotor 20.0° / 12.0°", 12.0},
        {{"-C", "min_el=0,max_el=0"}, false, "Rotor 20.0°", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        Rotctld daemon;
        ASSERT_TRUE(daemon.Start(c.conf));
        QSignalSpy reported(rotator.get(), &RotatorThread::ElevationReported);
        rotator->Configure({2, daemon.Device().toStdString(), 0});
        ASSERT_TRUE(reported.wait(kBoundMs));
        EXPECT_EQ(reported.at(0).at(0).toBool(), c.hasElevation);
        rotator->PointTo(20.0, 12.0);
        EXPECT_TRUE(Shows(c.shown));
        EXPECT_NEAR(daemon.Elevation(), c.elevation, 0.01);
        rotator->Configure({0, "", 0});
        ASSERT_TRUE(Shows(""));
    }
}

TEST_F(WorkerTest, ListsHamlibsModels) {
    QSignalSpy listed(rotator.get(), &RotatorThread::ModelsListed);
    rotator->ListModels();
    ASSERT_TRUE(listed.wait(kBoundMs));
    const auto models = listed.at(0).at(0).value<std::vector<rotator::RotatorModel>>();
    ASSERT_FALSE(models.empty());
    EXPECT_EQ(models.front().Name, "Dummy");
}

}  // namespace

namespace {

// The beam map's figures: the same state as the text, the heading as a bearing (the dummy is
// sent -10 for 350), NaN for what the text does not show.
TEST_F(WorkerTest, HeadingsFollowTheStateAsFigures) {
    double heading = -1, target = -1;
    QObject::connect(rotator.get(), &RotatorThread::HeadingsChanged, [&](double h, double t) {
        heading = h;
        target = t;
    });
    rotator->Configure({1, "", 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return heading == 0.0; }, kBoundMs)) << heading;
    EXPECT_TRUE(std::isnan(target));
    rotator->TurnTo(350.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(heading - 350.0) < 0.05; }, kBoundMs))
        << heading;
    EXPECT_EQ(target, 350.0);
    rotator->Configure({0, "", 0});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return std::isnan(heading) && std::isnan(target); }, kBoundMs));
}

}  // namespace
