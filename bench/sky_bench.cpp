// One moon position (libnova's ELP 2000-82B, precession, parallax) beside one sun position
// (VSOP87) measured in the same run, and a day's EME window of two stations.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "sky/moonwindow.h"
#include "sky/skyposition.h"
#include "sun/sunposition.h"

namespace {

// 2026-12-28 18:00 UTC, stepped by a second so that nothing can be kept from the last round.
constexpr std::int64_t kStart = 1798480800;

void BM_SunPosition(benchmark::State& state) {
    std::int64_t t = kStart;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sky::BodyAt(sky::Body::Sun, t++, 11.5, 48.1));
    }
}

void BM_MoonPosition(benchmark::State& state) {
    std::int64_t t = kStart;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sky::MoonAt(t++, 11.5, 48.1));
    }
}

// qthcalc's moon_window for one pair: the date's moon and both stations' horizons.
void BM_MoonWindowOfADay(benchmark::State& state) {
    for (auto _ : state) {
        const sky::MoonTrack track({2026, 12, 28});
        benchmark::DoNotOptimize(sky::WindowText(
            sky::CommonIntervals(track.UpIntervals(11.5, 48.1), track.UpIntervals(-71.06, 42.36))));
    }
}

// The same window once the date's moon is known: what each further pair costs.
void BM_MoonWindowAnotherPair(benchmark::State& state) {
    const sky::MoonTrack track({2026, 12, 28});
    for (auto _ : state) {
        benchmark::DoNotOptimize(sky::WindowText(
            sky::CommonIntervals(track.UpIntervals(11.5, 48.1), track.UpIntervals(-71.06, 42.36))));
    }
}

}  // namespace

BENCHMARK(BM_SunPosition);
BENCHMARK(BM_MoonPosition);
BENCHMARK(BM_MoonWindowOfADay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoonWindowAnotherPair)->Unit(benchmark::kMicrosecond);
