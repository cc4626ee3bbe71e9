// The beam map's texts: bearings round the rim, the range rings' distances along the north
// spoke, the target's name beside its marker. Placed first, so that a label that would touch
// one placed before it is left out (on a small disc the rings lie closer than a line of text),
// then drawn; over the map a label has a dark halo, readable on sea, land and yellow borders.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "azimuthal/beammap.h"

class QPainter;

namespace azimuthal {

struct MapLabel {
    QString Text;
    QRectF Box;  // the text's line: its advance wide, ascent + descent high
    bool Halo = false;
};

// Bearings every 30 degrees outside the rim (dark on the white margin), then the distance of
// each ring just right of the north spoke, over the map, where it touches no label before it.
std::vector<MapLabel> GridLabels(const DiscPlacement& disc, const QFontMetricsF& metrics);

// The target's name right of its marker at `at`, or left of it where the right side would run
// past the disc.
MapLabel TargetLabel(const DiscPlacement& disc, const QFontMetricsF& metrics, QPointF at,
                     double markRadius, const QString& text);

// The map's title in the picture's top left corner, where it touches neither the disc nor a grid
// label; none where a small picture has no room for it.
std::optional<MapLabel> TitleLabel(const DiscPlacement& disc, const QFontMetricsF& metrics,
                                   const QString& title);

// Draws a label in `colour`; with halo, the letters get a dark outline first.
void DrawLabel(QPainter& painter, const QFont& font, const QFontMetricsF& metrics,
               const MapLabel& label, QColor colour);

}  // namespace azimuthal
