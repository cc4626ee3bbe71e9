#include "callsign/compactchart.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <algorithm>
#include <cmath>

namespace callsign {
namespace {

struct CompactChart {
    Q_DECLARE_TR_FUNCTIONS(CompactChart)
};

// Whole degrees and kilometres, as on the full table.
QString Degrees(long double value) {
    long long d = std::llround(value);
    if (d >= 360) d -= 360;
    if (d < 0) d += 360;
    return QString::number(d);
}

QString Km(long double value) { return QString::number(std::llround(value)); }

// Within a column: prefix, bearing, km, long-path bearing, as shares of its width.
constexpr double kCells[] = {0.31, 0.19, 0.28, 0.22};

double Points(double points, int resolution) { return points * resolution / 72.0; }

}  // namespace

int PaintCompactChart(QPdfWriter& pdf, QPainter& painter, const std::vector<ChartRow>& rows,
                      const CompactChartHeading& heading) {
    const int dpi = pdf.resolution();
    const QRectF page = pdf.pageLayout().paintRectPixels(dpi);
    const double w = page.width();
    const double headingHeight = Points(40, dpi);
    const double footerHeight = Points(24, dpi);  // two lines of the legend
    const double tableHeight = page.height() - headingHeight - footerHeight;

    // Rows as large as the pages allow, up to 12 points of type: one page when they fit it,
    // else two; the columns fill top to bottom, left to right.
    const double largest = Points(12, dpi) * 1.25;
    const auto rowsFitting = [&](double rowHeight) {
        return static_cast<std::size_t>(tableHeight / rowHeight) - 1;  // one for the column head
    };
    const int pages =
        rows.size() <= rowsFitting(largest) * kCompactChartColumns ? 1 : kCompactChartPages;
    const std::size_t perColumn = std::max<std::size_t>(
        1, (rows.size() + pages * kCompactChartColumns - 1) / (pages * kCompactChartColumns));
    const double rowHeight = std::min(largest, tableHeight / static_cast<double>(perColumn + 1));

    const double columnWidth = w / kCompactChartColumns;
    const double pad = columnWidth * 0.03;
    // Type of the row's height, smaller where the widest prefix or distance would not fit its
    // cell.
    QFont font(QStringLiteral("Liberation Sans"));
    QFont bold = font;
    bold.setBold(true);
    for (int size = std::max(1, qRound(rowHeight / 1.25)); size > 1; size = size * 19 / 20) {
        font.setPixelSize(size);
        bold.setPixelSize(size);
        const QFontMetricsF plain(font, &pdf), heavy(bold, &pdf);
        double prefix = heavy.horizontalAdvance(CompactChart::tr("Präfix"));
        for (const ChartRow& row : rows)
            prefix =
                std::max(prefix, plain.horizontalAdvance(QString::fromStdString(RowPrefix(row))));
        const double km = plain.horizontalAdvance(QStringLiteral("20000"));
        if (prefix <= kCells[0] * columnWidth - 2 * pad && km <= kCells[2] * columnWidth - 2 * pad)
            break;
    }
    QFont headingFont = font;
    headingFont.setPixelSize(qRound(Points(16, dpi)));
    headingFont.setBold(true);
    QFont small = font;
    small.setPixelSize(qRound(Points(9, dpi)));

    const auto cells = [&](double x, double y, const QString(&text)[4]) {
        const QFontMetricsF metrics(painter.font(), &pdf);
        double cx = x;
        for (std::size_t c = 0; c < std::size(kCells); ++c) {
            const QRectF cell(cx + pad, y, kCells[c] * columnWidth - 2 * pad, rowHeight);
            painter.drawText(cell, (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             metrics.elidedText(text[c], Qt::ElideRight, cell.width()));
            cx += kCells[c] * columnWidth;
        }
    };

    std::size_t next = 0;
    for (int p = 1; p <= pages; ++p) {
        pdf.newPage();
        painter.setPen(Qt::black);
        painter.setFont(headingFont);
        painter.drawText(QRectF(0, 0, w, headingHeight / 2), Qt::AlignLeft | Qt::AlignVCenter,
                         heading.Title);
        painter.setFont(small);
        // The date and the page on the title's line: the country file's path, which may be
        // long, has the next line to itself.
        painter.drawText(
            QRectF(0, 0, w, headingHeight / 2), Qt::AlignRight | Qt::AlignVCenter,
            CompactChart::tr("%1, Kurzübersicht %2 von %3").arg(heading.Date).arg(p).arg(pages));
        painter.drawText(
            QRectF(0, headingHeight / 2, w, headingHeight / 4), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(small, &pdf)
                .elidedText(CompactChart::tr("Nach Richtung, mit Rufzeichenbezirken. %1")
                                .arg(heading.Subtitle),
                            Qt::ElideMiddle, w));
        const QString head[4] = {CompactChart::tr("Präfix"), QStringLiteral("°"),
                                 QStringLiteral("km"), QStringLiteral("LP °")};
        for (int c = 0; c < kCompactChartColumns && next < rows.size(); ++c) {
            const double x = c * columnWidth;
            double y = headingHeight;
            painter.setFont(bold);
            cells(x, y, head);
            y += rowHeight;
            painter.setPen(QPen(Qt::black, rowHeight / 20));
            painter.drawLine(QPointF(x + pad, y), QPointF(x + columnWidth - pad, y));
            painter.setFont(font);
            for (std::size_t r = 0; r < perColumn && next < rows.size(); ++r, ++next) {
                const ChartRow& row = rows[next];
                // Every other row shaded, so that the eye keeps its line across the column.
                if (r % 2 == 1) {
                    painter.fillRect(QRectF(x, y, columnWidth, rowHeight), QColor(230, 230, 230));
                }
                const QString text[4] = {
                    QString::fromStdString(RowPrefix(row)), Degrees(row.Figures.Path.BearingDeg),
                    Km(row.Figures.Path.DistanceKm), Degrees(row.LongPath.BearingDeg)};
                cells(x, y, text);
                y += rowHeight;
            }
            if (c > 0) {
                painter.setPen(QPen(Qt::black, rowHeight / 20));
                painter.drawLine(QPointF(x, headingHeight), QPointF(x, y));
            }
        }
        painter.setPen(Qt::black);
        painter.setFont(small);
        painter.drawText(
            QRectF(0, page.height() - footerHeight, w, footerHeight),
            Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
            CompactChart::tr("°: Richtung in Grad (Short Path), km auf der Kugel, LP: Long Path. "
                             "W6, VE3, JA1 …: Rufzeichenbezirke, je die Mitte ihrer Staaten."));
    }
    return pages;
}

}  // namespace callsign
