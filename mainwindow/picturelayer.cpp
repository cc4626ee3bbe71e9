#include "mainwindow/picturelayer.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "assets/embeddedpicture.h"

PictureLayer::PictureLayer(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

const QImage& PictureLayer::picture() const {
    if (!source_.isEmpty()) {
        picture_ = assets::LoadPicture(source_);
        source_.clear();
    }
    return picture_;
}

void PictureLayer::setPicture(const QImage& picture) {
    source_.clear();
    picture_ = picture;
    update();
}

void PictureLayer::setPictureSource(const QString& path) {
    source_ = path;
    picture_ = QImage();
    update();
}

QImage& PictureLayer::canvas() {
    picture();
    // The caller changes the picture after this returns; the repaint comes later from the event
    // loop and notices the change through the picture's cache key.
    update();
    return picture_;
}

void PictureLayer::setStretch(bool stretch) {
    if (stretch_ == stretch) return;
    stretch_ = stretch;
    update();
}

void PictureLayer::setTransparent(bool transparent) {
    if (transparent_ == transparent) return;
    transparent_ = transparent;
    update();
}

void PictureLayer::setOpaqueUntilCleared(bool opaque) {
    if (opaqueUntilCleared_ == opaque) return;
    opaqueUntilCleared_ = opaque;
    update();
}

void PictureLayer::fillWhite(const QRect& area) {
    // Clear: a photograph shown opaque becomes an ordinary see-through drawing again.
    setOpaqueUntilCleared(false);
    const QRect r = area.intersected(picture().rect());
    if (r.isEmpty()) return;
    const QImage::Format format = picture_.format();
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono ||
        format == QImage::Format_MonoLSB) {
        // A palette picture cannot be painted on with QPainter; set the index directly.
        const QList<QRgb> table = picture_.colorTable();
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (int i = 0; i < table.size(); ++i) {
            const int dr = 255 - qRed(table[i]), dg = 255 - qGreen(table[i]),
                      db = 255 - qBlue(table[i]);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) bestDistance = distance, best = i;
        }
        if (format == QImage::Format_Indexed8) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memset(picture_.scanLine(y) + r.left(), best, r.width());
        } else {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) picture_.setPixel(x, y, best);
        }
    } else {
        QPainter painter(&picture_);
        painter.fillRect(r, Qt::white);
    }
    update();
}

namespace {

// The smallest rectangle within `area` of the image holding every pixel that is not see-through;
// empty when there is none.
template <typename Pixel, typename SeeThrough>
QRect ShownArea(const QImage& image, const QRect& area, SeeThrough seeThrough) {
    const int w = area.right() + 1;
    int left = w, right = -1, top = -1, bottom = -1;
    // A line all of one see-through value (most lines of a drawing layer, all of them at start)
    // is recognised by one memcmp against a line of that value instead of a test per pixel.
    std::vector<Pixel> blank;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const Pixel*>(image.constScanLine(y));
        int first = area.left();
        if (seeThrough(line[first])) {
            if (blank.empty() || blank.front() != line[first])
                blank.assign(std::size_t(w - first), line[first]);
            if (std::memcmp(line + first, blank.data(), blank.size() * sizeof(Pixel)) == 0)
                continue;
        }
        while (first < w && seeThrough(line[first])) ++first;
        if (first == w) continue;
        int last = w - 1;
        while (seeThrough(line[last])) --last;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

const QImage& PictureLayer::painted() {
    picture();
    const bool keyed = transparent_ && !opaqueUntilCleared_ && !picture_.isNull();
    // Unstretched, the control cuts the picture off at its own size.
    const QRect visible = stretch_ ? picture_.rect() : picture_.rect() & rect();
    if (!keyed) {
        // Painted as it is. No copy is kept: it would share the picture's pixels, and the next
        // line drawn on the picture would then copy all of them.
        painted_ = QImage();
        paintedKey_ = -1;
        paintedArea_ = picture_.rect();
        return picture_;
    }
    if (picture_.cacheKey() == paintedKey_ && paintedVisible_ == visible) return painted_;
    paintedKey_ = picture_.cacheKey();
    paintedVisible_ = visible;
    paintedArea_ = QRect();
    painted_ = QImage();
    if (visible.isEmpty()) return painted_;
    keyedPixels_ += qint64(visible.width()) * visible.height();
    // The see-through colour is whatever the bottom-left pixel holds right now, so a drawing
    // over that corner changes it, as with the toolkit this program was designed for.
    const QRgb key = picture_.pixel(0, picture_.height() - 1);
    if (picture_.format() == QImage::Format_Indexed8) {
        // A palette picture (the drawing layer as delivered) is keyed in its colour table: a
        // quarter of the memory of a keyed true-colour copy.
        QList<QRgb> table = picture_.colorTable();
        bool seeThrough[256] = {};
        for (int i = 0; i < table.size(); ++i) {
            if (table[i] != key) continue;
            table[i] = 0;
            seeThrough[i] = true;
        }
        // Only the part with something to show is kept and painted: the drawing layer starts
        // all see-through and later holds a few lines.
        paintedArea_ =
            ShownArea<uchar>(picture_, visible, [&](uchar index) { return seeThrough[index]; });
        if (!paintedArea_.isEmpty()) {
            painted_ = picture_.copy(paintedArea_);
            painted_.setColorTable(table);
        }
    } else {
        QImage keyedCopy = picture_.copy(visible).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < keyedCopy.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(keyedCopy.scanLine(y));
            for (int x = 0; x < keyedCopy.width(); ++x)
                if (line[x] == key) line[x] = 0;
        }
        const QRect shown = ShownArea<QRgb>(keyedCopy, keyedCopy.rect(),
                                            [](QRgb pixel) { return qAlpha(pixel) == 0; });
        if (!shown.isEmpty()) {
            paintedArea_ = shown.translated(visible.topLeft());
            painted_ = keyedCopy.copy(shown).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }
    return painted_;
}

void PictureLayer::paintEvent(QPaintEvent*) {
    const QImage& image = painted();
    if (image.isNull()) return;
    QPainter painter(this);
    // Stretching scales the whole picture; the painted part keeps its place within it.
    if (stretch_)
        painter.scale(qreal(width()) / picture_.width(), qreal(height()) / picture_.height());
    painter.drawImage(paintedArea_.topLeft(), image);
}

// Only a held left button keeps the pointer on this control once it leaves it; with the other
// buttons the events outside belong to whatever lies there.
bool PictureLayer::reaches(const QMouseEvent* event) const {
    return leftHeld_ || rect().contains(event->position().toPoint());
}

void PictureLayer::mouseMoveEvent(QMouseEvent* event) {
    if (!reaches(event)) return;
    const QPoint p = event->position().toPoint();
    emit MouseMoved(event->modifiers(), p.x(), p.y());
}

void PictureLayer::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftHeld_ = true;
}

void PictureLayer::mouseReleaseEvent(QMouseEvent* event) {
    const bool deliver = reaches(event);
    if (event->button() == Qt::LeftButton) leftHeld_ = false;
    if (!deliver) return;
    const QPoint p = event->position().toPoint();
    emit MouseReleased(event->button(), event->modifiers(), p.x(), p.y());
}

void PictureLayer::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends the second press of a double click as this event; only the left button makes a
    // double click, a double right click is just two presses.
    if (event->button() != Qt::LeftButton) return;
    leftHeld_ = true;
    emit DoubleClicked();
}
