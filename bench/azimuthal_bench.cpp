// Speed of the beam map. The goals: a redraw without a new home (resize, pointer, new target
// line) under a third of a 60 Hz frame (5.6 ms) at 800 px, a new home under 100 ms at 1000 px.
// Each figure is also given as a ratio to a floor measured in the same run: filling the same
// disc with one colour.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <ctime>

#include "azimuthal/beammap.h"

namespace {

// The thread's processor time: the machine may be busy with other work, which wall-clock time
// would count against the map.
struct Clock {
    using time_point = double;
    static double now() {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
};

double Seconds(double since) { return Clock::now() - since; }

// Time of painting one flat disc of that size, the floor the figures are compared with.
double DiscFloor(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    const auto disc = azimuthal::PlaceDisc(size, size, true);
    constexpr int kRounds = 200;
    const auto t0 = Clock::now();
    for (int i = 0; i < kRounds; ++i) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(azimuthal::kSea));
        p.drawEllipse(disc.Centre, disc.Radius, disc.Radius);
    }
    return Seconds(t0) / kRounds;
}

void Report(benchmark::State& state, double total, double floor) {
    const double each = total / static_cast<double>(state.iterations());
    state.counters["ms"] = each * 1e3;
    state.counters["x_floor"] = each / floor;
    state.counters["floor_ms"] = floor * 1e3;
}

azimuthal::BeamMap& Map() {
    static azimuthal::BeamMap map = [] {
        azimuthal::BeamMap m;
        m.SetHome("JO43VX");
        m.SetTarget(151.2L, -33.9L);
        return m;
    }();
    return map;
}

// The window after a resize: the kept picture drawn anew at the new size, then the overlay.
void BM_ResizeRedraw800(benchmark::State& state) {
    const double floor = DiscFloor(800);
    azimuthal::BeamMap& map = Map();
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const int size = 800 + (n++ & 1);  // another size each time: nothing kept in pixels
        QImage image(size, size, QImage::Format_RGB32);
        const auto t0 = Clock::now();
        image.fill(Qt::white);
        const auto disc = azimuthal::PlaceDisc(size, size, true);
        map.PaintBase(image, disc, {});
        QPainter p(&image);
        map.PaintOverlay(p, disc, {});
        p.end();
        total += Seconds(t0);
    }
    Report(state, total, floor);
}
BENCHMARK(BM_ResizeRedraw800)->Unit(benchmark::kMillisecond);

// Pointer moves and a new target: the kept picture copied, the overlay drawn over it.
void BM_OverlayRedraw800(benchmark::State& state) {
    const double floor = DiscFloor(800);
    azimuthal::BeamMap& map = Map();
    QImage base(800, 800, QImage::Format_RGB32);
    base.fill(Qt::white);
    const auto disc = azimuthal::PlaceDisc(800, 800, true);
    map.PaintBase(base, disc, {});
    QImage screen(800, 800, QImage::Format_RGB32);
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        map.SetTarget(n++ % 360 - 180, 10);
        const auto t0 = Clock::now();
        QPainter p(&screen);
        p.drawImage(0, 0, base);
        map.PaintOverlay(p, disc, {});
        p.end();
        total += Seconds(t0);
    }
    Report(state, total, floor);
}
BENCHMARK(BM_OverlayRedraw800)->Unit(benchmark::kMillisecond);

// A new home: the shorelines projected again and the picture drawn at 1000 px.
void BM_NewHome1000(benchmark::State& state) {
    const double floor = DiscFloor(1000);
    azimuthal::BeamMap map;
    map.SetHome("JO43VX");  // the shorelines decoded once, outside the measurement
    const char* homes[] = {"FN20XR", "QF56OD", "JO43VX", "-160.0/-20.0"};
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        QImage image(1000, 1000, QImage::Format_RGB32);
        const auto t0 = Clock::now();
        map.SetHome(homes[n++ % 4]);
        image.fill(Qt::white);
        const auto disc = azimuthal::PlaceDisc(1000, 1000, true);
        map.PaintBase(image, disc, {});
        QPainter p(&image);
        map.PaintOverlay(p, disc, {});
        p.end();
        total += Seconds(t0);
    }
    Report(state, total, floor);
}
BENCHMARK(BM_NewHome1000)->Unit(benchmark::kMillisecond);

}  // namespace
