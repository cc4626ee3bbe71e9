// Qt SVG behind the module qth-svg.so, loaded when the first SVG is written: the window never
// resolves its symbols at start.
#pragma once

#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

class QIODevice;
class QPaintDevice;

namespace azimuthal {

// What QSvgGenerator is told before painting: the device it writes to (a buffer; the file is
// saved from it as every file of the program is).
struct SvgTarget {
    QIODevice* Device = nullptr;
    QSize Size;
    QRectF ViewBox;
    QString Title;
    QString Description;
};

// A QSvgGenerator for `target`; null with `error` saying why when the module cannot be loaded.
std::unique_ptr<QPaintDevice> NewSvgGenerator(const SvgTarget& target, QString& error);

}  // namespace azimuthal
