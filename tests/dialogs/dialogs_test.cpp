// The format-error notice and the About window: shown without waiting, one of each, hidden when
// closed and shown again where they were; the About window's link.
#include <gtest/gtest.h>

#include <QAction>
#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <optional>

#include "dialogs/unit1.h"
#include "dialogs/unit2.h"
#include "dialogs/windowframe.h"
#include "mainwindow/qthunit.h"
#include "tests/qstringprint.h"
#include "version/version.h"

namespace {

TEST(Infobox, ShowsTheAcceptedFormsInTheDesignedPlaces) {
    TInfobox box;
    EXPECT_EQ(box.windowTitle(), "Info");
    box.Show();  // the pattern lines take their widths when first shown
    EXPECT_EQ(box.size(), QSize(298, 213));
    EXPECT_EQ(box.minimumSize(), box.maximumSize());  // fixed dialog frame
    const struct {
        QWidget* w;
        QRect geometry;
        const char* text;
    } rows[] = {
        {box.Panel1, {8, 8, 281, 161}, nullptr},
        {box.Comments, {16, 24, 207, 40}, "QTH-Kenner_Formatfehle Bitte Neueingabe"},
        {box.Label1, {24, 80, 0, 13}, "Gültig ist  der neue Weltweit BBZZBB"},
        {box.Label2, {16, 96, 0, 13}, "Geografisch mit Vorzeichen  +GG:MM:SS/+GG:MM:SS"},
        {box.Label3, {16, 112, 0, 13}, "Geografisch mit Vorzeichen  +GG.GGG/+GG.GGG"},
        {box.OKButton, {111, 180, 75, 25}, "OK"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.w->objectName().toStdString());
        EXPECT_EQ(row.w->pos(), row.geometry.topLeft());
        if (row.geometry.width()) {
            EXPECT_EQ(row.w->size(), row.geometry.size());
        }
        if (auto* label = qobject_cast<QLabel*>(row.w)) {
            EXPECT_EQ(label->text(), QString::fromUtf8(row.text));
            EXPECT_EQ(label->parentWidget(), box.Panel1);
            // Every text fits its label.
            if (!label->wordWrap()) {
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            }
            // ... and the panel's frame.
            EXPECT_LE(label->geometry().right(), box.Panel1->contentsRect().right());
        }
    }
    // The headline breaks into its two lines, and both fit the label.
    const QFontMetrics fm = box.Comments->fontMetrics();
    EXPECT_LE(fm.horizontalAdvance("QTH-Kenner_Formatfehle"), 207);
    EXPECT_GT(fm.horizontalAdvance(box.Comments->text()), 207);
    EXPECT_LE(box.Comments->heightForWidth(207), 40);
    EXPECT_EQ(box.Comments->font().pixelSize(), 16);
    EXPECT_TRUE(box.Comments->font().bold());
    EXPECT_TRUE(box.OKButton->isDefault());
}

TEST(Infobox, CentredFirstThenBackWhereItWasAndOnlyOnce) {
    TInfobox box;
    box.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QRect screen = box.screen()->geometry();
    EXPECT_EQ(box.frameGeometry().center(), screen.center());
    EXPECT_EQ(QApplication::focusWidget(), box.OKButton);
    // Shown again while visible: the same window, in front.
    box.Show();
    box.Show();
    EXPECT_TRUE(box.isVisible());
    // Enter presses OK, which hides it.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
    box.Show();
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.frameGeometry().center(), screen.center());
    // Moved by the user, closed by the title bar: it comes back at the moved place.
    box.move(40, 50);
    box.close();
    EXPECT_FALSE(box.isVisible());
    box.Show();
    EXPECT_EQ(box.pos(), QPoint(40, 50));
    QTest::mouseClick(box.OKButton, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
}

// The one place both windows are shown from: placed the first time, then where the user left it.
struct FirstPlaceCase {
    const char* name;
    std::optional<QPoint> at;  // empty: centred on the screen
};
void PrintTo(const FirstPlaceCase& c, std::ostream* os) { *os << c.name; }

class FirstShow : public ::testing::TestWithParam<FirstPlaceCase> {};

TEST_P(FirstShow, PlacesTheWindowOnceAndMakesItActive) {
    const FirstPlaceCase& c = GetParam();
    QWidget window(nullptr, Qt::Window);
    window.resize(200, 100);
    auto* frame = new WindowFrame(&window);
    if (c.at)
        frame->PlaceFirstAt(*c.at);
    else
        frame->PlaceFirstCentred();
    frame->ShowInFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    if (c.at) {
        EXPECT_EQ(window.frameGeometry().topLeft(), *c.at);
    } else {
        EXPECT_EQ(window.frameGeometry().center(), window.screen()->geometry().center());
    }
    window.move(40, 50);
    window.hide();
    frame->ShowInFront();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), QPoint(40, 50));
}

INSTANTIATE_TEST_SUITE_P(Places, FirstShow,
                         ::testing::Values(FirstPlaceCase{"Centred", std::nullopt},
                                           FirstPlaceCase{"At", QPoint(332, 177)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches the web address the About window hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST(About, InfoShowsOneWindowAtItsPlaceAndCloseHidesIt) {
    TInfobox box;
    TForm2 about;
    TForm1 form(&box, &about);
    EXPECT_EQ(about.windowTitle(), "Form2");
    form.Info1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(about.frameGeometry(), QRect(332, 177, 356, 242));
    form.Info1->trigger();  // only brought to the front
    EXPECT_TRUE(about.isVisible());
    QTest::mouseClick(about.Button1, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    form.Info1->trigger();
    EXPECT_EQ(about.frameGeometry().topLeft(), QPoint(332, 177));
    about.move(20, 30);
    about.close();
    form.Info1->trigger();
    EXPECT_EQ(about.pos(), QPoint(20, 30));
}

TEST(About, PictureTextsAndLink) {
    TForm2 about;
    EXPECT_EQ(about.Image1->geometry(), QRect(88, 8, 177, 89));
    EXPECT_TRUE(about.Image1->pixmap().isNull());  // read when first shown, not at start-up
    about.Show();
    EXPECT_EQ(about.Image1->pixmap().size(), QSize(172, 85));
    EXPECT_EQ(about.Button1->geometry(), QRect(136, 192, 73, 17));
    EXPECT_EQ(about.Button1->text(), "Close");
    EXPECT_EQ(about.Label1->pos(), QPoint(104, 160));
    EXPECT_EQ(about.Label2->pos(), QPoint(16, 128));
    EXPECT_EQ(about.Label3->pos(), QPoint(96, 104));
    for (QLabel* l : {about.Label1, about.Label2, about.Label3}) {
        EXPECT_FALSE(l->text().isEmpty());
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
        EXPECT_LE(l->geometry().right(), 356 - 1);
    }
    EXPECT_EQ(about.Label3->text(), "Version " QTH_VERSION ", Freeware");
    EXPECT_TRUE(about.Label1->font().underline());
    EXPECT_EQ(about.Label1->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(about.Label1->cursor().shape(), Qt::PointingHandCursor);

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    about.Show();
    QTest::mouseClick(about.Label1, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("http");
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl("http://" + about.Label1->text()));
    EXPECT_EQ(catcher.urls[0].host(), about.Label1->text());
    EXPECT_TRUE(about.isVisible());
}

}  // namespace

#include "dialogs_test.moc"
