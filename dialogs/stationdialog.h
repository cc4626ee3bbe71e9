// "Rotor → Stationen…": the WSJT-X listener and the rotator server for loggers. Addresses are
// checked as typed; OK stays off while one is not an IP address (or the group not a multicast
// one), so nothing half-valid is ever kept.
#pragma once

#include <QDialog>

#include "station/stationconfig.h"

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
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
    QDoubleSpinBox* ParkHeading = nullptr;
    RotctldFields* Rotctld = nullptr;  // the rotctld server's rows
    QDialogButtonBox* Buttons = nullptr;

private:
    void CheckAddresses();
};
