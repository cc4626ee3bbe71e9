#include "mainwindow/infostrip.h"

#include <algorithm>

#include <QCoreApplication>
#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QRawFont>

#include "dialogs/windowfonts.h"
#include "mainwindow/elidewords.h"
#include "mainwindow/pointerreadout.h"

// A label of the strip that keeps its whole text and shows what fits of it.
class StripLabel : public QLabel {
public:
    using QLabel::QLabel;
    void SetWholeText(const QString& text) {
        whole_ = text;
        Fit();
    }
    const QString& WholeText() const { return whole_; }
    // A further line for the tooltip: what a neighbour that has no room shows here.
    void SetExtraTip(const QString& text) {
        extraTip_ = text;
        Fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        Fit();
    }

private:
    void Fit() {
        const QString shown = ElideWords(whole_, fontMetrics(), contentsRect().width());
        setText(shown);
        QString tip = shown == whole_ ? QString() : whole_;
        if (!extraTip_.isEmpty())
            tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + extraTip_;
        setToolTip(tip);
    }
    QString whole_;
    QString extraTip_;
};

namespace {

constexpr int kMargin = 8;
constexpr int kSpacing = 16;
// The longest texts the first two columns get; the rotator's state takes the rest of the line.
constexpr char kLongestPathExtras[] =
    "Long Path 40009.0000 km 359.9999°   WGS84 20003.9314 km 359.9999°";

// A one-line label drawn from glyphs looked up once per character, instead of shaping the line
// through the style's text layout: the pointer readout is repainted on every pointer move, and
// shaping costs about as much as drawing. Its characters (letters, digits, '.', '°') have no
// ligatures; a test compares it pixel for pixel with a plain QLabel.
class ReadoutLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        if (rawFont_.isValid() == false || rawFontOf_ != font()) {
            rawFont_ = QRawFont::fromFont(font());
            rawFontOf_ = font();
            glyphs_.clear();
        }
        const QString caption = text();
        QList<quint32> indexes;
        QList<QPointF> positions;
        indexes.reserve(caption.size());
        positions.reserve(caption.size());
        qreal x = 0;
        for (const QChar c : caption) {
            auto glyph = glyphs_.constFind(c);
            if (glyph == glyphs_.cend()) {
                const QList<quint32> index = rawFont_.glyphIndexesForString(QString(c));
                if (index.size() != 1) return DrawShaped(caption);
                glyph = glyphs_.insert(
                    c, {index[0], rawFont_.advancesForGlyphIndexes(index).value(0).x()});
            }
            indexes << glyph->index;
            positions << QPointF(x, 0);
            x += glyph->advance;
        }
        QGlyphRun run;
        run.setRawFont(rawFont_);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawGlyphRun(QPointF(0, Baseline()), run);
    }

private:
    qreal Baseline() const {
        const QFontMetricsF metrics(font());
        return (height() - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    }
    void DrawShaped(const QString& caption) {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(QPointF(0, Baseline()), caption);
    }

    struct Glyph {
        quint32 index;
        qreal advance;
    };
    QRawFont rawFont_;
    QFont rawFontOf_;
    QHash<QChar, Glyph> glyphs_;
};

}  // namespace

InfoStrip::InfoStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("InfoStrip");
    auto label = [](const char* name, Qt::Alignment alignment, auto* l) {
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setFont(windowfonts::Regular());
        l->setAlignment(alignment | Qt::AlignVCenter);
        // A label filling its own background is opaque: a new text repaints the label alone,
        // not the strip and the client area beneath it (the pointer readout changes per move).
        l->setAutoFillBackground(true);
        return l;
    };
    pathExtras_ = label("PathExtras", Qt::AlignLeft, new StripLabel(this));
    pointer_ = label("PointerReadout", Qt::AlignLeft, new ReadoutLabel(this));
    rotator_ = label("RotatorState", Qt::AlignRight, new StripLabel(this));
    targetNote_ = label("TargetNote", Qt::AlignLeft, new StripLabel(this));
    sunTimes_ = label("SunTimes", Qt::AlignRight, new StripLabel(this));
    moon_ = label("MoonFigures", Qt::AlignRight, new StripLabel(this));
}

int InfoStrip::FixedHeight() const { return 2 * (pathExtras_->fontMetrics().height() + 4); }

void InfoStrip::resizeEvent(QResizeEvent* event) {
    // Columns of fixed widths, not a layout: a new text never moves or resizes a neighbour.
    const QFontMetrics metrics = pathExtras_->fontMetrics();
    const int h = FixedHeight() / 2;
    int x = kMargin;
    const int pathWidth = metrics.horizontalAdvance(QString::fromUtf8(kLongestPathExtras));
    pathExtras_->setGeometry(x, 0, pathWidth, h);
    x += pathWidth + kSpacing;
    // The readout of the farthest point (the antipode) at the widest bearing.
    const int pointerWidth =
        metrics.horizontalAdvance(::PointerReadout(qthber::PathResult{20004.5L, 359.9L}));
    pointer_->setGeometry(x, 0, pointerWidth, h);
    x += pointerWidth + kSpacing;
    rotator_->setGeometry(x, 0, std::max(0, width() - kMargin - x), h);
    const int half = std::max(0, width() - 2 * kMargin - kSpacing) / 2;
    // The moon's figures take the end of the target note's half where they fit whole beside a
    // callsign's line; in a narrower strip they stay hidden rather than cut to nothing, and the
    // note keeps the half.
    const int noteRoom = metrics.horizontalAdvance(
        QStringLiteral("DL0XX/LH: Fed. Rep. of Germany (DL), CQ 15, ITU 29, EU"));
    const int moonWidth =
        metrics.horizontalAdvance(QStringLiteral("Mond Home 359.9°/-89.9° Ziel 359.9°/-89.9°"));
    if (half - noteRoom - kSpacing < moonWidth) {
        targetNote_->setGeometry(kMargin, h, half, h);
        moon_->hide();
    } else {
        targetNote_->setGeometry(kMargin, h, half - moonWidth - kSpacing, h);
        moon_->show();
    }
    // Hidden, the moon's figures are still at hand in the sun times' tooltip beside them.
    sunTimes_->SetExtraTip(moon_->isHidden() ? moon_->WholeText() : QString());
    moon_->setGeometry(kMargin + half - moonWidth, h, moonWidth, h);
    sunTimes_->setGeometry(width() - kMargin - half, h, half, h);
    QWidget::resizeEvent(event);
}

void InfoStrip::SetPathExtras(const QString& text) { pathExtras_->SetWholeText(text); }
void InfoStrip::SetPointerReadout(const QString& text) { pointer_->setText(text); }
void InfoStrip::SetRotatorState(const QString& text) { rotator_->SetWholeText(text); }
void InfoStrip::SetTargetNote(const QString& text) { targetNote_->SetWholeText(text); }
void InfoStrip::SetSunTimes(const QString& text) { sunTimes_->SetWholeText(text); }

void InfoStrip::AddIgnoredPort(const QString& setting) {
    const QString said = tr("Nicht verwendet (kein Port): %1");
    const QString note = TargetNote();
    SetTargetNote(note.startsWith(said.arg(QString())) ? note + QStringLiteral(", ") + setting
                                                       : said.arg(setting));
}
void InfoStrip::SetMoonFigures(const QString& text) {
    moon_->SetWholeText(text);
    sunTimes_->SetExtraTip(moon_->isHidden() ? text : QString());
}

QString InfoStrip::PathExtras() const { return pathExtras_->WholeText(); }
QString InfoStrip::PointerReadout() const { return pointer_->text(); }
QString InfoStrip::RotatorState() const { return rotator_->WholeText(); }
QString InfoStrip::TargetNote() const { return targetNote_->WholeText(); }
QString InfoStrip::SunTimes() const { return sunTimes_->WholeText(); }
QString InfoStrip::MoonFigures() const { return moon_->WholeText(); }
