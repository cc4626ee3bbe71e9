#include "azimuthal/beamlabels.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "azimuthal/projection.h"

namespace azimuthal {
namespace {

QRectF LineBox(QPointF baselineStart, const QFontMetricsF& metrics, const QString& text) {
    return {baselineStart.x(), baselineStart.y() - metrics.ascent(),
            metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()};
}

}  // namespace

std::vector<MapLabel> GridLabels(const DiscPlacement& disc, const QFontMetricsF& metrics) {
    std::vector<MapLabel> labels;
    const QPointF c = disc.Centre;
    const double height = metrics.ascent() + metrics.descent();
    const double labelRadius = disc.Radius + 1.1 * metrics.height();
    for (int b = 0; b < 360; b += 30) {
        const QString text = QString::number(b) + QChar(0x00B0);
        const DiscPoint p = FromPolar(b, kRimKm);
        const QPointF at(c.x() + p.X * labelRadius, c.y() - p.Y * labelRadius);
        const double width = metrics.horizontalAdvance(text);
        labels.push_back({text, QRectF(at.x() - width / 2, at.y() - height / 2, width, height)});
    }
    // Touching means closer than a third of a line: the halos would run together.
    const double gap = 0.3 * height;
    for (double km = kRingStepKm; km < kRimKm - 1; km += kRingStepKm) {
        const double r = disc.Radius * km / kRimKm;
        const QString text = QString::number(km, 'f', 0) + QStringLiteral(" km");
        const QRectF box = LineBox(
            QPointF(c.x() + 0.3 * metrics.height(), c.y() - r - metrics.descent()), metrics, text);
        const QRectF spaced = box.adjusted(-gap, -gap, gap, gap);
        if (std::none_of(labels.begin(), labels.end(),
                         [&](const MapLabel& l) { return l.Box.intersects(spaced); }))
            labels.push_back({text, box, true});
    }
    return labels;
}

MapLabel TargetLabel(const DiscPlacement& disc, const QFontMetricsF& metrics, QPointF at,
                     double markRadius, const QString& text) {
    const double width = metrics.horizontalAdvance(text);
    const double space = markRadius + 0.3 * metrics.height();
    double left = at.x() + space;
    if (left + width > disc.Centre.x() + disc.Radius) left = at.x() - space - width;
    const double height = metrics.ascent() + metrics.descent();
    return {text, QRectF(left, at.y() - height / 2, width, height), true};
}

std::optional<MapLabel> TitleLabel(const DiscPlacement& disc, const QFontMetricsF& metrics,
                                   const QString& title) {
    const double h = metrics.height();
    const QRectF box = LineBox(QPointF(0.5 * h, 0.4 * h + metrics.ascent()), metrics, title);
    // The box's corner nearest the centre is its bottom right: outside the disc, the whole box is.
    const QPointF corner = box.bottomRight() - disc.Centre;
    if (std::hypot(corner.x(), corner.y()) <= disc.Radius + 0.2 * h) return std::nullopt;
    for (const MapLabel& l : GridLabels(disc, metrics))
        if (l.Box.intersects(box.adjusted(-0.2 * h, -0.2 * h, 0.2 * h, 0.2 * h)))
            return std::nullopt;
    return MapLabel{title, box, false};
}

void DrawLabel(QPainter& painter, const QFont& font, const QFontMetricsF& metrics,
               const MapLabel& label, QColor colour) {
    const QPointF baseline(label.Box.left(), label.Box.top() + metrics.ascent());
    if (!label.Halo) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(baseline, label.Text);
        return;
    }
    QPainterPath path;
    path.addText(baseline, font, label.Text);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double width = std::max(1.5, font.pixelSize() / 5.0);
    painter.strokePath(path,
                       QPen(QColor(25, 25, 25), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, colour);
    painter.restore();
}

}  // namespace azimuthal
