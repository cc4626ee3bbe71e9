// The station programs in the "Rotor" menu: "WSJT-X folgen" (WSJT-X's DX call and grid become
// the target), "Rotor-Server" (loggers turn the rotator with the PstRotator and N1MM+ forms) and
// "Stationen…" (their settings, kept beside the rotator's). The entries are appended to the
// rotator's menu; the sockets live in station/.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "station/rotorcommand.h"
#include "station/stationconfig.h"
#include "station/turngate.h"

class QAction;
class QTimer;
class StationDialog;
class StationServer;
class TForm1;
struct CommandLine;

class StationMenu : public QObject {
    Q_OBJECT

public:
    // Appends the entries to form->Rotor1's menu and reads the saved settings; the listeners
    // open once the event loop runs, so that the command line's options come first.
    explicit StationMenu(TForm1* form);
    ~StationMenu() override;

    // --follow-wsjtx [PORT] and --rotor-server, for this run only: nothing is saved.
    void UseForThisRun(const CommandLine& options);

    StationServer* Server() const { return server_; }
    // What could not be opened at the last change of settings, empty when all listeners are up.
    QString ListenerFault() const { return listenerFault_; }

    // "Ignorierte Datagramme: 3", shown once one was passed over: a tooltip alone is seen only
    // by who hovers over the strip of a window in front.
    QAction* IgnoredCount = nullptr;
    QAction* FollowWsjtx = nullptr;
    QAction* RotorServer = nullptr;
    QAction* Settings = nullptr;
    StationDialog* Dialog = nullptr;  // while it is open

signals:
    // A command from a logger handed to the rotator (after the gate), with its bearing.
    void TurnSent(double bearing);

private:
    void Apply(const station::StationConfig& config);
    // `config` with this run's command-line options over it.
    station::StationConfig ForThisRun(station::StationConfig config) const;
    void OpenSettings();
    void TargetNamed(const QString& target, const QString& note, bool isCall);
    void CommandReceived(const station::RotorCommand& command, const QString& source);
    void Carry(const station::GatedTurn& turn);
    void CalculateTarget(const QString& target);
    void ShowIgnored(int count);

    TForm1* form_;
    station::StationConfig config_;  // in force: the saved settings and this run's options
    station::StationConfig saved_;   // what is saved; the dialog shows and saves only this
    // --follow-wsjtx [PORT] and --rotor-server of this run (0: the saved port).
    std::optional<int> runFollow_;
    bool runServer_ = false;
    StationServer* server_ = nullptr;
    station::TurnGate gate_;
    QTimer* gateTimer_ = nullptr;
    // WSJT-X's targets: no deadband (each grid is calculated), only the interval.
    station::TurnGate targetGate_{0.0};
    QTimer* targetTimer_ = nullptr;
    QString targetNote_;         // of the target carried out last or waiting
    bool targetIsCall_ = false;  // that target is a DX call
    QString listenerFault_;
    QString settingsFault_;  // the ports of the settings file that are none
    bool applied_ = false;   // the listeners were opened as config_ says
};
