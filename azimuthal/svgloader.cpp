#include <QPaintDevice>

#include "azimuthal/svgmodule.h"
#include "modules/moduleloader.h"

namespace azimuthal {

std::unique_ptr<QPaintDevice> NewSvgGenerator(const SvgTarget& target, QString& error) {
    using Entry = QPaintDevice* (*)(const SvgTarget&);
    static std::string loadError;
    static const Entry entry =
        reinterpret_cast<Entry>(modules::ModuleEntry("qth-svg.so", "qth_svg_generator", loadError));
    if (!entry) {
        error = QStringLiteral("SVG kann nicht geschrieben werden: %1")
                    .arg(QString::fromStdString(loadError));
        return nullptr;
    }
    return std::unique_ptr<QPaintDevice>(entry(target));
}

}  // namespace azimuthal
