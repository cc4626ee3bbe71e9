// The worker thread as the window uses it: commands go in, the strip text comes out. Against the
// dummy rotator in-process and against a rotctld that is missing, started late, or hangs.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>

#include "rotator/rotatorconfig.h"
#include "rotator/rotatorthread.h"
#include "tests/qstringprint.h"
#include "tests/rotator/rotctld.h"

using qthrotator::RotatorConfig;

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

    QString state;
    std::unique_ptr<RotatorThread> rotator = std::make_unique<RotatorThread>(nullptr, kPoll);
};

TEST_F(WorkerTest, TurnsTheDummyAndShowsAzimuthAndTarget) {
    rotator->Configure({1, "", 0});
    EXPECT_TRUE(Shows("Rotor 0.0°"));
    // Sent as -10 (the nearer way round), shown as the bearing.
    rotator->TurnTo(350.0);
    EXPECT_TRUE(Shows("Rotor 350.0° -> 350.0°"));
}

TEST_F(WorkerTest, StopDropsTheTargetAndHolds) {
    rotator->Configure({1, "", 0});
    rotator->TurnTo(120.0);
    // Under way: no longer at north, not yet there.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state.endsWith("-> 120.0°") && !state.startsWith("Rotor 0.0°"); }, kBoundMs))
        << state.toStdString();
    rotator->Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.contains("->"); }, kBoundMs))
        << state.toStdString();
    const QString held = state;
    QTest::qWait(500);
    EXPECT_EQ(state, held);
    EXPECT_NE(state, "Rotor 120.0°");
}

TEST_F(WorkerTest, NoRotatorShowsNothing) {
    rotator->Configure({1, "", 0});
    ASSERT_TRUE(Shows("Rotor 0.0°"));
    rotator->Configure({0, "", 0});
    EXPECT_TRUE(Shows(""));
    rotator->TurnTo(10.0);
    QTest::qWait(300);
    EXPECT_EQ(state, "");
}

TEST_F(WorkerTest, ReconnectsByItselfAndSendsTheTargetAskedForMeanwhile) {
    Rotctld daemon;
    rotator->Configure({2, daemon.Device().toStdString(), 0});
    EXPECT_TRUE(Shows("Rotor: keine Verbindung zu " + daemon.Device()));
    rotator->TurnTo(20.0);
    QTest::qWait(300);
    EXPECT_EQ(state, "Rotor: keine Verbindung zu " + daemon.Device());

    ASSERT_TRUE(daemon.Start());
    EXPECT_TRUE(Shows("Rotor 20.0° -> 20.0°"));
    EXPECT_NEAR(daemon.Azimuth(), 20.0, 0.005);  // rotctl prints two decimals

    daemon.Kill();
    EXPECT_TRUE(Shows("Rotor: keine Verbindung zu " + daemon.Device()));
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

TEST_F(WorkerTest, ListsHamlibsModels) {
    QSignalSpy listed(rotator.get(), &RotatorThread::ModelsListed);
    rotator->ListModels();
    ASSERT_TRUE(listed.wait(kBoundMs));
    const auto models = listed.at(0).at(0).value<std::vector<qthrotator::RotatorModel>>();
    ASSERT_FALSE(models.empty());
    EXPECT_EQ(models.front().name, "Dummy");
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
