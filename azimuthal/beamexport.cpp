#include "azimuthal/beamexport.h"

#include <sys/mman.h>
#include <sys/resource.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QThreadPool>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

#include "azimuthal/beammap.h"
#include "azimuthal/svgmodule.h"
#include "engine/extendedlocator.h"
#include "engine/maidenhead.h"
#include "engine/resolve.h"
#include "sun/sunposition.h"
#include "terminaltext/escapedtext.h"
#include "toolkit/errortext.h"
#include "toolkit/messages.h"
#include "toolkit/savefile.h"
#include "toolkit/toolkiterror.h"

namespace azimuthal {
namespace {

constexpr const char* kMapDoesNotFit = "the beam map does not fit in memory";

QString PixelsDoNotFit(int size) {
    return QStringLiteral("%1 x %1 pixels do not fit in memory").arg(size);
}

// Whether `bytes` more can be had now: taken as address space and given back untouched, so it
// costs no memory, yet fails where a limit (ulimit -v) or strict overcommit would refuse it.
bool MemoryAvailable(std::uint64_t bytes) {
    if (bytes > std::uint64_t(std::numeric_limits<std::size_t>::max())) return false;
    void* room = mmap(nullptr, std::size_t(bytes), PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) return false;
    munmap(room, std::size_t(bytes));
    return true;
}

// What a PNG of that size needs while it is made: the picture, its encoded file (a map
// compresses to far less than an eighth of it), a stack for each thread the painter fills with
// and room for the drawing's own paths.
std::uint64_t PngNeeds(int size) {
    const std::uint64_t pixels = std::uint64_t(size) * std::uint64_t(size) * 4;
    rlimit stack{};
    const std::uint64_t stackBytes =
        getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY
            ? stack.rlim_cur
            : std::uint64_t(8) << 20;
    const std::uint64_t threads = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    return pixels + pixels / 8 + threads * stackBytes + (std::uint64_t(64) << 20);
}

bool WritePng(const BeamMap& map, const ExportSettings& s, QByteArray& bytes, QString& error) {
    // Checked before anything is painted: a painter thread that cannot start would leave the
    // fill waiting for ever, and a failed allocation midway would leave nothing to tell.
    if (!MemoryAvailable(PngNeeds(s.Size))) {
        error = PixelsDoNotFit(s.Size);
        return false;
    }
    QImage image(s.Size, s.Size, QImage::Format_RGB32);
    if (image.isNull()) {
        error = PixelsDoNotFit(s.Size);
        return false;
    }
    image.fill(Qt::white);
    {
        BeamMapOptions options;
        options.Grid = s.Grid;
        options.SmoothCoasts = false;
        const DiscPlacement disc = PlaceDisc(s.Size, s.Size, s.Grid);
        map.PaintBase(image, disc, options);
        QPainter painter(&image);
        map.PaintOverlay(painter, disc, options);
        if (s.Grid) map.PaintTitle(painter, disc, s.Title);
    }
    image.setText(QStringLiteral("Title"), s.Title);
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        error = PixelsDoNotFit(s.Size);
        return false;
    }
    return true;
}

bool WriteSvg(const BeamMap& map, const ExportSettings& s, QByteArray& bytes, QString& error) {
    // The disc's diameter is the size; with grid the picture grows by the label margin.
    const DiscPlacement probe = PlaceDisc(s.Size, s.Size, s.Grid);
    const double side = s.Size * (s.Size / (2 * probe.Radius));
    const DiscPlacement disc = PlaceDisc(side, side, s.Grid);
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    const std::unique_ptr<QPaintDevice> svg =
        NewSvgGenerator({&buffer, QSize(qRound(side), qRound(side)), QRectF(0, 0, side, side),
                         s.Title, QStringLiteral("Azimuthal equidistant map")},
                        error);
    if (!svg) return false;
    QPainter painter;
    if (!painter.begin(svg.get())) return false;
    BeamMapOptions options;
    options.Grid = s.Grid;
    options.Vector = true;
    options.Tolerance = disc.Radius / 2000;  // as sharp as a 4000-pixel picture
    map.Paint(painter, disc, options);
    return painter.end();
}

bool WritePdf(const BeamMap& map, const ExportSettings& s, QByteArray& bytes) {
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    QPdfWriter pdf(&buffer);
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    pdf.setTitle(s.Title);
    pdf.setCreator(QStringLiteral("qth"));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    const QRectF page = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const double w = page.width();
    QFont heading("Liberation Sans");
    heading.setPixelSize(qRound(w / 28));
    heading.setBold(true);
    painter.setFont(heading);
    const double headingHeight = w / 16;
    painter.drawText(QRectF(0, 0, w, headingHeight), Qt::AlignLeft | Qt::AlignVCenter, s.Title);
    QFont small("Liberation Sans");
    small.setPixelSize(qRound(w / 50));
    painter.setFont(small);
    painter.drawText(QRectF(0, 0, w, headingHeight), Qt::AlignRight | Qt::AlignVCenter,
                     QDate::currentDate().toString(Qt::ISODate));
    DiscPlacement disc = PlaceDisc(w, w, s.Grid);
    disc.Centre.ry() += headingHeight;
    BeamMapOptions options;
    options.Grid = s.Grid;
    options.Vector = true;
    options.Tolerance = disc.Radius / 2000;
    map.Paint(painter, disc, options);
    return painter.end();
}

QtMessageHandler previousHandler = nullptr;

void EndOnFailedThreadStart(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (message.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
        std::fprintf(stderr, "qth: %s (no painter thread could be started)\n", kMapDoesNotFit);
        std::_Exit(1);
    }
    if (previousHandler) previousHandler(type, context, message);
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
    // The whole file is made in memory first and then saved as the window's own files are: a
    // failed write leaves an existing file as it was.
    QByteArray bytes;
    try {
        bool made = false;
        switch (*format) {
            case ExportFormat::Png: made = WritePng(map, settings, bytes, error); break;
            case ExportFormat::Svg: made = WriteSvg(map, settings, bytes, error); break;
            case ExportFormat::Pdf: made = WritePdf(map, settings, bytes); break;
        }
        if (!made) {
            if (error.isEmpty()) error = QLatin1String(kMapDoesNotFit);
            return false;
        }
    } catch (const std::bad_alloc&) {
        error = *format == ExportFormat::Png ? PixelsDoNotFit(settings.Size)
                                             : QLatin1String(kMapDoesNotFit);
        return false;
    }
    try {
        SaveFileAtomically(fileName, QByteArrayView(bytes));
    } catch (const ToolkitError& e) {
        error = ErrorText(e);
        return false;
    }
    return true;
}

int WriteBeamMapFile(const QString& home, const QString& file, int size, bool noGrid,
                     std::optional<std::int64_t> greylineTime) {
    // The texts come from the command line: what could drive a terminal is shown escaped.
    auto fail = [](const QString& message) {
        const QByteArray utf8 = message.toUtf8();
        std::fprintf(
            stderr, "qth: %s\n",
            terminaltext::EscapedText(std::string_view(utf8.constData(), std::size_t(utf8.size())))
                .c_str());
        return 1;
    };
    // A painter thread that cannot start (no memory left for its stack) would leave the fill
    // waiting for ever: Qt only warns. Here that is the end of the run, before anything is saved.
    previousHandler = qInstallMessageHandler(EndOnFailedThreadStart);
    if (!FormatForFile(file))
        return fail(QStringLiteral("%1: the name must end in .png, .svg or .pdf").arg(file));
    BeamMap map;
    const QByteArray homeBytes = home.toLatin1();
    try {
        if (!map.SetHome(std::string_view(homeBytes.constData(), std::size_t(homeBytes.size()))))
            return fail(QStringLiteral("\"%1\" is not a position; use %2")
                            .arg(home, QString::fromLatin1(qthber::kAcceptedForms)));
    } catch (const std::bad_alloc&) {
        return fail(QLatin1String(kMapDoesNotFit));  // the shorelines projected for the home
    }
    if (greylineTime) {
        const modules::ModuleStatus libnova = sun::SunAvailable();
        if (!libnova.Available)
            return fail(QStringLiteral("the grey line needs libnova: %1")
                            .arg(QString::fromStdString(libnova.Error)));
        map.SetSun(sun::SubSolarPointAt(*greylineTime));
    }
    ExportSettings settings;
    settings.Size = size;
    settings.Grid = !noGrid;
    settings.Title = MapTitle(home);
    QString error;
    if (!ExportBeamMap(map, file, settings, error)) {
        // The file's name goes with the worded text, whichever language it is in.
        return fail(error == ErrorText(ToolkitError(kStreamWriteError))
                        ? file + QStringLiteral(": ") + error
                        : error);
    }
    return 0;
}

}  // namespace azimuthal
