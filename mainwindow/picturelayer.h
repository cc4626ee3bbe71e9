// One picture control of the map area: a picture drawn stretched to the control or at its
// top-left corner at its own size, optionally see-through wherever it has the colour of its own
// bottom-left pixel. Pointer events arrive as signals in control pixels.
#pragma once

#include <QImage>
#include <QWidget>

class PictureLayer : public QWidget {
    Q_OBJECT

public:
    explicit PictureLayer(QWidget* parent = nullptr);

    const QImage& picture() const;
    // Replaces the picture (a null image shows nothing) and repaints.
    void setPicture(const QImage& picture);
    // The picture is read from `path` (an embedded picture) the first time it is needed: when
    // the control is first shown or the picture is asked for. Layers hidden at start-up then cost
    // neither start-up time nor memory until the user switches them on.
    void setPictureSource(const QString& path);
    // The picture for drawing on in place; the control repaints with whatever the caller changes.
    QImage& canvas();

    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);
    bool transparent() const { return transparent_; }
    void setTransparent(bool transparent);
    // A see-through layer shows its picture opaque all the same (a loaded photograph, whose
    // bottom-left colour is no background), lines drawn on it included, until fillWhite runs
    // (Clear) or this is set again (the next load).
    void setOpaqueUntilCleared(bool opaque);
    bool opaqueUntilCleared() const { return opaqueUntilCleared_; }

    // Fills the part of the picture inside `area` with white; a palette picture uses its entry
    // nearest to white, so the result stays a palette picture. The layer is see-through again
    // if it is transparent (see setOpaqueUntilCleared).
    void fillWhite(const QRect& area);

    // How many picture pixels were keyed for see-through painting so far: the part of the
    // picture the control shows, once after each change of picture, setting or size.
    qint64 keyedPixelCount() const { return keyedPixels_; }

signals:
    void MouseMoved(Qt::KeyboardModifiers shift, int x, int y);
    void MouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The picture as it is painted: see-through pixels cleared when transparent, and only the
    // part of it that shows anything (at paintedArea_ in the picture). Only the part inside the
    // control is looked at (all of it when stretched), so a picture far larger than the control
    // costs no more than one of its size; rebuilt only when the picture, the settings or the
    // control's size changed, so repaints (a pointer move) stay cheap.
    const QImage& painted();
    bool reaches(const QMouseEvent* event) const;

    mutable QString source_;
    mutable QImage picture_;
    QImage painted_;
    QRect paintedArea_;
    qint64 paintedKey_ = -1;
    QRect paintedVisible_;
    qint64 keyedPixels_ = 0;
    bool opaqueUntilCleared_ = false;
    bool stretch_ = false;
    bool transparent_ = false;
    bool leftHeld_ = false;
};
