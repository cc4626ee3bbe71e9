// The window in the locale's language: ctest runs this program under LANG=C and LANG=de_DE.UTF-8
// (German, the texts of the design, compared byte for byte with texts_de.txt) and under
// LANG=en_US.UTF-8 (English: no German text left). Every widget, menu and action of the main
// window, the notice, the About window, both settings dialogs and the beam map window is walked
// after a calculation. QTH_RECORD_TEXTS=FILE writes what a run collected to FILE instead.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "assets/assetpaths.h"
#include "azimuthal/beamwindow.h"
#include "callsign/countrysource.h"
#include "dialogs/picturedialog.h"
#include "dialogs/rotatordialog.h"
#include "dialogs/stationdialog.h"
#include "dialogs/unit1.h"
#include "dialogs/unit2.h"
#include "mainwindow/commandline.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/picturelayer.h"
#include "mainwindow/pixelmapping.h"
#include "mainwindow/qthunit.h"
#include "mainwindow/rotatormenu.h"
#include "mainwindow/stationmenu.h"
#include "rotator/faulttexts.h"
#include "tests/callsign/fixture.h"
#include "tests/qstringprint.h"
#include "tests/rotator/freeport.h"
#include "toolkit/errortext.h"
#include "toolkit/messages.h"
#include "translations/language.h"
#include "translations/reword.h"

namespace {

using translations::Language;

TEST(Language, FirstSpokenLanguageOfThePreferenceListWins) {
    struct Case {
        QStringList uiLanguages;
        Language expected;
    };
    for (const Case& c : std::vector<Case>{
             {{"C"}, Language::AsBuilt},  // scripts and tests: the designed texts
             {{"de-DE", "de-Latn-DE", "de"}, Language::German},
             {{"de-AT", "de-Latn-AT"}, Language::German},
             {{"de_CH"}, Language::German},
             {{"en-US", "en-Latn-US", "en"}, Language::English},
             {{"fr", "de"}, Language::German},  // LANGUAGE=fr:de, no French here
             {{"fr-FR", "en-GB"}, Language::English},
             {{"en-GB", "de-DE"}, Language::English},
             {{"fr-FR"}, Language::English},
             {{"dea"}, Language::English},  // another language, not German
             {{}, Language::English},
         })
        EXPECT_EQ(translations::Choose(c.uiLanguages), c.expected)
            << c.uiLanguages.join(',').toStdString();
}

// "path<TAB>text" for every text a user can see in `widget` and below, in the widgets' own order.
// The path names each widget by its object name, or its class and place among its siblings, so
// that the same line of both languages has the same path.
void Walk(QWidget* widget, const QString& path, QStringList& lines) {
    const auto add = [&](const QString& what, const QString& text) {
        if (text.isEmpty()) return;
        QString shown = text;
        shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        lines << path + QLatin1Char('.') + what + QLatin1Char('\t') + shown;
    };
    if (widget->isWindow()) add("title", widget->windowTitle());
    add("tip", widget->toolTip());
    add("status", widget->statusTip());
    if (auto* l = qobject_cast<QLabel*>(widget)) add("text", l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) add("text", b->text());
    if (auto* e = qobject_cast<QLineEdit*>(widget)) add("placeholder", e->placeholderText());
    if (auto* g = qobject_cast<QGroupBox*>(widget)) add("title", g->title());
    if (auto* m = qobject_cast<QMenu*>(widget)) add("title", m->title());
    if (auto* c = qobject_cast<QComboBox*>(widget))
        for (int i = 0; i < c->count(); ++i) add(QStringLiteral("item%1").arg(i), c->itemText(i));
    if (auto* s = qobject_cast<QDoubleSpinBox*>(widget)) {
        add("suffix", s->suffix());
        add("special", s->specialValueText());
    }
    if (auto* s = qobject_cast<QSpinBox*>(widget)) {
        add("suffix", s->suffix());
        add("special", s->specialValueText());
    }
    if (auto* t = qobject_cast<QTableWidget*>(widget)) {
        for (int c = 0; c < t->columnCount(); ++c)
            if (t->horizontalHeaderItem(c))
                add(QStringLiteral("column%1").arg(c), t->horizontalHeaderItem(c)->text());
        for (int r = 0; r < t->rowCount(); ++r) {
            if (t->verticalHeaderItem(r))
                add(QStringLiteral("row%1").arg(r), t->verticalHeaderItem(r)->text());
            for (int c = 0; c < t->columnCount(); ++c)
                if (t->item(r, c))
                    add(QStringLiteral("cell%1.%2").arg(r).arg(c), t->item(r, c)->text());
        }
    }
    int index = 0;
    for (QAction* a : widget->actions()) {
        const QString name = QStringLiteral("action%1").arg(index++);
        add(name, a->text());
        if (a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
            add(name + ".tip", a->toolTip());
        add(name + ".status", a->statusTip());
    }
    QMap<QString, int> seen;
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        QString name = w->objectName();
        if (name.isEmpty()) {
            name = QString::fromLatin1(w->metaObject()->className());
            name += QStringLiteral("[%1]").arg(seen[name]++);
        }
        Walk(w, path + QLatin1Char('/') + name, lines);
    }
}

QString FixturePath() { return QStringLiteral(QTH_TEXTS_DE); }

QStringList ReadLines(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Texts that are the same in both languages: names, units, figures, and the English captions the
// design already had. A German text not listed here must come out different in English.
bool SameInBoth(const QString& text) {
    static const QStringList kNeutral{"Home QTH",
                                      "Label12",
                                      "Label14",
                                      "Long Path",
                                      "Text",
                                      "Clear",
                                      "Text only",
                                      "Europa/World",
                                      "&Quit",
                                      "&Info",
                                      "Info",
                                      "File",
                                      "Save Image",
                                      "Load Image",
                                      "Rotor",
                                      "Presets",
                                      "Name",
                                      "Close",
                                      "OK",
                                      "Form2",
                                      "QTH Locator",
                                      "jo43vx",
                                      "Edit2",
                                      "press Enter for save",
                                      "Enter for calculate",
                                      "127.0.0.1",
                                      "qth",
                                      "WSJT-X Port",
                                      "rotctld-Server",
                                      "rotctld-Port",
                                      "Azimut",
                                      "Stationen…",
                                      "Bitmaps (*.bmp)",
                                      "Spots",
                                      "Cluster",
                                      "Skimmer"};
    if (kNeutral.contains(text)) return true;
    // The country file's own names, the version line and the web address.
    if (text.startsWith(QLatin1String("VK2ABC: ")) || text.startsWith(QLatin1String("Version ")) ||
        text.startsWith(QLatin1String("www.")))
        return true;
    // Figures, locators, callsigns, degrees and kilometres without a word of German.
    static const QRegularExpression kFigures(QStringLiteral(R"(^[-+0-9A-Za-z./:°()\s]*$)"));
    return kFigures.match(text).hasMatch() && !text.contains(QRegularExpression("[a-z]{4,}"));
}

class LanguageWalk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid() && configFolder.isValid());
        QFile file(countryFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kFixtureCountryFile);
        file.close();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configFolder.path());
        TForm1::ErrorBoxHook = [this](const QString& text) { errors << text; };
    }
    void TearDown() override {
        TForm1::ErrorBoxHook = nullptr;
        QDir::setCurrent(QDir::rootPath());
        translations::Uninstall();
    }

    QStringList Collect() {
        auto infobox = std::make_unique<TInfobox>();
        auto form2 = std::make_unique<TForm2>();
        auto form = std::make_unique<TForm1>(infobox.get(), form2.get());
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // A rotator nobody answers: the strip's rotator text and the enabled rotator entries.
        CommandLine options;
        options.RotatorModel = 2;
        options.RotatorDevice = QStringLiteral("127.0.0.1:%1").arg(testport::FreePort());
        form->Rotor1->UseForThisRun(options);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Strip->RotatorState().isEmpty(); }, 10000));
        callsign::CountryFileSource::Shared().SetPaths({countryFile.toStdString()});
        // The sun's times for a fixed moment, a callsign as the target, the pointer on the map.
        form->ShowGreylineAt(1797854400);  // 2026-12-21 12:00 UTC
        form->Edit1->setText("jo43vx");
        form->Edit2->setText("VK2ABC");
        QTest::keyClick(form->Edit2, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Strip->TargetNote().isEmpty(); }, 10000));
        const QString note = form->Strip->TargetNote();  // the notice below takes it away
        QTest::mouseMove(static_cast<QWidget*>(form->Karte1), QPoint(400, 100));
        form->Info1->trigger();
        form->Rotor1->Settings->trigger();
        form->Station1->Settings->trigger();
        form->Azimut1->trigger();
        EXPECT_TRUE(form->Rotor1->Dialog && form->Station1->Dialog && form->BeamWindow1);
        // Last, a text that is no target: the notice.
        form->Edit2->setText("xx");
        QTest::keyClick(form->Edit2, Qt::Key_Return);
        EXPECT_TRUE(infobox->isVisible());

        QStringList lines;
        Walk(form.get(), "Form1", lines);
        Walk(infobox.get(), "Infobox", lines);
        Walk(form2.get(), "Form2", lines);
        lines << "TargetNote\t" + note;
        // The picture dialogs' file type filters.
        const QStringList filters = PictureDialog::Filters();
        for (qsizetype i = 0; i < filters.size(); ++i)
            lines << QStringLiteral("PictureFilter%1\t").arg(i) + filters[i];
        for (const QString& e : errors) lines << "error\t" + e;
        // The port is the kernel's pick.
        lines.replaceInStrings(*options.RotatorDevice, QStringLiteral("127.0.0.1:PORT"));
        return lines;
    }

    QTemporaryDir dir;
    QTemporaryDir configFolder;
    const QString countryFile = configFolder.filePath("cty.dat");
    QStringList errors;
};

TEST_F(LanguageWalk, EveryTextInTheLocalesLanguage) {
    const Language language = translations::Choose(QLocale::system().uiLanguages());
    ASSERT_TRUE(translations::Install(language));
    const QStringList lines = Collect();
    ASSERT_FALSE(lines.isEmpty());
    if (const QString record = qEnvironmentVariable("QTH_RECORD_TEXTS"); !record.isEmpty()) {
        QFile out(record);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((lines.join('\n') + '\n').toUtf8());
        return;
    }
    const QStringList german = ReadLines(FixturePath());
    ASSERT_FALSE(german.isEmpty()) << FixturePath().toStdString();
    // Qt's own buttons: German only where German was asked for.
    QDialogButtonBox qtButtons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(qtButtons.button(QDialogButtonBox::Cancel)->text(),
              language == Language::German ? "Abbrechen" : "Cancel");
    if (language != Language::English) {
        // Line by line, so that a difference names its place.
        for (qsizetype i = 0; i < std::max(lines.size(), german.size()); ++i)
            EXPECT_EQ(lines.value(i), german.value(i)) << "line " << i + 1;
        return;
    }
    QMap<QString, QString> designed;
    for (const QString& line : german)
        designed.insert(line.section('\t', 0, 0), line.section('\t', 1));
    QStringList untranslated;
    for (const QString& line : lines) {
        const QString place = line.section('\t', 0, 0);
        const QString text = line.section('\t', 1);
        const bool sameAsGerman = designed.value(place) == text && !SameInBoth(text);
        if (sameAsGerman || text.contains(QRegularExpression("[äöüÄÖÜß]"))) untranslated << line;
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join('\n').toStdString();
    // Nothing missing or added: the same widgets show a text in both languages.
    EXPECT_EQ(lines.size(), german.size());
}

}  // namespace

// Texts made by code that keeps German texts, worded in English from their templates: the
// variable parts (devices, names, figures) come over untouched, whatever characters they hold.
TEST(Reword, TemplatesWithTheirPartsInEnglish) {
    ASSERT_TRUE(translations::Install(Language::English));
    struct Case {
        std::string german;
        QString english;
    };
    using translations::FillIn;
    for (const Case& c : std::vector<Case>{
             {FillIn(rotator::kNoConnection, "127.0.0.1:4533"), "no connection to 127.0.0.1:4533"},
             {FillIn(rotator::kBusy, "/dev/tty (x) [1]*"), "/dev/tty (x) [1]* is busy"},
             {FillIn(rotator::kNoAnswer, "host%2"), "no answer from host%2"},
             {FillIn(rotator::kBadRange, "-180°", "540°"), "invalid turning range (-180° to 540°)"},
             {rotator::kPoweredOff, "switched off"},
             {"keine Verbindung", "keine Verbindung"},  // matches nothing: left as it is
         })
        EXPECT_EQ(
            translations::Reword("Rotator", QString::fromStdString(c.german), rotator::kFaultTexts),
            c.english)
            << c.german;

    // The errors as the readers and the pixel arithmetic throw them.
    std::string thrown;
    try {
        RoundPixel(1e30L);
    } catch (const std::exception& e) {
        thrown = e.what();
    }
    EXPECT_EQ(ErrorText(QString::fromStdString(thrown)),
              "'1000000000000000000000000000000' is not a valid integer");
    EXPECT_EQ(ErrorText(QString::fromStdString(CannotOpenMessage("Bild 1.jpg"))),
              "File Bild 1.jpg cannot be opened");
    EXPECT_EQ(ErrorText(QString::fromUtf8(kStreamReadError)), "Stream read error");
    translations::Uninstall();
}

// Outside the walk: the picture dialogs' empty preview and the About picture's subtitle in
// English, and degrees in the settings with a "." under a German LC_NUMERIC, as everywhere else
// in the program.
TEST(Language, PreviewAndAboutPictureInEnglishAndDegreesWithAPoint) {
    for (const Language language : {Language::English, Language::German}) {
        ASSERT_TRUE(translations::Install(language));
        const bool english = language == Language::English;
        PicturePreview preview;
        preview.ShowFile(QString());
        EXPECT_EQ(preview.SizeText(), english ? "(None)" : "(Keine)");
        TForm2 about;
        about.show();
        EXPECT_EQ(about.Image1->pixmap().toImage(),
                  QImage(english ? assets::AboutPictureEnglish : assets::AboutPicture)
                      .convertToFormat(about.Image1->pixmap().toImage().format()));
        translations::Uninstall();
    }

    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RotatorDialog dialog;
    dialog.Offset->setValue(12.5);
    EXPECT_EQ(dialog.Offset->text(), QString::fromUtf8("12.5°"));
    QLocale::setDefault(before);
}
