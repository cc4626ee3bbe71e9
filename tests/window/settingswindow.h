// The main window with its settings (qth.ini) in a folder of the test's own, for the features
// that keep settings: the rotator, the listeners, the rotctld server, the spots, the tracking.
#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

#include "tests/window/calcfixture.h"

class SettingsWindow : public CalculationWindow {
protected:
    void SetUp() override {
        CalculationWindow::SetUp();
        ASSERT_TRUE(configFolder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configFolder.path());
    }
    void TearDown() override {
        form.reset();
        CalculationWindow::TearDown();
    }
    QString SettingsFile() const { return configFolder.filePath("qth/qth.ini"); }
    // One setting, where the window's next read of its settings finds it.
    void Save(const QString& key, const QVariant& value) {
        QSettings(SettingsFile(), QSettings::IniFormat).setValue(key, value);
    }

    QTemporaryDir configFolder;
};
