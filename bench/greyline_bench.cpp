// Time to draw the greyline: the shading of the world and Europe maps (computed once a minute,
// then only copied) and the bands on the beam map, each beside a floor measured in the same run:
// filling a picture of the same size with one colour. Also the beam map's whole base with and
// without the greyline, and the sun's position itself.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <ctime>

#include "azimuthal/beammap.h"
#include "azimuthal/greyline.h"
#include "mainwindow/greylinelayer.h"
#include "sun/sunposition.h"

namespace {

// The thread's processor time: other work on the machine does not count against the figures.
double Now() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// 2026-12-21 15:00 UTC: sunset over Europe, the terminator across both maps.
const sun::SubSolarPoint& Sun() {
    static const sun::SubSolarPoint s = sun::SubSolarPointAt(std::int64_t{1797865200});
    return s;
}

double FillFloor(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    constexpr int kRounds = 300;
    const double t0 = Now();
    for (int i = 0; i < kRounds; ++i) image.fill(QColor(0, 0, 0, 64));
    return (Now() - t0) / kRounds;
}

template <typename Work>
void Measure(benchmark::State& state, double floor, Work work) {
    const double t0 = Now();
    for (auto _ : state) work();
    const double each = (Now() - t0) / static_cast<double>(state.iterations());
    state.counters["ms"] = each * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["x_floor"] = each / floor;
}

void BM_WorldShade(benchmark::State& state) {
    Measure(state, FillFloor(720, 360), [] {
        QImage shade = GreylineShade(Sun(), MapMode::WorldMode);
        benchmark::DoNotOptimize(shade.constBits());
    });
}

void BM_EuropeShade(benchmark::State& state) {
    Measure(state, FillFloor(720, 360), [] {
        QImage shade = GreylineShade(Sun(), MapMode::EuropeMode);
        benchmark::DoNotOptimize(shade.constBits());
    });
}

// The bands alone, outlines and fills, on an 800-pixel beam map.
void BM_BeamMapBands(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const azimuthal::Projection projection(9.7917, 53.9375);  // JO43VX
    const auto disc = azimuthal::PlaceDisc(size, size, true);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    Measure(state, FillFloor(size, size), [&] {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (const QPainterPath& band :
             azimuthal::GreylineBands(projection, Sun(), disc.Centre, disc.Radius))
            painter.fillPath(band, QColor(0, 0, 0, sun::kShadeBandAlpha));
    });
}

// The window's whole base picture (sea, land, borders, grid) with and without the greyline.
void BM_BeamMapBase(benchmark::State& state) {
    const bool withSun = state.range(0) != 0;
    static azimuthal::BeamMap map = [] {
        azimuthal::BeamMap m;
        m.SetHome("JO43VX");
        return m;
    }();
    map.SetSun(withSun ? std::optional(Sun()) : std::nullopt);
    const auto disc = azimuthal::PlaceDisc(800, 800, true);
    QImage image(800, 800, QImage::Format_RGB32);
    Measure(state, FillFloor(800, 800), [&] {
        image.fill(Qt::white);
        map.PaintBase(image, disc, azimuthal::BeamMapOptions{});
    });
}

void BM_SubSolarPoint(benchmark::State& state) {
    std::int64_t t = 1797865200;
    for (auto _ : state) benchmark::DoNotOptimize(sun::SubSolarPointAt(t += 60));
}

}  // namespace

BENCHMARK(BM_WorldShade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EuropeShade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeamMapBands)->Arg(800)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeamMapBase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubSolarPoint)->Unit(benchmark::kMicrosecond);
