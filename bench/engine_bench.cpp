// Engine costs next to their floor: a path makes one extended-precision sincosl per angle (the
// two latitudes, the longitude difference, the arc) and ArcCosDeg's atan and sqrt twice, so
// BM_BareTrigOfOnePath is what CalculatePath cannot go below for latitudes met the first time
// (a latitude met before keeps its sine and cosine, so repeated locators go below it). A
// coordinate pair's texts should add at most a fifth to it (PathBench/CoordinatePair within 1.2x).
#include <benchmark/benchmark.h>

#include <math.h>

#include <cmath>
#include <string>

#include "engine/qthber.h"

using namespace qthber;

static void BM_BareTrigOfOnePath(benchmark::State& state) {
    long double a = 0.9L, b = 0.3L, s = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        long double sa, ca, sb, cb, sd, cd, sr, cr;
        sincosl(a, &sa, &ca);
        sincosl(b, &sb, &cb);
        sincosl(a - 2 * b - 1, &sd, &cd);
        sincosl(a + 2 * b, &sr, &cr);
        s = sa + ca + sb + cb + sd + cd + sr + cr + std::atan(a / std::sqrt(b)) +
            std::atan(b / std::sqrt(a));
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_BareTrigOfOnePath);

static void PathBench(benchmark::State& state, const char* home, const char* target) {
    long double km = 0, bearing = 0;
    bool ok = false;
    for (auto _ : state) {
        CalculatePath(home, target, km, bearing, ok);
        benchmark::DoNotOptimize(km);
        benchmark::DoNotOptimize(bearing);
    }
    if (!ok) state.SkipWithError("path failed");
}
BENCHMARK_CAPTURE(PathBench, LocatorPair, "jo43vx", "jo62qm");
BENCHMARK_CAPTURE(PathBench, CoordinatePair, "+9:47:30/+53:58:45", "+151.2/-33.9");
BENCHMARK_CAPTURE(PathBench, QraPair, "EK57C", "MN45D/3");

// The same paths from positions already resolved: what the texts add is PathBench minus this.
// Far paths cost more than the floor by themselves (arguments past 45 degrees take the library's
// slower argument reduction), so the coordinate pair's path to Sydney is measured here too.
static void PathFromPositionsBench(benchmark::State& state, const char* home, const char* target) {
    long double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0, km = 0, bearing = 0;
    bool ok1 = false, ok2 = false;
    ResolvePosition(home, lon1, lat1, ok1);
    ResolvePosition(target, lon2, lat2, ok2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(lon1);
        GreatCirclePath(lon1, lat1, lon2, lat2, km, bearing);
        benchmark::DoNotOptimize(km);
        benchmark::DoNotOptimize(bearing);
    }
    if (!ok1 || !ok2) state.SkipWithError("position failed");
}
BENCHMARK_CAPTURE(PathFromPositionsBench, LocatorPair, "jo43vx", "jo62qm");
BENCHMARK_CAPTURE(PathFromPositionsBench, CoordinatePair, "+9:47:30/+53:58:45", "+151.2/-33.9");

static void BM_ResolvePosition(benchmark::State& state) {
    const char* texts[] = {"jo43vx", "EK57C/3", "+10:30:15/-33:52:03", "-0.25/+51.5"};
    long double lon = 0, lat = 0;
    bool ok = false;
    std::size_t i = 0;
    for (auto _ : state) {
        ResolvePosition(texts[i++ & 3], lon, lat, ok);
        benchmark::DoNotOptimize(lon);
        benchmark::DoNotOptimize(lat);
    }
}
BENCHMARK(BM_ResolvePosition);

static void BM_PositionToMaidenhead(benchmark::State& state) {
    std::string text;
    long double lon = -0.25L, lat = 51.5L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lon);
        PositionToMaidenhead(text, lon, lat);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_PositionToMaidenhead);

static void BM_FormatFixed4(benchmark::State& state) {
    long double v = 288.11712345678L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        std::string s = FormatFixed4(v);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_FormatFixed4);

static void BM_PositionToDmsText(benchmark::State& state) {
    long double lon = 13.375L, lat = 52.520833333L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lon);
        std::string s = PositionToDmsText(lon, lat);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_PositionToDmsText);

// What qthcalc and the window need per target: both paths and both positions. The window's four
// calls resolve each text twice; CalculatePathFigures once.
static void WindowCallsBench(benchmark::State& state, const char* home, const char* target) {
    long double km = 0, bearing = 0, lon = 0, lat = 0;
    bool ok = false;
    for (auto _ : state) {
        CalculatePath(home, target, km, bearing, ok);
        CalculatePath(target, home, km, bearing, ok);
        ResolvePosition(home, lon, lat, ok);
        ResolvePosition(target, lon, lat, ok);
        benchmark::DoNotOptimize(km);
        benchmark::DoNotOptimize(lon);
    }
}
BENCHMARK_CAPTURE(WindowCallsBench, LocatorPair, "jo43vx", "jo62qm");
BENCHMARK_CAPTURE(WindowCallsBench, CoordinatePair, "+9:47:30/+53:58:45", "+151.2/-33.9");

static void PathFiguresBench(benchmark::State& state, const char* home, const char* target) {
    PathFigures f;
    for (auto _ : state) {
        f = CalculatePathFigures(home, target, AcceptedForms::AnyLocatorLength);
        benchmark::DoNotOptimize(f);
    }
    if (!f.Ok()) state.SkipWithError("path failed");
}
BENCHMARK_CAPTURE(PathFiguresBench, LocatorPair, "jo43vx", "jo62qm");
BENCHMARK_CAPTURE(PathFiguresBench, CoordinatePair, "+9:47:30/+53:58:45", "+151.2/-33.9");
BENCHMARK_CAPTURE(PathFiguresBench, TenCharacterLocators, "jo43vx55mm", "qf56oc00aa");

// GeographicLib's double-precision ellipsoid, for scale against the sphere's path.
static void BM_Wgs84Geodesic(benchmark::State& state) {
    GeoPosition home{9.7916666666666666667L, 53.979166666666666667L}, target{151.2L, -33.9L};
    for (auto _ : state) {
        benchmark::DoNotOptimize(home);
        GeodesicFigures g = Wgs84Geodesic(home, target);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_Wgs84Geodesic);

static void BM_PositionToMaidenheadPrecision10(benchmark::State& state) {
    long double lon = 9.79600694L, lat = 53.98133681L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lon);
        std::string s = PositionToMaidenheadPrecision(lon, lat, 10);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_PositionToMaidenheadPrecision10);
