// The entry point of qth-svg.so: a QSvgGenerator set up as the program asks.
#include <QSvgGenerator>

#include "azimuthal/svgmodule.h"

extern "C" __attribute__((visibility("default"))) QPaintDevice* qth_svg_generator(
    const azimuthal::SvgTarget& target) {
    auto* svg = new QSvgGenerator;
    svg->setOutputDevice(target.Device);
    svg->setSize(target.Size);
    svg->setViewBox(target.ViewBox);
    svg->setTitle(target.Title);
    svg->setDescription(target.Description);
    return svg;
}
