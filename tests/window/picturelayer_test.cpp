// The picture control of the map layers: stretch, see-through colour, and the pointer events it
// reports in its own pixels.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "mainwindow/picturelayer.h"
#include "tests/qstringprint.h"

namespace {

// A green background with one layer on it at (10, 20), rendered off screen.
class Layer : public ::testing::Test {
protected:
    Layer() {
        base.resize(60, 60);
        base.setAutoFillBackground(true);
        QPalette p = base.palette();
        p.setColor(QPalette::Window, Qt::green);
        base.setPalette(p);
        layer = new PictureLayer(&base);
        layer->setGeometry(10, 20, 8, 6);
    }
    QRgb At(int x, int y) { return base.grab().toImage().pixel(10 + x, 20 + y); }

    QWidget base;
    PictureLayer* layer;
};

QImage Picture(int w, int h, QRgb fill) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

TEST_F(Layer, UnstretchedPictureSitsTopLeftAndLeavesTheRestSeeThrough) {
    layer->setPicture(Picture(4, 3, kRed));
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(3, 2), kRed);
    EXPECT_EQ(At(4, 0), kGreen);
    EXPECT_EQ(At(0, 3), kGreen);
}

TEST_F(Layer, StretchedPictureFillsTheControl) {
    QImage picture = Picture(2, 2, kRed);
    picture.setPixel(1, 1, kBlue);
    layer->setStretch(true);
    layer->setPicture(picture);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(3, 2), kRed);
    EXPECT_EQ(At(4, 3), kBlue);
    EXPECT_EQ(At(7, 5), kBlue);
}

TEST_F(Layer, TransparentWhereThePictureHasItsBottomLeftColour) {
    QImage picture = Picture(8, 6, kWhite);
    picture.setPixel(2, 2, kRed);
    layer->setPicture(picture);
    EXPECT_EQ(At(0, 0), kWhite);  // opaque until made transparent
    layer->setTransparent(true);
    EXPECT_EQ(At(0, 0), kGreen);
    EXPECT_EQ(At(2, 2), kRed);
    // The key is read when painting: drawing over the corner changes what is see-through.
    QImage& canvas = layer->canvas();
    canvas.setPixel(0, 5, kRed);
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(2, 2), kGreen);
    EXPECT_EQ(At(0, 5), kGreen);
}

TEST_F(Layer, PalettePictureIsKeyedByColour) {
    QImage picture(8, 6, QImage::Format_Indexed8);
    picture.setColorTable({kWhite, qRgb(255, 255, 0), kWhite});
    picture.fill(0);
    picture.setPixel(1, 1, 1);
    picture.setPixel(2, 2, 2);  // another entry of the same colour is see-through too
    layer->setTransparent(true);
    layer->setPicture(picture);
    EXPECT_EQ(At(1, 1), qRgb(255, 255, 0));
    EXPECT_EQ(At(2, 2), kGreen);
    EXPECT_EQ(At(7, 0), kGreen);
}

TEST_F(Layer, SeeThroughLayerPaintsItsPartInPlaceStretchedOrNot) {
    // Only the part that is not see-through is painted; it must land where the whole picture
    // would have put it, in either form of picture and with or without stretching.
    QImage trueColour = Picture(4, 3, kWhite);
    trueColour.setPixel(2, 1, kRed);
    QImage palette(4, 3, QImage::Format_Indexed8);
    palette.setColorTable({kWhite, kRed});
    palette.fill(0);
    palette.setPixel(2, 1, 1);
    for (const QImage& picture : {trueColour, palette}) {
        for (bool stretch : {false, true}) {
            SCOPED_TRACE(testing::Message() << picture.format() << (stretch ? " stretched" : ""));
            layer->setStretch(stretch);
            layer->setTransparent(true);
            layer->setPicture(picture);
            // Stretched, the 4 x 3 picture fills the 8 x 6 control: each pixel becomes 2 x 2.
            const int s = stretch ? 2 : 1;
            EXPECT_EQ(At(2 * s, 1 * s), kRed);
            EXPECT_EQ(At(3 * s - 1, 2 * s - 1), kRed);
            EXPECT_EQ(At(2 * s - 1, 1 * s), kGreen);
            EXPECT_EQ(At(3 * s, 1 * s), kGreen);
            EXPECT_EQ(At(2 * s, 1 * s - 1), kGreen);
            EXPECT_EQ(At(2 * s, 2 * s), kGreen);
        }
    }
    // Nothing but the see-through colour: nothing painted at all.
    layer->setPicture(Picture(4, 3, kWhite));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(At(x, y), kGreen) << x << "," << y;
}

TEST_F(Layer, SeeThroughLayerFindsALonePixelAtEveryEdge) {
    // Wholly see-through lines are skipped in one comparison: a single shown pixel at the first
    // or last place of a line or of the picture must still be found, also where a line mixes two
    // palette entries of the see-through colour. (The bottom-left pixel itself is the key.)
    const QPoint places[] = {{0, 0}, {7, 0}, {1, 5}, {7, 5}, {6, 3}, {7, 2}};
    for (const QPoint place : places) {
        QImage trueColour = Picture(8, 6, kWhite);
        trueColour.setPixel(place, kRed);
        QImage palette(8, 6, QImage::Format_Indexed8);
        palette.setColorTable({kWhite, kRed, kWhite});
        palette.fill(0);
        for (int x = 3; x < 8; ++x) palette.setPixel(x, place.y(), 2);
        palette.setPixel(place, 1);
        for (const QImage& picture : {trueColour, palette}) {
            SCOPED_TRACE(testing::Message()
                         << picture.format() << " at " << place.x() << "," << place.y());
            layer->setTransparent(true);
            layer->setPicture(picture);
            const QImage shown = base.grab().toImage().copy(10, 20, 8, 6);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 8; ++x)
                    EXPECT_EQ(shown.pixel(x, y), QPoint(x, y) == place ? kRed : kGreen)
                        << x << "," << y;
        }
    }
}

TEST_F(Layer, LargePictureIsKeyedOnlyWhereTheControlShowsItAndOncePerChange) {
    // 4000 x 3000 behind an 8 x 6 control: what each repaint costs must not grow with the
    // picture, and repaints without a change cost nothing.
    QImage picture = Picture(4000, 3000, kWhite);
    picture.setPixel(2, 2, kRed);
    layer->setTransparent(true);
    layer->setPicture(picture);
    const qint64 shown = 8 * 6;
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_EQ(At(0, 0), kGreen);
    EXPECT_EQ(layer->keyedPixelCount(), shown);
    At(0, 0);  // repainted, nothing changed
    EXPECT_EQ(layer->keyedPixelCount(), shown);
    layer->canvas().setPixel(3, 3, kBlue);  // a line drawn
    EXPECT_EQ(At(3, 3), kBlue);
    At(0, 0);
    EXPECT_EQ(layer->keyedPixelCount(), 2 * shown);
    // The key still comes from the picture's own bottom-left pixel, far outside the control.
    layer->canvas().setPixel(0, 2999, kRed);
    EXPECT_EQ(At(2, 2), kGreen);
    EXPECT_EQ(At(0, 0), kWhite);
}

TEST_F(Layer, OpaqueUntilClearedCoversTheBackgroundThroughDrawingUntilFillWhite) {
    QImage picture = Picture(8, 6, kWhite);
    picture.setPixel(2, 2, kRed);
    layer->setTransparent(true);
    layer->setPicture(picture);
    layer->setOpaqueUntilCleared(true);
    EXPECT_EQ(At(0, 0), kWhite);  // the bottom-left colour shows
    layer->canvas().setPixel(4, 4, kBlue);
    EXPECT_EQ(At(0, 0), kWhite);  // drawing keeps it opaque
    EXPECT_EQ(At(4, 4), kBlue);
    layer->fillWhite(QRect(0, 0, 3, 3));
    EXPECT_FALSE(layer->opaqueUntilCleared());
    EXPECT_EQ(At(0, 0), kGreen);
    EXPECT_EQ(At(4, 4), kBlue);
}

TEST_F(Layer, FillWhiteKeepsAPalettePictureAPalettePicture) {
    QImage picture(8, 6, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(0, 0, 0), qRgb(250, 250, 250), kWhite});
    picture.fill(0);
    layer->setPicture(picture);
    layer->fillWhite(QRect(0, 0, 4, 3));
    EXPECT_EQ(layer->picture().format(), QImage::Format_Indexed8);
    EXPECT_EQ(layer->picture().pixelIndex(3, 2), 2);
    EXPECT_EQ(layer->picture().pixelIndex(4, 2), 0);
    EXPECT_EQ(layer->picture().pixelIndex(3, 3), 0);
}

// Pointer events, as the drawing layer reports them: in its own pixels, a left-button drag also
// outside it, the other buttons only over it. Driven through the window, so Qt's own routing and
// pointer grab take part.
class Pointer : public Layer {
protected:
    void SetUp() override {
        layer->setMouseTracking(true);
        QObject::connect(layer, &PictureLayer::MouseMoved,
                         [this](Qt::KeyboardModifiers, int x, int y) {
                             events << QString("move %1,%2").arg(x).arg(y);
                         });
        QObject::connect(layer, &PictureLayer::MouseReleased,
                         [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
                             events << QString("up %1 %2,%3")
                                           .arg(b == Qt::LeftButton ? "left" : "other")
                                           .arg(x)
                                           .arg(y);
                         });
        QObject::connect(layer, &PictureLayer::DoubleClicked, [this] { events << "double"; });
        layer->resize(40, 30);
        base.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&base));
        window = base.windowHandle();
    }
    // A point of the layer, in window coordinates.
    static QPoint At(int x, int y) { return QPoint(10 + x, 20 + y); }

    QWindow* window = nullptr;
    QStringList events;
};

TEST_F(Pointer, LeftDragKeepsReportingOutsideTheLayer) {
    QTest::mouseMove(window, At(5, 6));
    QTest::mousePress(window, Qt::LeftButton, {}, At(5, 6));
    QTest::mouseMove(window, At(-3, 35));
    QTest::mouseRelease(window, Qt::LeftButton, {}, At(-7, -2));
    EXPECT_EQ(events, (QStringList{"move 5,6", "move -3,35", "move -7,-2", "up left -7,-2"}));
}

TEST_F(Pointer, OtherButtonsReportOnlyOverTheLayer) {
    QTest::mousePress(window, Qt::RightButton, {}, At(5, 6));
    QTest::mouseMove(window, At(45, 6));
    QTest::mouseRelease(window, Qt::RightButton, {}, At(45, 6));
    QTest::mousePress(window, Qt::MiddleButton, {}, At(5, 6));
    QTest::mouseRelease(window, Qt::MiddleButton, {}, At(39, 29));
    // (The pointer is moved to each press and release first.)
    EXPECT_EQ(events, (QStringList{"move 5,6", "move 5,6", "move 39,29", "up other 39,29"}));
}

TEST_F(Pointer, DoubleClickArrivesBetweenTheTwoReleases) {
    QTest::mouseDClick(window, Qt::LeftButton, {}, At(7, 8));
    EXPECT_EQ(events, (QStringList{"move 7,8", "up left 7,8", "double", "up left 7,8"}));
    events.clear();
    QTest::mouseDClick(window, Qt::RightButton, {}, At(7, 8));
    EXPECT_EQ(events, (QStringList{"up other 7,8", "up other 7,8"}));
}

}  // namespace
