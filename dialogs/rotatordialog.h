// "Rotor → Einstellungen…": the saved rotator settings. Which rotator, as rotctl names it (the
// Hamlib model, the device or host:port, the serial speed), how to turn it (offset, a narrower
// limit than the range Hamlib reports, deadband), the park heading, the presets and the beam width
// of the antenna. The model list is the one Hamlib reports and the range the rotator's, each
// arriving from the rotator's thread, perhaps after the dialog is open.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "rotator/rotator.h"
#include "rotator/rotatorconfig.h"
#include "rotator/rotatorsettings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

class RotatorDialog : public QDialog {
    Q_OBJECT

public:
    explicit RotatorDialog(QWidget* parent = nullptr);
    ~RotatorDialog() override;

    // Keeps the model chosen so far. Listed by manufacturer and model.
    void SetModels(const std::vector<rotator::RotatorModel>& models);
    void SetSettings(const rotator::RotatorSettings& settings);
    rotator::RotatorSettings Settings() const;
    // Which rotator and how to turn it: part of Settings().
    void SetConfig(const rotator::RotatorConfig& config);
    rotator::RotatorConfig Config() const;
    // The range Hamlib reports for the rotator in use; none: not known (no rotator open).
    void SetReportedRange(std::optional<rotator::AzimuthRange> range);
    // A line in red above the buttons (a file that cannot be read or written); empty hides it.
    void ShowProblem(const QString& text);

    // OK saves through this (the reason on failure, empty on success); the dialog closes only once
    // saved, and says why not otherwise.
    std::function<QString(const rotator::RotatorSettings&)> Save;
    void accept() override;

    QComboBox* Model = nullptr;  // editable: typing filters by manufacturer, model or number
    QLineEdit* Device = nullptr;
    QComboBox* Speed = nullptr;
    QDoubleSpinBox* Offset = nullptr;
    QLabel* ReportedRange = nullptr;
    QCheckBox* OwnLimit = nullptr;
    QDoubleSpinBox* LimitMin = nullptr;
    QDoubleSpinBox* LimitMax = nullptr;
    QDoubleSpinBox* Deadband = nullptr;
    QDoubleSpinBox* Park = nullptr;
    QCheckBox* ParkOnClose = nullptr;
    QSpinBox* BeamWidth = nullptr;
    QTableWidget* Presets = nullptr;  // kMaxPresets rows: name, heading or position
    QLabel* Problem = nullptr;

private:
    // Selects the entry with `value` as data, adding one labelled `label` where none has it.
    static void Choose(QComboBox* box, int value, const QString& label);
    // The speed applies to serial rotators only; nothing applies without a rotator.
    void UpdateEnabled();

    std::vector<rotator::RotatorModel> models_;
    bool follow_ = true;  // not shown (the menu's own check mark), handed through
};
