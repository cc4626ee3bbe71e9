// The settings dialog: what it is given comes back out, whichever arrives first, the model list
// or the settings.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/rotatordialog.h"
#include "tests/qstringprint.h"

using qthrotator::RotatorConfig;

namespace {

const std::vector<qthrotator::RotatorModel> kModels = {
    {1, "Hamlib", "Dummy"}, {2, "Hamlib", "NET rotctl"}, {601, "Yaesu", "GS-232A"}};

TEST(RotatorDialog, GivesBackWhatItWasGiven) {
    for (const RotatorConfig& config :
         {RotatorConfig{601, "/dev/ttyUSB0", 4800}, RotatorConfig{2, "127.0.0.1:4533", 0},
          RotatorConfig{0, "", 0}}) {
        RotatorDialog dialog;
        dialog.SetModels(kModels);
        dialog.SetConfig(config);
        EXPECT_EQ(dialog.Config(), config) << config.model;
    }
}

TEST(RotatorDialog, ModelsArrivingLaterKeepTheChoice) {
    RotatorDialog dialog;
    // From the command line: a speed the list does not offer.
    dialog.SetConfig({601, "/dev/ttyS1", 300});
    EXPECT_EQ(dialog.Model->currentText(), "Modell 601");
    dialog.SetModels(kModels);
    EXPECT_EQ(dialog.Model->currentText(), "Yaesu GS-232A (601)");
    EXPECT_EQ(dialog.Model->count(), 4);  // "kein Rotor" and the list, no leftover entry
    EXPECT_EQ(dialog.Config(), (RotatorConfig{601, "/dev/ttyS1", 300}));
}

TEST(RotatorDialog, DeviceIsTrimmed) {
    RotatorDialog dialog;
    dialog.SetModels(kModels);
    dialog.SetConfig({2, "", 0});
    dialog.Device->setText("  localhost:4533 ");
    EXPECT_EQ(dialog.Config().device, "localhost:4533");
}

}  // namespace
