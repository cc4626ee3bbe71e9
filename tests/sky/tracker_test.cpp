// Following the moon and the sun second by second: the deadband, the periods, the wait below the
// horizon at the rising azimuth. Rise times and azimuths from PyEphem (pressure 0, centre).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "sky/tracker.h"
#include "sun/utctime.h"

namespace {

std::int64_t At(std::string_view text) {
    const std::optional<std::int64_t> t = sun::ParseUtcTime(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(0);
}

struct Sent {
    std::int64_t at;
    sky::HorizonPosition aim;
};

std::vector<Sent> Follow(sky::Tracker& tracker, std::int64_t from, int seconds) {
    std::vector<Sent> sent;
    for (std::int64_t t = from; t < from + seconds; ++t) {
        const sky::TrackStep step = tracker.Step(t);
        if (step.Send) sent.push_back({t, *step.Send});
    }
    return sent;
}

TEST(Tracker, StepsOnlyPastTheDeadband) {
    // Munich, the moon at 44 degrees moving about a quarter of a degree a minute.
    const std::int64_t start = At("2026-12-29T03:30Z");
    sky::Tracker tracker({sky::Body::Moon, 2.0, 0}, 11.5, 48.1);
    const std::vector<Sent> sent = Follow(tracker, start, 30 * 60);
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0].at, start);
    EXPECT_NEAR(sent[0].aim.AzimuthDeg, 172.08, 0.05);
    EXPECT_NEAR(sent[0].aim.ElevationDeg, 43.98, 0.05);
    for (std::size_t i = 1; i < sent.size(); ++i) {
        const sky::HorizonPosition& a = sent[i - 1].aim;
        const sky::HorizonPosition& b = sent[i].aim;
        // Just past the deadband in one axis: not earlier, and not much later.
        const double moved = std::max(std::fabs(b.AzimuthDeg - a.AzimuthDeg),
                                      std::fabs(b.ElevationDeg - a.ElevationDeg));
        EXPECT_GT(moved, 2.0) << i;
        EXPECT_LT(moved, 2.05) << i;
    }
}

TEST(Tracker, PeriodsMoveOnlyAtTheirStart) {
    const std::int64_t start = At("2026-12-29T03:30:07Z");
    for (int period : {15, 30, 60}) {
        sky::Tracker tracker({sky::Body::Moon, 0.0, period}, 11.5, 48.1);
        const std::vector<Sent> sent = Follow(tracker, start, 5 * 60);
        ASSERT_FALSE(sent.empty());
        // The first at once, then each at a period's first second.
        EXPECT_EQ(sent[0].at, start);
        for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(sent[i].at % period, 0) << period;
        EXPECT_EQ(sent.size(), 1 + 5 * 60 / period) << period;
    }
}

TEST(Tracker, BelowTheHorizonWaitsAtTheRisingAzimuth) {
    // Munich, 18:00: the moon at -28 degrees rises at 21:26:11 UTC, azimuth 84.125.
    const std::int64_t start = At("2026-12-28T18:00Z");
    sky::Tracker tracker({sky::Body::Moon, 2.0, 0}, 11.5, 48.1);
    const sky::TrackStep step = tracker.Step(start);
    EXPECT_TRUE(step.BelowHorizon);
    ASSERT_TRUE(step.RisesAt);
    EXPECT_NEAR(static_cast<double>(*step.RisesAt - At("2026-12-28T21:26:11Z")), 0, 60);
    ASSERT_TRUE(step.Send);
    EXPECT_NEAR(step.Send->AzimuthDeg, 84.125, 0.1);
    EXPECT_EQ(step.Send->ElevationDeg, 0.0);
    // Waiting: nothing more until it rises; then it follows, never below 0.
    EXPECT_TRUE(Follow(tracker, start + 1, 600).empty());
    const std::vector<Sent> risen = Follow(tracker, *step.RisesAt - 5, 30 * 60);
    ASSERT_FALSE(risen.empty());
    EXPECT_GE(risen.front().at, *step.RisesAt);
    for (const Sent& s : risen) EXPECT_GE(s.aim.ElevationDeg, 0.0);
}

TEST(Tracker, NoRiseWithinTwoDaysSendsNothing) {
    // Tromso in January while the moon stays south of its horizon.
    const std::int64_t start = At("2026-01-13T00:00Z");
    EXPECT_EQ(sky::NextRise(sky::Body::Moon, start, 18.95, 69.65), std::nullopt);
    sky::Tracker tracker({sky::Body::Moon, 2.0, 0}, 18.95, 69.65);
    const sky::TrackStep step = tracker.Step(start);
    EXPECT_TRUE(step.BelowHorizon);
    EXPECT_FALSE(step.RisesAt);
    EXPECT_FALSE(step.Send);
}

TEST(Tracker, FollowsTheSunToo) {
    // Munich near noon in June: the sun due south, 65.3 degrees high (PyEphem).
    sky::Tracker tracker({sky::Body::Sun, 2.0, 0}, 11.5, 48.1);
    const sky::TrackStep step = tracker.Step(At("2026-06-21T11:14Z"));
    ASSERT_TRUE(step.Send);
    EXPECT_NEAR(step.Send->AzimuthDeg, 179.005, 0.05);
    EXPECT_NEAR(step.Send->ElevationDeg, 65.334, 0.05);
}

}  // namespace
