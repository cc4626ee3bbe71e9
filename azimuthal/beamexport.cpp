#include "azimuthal/beamexport.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

#include "azimuthal/beammap.h"
#include "azimuthal/svgmodule.h"
#include "engine/extendedlocator.h"
#include "engine/maidenhead.h"
#include "engine/resolve.h"

namespace azimuthal {
namespace {

bool WritePng(const BeamMap& map, const QString& fileName, const ExportSettings& s,
              QString& error) {
    QImage image(s.size, s.size, QImage::Format_RGB32);
    if (image.isNull()) {
        error = QStringLiteral("%1 x %1 pixels do not fit in memory").arg(s.size);
        return false;
    }
    image.fill(Qt::white);
    {
        BeamMapOptions options;
        options.grid = s.grid;
        options.smoothCoasts = false;
        const DiscPlacement disc = PlaceDisc(s.size, s.size, s.grid);
        map.PaintBase(image, disc, options);
        QPainter painter(&image);
        map.PaintOverlay(painter, disc, options);
        if (s.grid) map.PaintTitle(painter, disc, s.title);
    }
    image.setText(QStringLiteral("Title"), s.title);
    if (!image.save(fileName, "PNG")) {
        error = QStringLiteral("Datei %1 kann nicht erstellt werden").arg(fileName);
        return false;
    }
    return true;
}

bool WriteSvg(const BeamMap& map, const QString& fileName, const ExportSettings& s,
              QString& error) {
    // The disc's diameter is the size; with grid the picture grows by the label margin.
    const DiscPlacement probe = PlaceDisc(s.size, s.size, s.grid);
    const double side = s.size * (s.size / (2 * probe.radius));
    const DiscPlacement disc = PlaceDisc(side, side, s.grid);
    const std::unique_ptr<QPaintDevice> svg = NewSvgGenerator(
        {fileName, nullptr, QSize(qRound(side), qRound(side)), QRectF(0, 0, side, side), s.title,
         QStringLiteral("Azimuthal equidistant map")},
        error);
    if (!svg) return false;
    QPainter painter;
    if (!painter.begin(svg.get())) {
        error = QStringLiteral("Datei %1 kann nicht erstellt werden").arg(fileName);
        return false;
    }
    BeamMapOptions options;
    options.grid = s.grid;
    options.vector = true;
    options.tolerance = disc.radius / 2000;  // as sharp as a 4000-pixel picture
    map.Paint(painter, disc, options);
    painter.end();
    if (!QFileInfo(fileName).isFile()) {
        error = QStringLiteral("Datei %1 kann nicht erstellt werden").arg(fileName);
        return false;
    }
    return true;
}

bool WritePdf(const BeamMap& map, const QString& fileName, const ExportSettings& s,
              QString& error) {
    QPdfWriter pdf(fileName);
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    pdf.setTitle(s.title);
    pdf.setCreator(QStringLiteral("qth"));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        error = QStringLiteral("Datei %1 kann nicht erstellt werden").arg(fileName);
        return false;
    }
    const QRectF page = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const double w = page.width();
    QFont heading("Liberation Sans");
    heading.setPixelSize(qRound(w / 28));
    heading.setBold(true);
    painter.setFont(heading);
    const double headingHeight = w / 16;
    painter.drawText(QRectF(0, 0, w, headingHeight), Qt::AlignLeft | Qt::AlignVCenter, s.title);
    QFont small("Liberation Sans");
    small.setPixelSize(qRound(w / 50));
    painter.setFont(small);
    painter.drawText(QRectF(0, 0, w, headingHeight), Qt::AlignRight | Qt::AlignVCenter,
                     QDate::currentDate().toString(Qt::ISODate));
    DiscPlacement disc = PlaceDisc(w, w, s.grid);
    disc.centre.ry() += headingHeight;
    BeamMapOptions options;
    options.grid = s.grid;
    options.vector = true;
    options.tolerance = disc.radius / 2000;
    map.Paint(painter, disc, options);
    if (!painter.end()) {
        error = QStringLiteral("Datei %1 kann nicht erstellt werden").arg(fileName);
        return false;
    }
    return true;
}

}  // namespace

std::optional<ExportFormat> FormatForFile(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("png")) return ExportFormat::Png;
    if (ext == QLatin1String("svg")) return ExportFormat::Svg;
    if (ext == QLatin1String("pdf")) return ExportFormat::Pdf;
    return std::nullopt;
}

QString PlaceLabel(const QString& text) {
    const QString trimmed = text.trimmed();
    // Latin-1 is enough to recognise a locator: any other character makes it none.
    const QByteArray latin = trimmed.toLatin1();
    const bool locator =
        qthber::IsMaidenheadAnyLength({latin.constData(), std::size_t(latin.size())});
    return locator ? trimmed.toUpper() : trimmed;
}

QString MapTitle(const QString& homeText) {
    const QString label = PlaceLabel(homeText);
    if (label.isEmpty()) return QCoreApplication::translate("BeamWindow", "Azimutal-Karte");
    return QCoreApplication::translate("BeamWindow", "%1 – Azimutal-Karte").arg(label);
}

bool ExportBeamMap(const BeamMap& map, const QString& fileName, const ExportSettings& settings,
                   QString& error) {
    const auto format = FormatForFile(fileName);
    if (!format) {
        error = QStringLiteral("%1: the name must end in .png, .svg or .pdf").arg(fileName);
        return false;
    }
    switch (*format) {
        case ExportFormat::Png: return WritePng(map, fileName, settings, error);
        case ExportFormat::Svg: return WriteSvg(map, fileName, settings, error);
        case ExportFormat::Pdf: return WritePdf(map, fileName, settings, error);
    }
    return false;
}

int WriteBeamMapFile(const QString& home, const QString& file, int size, bool noGrid,
                     std::optional<std::int64_t> greylineTime) {
    auto fail = [](const QString& message) {
        std::fprintf(stderr, "qth: %s\n", message.toLocal8Bit().constData());
        return 1;
    };
    if (!FormatForFile(file))
        return fail(QStringLiteral("%1: the name must end in .png, .svg or .pdf").arg(file));
    BeamMap map;
    const QByteArray homeBytes = home.toLatin1();
    if (!map.SetHome(std::string_view(homeBytes.constData(), std::size_t(homeBytes.size()))))
        return fail(QStringLiteral("\"%1\" is not a position; use %2")
                        .arg(home, QString::fromLatin1(qthber::kAcceptedForms)));
    if (greylineTime) map.SetSun(sun::SubSolarPointAt(*greylineTime));
    ExportSettings settings;
    settings.size = size;
    settings.grid = !noGrid;
    settings.title = MapTitle(home);
    QString error;
    if (!ExportBeamMap(map, file, settings, error)) return fail(error);
    return 0;
}

}  // namespace azimuthal
