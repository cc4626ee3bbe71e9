// The entry point of qth-svg.so: a QSvgGenerator set up as the program asks.
#include <QSvgGenerator>

#include "azimuthal/svgmodule.h"

extern "C" __attribute__((visibility("default"))) QPaintDevice* qth_svg_generator(
    const azimuthal::SvgTarget& target) {
    auto* svg = new QSvgGenerator;
    if (target.device)
        svg->setOutputDevice(target.device);
    else
        svg->setFileName(target.fileName);
    svg->setSize(target.size);
    svg->setViewBox(target.viewBox);
    svg->setTitle(target.title);
    svg->setDescription(target.description);
    return svg;
}
