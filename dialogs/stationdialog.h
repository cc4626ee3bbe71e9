// "Rotor → Stationen…": the WSJT-X listener and the rotator server for loggers. Addresses are
// checked as typed; OK stays off while one is not an IP address (or the group not a multicast
// one), so nothing half-valid is ever kept.
#pragma once

#include <QDialog>
#include <functional>

#include "station/stationconfig.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class RotctldFields;

class StationDialog : public QDialog {
    Q_OBJECT

public:
    explicit StationDialog(QWidget* parent = nullptr);

    void SetConfig(const station::StationConfig& config);
    station::StationConfig Config() const;

    QCheckBox* FollowWsjtx = nullptr;
    QLineEdit* WsjtxAddress = nullptr;
    QSpinBox* WsjtxPort = nullptr;
    QLineEdit* WsjtxGroup = nullptr;
    QCheckBox* RotorServer = nullptr;
    QLineEdit* ServerAddress = nullptr;
    QSpinBox* PstPort = nullptr;
    QSpinBox* N1mmPort = nullptr;
    QCheckBox* N1mmReports = nullptr;
    QSpinBox* N1mmReportPort = nullptr;
    QLineEdit* RotorName = nullptr;
    RotctldFields* Rotctld = nullptr;  // the rotctld server's rows
    QDialogButtonBox* Buttons = nullptr;
    QLabel* Problem = nullptr;  // why OK did not save, while it did not
    // OK saves through this (empty: saved, else why not); the dialog closes only once saved.
    std::function<QString(const station::StationConfig&)> Save;

    void accept() override;

private:
    void CheckAddresses();
};
