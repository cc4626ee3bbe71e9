#include "callsign/chartpdf.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <cstdio>

#include "azimuthal/beammap.h"
#include "callsign/beamchart.h"
#include "callsign/compactchart.h"
#include "engine/bearing.h"
#include "engine/pathfigures.h"
#include "engine/resolve.h"
#include "toolkit/errortext.h"
#include "toolkit/messages.h"
#include "toolkit/savefile.h"
#include "toolkit/toolkiterror.h"

namespace callsign {
namespace {

// Whole degrees and kilometres: a wall chart is read across the room, not to the fourth decimal.
QString Degrees(long double value) {
    return QString::number(std::llround(qthber::NormalBearing(std::round(value))));
}

QString Km(long double value) { return QString::number(std::llround(value)); }

// The chart's own words, in the user's language.
struct BeamChart {
    Q_DECLARE_TR_FUNCTIONS(BeamChart)
};

struct Column {
    const char* title;
    double width;  // of the page's width
    bool right;    // numbers align right
};

// Prefix, name, continent, short path bearing and km, long path bearing and km.
constexpr Column kColumns[] = {
    // clang-format off
    {QT_TRANSLATE_NOOP("BeamChart", "Präfix"), 0.09, false},
    {QT_TRANSLATE_NOOP("BeamChart", "Land"), 0.33, false},
    {QT_TRANSLATE_NOOP("BeamChart", "Kont."), 0.07, false},
    {QT_TRANSLATE_NOOP("BeamChart", "Richtung"), 0.12, true},
    {"km", 0.11, true},
    {QT_TRANSLATE_NOOP("BeamChart", "LP Richtung"), 0.17, true},
    {"LP km", 0.11, true},
    // clang-format on
};

class ChartPainter {
public:
    ChartPainter(QPdfWriter& pdf, QPainter& painter, QString title, QString subtitle)
        : pdf_(pdf), painter_(painter), title_(std::move(title)), subtitle_(std::move(subtitle)) {
        page_ = pdf.pageLayout().paintRectPixels(pdf.resolution());
        headingFont_ = QFont(QStringLiteral("Liberation Sans"));
        headingFont_.setPixelSize(qRound(page_.width() / 28));
        headingFont_.setBold(true);
        smallFont_ = QFont(QStringLiteral("Liberation Sans"));
        smallFont_.setPixelSize(qRound(page_.width() / 55));
        // About 10 points on paper: readable at arm's length.
        tableFont_ = QFont(QStringLiteral("Liberation Sans"));
        tableFont_.setPixelSize(qRound(pdf.resolution() * 10.0 / 72));
    }

    // Heading of every page, with its number on the table's pages; returns where the page's
    // content starts.
    double Heading(const QString& pageText = {}) {
        const double w = page_.width();
        const double h = w / 16;
        painter_.setPen(Qt::black);
        painter_.setFont(headingFont_);
        painter_.drawText(QRectF(0, 0, w, h), Qt::AlignLeft | Qt::AlignVCenter, title_);
        painter_.setFont(smallFont_);
        painter_.drawText(QRectF(0, 0, w, h / 2), Qt::AlignRight | Qt::AlignVCenter, date_);
        painter_.drawText(QRectF(0, h, w, h / 2), Qt::AlignLeft | Qt::AlignVCenter, subtitle_);
        painter_.drawText(QRectF(0, h, w, h / 2), Qt::AlignRight | Qt::AlignVCenter, pageText);
        return h * 1.6;
    }

    void SetDate(const QString& date) { date_ = date; }

    void MapPage(const azimuthal::BeamMap& map) {
        const double top = Heading();
        const double w = page_.width();
        azimuthal::DiscPlacement disc = azimuthal::PlaceDisc(w, w, true);
        disc.Centre.ry() += top;
        azimuthal::BeamMapOptions options;
        options.Vector = true;
        options.Tolerance = disc.Radius / 2000;
        map.Paint(painter_, disc, options);
    }

    // After pagesBefore pages (the map and the compact chart), which the numbers count.
    void Table(const std::vector<ChartRow>& rows, int pagesBefore) {
        painter_.setFont(tableFont_);
        const QFontMetricsF metrics(tableFont_, &pdf_);
        const double rowHeight = metrics.height() * 1.25;
        const double w = page_.width();
        std::size_t next = 0;
        int pageNumber = pagesBefore + 1;
        const int pages =
            pagesBefore +
            static_cast<int>((rows.size() + RowsPerPage(rowHeight) - 1) / RowsPerPage(rowHeight));
        while (next < rows.size()) {
            pdf_.newPage();
            double y = Heading(BeamChart::tr("Seite %1 von %2").arg(pageNumber++).arg(pages));
            painter_.setFont(tableFont_);
            QFont bold = tableFont_;
            bold.setBold(true);
            painter_.setFont(bold);
            Row(y, rowHeight, [](std::size_t c) {
                return QCoreApplication::translate("BeamChart", kColumns[c].title);
            });
            painter_.setFont(tableFont_);
            y += rowHeight;
            painter_.drawLine(QPointF(0, y), QPointF(w, y));
            const std::size_t end = std::min(rows.size(), next + RowsPerPage(rowHeight));
            for (; next < end; ++next) {
                const ChartRow& r = rows[next];
                if (next % 2 == 1)
                    painter_.fillRect(QRectF(0, y, w, rowHeight), QColor(235, 235, 235));
                Row(y, rowHeight, [&r](std::size_t c) {
                    switch (c) {
                        case 0: return QString::fromStdString(r.Place->MainPrefix);
                        case 1: return QString::fromStdString(r.Place->Name);
                        case 2: return QString::fromStdString(r.Place->Continent);
                        case 3: return Degrees(r.Figures.Path.BearingDeg);
                        case 4: return Km(r.Figures.Path.DistanceKm);
                        case 5: return Degrees(r.LongPath.BearingDeg);
                        default: return Km(r.LongPath.DistanceKm);
                    }
                });
                y += rowHeight;
            }
            painter_.setFont(smallFont_);
            painter_.drawText(
                QRectF(0, page_.height() - rowHeight, w, rowHeight),
                Qt::AlignLeft | Qt::AlignVCenter,
                BeamChart::tr(
                    "* nur WAE (DARC), kein DXCC-Land.   Richtung in Grad, km auf der Kugel, "
                    "LP: Long Path"));
        }
    }

private:
    std::size_t RowsPerPage(double rowHeight) const {
        const double headerAndFooter = page_.width() / 16 * 1.6 + 3 * rowHeight;
        return static_cast<std::size_t>((page_.height() - headerAndFooter) / rowHeight);
    }

    template <typename Text>
    void Row(double y, double height, Text text) {
        const double w = page_.width();
        double x = 0;
        const double pad = w * 0.008;
        for (std::size_t c = 0; c < std::size(kColumns); ++c) {
            const double cw = kColumns[c].width * w;
            const QRectF cell(x + pad, y, cw - 2 * pad, height);
            const QFontMetricsF m(painter_.font(), &pdf_);
            painter_.drawText(
                cell, (kColumns[c].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                m.elidedText(text(c), Qt::ElideRight, cell.width()));
            x += cw;
        }
    }

    QPdfWriter& pdf_;
    QPainter& painter_;
    QString title_, subtitle_, date_;
    QRectF page_;
    QFont headingFont_, smallFont_, tableFont_;
};

}  // namespace

bool WriteBeamChart(const QString& home, const QString& fileName, const LoadedCountryFile& file,
                    const QDate& date, QString& error, CallAreaSource& areas) {
    const QByteArray homeBytes = home.toLatin1();
    const std::string_view homeText(homeBytes.constData(), std::size_t(homeBytes.size()));
    const std::optional<qthber::GeoPosition> position =
        qthber::ResolveAnyForm(homeText, qthber::AcceptedForms::Window);
    if (!position) {
        error = QStringLiteral("\"%1\" is not a position; use %2")
                    .arg(home, QString::fromLatin1(qthber::kAcceptedForms));
        return false;
    }
    if (!file.Data) {
        error = QStringLiteral("no chart: ") + QString::fromStdString(FaultText(file));
        return false;
    }
    azimuthal::BeamMap map;
    map.SetHome(position->Lon, position->Lat);

    // The whole chart is made in memory and saved as every other file of the program is: a
    // failed write leaves an existing file as it was, and a device or a pipe is never replaced.
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    const QString title = BeamChart::tr("%1 - Richtungstabelle").arg(home.toUpper());
    {
        QPdfWriter pdf(&out);
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("qth"));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            error = QCoreApplication::translate("Errors", "Datei %1 kann nicht erstellt werden")
                        .arg(fileName);
            return false;
        }
        const QString subtitle =
            BeamChart::tr("Länderdatei %1, Version %2")
                .arg(QString::fromStdString(file.Path), QString::fromStdString(VersionText(file)));
        ChartPainter chart(pdf, painter, title, subtitle);
        chart.SetDate(date.toString(Qt::ISODate));
        chart.MapPage(map);
        // The pages to pin up come right after the map; the full table by prefix follows.
        const int compactPages = PaintCompactChart(
            pdf, painter,
            BeamChartRows(*file.Data, *position, ChartOrder::Bearing, areas.Get().Table.get()),
            {title, subtitle, date.toString(Qt::ISODate)});
        chart.Table(BeamChartRows(*file.Data, *position, ChartOrder::Prefix), 1 + compactPages);
        if (!painter.end()) {
            error = ErrorText(ToolkitError(kStreamWriteError));
            return false;
        }
    }
    try {
        SaveFileAtomically(fileName, QByteArrayView(bytes));
    } catch (const ToolkitError& e) {
        // In the user's language, as the beam map's exports and the window's own files say it.
        error = ErrorText(e);
        return false;
    }
    return true;
}

int WriteBeamChartFile(const QString& home, const QString& fileName) {
    QString error;
    if (!fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        error = QStringLiteral("%1: the chart is a PDF, the name must end in .pdf").arg(fileName);
    } else if (WriteBeamChart(home, fileName, CountryFileSource::Shared().Get(),
                              QDate::currentDate(), error)) {
        return 0;
    }
    if (error == ErrorText(ToolkitError(kStreamWriteError)))
        error = fileName + QStringLiteral(": ") + error;
    std::fprintf(stderr, "qth: %s\n", error.toLocal8Bit().constData());
    return 1;
}

}  // namespace callsign
