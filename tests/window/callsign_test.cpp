// Callsigns in the target field: the entity's position, the strip's note, and what a call
// without a place leaves alone. The whole test program reads the small country file written here.
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QTemporaryDir>

#include "azimuthal/beamwindow.h"
#include "callsign/callareasource.h"
#include "callsign/countrysource.h"
#include "callsign/targetnote.h"
#include "mainwindow/infostrip.h"
#include "tests/callsign/fixtureenvironment.h"
#include "tests/window/calcfixture.h"

namespace {

// With one call area of the United States: a call of another area has only the country.
class FixtureCountryFileAndAreas : public FixtureCountryFile {
public:
    void SetUp() override {
        FixtureCountryFile::SetUp();
        const QString areas = folder_.filePath("callareas.dat");
        QFile table(areas);
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        table.write("K  6  W6  37.2  -119.4  6  California\n");
        table.close();
        callsign::CallAreaSource::Shared().SetPaths({areas.toStdString()});
    }

private:
    QTemporaryDir folder_;
};

[[maybe_unused]] ::testing::Environment* const kCountryFile =
    ::testing::AddGlobalTestEnvironment(new FixtureCountryFileAndAreas);

using CallsignTarget = CalculationWindow;

TEST_F(CallsignTarget, CalculatesToTheEntityAndNamesItInTheStrip) {
    Start();
    // Australia's centre from the file, west-positive longitude turned east.
    Calculate("jo43vx", "+132.33/-23.70");
    const QStringList byPosition = Captions();
    Calculate("jo43vx", "vk2abc");
    EXPECT_EQ(Captions(), byPosition);
    EXPECT_EQ(ReadFile("qth.dat"), byPosition[1].toLatin1() + "\r\n");
    EXPECT_EQ(form->Strip->TargetNote(), "VK2ABC: Australia (VK), CQ 30, ITU 59, OC");
    EXPECT_FALSE(form->Strip->PathExtras().isEmpty());
    EXPECT_FALSE(infobox->isVisible());

    // An exact call's own overrides.
    Calculate("jo43vx", "DL0XX/LH");
    EXPECT_EQ(form->Label8->text(), "8.0000");
    EXPECT_EQ(form->Label9->text(), "53.0000");
    EXPECT_EQ(form->Strip->TargetNote(), "DL0XX/LH: Fed. Rep. of Germany (DL), CQ 15, ITU 29, AF");

    // The beam map shows the call's place as its target.
    form->Azimut1->trigger();
    ASSERT_NE(form->BeamWindow1, nullptr);
    const auto path = form->BeamWindow1->Map().TargetPath();
    ASSERT_TRUE(path);
    EXPECT_NEAR(static_cast<double>(path->BearingDeg), form->Label3->text().toDouble(), 1e-4);
    form->BeamWindow1->close();

    // A position afterwards: the note went with the callsign.
    Calculate("jo43vx", "EK57C");
    EXPECT_EQ(form->Strip->TargetNote(), "");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A call of a country with call areas: at its area's centre, or the country's where it names
// none, and the strip says which.
TEST_F(CallsignTarget, ACallAreaPlacesTheCallAndTheStripNamesIt) {
    Start();
    const struct {
        const char* target;
        const char* position;
        const char* note;
    } cases[] = {
        {"w6abc", "-119.40/+37.20",
         "W6ABC: United States (K), CQ 5, ITU 8, NA, Rufzeichenbezirk 6 (California)"},
        {"W1AW/6", "-119.40/+37.20",
         "W1AW/6: United States (K), CQ 5, ITU 8, NA, Rufzeichenbezirk 6 (California)"},
        {"W1AW", "-91.87/+37.60", "W1AW: United States (K), CQ 5, ITU 8, NA, Landesmitte"},
    };
    for (const auto& c : cases) {
        Calculate("jo43vx", c.position);
        const QStringList byPosition = Captions();
        Calculate("jo43vx", c.target);
        EXPECT_EQ(Captions(), byPosition) << c.target;
        EXPECT_EQ(form->Strip->TargetNote(), c.note);
    }
}

// The note says why a call has no place, and that the figures are still the last target's.
TEST_F(CallsignTarget, ACallWithoutAPlaceChangesNothingAndTheStripSaysWhy) {
    Start();
    Calculate("jo43vx", "jo62qm");
    const QStringList before = Captions();
    const QString kept =
        QString::fromUtf8("nicht übernommen, die Werte sind weiter die von jo62qm");
    const struct {
        const char* target;
        const char* why;
    } cases[] = {
        {"dl1abc/mm", "DL1ABC/MM: maritime mobile, ohne Land"},
        {"DL1ABC/AM", "DL1ABC/AM: aeronautical mobile, ohne Land"},
        {"Q1ABC", "Q1ABC: kein Land in der Länderdatei"},
        {"QABC", ""},  // no callsign either: only the notice
        // Mistyped locators, never calls: too short, a field past R, a subsquare past X, QRA
        // squares 00 and 81, a locator's shape with more after it.
        {"JO43V", ""},
        {"JS43VX", ""},
        {"jo43vy", ""},
        {"AA00A", ""},
        {"AA81A", ""},
        {"AA01A/5", ""},
    };
    for (const auto& c : cases) {
        infobox->hide();
        Calculate("jo43vx", c.target);
        const QString why = QString::fromUtf8(c.why);
        EXPECT_EQ(form->Strip->TargetNote(),
                  why.isEmpty() ? QString(c.target).toUpper() + ": " + kept : why + " – " + kept);
        EXPECT_TRUE(infobox->isVisible()) << c.target;
        EXPECT_EQ(Captions(), before) << c.target;
        EXPECT_EQ(ReadFile("qth.dat"), "122.7781\r\n") << c.target;
    }
    // A refused home is the text named.
    Calculate("xx99", "jo62qm");
    EXPECT_EQ(form->Strip->TargetNote(), "XX99: " + kept);
    EXPECT_EQ(Captions(), before);

    // The beam map opened now shows the target the figures are of.
    Calculate("jo43vx", "QABC");
    form->Azimut1->trigger();
    ASSERT_NE(form->BeamWindow1, nullptr);
    const auto path = form->BeamWindow1->Map().TargetPath();
    ASSERT_TRUE(path);
    EXPECT_NEAR(static_cast<double>(path->BearingDeg), 122.7781, 1e-4);
    form->BeamWindow1->close();
}

// The hook on its own, as any caller with a text uses it, against files that cannot be used.
TEST(CallsignTargetHook, WithoutAUsableFileTheNoteSaysWhy) {
    callsign::CountryFileSource missing;
    missing.SetPaths({"/nonexistent/cty.dat"});
    qthber::PathFigures figures = qthber::CalculatePathFigures("jo43vx", "VK2ABC");
    EXPECT_EQ(callsign::ApplyCallsignTarget(figures, "VK2ABC", missing),
              QString::fromUtf8("Länderdatei nicht verwendbar: no country file (looked for "
                                "/nonexistent/cty.dat)"));
    EXPECT_FALSE(figures.Ok());
    // A position target or an invalid home: no lookup, no note.
    qthber::PathFigures position = qthber::CalculatePathFigures("jo43vx", "jo62qm");
    EXPECT_EQ(callsign::ApplyCallsignTarget(position, "jo62qm", missing), "");
    qthber::PathFigures badHome = qthber::CalculatePathFigures("xx", "VK2ABC");
    EXPECT_EQ(callsign::ApplyCallsignTarget(badHome, "VK2ABC", missing), "");
    EXPECT_FALSE(badHome.Ok());
}

}  // namespace

namespace {

TEST_F(CallsignTarget, RichtungstabelleWritesTheChartOfTheHomeField) {
    Start();
    QString suggested;
    const QString pdf = QDir::current().filePath("chart.pdf");
    TForm1::BeamChartFileHook = [&](const QString& name) {
        suggested = name;
        return QDir::current().filePath("chart");  // the extension is added
    };
    form->Edit1->setText("jo43vx");
    ASSERT_NE(form->Richtungstabelle1, nullptr);
    EXPECT_EQ(form->Richtungstabelle1->text(), QString::fromUtf8("Richtungstabelle…"));
    form->Richtungstabelle1->trigger();
    EXPECT_EQ(suggested, "JO43VX-Richtungstabelle.pdf");
    EXPECT_TRUE(ReadFile("chart.pdf").startsWith("%PDF-"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // A home in none of the forms: the notice, and no file asked for.
    suggested.clear();
    form->Edit1->setText("jo43v");
    form->Richtungstabelle1->trigger();
    EXPECT_TRUE(infobox->isVisible());
    EXPECT_EQ(suggested, "");
    TForm1::BeamChartFileHook = nullptr;
}

// A chart that cannot be saved says so in the error box and leaves the pipe it was aimed at.
TEST_F(CallsignTarget, RichtungstabelleSaysAFailedSave) {
    Start();
    const QString fifo = QDir::current().filePath("pipe.pdf");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TForm1::BeamChartFileHook = [&](const QString&) { return fifo; };
    form->Edit1->setText("jo43vx");
    form->Richtungstabelle1->trigger();
    TForm1::BeamChartFileHook = nullptr;
    EXPECT_EQ(errors, QStringList{"Datei " + fifo + " kann nicht erstellt werden."});
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
