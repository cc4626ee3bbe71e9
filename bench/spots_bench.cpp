// The maps' redraw with spots shown against the same redraw without: the world map's picture
// with the spot layer over it (a repaint, and a change of the spots), and the beam window's
// repaint (its kept base copied, the overlay drawn), each with 0 and 500 spots spread over the
// world (the ratio is the figure).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <ctime>
#include <memory>
#include <random>

#include "assets/assetpaths.h"
#include "assets/embeddedpicture.h"
#include "azimuthal/beammap.h"
#include "mainwindow/spotlayer.h"

namespace {

double Now() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::vector<azimuthal::SpotMark> Marks(int count) {
    std::mt19937 rng(1977);
    std::uniform_real_distribution<double> lon(-180, 180), lat(-60, 75);
    std::vector<azimuthal::SpotMark> marks;
    const azimuthal::MarkShape shapes[] = {
        azimuthal::MarkShape::Circle, azimuthal::MarkShape::Triangle, azimuthal::MarkShape::Square};
    for (int i = 0; i < count; ++i)
        marks.push_back(
            {{lon(rng), lat(rng)}, QStringLiteral("DL%1ABC").arg(i % 10), shapes[i % 3]});
    return marks;
}

template <typename Work>
void Measure(benchmark::State& state, Work work) {
    const double t0 = Now();
    for (auto _ : state) work();
    state.counters["ms"] = (Now() - t0) / static_cast<double>(state.iterations()) * 1e3;
}

// The world map's widget with the spot layer over it, as in the window, and a picture to draw
// both into as the window repaints that area: the map's picture, then the layer.
struct WorldMapWithSpots {
    const QImage world = assets::LoadPicture(assets::WorldMap);
    QWidget parent;
    QWidget map{&parent}, europe{&parent};
    std::unique_ptr<SpotLayer> layer;
    QImage image{world.size(), QImage::Format_ARGB32_Premultiplied};

    WorldMapWithSpots() {
        map.setGeometry(0, 0, world.width(), world.height());
        europe.hide();
        layer = std::make_unique<SpotLayer>(&map, &europe, &parent);
        layer->SetBeam(90, 60, qthber::GeoPosition{9.7917L, 53.9375L});
    }
    void Draw() {
        QPainter painter(&image);
        painter.drawImage(0, 0, world);
        painter.end();
        layer->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
};

// A repaint of the map's area with the spots as they are.
void BM_WorldMapRedraw(benchmark::State& state) {
    WorldMapWithSpots world;
    world.layer->SetSpots(Marks(int(state.range(0))));
    Measure(state, [&] { world.Draw(); });
}

// The layer's picture drawn anew, as after each change of the spots (at most four times a
// second), over the same map.
void BM_WorldMapSpotsChanged(benchmark::State& state) {
    WorldMapWithSpots world;
    const std::vector<azimuthal::SpotMark> marks = Marks(int(state.range(0)));
    Measure(state, [&] {
        world.layer->SetSpots(marks);
        world.Draw();
    });
}

// The beam window's repaint at 800 pixels: the kept base copied, the overlay drawn.
void BM_BeamMapRepaint(benchmark::State& state) {
    static azimuthal::BeamMap map = [] {
        azimuthal::BeamMap m;
        m.SetHome("JO43VX");
        return m;
    }();
    map.SetSpots(Marks(int(state.range(0))));
    map.SetBeam({90.0, std::nullopt, 60});
    const auto disc = azimuthal::PlaceDisc(800, 800, true);
    QImage base(800, 800, QImage::Format_RGB32);
    map.PaintBase(base, disc, azimuthal::BeamMapOptions{});
    QImage image(800, 800, QImage::Format_RGB32);
    Measure(state, [&] {
        QPainter painter(&image);
        painter.drawImage(0, 0, base);
        map.PaintOverlay(painter, disc, azimuthal::BeamMapOptions{});
    });
}

}  // namespace

BENCHMARK(BM_WorldMapRedraw)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldMapSpotsChanged)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeamMapRepaint)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
