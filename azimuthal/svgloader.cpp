#include <QCoreApplication>
#include <QPaintDevice>

#include "azimuthal/svgmodule.h"
#include "modules/moduleloader.h"

namespace azimuthal {

std::unique_ptr<QPaintDevice> NewSvgGenerator(const SvgTarget& target, QString& error) {
    static const auto loaded = modules::LoadModule<SvgModule>(kSvgModuleFile, kSvgModuleEntry);
    if (!loaded.Module) {
        // In the window's language, as every text the beam map window shows.
        error = QCoreApplication::translate("Errors", "SVG kann nicht geschrieben werden: %1")
                    .arg(QString::fromStdString(loaded.Error));
        return nullptr;
    }
    return std::unique_ptr<QPaintDevice>(loaded.Module->NewGenerator(target));
}

}  // namespace azimuthal
