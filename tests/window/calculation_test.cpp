// The calculation command of the target field and the home field's Enter: captions, the two text
// files byte for byte, the line on the drawing layer, and what invalid input must leave alone.
#include "mainwindow/infostrip.h"
#include "tests/fullstorage.h"
#include "tests/window/calcfixture.h"

namespace {

using Calculation = CalculationWindow;

const QStringList kNoCaptions = {"", "", "", "", "", "", "", ""};

TEST_F(Calculation, WorldExampleShowsThePositionsAndDrawsTheLine) {
    Start();
    Calculate("+9.791667/+53.979167", "+0.000/+0.000");
    EXPECT_EQ(Captions(), (QStringList{"6066.2233", "192.0450", "7.0491", "9.7917", "53.9792",
                                       "0.0000", "0.0000", "0:0:0/0:0:0"}));
    EXPECT_EQ(ReadFile("qth.dat"), "192.0450\r\n");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(infobox->isVisible());

    // From (380, 72) up to, not including, (360, 180): one pixel in each row 72..179.
    const std::vector<QPoint> yellow = YellowPixels();
    ASSERT_EQ(yellow.size(), 108u);
    EXPECT_EQ(yellow.front(), QPoint(380, 72));
    EXPECT_EQ(yellow.back(), QPoint(360, 179));
    for (int i = 0; i < 108; ++i) EXPECT_EQ(yellow[i].y(), 72 + i);
}

TEST_F(Calculation, EuropeExampleIsClippedAtThePictureEdge) {
    Start();
    form->CheckBox4->setChecked(true);
    Calculate("+9.791667/+53.979167", "+0.000/+0.000");
    // From (238, 184) towards (160, 616), which lies below the picture: rows 184..359 only.
    const std::vector<QPoint> yellow = YellowPixels();
    ASSERT_EQ(yellow.size(), 176u);
    EXPECT_EQ(yellow.front(), QPoint(238, 184));
    EXPECT_EQ(yellow.back().y(), 359);
    // 78 columns over 432 rows: the last visible row is 175/432 of the way.
    EXPECT_EQ(yellow.back().x(), 238 - (78 * 175 + 216) / 432);
    EXPECT_EQ(Captions().mid(3, 4), (QStringList{"9.7917", "53.9792", "0.0000", "0.0000"}));
}

TEST_F(Calculation, LinesAccumulateAndAreDrawnWhileTheLayerIsHidden) {
    Start();
    Calculate("jo43vx", "jo62qm");
    const size_t first = YellowPixels().size();
    EXPECT_GT(first, 0u);
    form->CheckBox3->setChecked(false);
    ASSERT_FALSE(form->zeichne->isVisible());
    Calculate("jo43vx", "fn31pr");
    EXPECT_GT(YellowPixels().size(), first + 100);
    EXPECT_EQ(ReadFile("qth.dat"), "292.9061\r\n");  // only the last bearing
}

TEST_F(Calculation, StripShowsTheLongPathAndTheWgs84GeodesicOfTheLastGoodPath) {
    Start();
    Calculate("jo43vx", "jo62qm");
    // 40009 - 288.1171 km the other way round; the ellipsoid's figures from an independent
    // Vincenty computation.
    const QString extras =
        QString::fromUtf8("Long Path 39720.8829 km 302.7781°   WGS84 288.9947 km 122.7139°");
    EXPECT_EQ(form->Strip->PathExtras(), extras);
    // A refused text, with and without the notice, leaves them with Entfernung and Winkel.
    for (const char* home : {"jo43vx", ""}) {
        Calculate(home, "xx99xx");
        EXPECT_EQ(form->Strip->PathExtras(), extras) << "home " << home;
        EXPECT_EQ(form->Label2->text(), "288.1171") << "home " << home;
    }
}

// What must stay exactly as it was after a command that was refused.
struct Snapshot {
    QStringList captions;
    QByteArray bearingFile;
    QImage drawing;
    long double distance, bearing;
    std::string memo;
    bool operator==(const Snapshot&) const = default;
};

struct InvalidCase {
    const char* name;
    const char* home;
    const char* target;
    bool notice;  // only a non-empty home text brings up the notice
};
void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class InvalidInput : public CalculationWindow, public ::testing::WithParamInterface<InvalidCase> {
protected:
    Snapshot Take() const {
        return {Captions(),
                ReadFile("qth.dat"),
                form->zeichne->picture(),
                form->LastPath.DistanceKm,
                form->LastPath.BearingDeg,
                form->Memo1.Bytes()};
    }
};

TEST_P(InvalidInput, ShowsTheNoticeAndChangesNothingElse) {
    const InvalidCase& c = GetParam();
    Start();
    Calculate("jo43vx", "jo62qm");
    const Snapshot before = Take();
    ASSERT_EQ(before.bearingFile, "122.7781\r\n");

    Calculate(c.home, c.target);
    EXPECT_EQ(infobox->isVisible(), c.notice);
    EXPECT_TRUE(Take() == before) << "captions now: " << Captions().join('|').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, InvalidInput,
                         ::testing::Values(InvalidCase{"BadLocator", "jo43vx", "xx99xx", true},
                                           InvalidCase{"EmptyTarget", "jo43vx", "", true},
                                           InvalidCase{"OutOfRange", "jo43vx", "+200/+10", true},
                                           InvalidCase{"FiveLetters", "jo43vx", "jo43v", true},
                                           InvalidCase{"LeadingBlank", "jo43vx", " jo62qm", true},
                                           InvalidCase{"BadHome", "jo43v", "jo62qm", true},
                                           InvalidCase{"EmptyHome", "", "jo62qm", false},
                                           InvalidCase{"OutsideCodePage", "jo43vx", "jo62q\u03a9",
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Calculation, RefusedFirstCommandWritesNoBearingFile) {
    Start();
    Calculate("jo43vx", "Edit2");
    EXPECT_TRUE(infobox->isVisible());
    EXPECT_EQ(Captions(), kNoCaptions);
    EXPECT_FALSE(QFile::exists("qth.dat"));
    EXPECT_TRUE(YellowPixels().empty());
    // Three refusals in a row: still the one notice.
    Calculate("jo43vx", "x");
    Calculate("jo43vx", "y");
    EXPECT_EQ(QApplication::topLevelWidgets().count(infobox.get()), 1);
}

struct ZeroArcCase {
    const char* name;
    const char* home;
    const char* target;
    const char* lon;
    const char* lat;
    const char* dms;
};
void PrintTo(const ZeroArcCase& c, std::ostream* os) { *os << c.name; }

class ZeroArc : public CalculationWindow, public ::testing::WithParamInterface<ZeroArcCase> {};

TEST_P(ZeroArc, GivesZerosAndDrawsNothing) {
    const ZeroArcCase& c = GetParam();
    Start();
    Calculate(c.home, c.target);
    EXPECT_EQ(Captions(),
              (QStringList{"0.0000", "0.0000", "0.0000", c.lon, c.lat, c.lon, c.lat, c.dms}));
    EXPECT_EQ(ReadFile("qth.dat"), "0.0000\r\n");
    EXPECT_TRUE(YellowPixels().empty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(infobox->isVisible());
}

INSTANTIATE_TEST_SUITE_P(SamePlace, ZeroArc,
                         ::testing::Values(ZeroArcCase{"Coordinates", "+10/+0", "+10/+0", "10.0000",
                                                       "0.0000", "10:0:0/0:0:0"},
                                           ZeroArcCase{"LocatorInTwoCases", "jo43vx", "JO43VX",
                                                       "9.7917", "53.9792", "9:47:30/53:58:45"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Calculation, KeysOtherThanEnterDoNothing) {
    WriteFile("configqth.dat", "jo43vx\r\n");
    Start();
    Calculate("jo43vx", "jo62qm");
    const QStringList captions = Captions();
    const QImage drawing = form->zeichne->picture();

    // In the target field: the key is typed, nothing is calculated.
    QTest::keyClicks(form->Edit2, "a1+/");
    QTest::keyClick(form->Edit2, Qt::Key_Backspace);
    EXPECT_EQ(form->Edit2->text(), "jo62qma1+");
    // In the home field: typed too, but the bearing now in line 0 never reaches the home file.
    QTest::keyClicks(form->Edit1, "x");
    EXPECT_EQ(form->Edit1->text(), "jo43vxx");

    EXPECT_EQ(Captions(), captions);
    EXPECT_EQ(form->zeichne->picture(), drawing);
    EXPECT_EQ(ReadFile("qth.dat"), "122.7781\r\n");
    EXPECT_EQ(ReadFile("configqth.dat"), "jo43vx\r\n");
}

// Only Enter as character 13 runs a field's command; Ctrl+Enter is character 10, ordinary there.
struct EnterKeyCase {
    const char* name;
    bool homeField;  // Edit1 saves the home file, Edit2 calculates and writes the bearing file
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool runs;
};
void PrintTo(const EnterKeyCase& c, std::ostream* os) { *os << c.name; }

class EnterKeys : public CalculationWindow, public ::testing::WithParamInterface<EnterKeyCase> {};

TEST_P(EnterKeys, RunTheCommandOnlyAsCharacter13) {
    const EnterKeyCase& c = GetParam();
    Start();
    form->Edit2->setText("jo62qm");
    QTest::keyClick(c.homeField ? form->Edit1 : form->Edit2, c.key, c.modifiers);
    const char* file = c.homeField ? "configqth.dat" : "qth.dat";
    const QByteArray written = c.homeField ? "jo43vx\r\n" : "122.7781\r\n";
    EXPECT_EQ(ReadFile(file), c.runs ? written : QByteArray("<missing>"));
    EXPECT_EQ(Captions()[0], c.runs && !c.homeField ? "288.1171" : "");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, EnterKeys,
    ::testing::Values(
        EnterKeyCase{"HomeCtrlReturn", true, Qt::Key_Return, Qt::ControlModifier, false},
        EnterKeyCase{"TargetCtrlReturn", false, Qt::Key_Return, Qt::ControlModifier, false},
        EnterKeyCase{"TargetCtrlKeypadEnter", false, Qt::Key_Enter,
                     Qt::ControlModifier | Qt::KeypadModifier, false},
        EnterKeyCase{"HomeKeypadEnter", true, Qt::Key_Enter, Qt::KeypadModifier, true},
        EnterKeyCase{"TargetShiftReturn", false, Qt::Key_Return, Qt::ShiftModifier, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The two text files through one buffer, across start, Enter in the home field and calculations.
struct FileStep {
    enum Kind { HomeEnter, Calculation } kind;
    const char* text;  // home text for HomeEnter, target text (home jo43vx) for Calculation
};

struct FileCase {
    const char* name;
    const char* startFile;  // nullptr: no home file at start
    const char* homeAtStart;
    std::vector<FileStep> steps;
    const char* homeFile;     // nullptr: still missing
    const char* bearingFile;  // nullptr: not written
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class TextFiles : public CalculationWindow, public ::testing::WithParamInterface<FileCase> {};

TEST_P(TextFiles, HoldExactlyTheseBytes) {
    const FileCase& c = GetParam();
    if (c.startFile) WriteFile("configqth.dat", c.startFile);
    Start();
    EXPECT_EQ(form->Edit1->text(), c.homeAtStart);
    for (const FileStep& step : c.steps) {
        if (step.kind == FileStep::HomeEnter) {
            form->Edit1->setText(step.text);
            Enter(form->Edit1);
        } else {
            Calculate("jo43vx", step.text);
        }
    }
    EXPECT_EQ(ReadFile("configqth.dat"), c.homeFile ? QByteArray(c.homeFile) : "<missing>");
    EXPECT_EQ(ReadFile("qth.dat"), c.bearingFile ? QByteArray(c.bearingFile) : "<missing>");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

constexpr auto Home = FileStep::HomeEnter;
constexpr auto Calc = FileStep::Calculation;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sequences, TextFiles,
    ::testing::Values(
        FileCase{"MissingThenEnter", nullptr, "jo43vx", {{Home, "JO43VX"}}, "JO43VX\r\n", nullptr},
        FileCase{"MissingThenCalculation", nullptr, "jo43vx", {{Calc, "jo62qm"}}, nullptr,
                 "122.7781\r\n"},
        FileCase{"NoLineBreak", "jo43vx", "jo43vx", {{Home, "JN58TD"}}, "JN58TD", nullptr},
        FileCase{"NoLineBreakThenCalculation", "jo43vx", "jo43vx", {{Calc, "jo62qm"}}, "jo43vx",
                 "122.7781"},
        FileCase{"TwoLinesCarriedAlong", "jo43vx\r\nxyz\r\n", "jo43vx",
                 {{Home, "JN58TD"}, {Calc, "jo62qm"}}, "JN58TD\r\nxyz\r\n",
                 "122.7781\r\nxyz\r\n"},
        FileCase{"LoneLineFeeds", "jo43vx\nxyz\n", "jo43vx", {{Home, "jo43vx"}},
                 "jo43vx\r\nxyz\r\n", nullptr},
        FileCase{"EmptyFile", "", "", {{Home, "JN58TD"}}, "JN58TD", nullptr},
        FileCase{"TwoCalculations", "jo43vx\r\n", "jo43vx", {{Calc, "jo62qm"}, {Calc, "EK57C"}},
                 "jo43vx\r\n", "184.2367\r\n"},
        FileCase{"EnterAfterCalculation", "jo43vx\r\n", "jo43vx",
                 {{Calc, "jo62qm"}, {Home, "jo43vx"}}, "jo43vx\r\n", "122.7781\r\n"},
        FileCase{"HomeTextAsTyped", nullptr, "jo43vx", {{Home, "  any Text \u00e4"}},
                 "  any Text \xe4\r\n", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Calculation, FailedBearingFileShowsTheMessageAndStopsTheCommand) {
    Start();
    ASSERT_TRUE(QDir().mkdir("qth.dat"));
    Calculate("jo43vx", "jo62qm");
    EXPECT_EQ(errors, QStringList{"Datei qth.dat kann nicht erstellt werden."});
    EXPECT_TRUE(QFileInfo("qth.dat").isDir());
    // Distance and bearing were shown before the write; the rest of the command was skipped.
    EXPECT_EQ(Captions(), (QStringList{"288.1171", "122.7781", "", "", "", "", "", ""}));
    EXPECT_TRUE(YellowPixels().empty());
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{}) << "temporary left";
}

TEST_F(Calculation, FailedHomeFileShowsTheMessageAndKeepsTheOldFile) {
    WriteFile("configqth.dat", "jo43vx\r\n");
    Start();
    // The file's place is taken by a directory after start-up: renaming over it fails.
    ASSERT_TRUE(QFile::remove("configqth.dat"));
    ASSERT_TRUE(QDir().mkdir("configqth.dat"));
    form->Edit1->setText("JN58TD");
    Enter(form->Edit1);
    EXPECT_EQ(errors, QStringList{"Datei configqth.dat kann nicht erstellt werden."});
    EXPECT_TRUE(QFileInfo("configqth.dat").isDir());
}

// FT8 exchanges 4-character squares: the fields take Maidenhead locators of 2, 4, 8 and 10
// characters as the centre of their cell, with qthcalc's figures for the same pair.
TEST_F(Calculation, LocatorsOfEveryLengthGiveQthcalcsFigures) {
    struct Case {
        const char* home;
        const char* target;
        QStringList captions;  // distance, bearing, reverse, then the target's lon and lat
    };
    Start();
    for (const Case& c : std::vector<Case>{
             {"JO43", "JO62", {"289.6470", "110.9524", "294.1476", "13.0000", "52.5000"}},
             {"jo", "JO62QM12", {"353.3085", "140.1702", "322.8695", "13.3458", "52.5104"}},
             {"JO43VX", "JO62QM12AB", {"287.0971", "123.2596", "306.1045", "13.3418", "52.5086"}},
             {"JO43VX12", "JO62QM", {"289.1006", "122.3573", "305.2522", "13.3750", "52.5208"}},
         }) {
        Calculate(c.home, c.target);
        const QStringList shown = Captions();
        EXPECT_EQ((QStringList{shown[0], shown[1], shown[2], shown[5], shown[6]}), c.captions)
            << c.home << " " << c.target;
        EXPECT_EQ(ReadFile("qth.dat"), c.captions[1].toLatin1() + "\r\n");
    }
    EXPECT_FALSE(infobox->isVisible());
}

// On a full disk (here a file-size limit) both files keep their old content, and each failed
// save brings the box.
TEST_F(Calculation, FullDiskShowsTheMessageAndKeepsBothFiles) {
    WriteFile("configqth.dat", "jo43vx\r\n");
    WriteFile("qth.dat", "288.1171\r\n");
    Start();
    WithFileSizeLimit(2, [&] {
        Calculate("jo43vx", "EK57C");
        form->Edit1->setText("JN58TD");
        Enter(form->Edit1);
    });
    EXPECT_EQ(errors, (QStringList{"Stream-Write-Fehler.", "Stream-Write-Fehler."}));
    EXPECT_EQ(ReadFile("qth.dat"), "288.1171\r\n");
    EXPECT_EQ(ReadFile("configqth.dat"), "jo43vx\r\n");
}

}  // namespace
