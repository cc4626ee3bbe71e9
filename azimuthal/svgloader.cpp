#include <QCoreApplication>
#include <QPaintDevice>

#include "azimuthal/svgmodule.h"
#include "modules/moduleloader.h"

namespace azimuthal {

std::unique_ptr<QPaintDevice> NewSvgGenerator(const SvgTarget& target, QString& error) {
    using Entry = QPaintDevice* (*)(const SvgTarget&);
    static const auto entry = modules::LoadModuleFunction<Entry>("qth-svg.so", "qth_svg_generator");
    if (!entry.Call) {
        // In the window's language, as every text the beam map window shows.
        error = QCoreApplication::translate("Errors", "SVG kann nicht geschrieben werden: %1")
                    .arg(QString::fromStdString(entry.Error));
        return nullptr;
    }
    return std::unique_ptr<QPaintDevice>(entry.Call(target));
}

}  // namespace azimuthal
