// The main window: start-up with and without "configqth.dat", the layout, the view controls and
// the handler guard with its error box.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

#include "assets/assetpaths.h"
#include "assets/embeddedpicture.h"
#include "dialogs/unit1.h"
#include "dialogs/unit2.h"
#include "mainwindow/appstyle.h"
#include "mainwindow/elidewords.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/picturelayer.h"
#include "mainwindow/qthunit.h"
#include "mainwindow/rotatormenu.h"
#include "tests/qstringprint.h"
#include "tests/window/windowfixture.h"
#include "toolkit/toolkiterror.h"

namespace {

class MainWindow : public WindowTest {
protected:
    // Shows the window (which runs FormShow) and waits until it is the active window.
    void ShowForm() {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

// ---------------------------------------------------------------------------------------------
// Start-up

TEST_F(MainWindow, StartWithHomeFileShowsItsFirstLineAndFocusesTheTarget) {
    WriteFile("configqth.dat", "JN58TD\r\nsecond\r\n");
    ShowForm();
    EXPECT_EQ(form->Edit1->text(), "JN58TD");
    EXPECT_EQ(form->Edit2->text(), "Edit2");
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);
    // Its text is selected, so the first target typed replaces it.
    EXPECT_EQ(form->Edit2->selectedText(), "Edit2");
    QTest::keyClicks(form->Edit2, "JO40AA");
    EXPECT_EQ(form->Edit2->text(), "JO40AA");
    EXPECT_EQ(form->Memo1.Bytes(), "JN58TD\r\nsecond\r\n");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(MainWindow, StartWithoutHomeFileIsAQuietFirstStart) {
    ShowForm();
    EXPECT_EQ(form->Edit1->text(), "jo43vx");
    EXPECT_EQ(form->Memo1.Bytes(), "Memo1\r\n");
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists("configqth.dat"));
}

TEST_F(MainWindow, StartWithEmptyHomeFileEmptiesTheHomeField) {
    WriteFile("configqth.dat", "");
    ShowForm();
    EXPECT_EQ(form->Edit1->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainWindow, HomeFileIsReadAsCodePage1252) {
    WriteFile("configqth.dat", "M\xfcnchen \x80");
    ShowForm();
    EXPECT_EQ(form->Edit1->text(), QString::fromUtf8("München €"));
}

// Writes a home line into the FIFO once a reader has it open, so that a start-up that blocks on
// the FIFO ends with that line read instead of hanging the test.
class FifoFeeder {
public:
    explicit FifoFeeder(const QString& path) : path_(QFile::encodeName(path)) {
        thread_ = std::thread([this] {
            while (!stop_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    [[maybe_unused]] const ssize_t n = ::write(fd, "JN58TD\r\n", 8);
                    ::close(fd);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~FifoFeeder() {
        stop_ = true;
        thread_.join();
    }

private:
    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

constexpr qsizetype kHomeFileLimit = qsizetype{1} << 20;

// A home file of the given size: a locator line, then filler.
void WriteHomeFileOfSize(qsizetype size) {
    QByteArray bytes("JN58TD\r\n");
    bytes.append(size - bytes.size(), 'x');
    QFile file("configqth.dat");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), size);
}

struct UnreadableCase {
    const char* name;
    std::function<void()> make;  // puts something under the name "configqth.dat"
    bool fifo = false;
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableHomeFile : public MainWindow,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableHomeFile, ShowsTheErrorAndTheWindowStillComesUp) {
    const UnreadableCase& c = GetParam();
    c.make();
    // The feeder may open the FIFO just before the window refuses it and closes its end.
    const auto oldPipeHandler = std::signal(SIGPIPE, SIG_IGN);
    std::optional<FifoFeeder> feeder;
    if (c.fifo) feeder.emplace(QDir().absoluteFilePath("configqth.dat"));
    ShowForm();
    feeder.reset();
    std::signal(SIGPIPE, oldPipeHandler);
    EXPECT_EQ(errors,
              QStringList{QString::fromUtf8("Datei configqth.dat kann nicht geöffnet werden.")});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Edit1->text(), "jo43vx");
    // Compared without printing: the refused file may be a mebibyte long.
    EXPECT_TRUE(form->Memo1.Bytes() == "Memo1\r\n")
        << "buffer holds " << form->Memo1.Bytes().size() << " bytes";
    // The rest of the show handler was skipped: the focus goes to the first field.
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableHomeFile,
    ::testing::Values(
        UnreadableCase{"Directory", [] { ASSERT_TRUE(QDir().mkdir("configqth.dat")); }},
        UnreadableCase{"Fifo", [] { ASSERT_EQ(::mkfifo("configqth.dat", 0600), 0); }, true},
        UnreadableCase{"Device", [] { ASSERT_TRUE(QFile::link("/dev/zero", "configqth.dat")); }},
        UnreadableCase{"LargerThanOneMebibyte", [] { WriteHomeFileOfSize(kHomeFileLimit + 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, HomeFileOfExactlyOneMebibyteIsRead) {
    WriteHomeFileOfSize(kHomeFileLimit);
    ShowForm();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(form->Edit1->text(), "JN58TD");
    EXPECT_EQ(form->Memo1.Bytes().size(), static_cast<std::size_t>(kHomeFileLimit));
}

TEST_F(MainWindow, ShowHandlerRunsOnlyOnTheFirstShow) {
    WriteFile("configqth.dat", "JN58TD\r\n");
    ShowForm();
    WriteFile("configqth.dat", "AA00AA\r\n");
    form->hide();
    form->show();
    EXPECT_EQ(form->Edit1->text(), "JN58TD");
}

// ---------------------------------------------------------------------------------------------
// Layout

struct ControlRow {
    const char* name;
    int x, y, w, h;  // w 0: a label, as wide as its caption
    const char* text;
    int fontPixels;  // 13: bold, 11: regular
};

// In creation order, which is the stacking order of the labels, frames and pictures.
const ControlRow kGraphicControls[] = {
    {"Bevel5", 640, 8, 113, 73, nullptr, 0},
    {"Karte1", 0, 96, 720, 360, nullptr, 0},
    {"europa", 16, 115, 720, 360, nullptr, 0},
    {"Label1", 8, 16, 0, 16, "Home QTH", 13},
    {"Label2", 344, 24, 0, 16, "", 13},
    {"Label3", 344, 40, 0, 16, "", 13},
    {"Label4", 264, 24, 0, 16, "Entfernung", 13},
    {"Label5", 288, 40, 0, 16, "Winkel", 13},
    {"Label6", 158, 8, 0, 16, "", 13},
    {"Label7", 158, 24, 0, 16, "", 13},
    {"Label8", 158, 48, 0, 16, "", 13},
    {"Label9", 158, 64, 0, 16, "", 13},
    {"Label10", 344, 56, 0, 16, "", 13},
    {"Label11", 248, 56, 0, 16, "Gegenwinkel", 13},
    {"Gitter", 0, 96, 720, 360, nullptr, 0},
    {"Label12", 648, 16, 0, 13, "Label12", 11},
    {"Label13", 648, 40, 0, 13, "", 11},
    {"Text", 0, 96, 721, 361, nullptr, 0},
    {"zeichne", 0, 96, 720, 361, nullptr, 0},
    {"Label14", 648, 56, 0, 13, "Label14", 11},
    {"Bevel3", 440, 8, 193, 73, nullptr, 0},
    {"Bevel4", 240, 8, 185, 73, nullptr, 0},
    {"Bevel1", 0, 8, 225, 33, nullptr, 0},
    {"Bevel2", 0, 48, 225, 33, nullptr, 0},
};

// In tab order.
const ControlRow kWindowedControls[] = {
    {"Edit1", 88, 13, 65, 24, "jo43vx", 13},
    {"Edit2", 32, 52, 121, 24, "Edit2", 13},
    {"CheckBox1", 448, 10, 65, 17, "Gitter", 13},
    {"CheckBox2", 448, 24, 49, 17, "Text", 13},
    {"CheckBox3", 448, 40, 81, 17, "Zeichnug", 13},
    {"Button1", 576, 40, 49, 17, "Clear", 11},
    {"CheckBox4", 448, 55, 121, 17, "Europa/World", 13},
    {"Button2", 576, 16, 49, 17, "Text only", 11},
};

QString TextOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

TEST_F(MainWindow, EveryControlSitsWhereTheDesignPutsIt) {
    ShowForm();
    QWidget* client = form->centralWidget();
    EXPECT_EQ(client->y(), form->menuBar()->geometry().bottom() + 1);
    std::vector<ControlRow> rows(std::begin(kGraphicControls), std::end(kGraphicControls));
    rows.insert(rows.end(), std::begin(kWindowedControls), std::end(kWindowedControls));
    {
        for (const ControlRow& row : rows) {
            SCOPED_TRACE(row.name);
            auto* w = client->findChild<QWidget*>(row.name, Qt::FindDirectChildrenOnly);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->pos(), QPoint(row.x, row.y));
            if (row.w) {
                EXPECT_EQ(w->size(), QSize(row.w, row.h));
            } else {
                // Labels are as wide as their caption (one space when empty).
                const QString text = TextOf(w).isEmpty() ? " " : TextOf(w);
                EXPECT_EQ(w->size(), QSize(w->fontMetrics().horizontalAdvance(text), row.h));
            }
            if (row.text) {
                EXPECT_EQ(TextOf(w), QString::fromUtf8(row.text));
            }
            if (row.fontPixels) {
                EXPECT_EQ(w->font().pixelSize(), row.fontPixels);
                EXPECT_EQ(w->font().bold(), row.fontPixels == 13);
            }
            EXPECT_TRUE(w->isEnabled());
        }
    }
    EXPECT_EQ(form->Edit1->toolTip(), "press Enter for save");
    EXPECT_EQ(form->Edit2->toolTip(), "Enter for calculate");
    for (QWidget* w : client->findChildren<QWidget*>()) {
        if (w != form->Edit1 && w != form->Edit2) {
            EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
        }
    }
    EXPECT_TRUE(form->CheckBox3->isChecked());
    for (QCheckBox* box : {form->CheckBox1, form->CheckBox2, form->CheckBox4})
        EXPECT_FALSE(box->isChecked());
    for (QFrame* bevel : {form->Bevel1, form->Bevel2, form->Bevel3, form->Bevel4, form->Bevel5}) {
        EXPECT_EQ(bevel->frameShape(), QFrame::Box);
        EXPECT_EQ(bevel->frameShadow(), QFrame::Sunken);
    }
}

// The longest texts each caption can get stay clear of the control to its right.
TEST_F(MainWindow, CaptionsKeepClearOfTheirNeighbours) {
    ShowForm();
    const struct {
        QWidget* w;
        const char* longest;
        int clearOf;  // x of the neighbour's left edge (or the frame's right edge)
    } rows[] = {
        {form->Label1, nullptr, 88},       // Edit1
        {form->Label4, nullptr, 344},      // Label2
        {form->Label5, nullptr, 344},      // Label3
        {form->Label11, nullptr, 344},     // Label10
        {form->Label6, "-179.9999", 225},  // Bevel1's right edge
        {form->Label9, "-89.9999", 225},
        {form->Label2, "20004.5000", 425},  // Bevel4's right edge
        {form->Label3, "359.9999", 425},
        {form->Label13, "-179:59:59/-89:59:59", 753},  // Bevel5's right edge
        {form->Label14, "RR99XX", 753},
    };
    for (const auto& row : rows) {
        auto* label = static_cast<QLabel*>(row.w);
        if (row.longest) label->setText(row.longest);
        QCoreApplication::sendPostedEvents();
        EXPECT_LT(label->geometry().right(), row.clearOf) << label->objectName().toStdString();
    }
    // Check box captions fit their boxes, button captions their buttons.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             form->CheckBox1, form->CheckBox2, form->CheckBox3, form->CheckBox4}) {
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        const QRect text = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, b);
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), text.width())
            << b->objectName().toStdString();
    }
    for (const char* caption : {"Text only", "Grafik on", "Clear"})
        EXPECT_LE(form->Button2->fontMetrics().horizontalAdvance(caption) + 4,
                  form->Button2->width());
}

struct LayerCase {
    const char* name;
    PictureLayer* TForm1::*layer;
    bool stretch, transparent, shown, crossHair;
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class MapLayer : public MainWindow, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(MapLayer, HoldsItsPictureAndSettings) {
    const LayerCase& c = GetParam();
    PictureLayer* layer = form.get()->*c.layer;
    EXPECT_EQ(layer->stretch(), c.stretch);
    EXPECT_EQ(layer->transparent(), c.transparent);
    EXPECT_EQ(!layer->isHidden(), c.shown);
    EXPECT_EQ(layer->cursor().shape(), c.crossHair ? Qt::CrossCursor : Qt::ArrowCursor);
    EXPECT_EQ(layer->picture().size(), QSize(720, 360));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Layers, MapLayer, ::testing::Values(
    LayerCase{"Karte1", &TForm1::Karte1, true, false, true, false},
    LayerCase{"europa", &TForm1::europa, false, false, false, false},
    LayerCase{"Gitter", &TForm1::Gitter, true, true, false, true},
    LayerCase{"Text", &TForm1::Text, false, true, false, false},
    LayerCase{"zeichne", &TForm1::zeichne, false, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(MainWindow, Label12IsHiddenAndTheDrawingLayerStartsWhite) {
    EXPECT_TRUE(form->Label12->isHidden());
    // The drawing layer starts all white: see-through everywhere.
    const QImage drawing = form->zeichne->picture().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            ASSERT_EQ(drawing.pixel(x, y), qRgb(255, 255, 255));
}

TEST(AppStyle, DrawsTheMenuBarOverflowArrowsAndLeavesTheRestToTheBaseStyle) {
    AppStyle style;
    const QImage right =
        style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16, 16).toImage();
    const QImage down =
        style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).pixmap(16, 16).toImage();
    ASSERT_FALSE(right.isNull());
    EXPECT_NE(right, down);
    int inked = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) inked += qAlpha(right.pixel(x, y)) > 0;
    EXPECT_GT(inked, 8);
    // Everything else, the error box's stop sign say, is the base style's own.
    EXPECT_EQ(
        style.standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32).toImage(),
        style.baseStyle()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32).toImage());
}

TEST_F(MainWindow, StackingOrderFollowsCreationWithWindowedControlsOnTop) {
    QStringList expected;
    for (const ControlRow& row : kGraphicControls) expected << row.name;
    for (const ControlRow& row : kWindowedControls) expected << row.name;
    QStringList actual;
    for (QObject* child : form->centralWidget()->children())
        if (child->isWidgetType()) actual << child->objectName();
    // The strip under the maps is the one addition to the design, made last.
    ASSERT_EQ(actual.takeLast(), "InfoStrip");
    // The greyline's shading is the other, hidden unless switched on: just under the grid.
    const qsizetype greyline = actual.indexOf("Greyline");
    ASSERT_GE(greyline, 0);
    EXPECT_EQ(actual.value(greyline + 1), "Gitter");
    actual.removeAt(greyline);
    // The spots' marks and the beam: right over the drawing layer.
    const qsizetype spots = actual.indexOf("SpotLayer");
    ASSERT_GE(spots, 1);
    EXPECT_EQ(actual.value(spots - 1), "zeichne");
    actual.removeAt(spots);
    // Windowed controls in the order of the design; the tab order is checked separately.
    QStringList windowedActual = actual.mid(std::size(kGraphicControls));
    QStringList windowedExpected = expected.mid(std::size(kGraphicControls));
    std::sort(windowedActual.begin(), windowedActual.end());
    std::sort(windowedExpected.begin(), windowedExpected.end());
    EXPECT_EQ(actual.mid(0, std::size(kGraphicControls)),
              expected.mid(0, std::size(kGraphicControls)));
    EXPECT_EQ(windowedActual, windowedExpected);
}

TEST_F(MainWindow, TabVisitsTheFieldsCheckBoxesAndButtonsInDesignOrder) {
    ShowForm();
    form->Edit1->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (std::size_t i = 0; i < std::size(kWindowedControls); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{"Edit1", "Edit2", "CheckBox1", "CheckBox2", "CheckBox3",
                                    "Button1", "CheckBox4", "Button2", "Edit1"}));
}

TEST_F(MainWindow, WindowAndMenu) {
    ShowForm();
    EXPECT_EQ(form->windowTitle(), "QTH Locator - Berechnung by Borvat");
    EXPECT_EQ(form->frameGeometry(), QRect(212, 102, 762, 535));
    // The client area holds the whole layout, the Europe map included (up to 736, 475).
    EXPECT_GE(form->centralWidget()->width(), 753);
    EXPECT_GE(form->centralWidget()->height(), 475);
    // A frame thicker than designed makes the window larger, never the client area smaller.
    form->resize(700, 400);
    EXPECT_GE(form->centralWidget()->width(), 753);
    EXPECT_GE(form->centralWidget()->height(), 475);

    QStringList bar;
    for (QAction* a : form->menuBar()->actions()) bar << a->text();
    EXPECT_EQ(bar, (QStringList{"&Quit", "&Info", "File", "Rotor", "Spots", "Azimut"}));
    EXPECT_EQ(form->menuBar()->actions().at(0), form->Beenden1);
    EXPECT_EQ(form->menuBar()->actions().at(1), form->Info1);
    EXPECT_EQ(form->menuBar()->actions().at(2)->menu(), form->File1);
    QStringList file;
    for (QAction* a : form->File1->actions()) file << a->text();
    EXPECT_EQ(file, (QStringList{"Save Image", "Load Image"}));
    EXPECT_EQ(form->File1->actions().at(0), form->SaveImage1);
    EXPECT_EQ(form->File1->actions().at(1), form->LoadImage1);
}

TEST_F(MainWindow, QuitClosesTheWindow) {
    ShowForm();
    form->Info1->trigger();
    ASSERT_TRUE(form2->isVisible());
    form->Beenden1->trigger();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindow, LabelsGrowToTheRightWithTheirCaption) {
    ShowForm();
    for (const QString& text : {QString("12345.6789"), QString("1.0000"), QString()}) {
        form->Label2->setText(text);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(
            form->Label2->geometry(),
            QRect(344, 24,
                  form->Label2->fontMetrics().horizontalAdvance(text.isEmpty() ? " " : text), 16));
    }
    form->Label13->setText("10:20:30/-40:50:59");
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form->Label13->pos(), QPoint(648, 40));
    EXPECT_EQ(form->Label13->width(),
              form->Label13->fontMetrics().horizontalAdvance("10:20:30/-40:50:59"));
}

// ---------------------------------------------------------------------------------------------
// The handler guard and the error box

struct ErrorTextCase {
    const char* name;
    const char* message;
    const char* shown;
};
void PrintTo(const ErrorTextCase& c, std::ostream* os) { *os << c.name; }

class ErrorBoxText : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorBoxText, FullStopWhenTheLastCharacterSortsAfterTheDot) {
    EXPECT_EQ(TForm1::ErrorBoxText(QString::fromUtf8(GetParam().message)),
              QString::fromUtf8(GetParam().shown));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxText, ::testing::Values(
    ErrorTextCase{"Letter", "Datei configqth.dat kann nicht geöffnet werden",
                  "Datei configqth.dat kann nicht geöffnet werden."},
    ErrorTextCase{"Digit", "JPEG-Fehler #42", "JPEG-Fehler #42."},
    ErrorTextCase{"Parenthesis", "Unbekannte Bilddateierweiterung (.txt)",
                  "Unbekannte Bilddateierweiterung (.txt)"},
    ErrorTextCase{"FullStop", "Schon mit Punkt.", "Schon mit Punkt."},
    ErrorTextCase{"Hyphen", "Ende mit Bindestrich-", "Ende mit Bindestrich-"},  // before '.'
    ErrorTextCase{"Slash", "Ende mit Schrägstrich/", "Ende mit Schrägstrich/."},  // after '.'
    ErrorTextCase{"Umlaut", "Ende mit Umlaut ö", "Ende mit Umlaut ö."},
    ErrorTextCase{"QuestionMark", "Frage?", "Frage?."},
    ErrorTextCase{"ExclamationMark", "Ausruf!", "Ausruf!"},
    ErrorTextCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(MainWindow, AnErrorEndsTheHandlerKeepsWhatWasDoneAndShowsTheBox) {
    int before = 0, after = 0;
    form->Guarded([&] {
        ++before;
        throw ToolkitError("Stream-Write-Fehler");
        ++after;
    });
    form->Guarded([&] { throw std::runtime_error("Gleitkommadivision durch Null"); });
    form->Guarded([&] { throw 42; });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(errors, (QStringList{"Stream-Write-Fehler.", "Gleitkommadivision durch Null.",
                                   "Unbekannter Fehler."}));
}

// ---------------------------------------------------------------------------------------------
// View controls

// Records, in order, the visible changes the view controls make. A check box's change is logged
// once its own handler has run (the window's connection comes first).
class StepRecorder : public QObject {
public:
    explicit StepRecorder(TForm1* form) : form_(form) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 form->Karte1, form->europa, form->Gitter, form->Text, form->zeichne,
                 form->CheckBox1, form->CheckBox2, form->CheckBox3, form->CheckBox4, form->Button1,
                 form->Label13, form->Label14, form->Edit2, form})
            w->installEventFilter(this);
        for (QCheckBox* box : {form->CheckBox1, form->CheckBox2, form->CheckBox3, form->CheckBox4})
            QObject::connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
                steps << box->objectName() + (on ? " checked" : " unchecked");
            });
    }
    QStringList steps;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QString name = watched == form_ ? QString("Form1") : watched->objectName();
        switch (event->type()) {
            case QEvent::Show: steps << name + " shown"; break;
            case QEvent::Hide: steps << name + " hidden"; break;
            case QEvent::EnabledChange:
                steps << name + (static_cast<QWidget*>(watched)->isEnabled() ? " enabled"
                                                                             : " disabled");
                break;
            case QEvent::Resize:
                if (watched == form_)
                    steps << QString("Form1 height %1").arg(form_->frameGeometry().height());
                break;
            case QEvent::FocusIn:
                if (watched == form_->Edit2) steps << name + " focused";
                break;
            default: break;
        }
        return false;
    }

private:
    TForm1* form_;
};

struct LayerBoxCase {
    const char* name;
    QCheckBox* TForm1::*box;
    PictureLayer* TForm1::*layer;
};
void PrintTo(const LayerBoxCase& c, std::ostream* os) { *os << c.name; }

class LayerBox : public MainWindow, public ::testing::WithParamInterface<LayerBoxCase> {};

TEST_P(LayerBox, ShowsItsLayerExactlyWhenChecked) {
    ShowForm();
    QCheckBox* box = form.get()->*GetParam().box;
    PictureLayer* layer = form.get()->*GetParam().layer;
    for (int click = 0; click < 3; ++click) {
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(layer->isVisible(), box->isChecked());
    }
    // Set by the program, not clicked: the handler runs just the same.
    box->setChecked(!box->isChecked());
    EXPECT_EQ(layer->isVisible(), box->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, LayerBox,
    ::testing::Values(LayerBoxCase{"Grid", &TForm1::CheckBox1, &TForm1::Gitter},
                      LayerBoxCase{"Letters", &TForm1::CheckBox2, &TForm1::Text},
                      LayerBoxCase{"Drawing", &TForm1::CheckBox3, &TForm1::zeichne}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, EuropeSwitchStepsAndItsWayBack) {
    ShowForm();
    form->CheckBox1->setChecked(true);
    form->CheckBox2->setChecked(true);
    ASSERT_TRUE(form->Gitter->isVisible());
    StepRecorder rec(form.get());
    QTest::mouseClick(form->CheckBox4, Qt::LeftButton);
    EXPECT_EQ(form->CurrentMapMode(), MapMode::EuropeMode);
    EXPECT_EQ(rec.steps, (QStringList{"europa shown", "Karte1 hidden", "CheckBox1 disabled",
                                      "CheckBox2 disabled", "Gitter hidden", "CheckBox1 unchecked",
                                      "Text hidden", "CheckBox2 unchecked", "CheckBox4 checked"}));
    rec.steps.clear();
    QTest::mouseClick(form->CheckBox4, Qt::LeftButton);
    EXPECT_EQ(form->CurrentMapMode(), MapMode::WorldMode);
    EXPECT_EQ(rec.steps, (QStringList{"europa hidden", "Karte1 shown", "CheckBox1 enabled",
                                      "CheckBox2 enabled", "CheckBox4 unchecked"}));
    // The overlays stay off until checked again; the drawing layer was never touched.
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_FALSE(form->Gitter->isVisible());
    EXPECT_FALSE(form->Text->isVisible());
    EXPECT_TRUE(form->zeichne->isVisible());
}

TEST_F(MainWindow, TextOnlySwitchStepsInOrder) {
    ShowForm();
    form->Edit1->setFocus();
    StepRecorder rec(form.get());
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(form->TextOnlyMode, 1.0L);
    EXPECT_EQ(form->Button2->text(), "Grafik on");
    EXPECT_EQ(rec.steps, (QStringList{"zeichne hidden", "Karte1 hidden", "CheckBox1 disabled",
                                      "CheckBox2 disabled", "CheckBox3 disabled",
                                      "CheckBox4 disabled", "Button1 disabled", "Form1 height 150",
                                      "Edit2 focused", "Label14 disabled", "Label13 disabled"}));
    EXPECT_EQ(form->frameGeometry(), QRect(212, 102, 762, 150));
    EXPECT_EQ(form->Edit2->selectedText(), "Edit2");
    for (QWidget* w :
         std::initializer_list<QWidget*>{form->Button2, form->Edit1, form->Edit2, form->Label2})
        EXPECT_TRUE(w->isEnabled());

    form->Edit1->setFocus();
    rec.steps.clear();
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(form->TextOnlyMode, 0.0L);
    EXPECT_EQ(form->Button2->text(), "Text only");
    EXPECT_EQ(rec.steps, (QStringList{"Form1 height 535", "zeichne shown", "Karte1 shown",
                                      "CheckBox1 enabled", "CheckBox2 enabled", "CheckBox3 enabled",
                                      "CheckBox4 enabled", "Button1 enabled", "Edit2 focused",
                                      "Label14 enabled", "Label13 enabled"}));
    EXPECT_EQ(form->frameGeometry(), QRect(212, 102, 762, 535));
}

TEST_F(MainWindow, TextOnlyChangesTheHeightAndKeepsAWidthTheUserChose) {
    ShowForm();
    form->resize(form->width() + 138, form->height());  // by the user: 762 + 138 outside
    ASSERT_EQ(form->frameGeometry().width(), 900);
    form->Button2->click();
    EXPECT_EQ(form->frameGeometry().size(), QSize(900, 150));
    form->Button2->click();
    EXPECT_EQ(form->frameGeometry().size(), QSize(900, 535));
}

TEST_F(MainWindow, TextOnlyFromEuropeComesBackToTheWorldMap) {
    ShowForm();
    form->CheckBox4->setChecked(true);
    form->Button2->click();
    EXPECT_TRUE(form->CheckBox4->isChecked());  // marks stay while the text-only mode is on
    EXPECT_EQ(form->CurrentMapMode(), MapMode::EuropeMode);
    for (PictureLayer* layer :
         {form->Karte1, form->europa, form->Gitter, form->Text, form->zeichne})
        EXPECT_FALSE(layer->isVisible());
    StepRecorder rec(form.get());
    form->Button2->click();
    EXPECT_FALSE(form->CheckBox4->isChecked());
    EXPECT_TRUE(form->CheckBox4->isEnabled());
    EXPECT_TRUE(form->Karte1->isVisible());
    EXPECT_FALSE(form->europa->isVisible());
    // CheckBox4 is unchecked after the boxes are enabled, so its handler finds them enabled.
    EXPECT_EQ(rec.steps.indexOf("CheckBox4 unchecked"), rec.steps.indexOf("CheckBox4 enabled") + 1);
    EXPECT_TRUE(form->CheckBox1->isEnabled());
    EXPECT_TRUE(form->CheckBox2->isEnabled());
}

TEST_F(MainWindow, TextOnlyKeepsTheLayerBoxMarks) {
    ShowForm();
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton);  // grid on
    QTest::mouseClick(form->CheckBox3, Qt::LeftButton);  // drawing off
    form->Button2->click();
    form->Button2->click();
    // Grid box still checked, grid hidden: the next click unchecks it, the one after shows it.
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_FALSE(form->Gitter->isVisible());
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_FALSE(form->Gitter->isVisible());
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
    EXPECT_TRUE(form->Gitter->isVisible());
    // Drawing box still unchecked while the layer shows: its next click checks it, nothing changes.
    EXPECT_FALSE(form->CheckBox3->isChecked());
    EXPECT_TRUE(form->zeichne->isVisible());
    QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
    EXPECT_TRUE(form->CheckBox3->isChecked());
    EXPECT_TRUE(form->zeichne->isVisible());
}

TEST_F(MainWindow, ClearWhitensTheDrawingLayerVisibleOrNot) {
    ShowForm();
    const QImage::Format format = form->zeichne->picture().format();
    QImage& canvas = form->zeichne->canvas();
    canvas.setPixel(0, 0, canvas.format() == QImage::Format_Indexed8 ? 0 : qRgb(0, 0, 0));
    canvas.setPixel(719, 359, canvas.format() == QImage::Format_Indexed8 ? 0 : qRgb(0, 0, 0));
    ASSERT_NE(form->zeichne->picture().pixel(0, 0), qRgb(255, 255, 255));
    QTest::mouseClick(form->CheckBox3, Qt::LeftButton);  // layer hidden
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    const QImage& picture = form->zeichne->picture();
    EXPECT_EQ(picture.format(), format);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(719, 359), qRgb(255, 255, 255));
}

TEST_F(MainWindow, ClearWhitensOnlyTheTopLeftOfALargerPicture) {
    const struct {
        QImage::Format format;
        QList<QRgb> palette;
    } cases[] = {
        {QImage::Format_RGB32, {}},
        // A 16-colour picture after Save Image or Load Image: white is entry 15.
        {QImage::Format_Indexed8,
         {qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(0, 0, 128),
          qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128), qRgb(192, 192, 192),
          qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255),
          qRgb(0, 255, 255), qRgb(255, 255, 255)}},
    };
    for (const auto& c : cases) {
        QImage big(800, 400, c.format);
        if (c.format == QImage::Format_Indexed8) {
            big.setColorTable(c.palette);
            big.fill(11);
        } else {
            big.fill(qRgb(255, 255, 0));
        }
        form->zeichne->setPicture(big);
        form->Button1->click();
        const QImage& picture = form->zeichne->picture();
        EXPECT_EQ(picture.format(), c.format);
        EXPECT_EQ(picture.pixel(719, 359), qRgb(255, 255, 255));
        EXPECT_EQ(picture.pixel(720, 0), qRgb(255, 255, 0));
        EXPECT_EQ(picture.pixel(0, 360), qRgb(255, 255, 0));
    }
    // A smaller picture is whitened where it exists.
    QImage small(100, 50, QImage::Format_RGB888);
    small.fill(Qt::red);
    form->zeichne->setPicture(small);
    form->Button1->click();
    EXPECT_EQ(form->zeichne->picture().size(), QSize(100, 50));
    EXPECT_EQ(form->zeichne->picture().pixel(99, 49), qRgb(255, 255, 255));
}

}  // namespace

// The strip lies right under the map shown, both of its lines inside the client area, at the
// smallest size the window allows and at a larger one.
TEST_F(MainWindow, StripLiesRightUnderTheMapAtEverySize) {
    ShowForm();
    EXPECT_EQ(form->frameGeometry(), QRect(212, 102, 762, 535));  // the design's size still fits
    const int height = form->Strip->FixedHeight();
    const int lineHeight = form->Strip->fontMetrics().height();
    ASSERT_GE(height, 2 * lineHeight);
    const struct {
        const char* name;
        QSize size;  // asked for; the window's minimum applies
        bool europe;
        int top;  // below the world map's layers (456) or the Europe map (474)
    } cases[] = {
        {"smallest, world", {1, 1}, false, 457},
        {"smallest, Europe", {1, 1}, true, 475},
        {"enlarged, world", {1100, 900}, false, 457},
        {"enlarged, Europe", {1100, 900}, true, 475},
    };
    for (const auto& c : cases) {
        form->resize(c.size);
        form->CheckBox4->setChecked(c.europe);
        QCoreApplication::sendPostedEvents();
        const QRect client = form->centralWidget()->rect();
        const QRect strip = form->Strip->geometry();
        EXPECT_EQ(strip, QRect(0, c.top, client.width(), height)) << c.name;
        EXPECT_TRUE(client.contains(strip)) << c.name;
        for (const char* name : {"PathExtras", "PointerReadout", "RotatorState", "TargetNote"}) {
            const QWidget* line = form->Strip->findChild<QWidget*>(name);
            ASSERT_TRUE(line) << name;
            EXPECT_GE(line->height(), lineHeight) << c.name << " " << name;
            EXPECT_TRUE(form->Strip->rect().contains(line->geometry())) << c.name << " " << name;
        }
    }
    form->resize(1, 1);
    EXPECT_EQ(form->centralWidget()->height(), 475 + height);  // the minimum grew by the strip
}

TEST_F(MainWindow, StripGoesWithTheMapsInTextOnly) {
    ShowForm();
    const QRect strip = form->Strip->geometry();
    EXPECT_TRUE(form->Strip->isVisible());
    form->Button2Click(form->Button2);
    EXPECT_FALSE(form->Strip->isVisible());
    form->Button2Click(form->Button2);
    EXPECT_TRUE(form->Strip->isVisible());
    EXPECT_EQ(form->Strip->geometry(), strip);
}

// Without the strip, a configured rotator's state stands in the window title; the title is the
// design's again with the maps back or without a rotator.
TEST_F(MainWindow, TextOnlyShowsTheRotatorStateInTheTitle) {
    ShowForm();
    const QString title = "QTH Locator - Berechnung by Borvat";
    emit form->Rotor1->StateChanged(QString::fromUtf8("Rotor 39.1° -> 122.8°"));
    EXPECT_EQ(form->windowTitle(), title);
    form->Button2Click(form->Button2);
    EXPECT_EQ(form->windowTitle(), title + QString::fromUtf8(" – Rotor 39.1° -> 122.8°"));
    emit form->Rotor1->StateChanged("Rotor: keine Verbindung zu localhost:4533");
    EXPECT_EQ(form->windowTitle(),
              title + QString::fromUtf8(" – Rotor: keine Verbindung zu localhost:4533"));
    emit form->Rotor1->StateChanged(QString());  // the rotator taken out of the settings
    EXPECT_EQ(form->windowTitle(), title);
    emit form->Rotor1->StateChanged(QString::fromUtf8("Rotor 40.0°"));
    form->Button2Click(form->Button2);
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_EQ(form->Strip->RotatorState(), QString::fromUtf8("Rotor 40.0°"));
}

// A text too long for its place keeps its words; the longest loses its middle, and the label's
// tooltip has it whole. The getters always give the whole text.
TEST(InfoStrip, LongTextsKeepTheirWordsAndShowWholeAsTooltip) {
    InfoStrip strip;  // as wide as the window's client area at its smallest
    strip.resize(753, strip.FixedHeight());
    strip.show();
    auto* rotator = strip.findChild<QLabel*>("RotatorState");
    const QString device = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    const QString fault = "Rotor: keine Verbindung zu " + device;
    strip.SetRotatorState(fault);
    EXPECT_EQ(strip.RotatorState(), fault);
    const QString shown = rotator->text();
    EXPECT_TRUE(shown.startsWith("Rotor: keine Verbindung zu /dev/")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("-port0")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(rotator->fontMetrics().horizontalAdvance(shown), rotator->contentsRect().width());
    EXPECT_EQ(rotator->toolTip(), fault);
    // Wider, more of the device shows; a text that fits has no tooltip.
    strip.resize(1200, strip.FixedHeight());
    EXPECT_GT(rotator->text().size(), shown.size());
    strip.SetRotatorState("Rotor 39.1°");
    EXPECT_EQ(rotator->text(), QString::fromUtf8("Rotor 39.1°"));
    EXPECT_EQ(rotator->toolTip(), "");
    // The second line's labels elide the same way.
    strip.resize(400, strip.FixedHeight());
    const QString note = "Fehler in /home/user/.local/share/qth/cty-files/cty.dat Zeile 12";
    strip.SetTargetNote(note);
    const QString shownNote = strip.findChild<QLabel*>("TargetNote")->text();
    EXPECT_TRUE(shownNote.startsWith("Fehler in /h")) << shownNote.toStdString();
    EXPECT_TRUE(shownNote.endsWith(" Zeile 12")) << shownNote.toStdString();
    EXPECT_EQ(strip.TargetNote(), note);
}

// ElideWords on its own: which words stay whole and which lose their middle, for a width given
// as the text that just fits into it.
TEST(ElideWords, CutsTheLongestWordsFirstAndTheLineEndLast) {
    const QFontMetrics metrics(QApplication::font());
    const struct {
        const char* text;
        const char* room;  // the width: this text's
        const char* shown;
    } cases[] = {
        {"keine Antwort von localhost:4533", "keine Antwort von localhost:4533",
         "keine Antwort von localhost:4533"},
        // The longest word loses as little as it must, its two ends kept.
        {"keine Verbindung zu abcdefghijklmnopqrstuvwxyz", "keine Verbindung zu abcdefg…tuvwxyz",
         "keine Verbindung zu abcdefg…tuvwxyz"},
        // When the longest at its shortest is not enough, the next longest follows.
        {"aaaaaaaaaaaaaaaa bbbbbbbbbbbb cc", "a…a bbbb…bbbb cc", "a…a bbbb…bbbb cc"},
        // Words of three characters or fewer cannot shrink: the line's end goes.
        {"abc def ghi jkl", "abc def g…", "abc def g…"},
    };
    for (const auto& c : cases) {
        const int width = metrics.horizontalAdvance(QString::fromUtf8(c.room));
        EXPECT_EQ(ElideWords(QString::fromUtf8(c.text), metrics, width), QString::fromUtf8(c.shown))
            << c.text;
    }
}
