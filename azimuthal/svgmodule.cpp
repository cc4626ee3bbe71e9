// The entry point of qth-svg.so: QSvgGenerators set up as the program asks.
#include <QSvgGenerator>

#include "azimuthal/svgmodule.h"

namespace {

class QtSvg final : public azimuthal::SvgModule {
public:
    QPaintDevice* NewGenerator(const azimuthal::SvgTarget& target) const override {
        auto* svg = new QSvgGenerator;
        svg->setOutputDevice(target.Device);
        svg->setSize(target.Size);
        svg->setViewBox(target.ViewBox);
        svg->setTitle(target.Title);
        svg->setDescription(target.Description);
        return svg;
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const azimuthal::SvgModule* qth_svg_module() {
    static const QtSvg module;
    return &module;
}
