// The pointer over the drawing layer: what a move shows, what a release fills in, what a double
// click calculates, and that nothing reacts while the layer is hidden.
#include "mainwindow/infostrip.h"
#include "tests/window/calcfixture.h"

namespace {

using Pointer = CalculationWindow;

// A double click as the layer receives it: the first click, the second press turned into the
// double-click event, the second release.
void DoubleClick(QWidget* layer, QPoint at) {
    QTest::mouseClick(layer, Qt::LeftButton, {}, at);
    QTest::mouseDClick(layer, Qt::LeftButton, {}, at);
    QTest::mouseRelease(layer, Qt::LeftButton, {}, at);
}

TEST_F(Pointer, MoveShowsLocatorAndCoordinatesAndNothingElse) {
    Start();
    const QStringList captions = Captions();
    QTest::mouseMove(form->zeichne, QPoint(380, 72));
    EXPECT_EQ(form->Label14->text(), "JO53AX");  // 10 E, 54 N lies on the corner of four squares
    EXPECT_EQ(form->Label13->text(), "10:0:0/54:0:0");
    EXPECT_EQ(form->Edit1->text(), "jo43vx");
    EXPECT_EQ(form->Edit2->text(), "Edit2");
    EXPECT_EQ(Captions().mid(0, 7), captions.mid(0, 7));
    EXPECT_TRUE(YellowPixels().empty());
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{});

    // The map mode is read at every event.
    form->CheckBox4->setChecked(true);
    QTest::mouseMove(form->zeichne, QPoint(238, 184));
    EXPECT_EQ(form->Label13->text(), "9:45:0/54:0:0");
    EXPECT_EQ(form->Label14->text(), "JO43VX");  // the engine's rounding at 54 N
}

// The strip's bearing and distance from home to the point under the pointer, one decimal each
// (figures from an independent computation on the same sphere).
struct ReadoutCase {
    const char* name;
    const char* home;
    bool europe;
    QPoint at;
    const char* readout;  // "" when the home text is invalid
};
void PrintTo(const ReadoutCase& c, std::ostream* os) { *os << c.name; }

class PointerReadout : public CalculationWindow,
                       public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(PointerReadout, ShowsBearingAndDistanceFromHome) {
    const ReadoutCase& c = GetParam();
    Start();
    form->Edit1->setText(c.home);
    form->CheckBox4->setChecked(c.europe);
    // A move to where the pointer already is (the last test may have left it there) is no move.
    QTest::mouseMove(form->zeichne, c.at + QPoint(1, 0));
    QTest::mouseMove(form->zeichne, c.at);
    EXPECT_EQ(form->Strip->PointerReadout(), QString::fromUtf8(c.readout));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Homes, PointerReadout,
    ::testing::Values(
        ReadoutCase{"WorldMapEast", "jo43vx", false, {600, 100}, "Zeiger 50.5° 7628.1 km"},
        ReadoutCase{"WorldMapSouthWest", "jo43vx", false, {100, 300}, "Zeiger 238.2° 17522.7 km"},
        ReadoutCase{"EuropeMap", "jo43vx", true, {100, 300}, "Zeiger 226.0° 2067.9 km"},
        ReadoutCase{"OtherHome", "FN31PR", false, {387, 75}, "Zeiger 47.1° 6232.0 km"},
        ReadoutCase{"CoordinateHome", "+9:47:30/+53:58:45", false, {600, 100},
                    "Zeiger 50.5° 7628.1 km"},
        ReadoutCase{"InvalidHome", "jo43v", false, {600, 100}, ""},
        ReadoutCase{"EmptyHome", "", false, {600, 100}, ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Pointer, ReadoutFollowsTheHomeTextAndGoesWhenThePointerLeavesTheMap) {
    Start();
    QTest::mouseMove(form->zeichne, QPoint(600, 100));
    ASSERT_EQ(form->Strip->PointerReadout(), QString::fromUtf8("Zeiger 50.5° 7628.1 km"));
    form->Edit1->setText("FN31PR");  // typed, not saved: the readout uses the field as it is
    QTest::mouseMove(form->zeichne, QPoint(387, 75));
    EXPECT_EQ(form->Strip->PointerReadout(), QString::fromUtf8("Zeiger 47.1° 6232.0 km"));
    form->Edit1->setText("jo43vx");
    QTest::mouseMove(form->zeichne, QPoint(600, 100));
    EXPECT_EQ(form->Strip->PointerReadout(), QString::fromUtf8("Zeiger 50.5° 7628.1 km"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form->zeichne, &leave);
    EXPECT_EQ(form->Strip->PointerReadout(), "");
}

// Counts the paint events each watched widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const QList<QWidget*>& widgets) {
        for (QWidget* w : widgets) w->installEventFilter(this);
    }
    QStringList painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted << watched->objectName();
        return false;
    }
};

TEST_F(Pointer, AMoveRepaintsTheReadoutLabelAloneInTheStrip) {
    Start();
    QTest::mouseMove(form->zeichne, QPoint(600, 100));
    QCoreApplication::processEvents();
    QList<QWidget*> strip{form->Strip};
    for (QWidget* w : form->Strip->findChildren<QWidget*>()) strip << w;
    PaintCounter counter(strip);
    QTest::mouseMove(form->zeichne, QPoint(620, 110));
    QCoreApplication::processEvents();
    counter.painted.removeDuplicates();
    EXPECT_EQ(counter.painted, QStringList{"PointerReadout"});
}

TEST_F(Pointer, ReadoutLooksLikeAnyLabelOfTheStrip) {
    Start();
    QTest::mouseMove(form->zeichne, QPoint(600, 100));
    auto* readout = form->Strip->findChild<QLabel*>("PointerReadout");
    ASSERT_NE(readout, nullptr);
    // A plain label set up as the strip's others, at the same place with the same text.
    QLabel reference(readout->text(), form->Strip);
    reference.setTextFormat(Qt::PlainText);
    reference.setFont(readout->font());
    reference.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    reference.setAutoFillBackground(true);
    reference.setGeometry(readout->geometry());
    EXPECT_EQ(readout->grab().toImage(), reference.grab().toImage());
    // Every character a readout can hold, and one it never does (drawn the general way).
    for (const char* text : {"Zeiger 359.9° 20004.5 km", "Zeiger 0.1° 1234.6 km",
                             "Zeiger 187.0° 9876.3 km", "Zeiger Äß 1/2"}) {
        form->Strip->SetPointerReadout(QString::fromUtf8(text));
        reference.setText(QString::fromUtf8(text));
        EXPECT_EQ(readout->grab().toImage(), reference.grab().toImage()) << text;
    }
}

struct ReleaseCase {
    const char* name;
    Qt::MouseButton button;
    bool target;  // left fills the target field, any other button the home field
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class Release : public CalculationWindow, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(Release, FillsOneFieldAndCalculatesNothing) {
    const ReleaseCase& c = GetParam();
    Start();
    QTest::mouseClick(form->zeichne, c.button, {}, QPoint(387, 75));
    EXPECT_EQ(form->Label14->text(), "JO62SM");
    EXPECT_EQ(form->Edit2->text(), c.target ? "JO62SM" : "Edit2");
    EXPECT_EQ(form->Edit1->text(), c.target ? "jo43vx" : "JO62SM");
    EXPECT_EQ(form->Label2->text(), "");
    EXPECT_EQ(form->Label13->text(), "") << "a release does not touch the coordinates";
    EXPECT_TRUE(YellowPixels().empty());
    // Setting the home field is no key press: the home file is not written.
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Buttons, Release,
                         ::testing::Values(ReleaseCase{"Left", Qt::LeftButton, true},
                                           ReleaseCase{"Right", Qt::RightButton, false},
                                           ReleaseCase{"Middle", Qt::MiddleButton, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pointer, DoubleClickCalculatesToThePointUnderThePointer) {
    Start();
    DoubleClick(form->zeichne, QPoint(387, 75));
    EXPECT_EQ(form->Edit2->text(), "JO62SM");
    EXPECT_EQ(Captions(), (QStringList{"297.3407", "121.5097", "304.5150", "9.7917", "53.9792",
                                       "13.5417", "52.5208", "13:32:30/52:31:15"}));
    EXPECT_EQ(ReadFile("qth.dat"), "121.5097\r\n");
    // From home (380, 72) up to the sub-square centre's pixel (387, 75), which stays unset.
    const std::vector<QPoint> yellow = YellowPixels();
    ASSERT_EQ(yellow.size(), 7u);
    EXPECT_EQ(yellow.front(), QPoint(380, 72));
    EXPECT_EQ(form->zeichne->picture().pixel(387, 75), qRgb(255, 255, 255));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The edges of both maps name a locator the calculation accepts: the world map's top row is
// latitude +90, which the engine writes as the field past the last (S); the readout and a double
// click clamp it into the last field, square and sub-square, as qthcalc prints it.
TEST_F(Pointer, EdgeRowsAndColumnsNameLocatorsTheCalculationAccepts) {
    const struct {
        bool europe;
        QPoint at;
        const char* locator;
    } cases[] = {
        {false, {100, 0}, "CR59AX"},  // the engine alone: CS50AA
        {false, {1, 0}, "AR09GX"},    // the west end of the top row
        {false, {719, 0}, "RR99SX"},  // north-east corner
        {false, {719, 360}, "RA90SA"},
        {true, {1, 0}, "IQ07BA"},  // the Europe map's top row is 77 N, inside the grid
        {true, {719, 0}, "MQ47WA"},
    };
    for (const auto& c : cases) {
        Start();
        form->CheckBox4->setChecked(c.europe);
        QTest::mouseMove(form->zeichne, c.at + QPoint(0, 1));
        QTest::mouseMove(form->zeichne, c.at);
        EXPECT_EQ(form->Label14->text(), c.locator);
        DoubleClick(form->zeichne, c.at);
        EXPECT_EQ(form->Edit2->text(), c.locator);
        EXPECT_FALSE(infobox->isVisible()) << c.locator;
        EXPECT_NE(form->Label2->text(), "") << c.locator;
        EXPECT_TRUE(QFile::exists("qth.dat")) << c.locator;
        QFile::remove("qth.dat");
    }
}

TEST_F(Pointer, LeftDragKeepsReportingOutsideTheLayerUnclamped) {
    Start();
    QTest::mousePress(form->zeichne, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(form->zeichne, QPoint(-10, 400));
    // Longitude -185, latitude -110: the locator's letters run off their alphabets.
    EXPECT_EQ(form->Label14->text(), "A?.05A");
    EXPECT_EQ(form->Label13->text(), "-185:0:0/-110:0:0");
    QTest::mouseRelease(form->zeichne, Qt::LeftButton, {}, QPoint(-10, 400));
    EXPECT_EQ(form->Edit2->text(), "A?.05A");

    // The other buttons do not hold the pointer: their release outside belongs elsewhere.
    QTest::mousePress(form->zeichne, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseRelease(form->zeichne, Qt::RightButton, {}, QPoint(-10, 400));
    EXPECT_EQ(form->Edit1->text(), "jo43vx");
}

TEST_F(Pointer, HiddenLayerReceivesNothing) {
    Start();
    QWindow* window = form->windowHandle();
    const auto at = [&](QPoint p) { return form->zeichne->mapTo(form.get(), p); };
    QTest::mouseMove(window, at(QPoint(380, 72)));
    ASSERT_EQ(form->Label14->text(), "JO53AX") << "events do not reach the layer at all";

    form->CheckBox3->setChecked(false);
    QTest::mouseMove(window, at(QPoint(387, 75)));
    QTest::mouseClick(window, Qt::LeftButton, {}, at(QPoint(387, 75)));
    QTest::mouseDClick(window, Qt::LeftButton, {}, at(QPoint(387, 75)));
    EXPECT_EQ(form->Label14->text(), "JO53AX");
    EXPECT_EQ(form->Edit2->text(), "Edit2");
    EXPECT_FALSE(QFile::exists("qth.dat"));
}

}  // namespace
