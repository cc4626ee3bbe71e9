// The beam chart to pin up beside the rig: every entity and call area sorted by bearing, with
// distance and the long path, in columns on at most two A4 pages, in type read at arm's length.
#pragma once

#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <vector>

#include "callsign/beamchart.h"

namespace callsign {

inline constexpr int kCompactChartPages = 2;
inline constexpr int kCompactChartColumns = 4;

struct CompactChartHeading {
    QString Title;     // "JO43VX - Richtungstabelle"
    QString Subtitle;  // the country file and its version
    QString Date;      // YYYY-MM-DD
};

// Rows in the order to print (by bearing); each page is started with pdf.newPage(), so the
// pages come after what is already drawn. Returns how many pages it drew.
int PaintCompactChart(QPdfWriter& pdf, QPainter& painter, const std::vector<ChartRow>& rows,
                      const CompactChartHeading& heading);

}  // namespace callsign
