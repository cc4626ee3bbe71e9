// Spots as small marks with their calls, on the beam map and on the world and Europe maps. The
// mark's shape tells the source (circle: cluster, triangle: skimmer, square: WSJT-X), so colour
// is never the only carrier of meaning; a mark inside the antenna's beam is filled.
#pragma once

#include <QPointF>
#include <QString>
#include <vector>

#include "engine/geotypes.h"

class QPainter;

namespace azimuthal {

enum class MarkShape { Circle, Triangle, Square };

struct SpotMark {
    qthber::GeoPosition Position;
    QString Label;  // the DX's call
    MarkShape Shape = MarkShape::Circle;
};

// One mark of `size` pixels at `at`, its label to the right; filled when `inBeam`.
void PaintSpotMark(QPainter& painter, QPointF at, const SpotMark& mark, double size, bool inBeam);

// Whether a bearing lies within the beam of `width` degrees around `heading`.
[[nodiscard]] bool InBeam(double bearing, double heading, double width);

}  // namespace azimuthal
