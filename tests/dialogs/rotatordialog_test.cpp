// The settings dialog: what it is given comes back out, whichever arrives first, the model list
// or the settings; the list by manufacturer with typing filtering it; what applies to which model;
// a save that fails keeps the dialog open and says why.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

#include "dialogs/rotatordialog.h"
#include "tests/qstringprint.h"

using rotator::AzimuthRange;
using rotator::RotatorConfig;
using rotator::RotatorSettings;

namespace {

// In Hamlib's order, by number.
const std::vector<rotator::RotatorModel> kModels = {{1, "Hamlib", "Dummy", false},
                                                    {2, "Hamlib", "NET rotctl", false},
                                                    {601, "Yaesu", "GS-232A", true},
                                                    {603, "Yaesu", "GS-232", true},
                                                    {902, "Celestron", "NexStar", true}};

// Settings with the optional parts filled in. The presets include one without a name and targets
// in three forms, a plain number, a locator and a coordinate pair, all of which must come back as
// the same text.
RotatorSettings Everything() {
    RotatorSettings s;
    s.Config = {601, "/dev/ttyUSB0", 4800};
    s.Config.Turn = {-12.5, AzimuthRange{-90.0, 270.0}, 4.0};
    s.Follow = false;
    s.Presets = {{"Süd", "180"}, {"", "jo62qm"}, {"W1AW", "-72.7/41.7"}};
    s.Park = 225.0;
    s.ParkOnClose = true;
    s.BeamWidth = 35.0;
    return s;
}

TEST(RotatorDialog, GivesBackWhatItWasGiven) {
    // Together the three settings cover Follow both on and off, and a serial, a network and an
    // untouched configuration.
    RotatorSettings off;
    off.Follow = true;
    RotatorSettings network;
    network.Config = {2, "127.0.0.1:4533", 0};
    // Zero is a real value here and must not come back as a default.
    network.Config.Turn.Deadband = 0.0;
    for (const RotatorSettings& settings : {Everything(), network, off}) {
        // A new dialog for each round keeps the fields of the previous settings from hiding a
        // value that was not set.
        RotatorDialog dialog;
        dialog.SetModels(kModels);
        dialog.SetSettings(settings);
        EXPECT_EQ(dialog.Settings(), settings) << settings.Config.Model;
    }
}

TEST(RotatorDialog, ModelsArrivingLaterKeepTheChoice) {
    RotatorDialog dialog;
    // A speed the list does not offer.
    dialog.SetConfig({601, "/dev/ttyS1", 300});
    EXPECT_EQ(dialog.Model->currentText(), "Modell 601");
    dialog.SetModels(kModels);
    EXPECT_EQ(dialog.Model->currentText(), "Yaesu GS-232A (601)");
    EXPECT_EQ(dialog.Model->count(), 6);  // "kein Rotor" and the list, no leftover entry
    EXPECT_EQ(dialog.Config(), (RotatorConfig{601, "/dev/ttyS1", 300}));
}

TEST(RotatorDialog, ModelsByManufacturerAndModelAndTypingFilters) {
    RotatorDialog dialog;
    dialog.SetModels(kModels);
    QStringList items;
    for (int i = 0; i < dialog.Model->count(); ++i) items << dialog.Model->itemText(i);
    // Sorted by the visible name, not by number: 603 comes before 601 because "GS-232" sorts
    // before "GS-232A". The entry for no rotator stays on top, outside the sorting.
    EXPECT_EQ(items,
              QStringList({"kein Rotor", "Celestron NexStar (902)", "Hamlib Dummy (1)",
                           "Hamlib NET rotctl (2)", "Yaesu GS-232 (603)", "Yaesu GS-232A (601)"}));
    // Manufacturer in any case, model, or number: the entries that contain it.
    struct Case {
        const char* typed;
        QStringList found;
    };
    for (const Case& c :
         {Case{"yaesu", {"Yaesu GS-232 (603)", "Yaesu GS-232A (601)"}},
          Case{"232a", {"Yaesu GS-232A (601)"}}, Case{"902", {"Celestron NexStar (902)"}},
          Case{"rotctl", {"Hamlib NET rotctl (2)"}}}) {
        dialog.Model->lineEdit()->clear();
        // Real key events are needed, since a line edit does not start its completer when the text
        // is set from code.
        QTest::keyClicks(dialog.Model->lineEdit(), c.typed);
        QCompleter* completer = dialog.Model->completer();
        QStringList found;
        // setCurrentRow returns false past the last match, which ends the loop without knowing the
        // number of matches.
        for (int row = 0; completer->setCurrentRow(row); ++row)
            found << completer->currentCompletion();
        EXPECT_EQ(found, c.found) << c.typed;
    }
}

TEST(RotatorDialog, SpeedOnlyForSerialModelsAndNothingWithoutARotator) {
    RotatorDialog dialog;
    dialog.SetModels(kModels);
    struct Case {
        int model;
        bool device;
        bool speed;
    };
    // Model 2 is marked false in kModels, so it has a device but no speed. 4711 is not in the list
    // at all, and both fields stay usable for it.
    for (const Case& c : {Case{0, false, false}, Case{2, true, false}, Case{601, true, true},
                          Case{4711, true, true}}) {
        dialog.SetConfig({c.model, "", 0});
        EXPECT_EQ(dialog.Device->isEnabled(), c.device) << c.model;
        EXPECT_EQ(dialog.Speed->isEnabled(), c.speed) << c.model;
    }
}

TEST(RotatorDialog, DevicePlaceholderIsShownWhole) {
    RotatorDialog dialog;
    // The layout gives the field its real width only once the dialog is shown.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QLineEdit* device = dialog.Device;
    // The text area: the contents less the frame and the line edit's own 2-pixel margins.
    const int frame = device->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // With contents 200 wide, a frame of 2 and no text margins, the room is 200 - 4 - 4 = 192
    // pixels.
    const int room = device->contentsRect().width() - 2 * frame - 4 - device->textMargins().left() -
                     device->textMargins().right();
    EXPECT_GE(room, device->fontMetrics().horizontalAdvance(device->placeholderText()));
}

TEST(RotatorDialog, FailedSaveKeepsTheDialogOpenAndSaysWhy) {
    RotatorDialog dialog;
    dialog.SetModels(kModels);
    dialog.SetSettings(Everything());
    std::vector<RotatorSettings> saved;
    QString answer = "Nicht gespeichert: /x/qth.ini kann nicht geschrieben werden";
    // Save returns the text of the problem, and an empty string means success. The lambda holds
    // answer by reference, so clearing it below turns the next attempt into a success.
    dialog.Save = [&](const RotatorSettings& s) {
        saved.push_back(s);
        return answer;
    };
    dialog.open();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Problem->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.Problem->text(), answer);
    answer.clear();
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(saved.size(), 2u);
    // The second attempt hands over the same settings, so the failed one changed nothing the user
    // had entered.
    EXPECT_EQ(saved[1], Everything());
}

TEST(RotatorDialog, ReversedOwnLimitIsNotSaved) {
    RotatorDialog dialog;
    bool saved = false;
    dialog.Save = [&](const RotatorSettings&) {
        saved = true;
        return QString();
    };
    // Start 200 lies above end 100. accept has to notice this before it calls Save, and it reports
    // it in the same label as a failed save.
    dialog.OwnLimit->setChecked(true);
    dialog.LimitMin->setValue(200.0);
    dialog.LimitMax->setValue(100.0);
    dialog.open();
    dialog.accept();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Problem->text(), "Eigene Grenzen: der Anfang muss unter dem Ende liegen");
}

TEST(RotatorDialog, DeviceIsTrimmed) {
    RotatorDialog dialog;
    dialog.SetModels(kModels);
    dialog.SetConfig({2, "", 0});
    dialog.Device->setText("  localhost:4533 ");
    // Only the value read back through Config is tested, not the text left in the field.
    EXPECT_EQ(dialog.Config().Device, "localhost:4533");
}

}  // namespace
