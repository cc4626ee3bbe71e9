#include "azimuthal/spotmarks.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace azimuthal {

namespace {

// Dark enough on the blue sea and the green land of every map, with a light rim.
const QColor kMarkColour(200, 0, 120);

}  // namespace

bool InBeam(double bearing, double heading, double width) {
    const double off = std::remainder(bearing - heading, 360.0);
    return std::abs(off) <= width / 2;
}

void PaintSpotMark(QPainter& painter, QPointF at, const SpotMark& mark, double size, bool inBeam) {
    const double r = size / 2;
    QPainterPath shape;
    switch (mark.Shape) {
        case MarkShape::Circle: shape.addEllipse(at, r, r); break;
        case MarkShape::Square: shape.addRect(QRectF(at.x() - r, at.y() - r, size, size)); break;
        case MarkShape::Triangle:
            shape.moveTo(at.x(), at.y() - r * 1.2);
            shape.lineTo(at.x() + r * 1.1, at.y() + r * 0.8);
            shape.lineTo(at.x() - r * 1.1, at.y() + r * 0.8);
            shape.closeSubpath();
            break;
    }
    painter.setPen(QPen(inBeam ? QColor(Qt::white) : kMarkColour, std::max(1.0, size / 6)));
    painter.setBrush(inBeam ? QBrush(kMarkColour) : QBrush(Qt::NoBrush));
    painter.drawPath(shape);
    if (mark.Label.isEmpty()) return;
    const QPointF text(at.x() + r + 2, at.y() + painter.fontMetrics().ascent() / 2.0 - 1);
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawText(text + QPointF(1, 1), mark.Label);
    painter.setPen(kMarkColour.darker(150));
    painter.drawText(text, mark.Label);
}

}  // namespace azimuthal
