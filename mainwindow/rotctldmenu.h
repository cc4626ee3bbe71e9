// "rotctld-Server" in the "Rotor" menu: the window as the rotctld that gpredict, CQRLOG, Tucnak,
// QLog, rotctl and the Python binding connect to. Its settings sit in "Stationen…" beside the
// other listeners and are kept beside them. This controller only says what clients asked, merged
// as the loggers' commands are (newest wins within the interval, a deadband against chatter); the
// main window wires it to its rotator (qthunit.cpp).
#pragma once

#include <QObject>
#include <QString>
#include <cmath>
#include <optional>

#include "rotctld/protocol.h"
#include "rotctld/serverconfig.h"
#include "station/turngate.h"

class QAction;
class QMenu;
class QTimer;
class RotctldFields;
class RotctldLink;
class StationDialog;
struct CommandLine;

class RotctldMenu : public QObject {
    Q_OBJECT

public:
    // Puts the entry into `menu` before `before` and reads the saved settings; the server opens
    // once the event loop runs, so that the command line's option comes first.
    RotctldMenu(QMenu* menu, QAction* before, QObject* parent);
    ~RotctldMenu() override;

    // --rotctld-server [PORT], for this run only: nothing is saved.
    void UseForThisRun(const CommandLine& options);
    // Fills the rows of the station dialog; its OK saves what they say with the other
    // listeners' settings, and applies it once the dialog closes.
    void Edit(RotctldFields* fields, StationDialog* dialog);
    // The rotator's state as the window has it: the antenna's bearing now and the one it turns
    // to (NaN where not known).
    void SetRotatorState(double heading, double target);
    // The antenna's elevation as read; NaN where the rotator has none (clients are told 0).
    void SetElevation(double elevation);
    // While `by` is not empty ("Mond folgen"), the antenna follows something else: a client's
    // turns and park are noted, not carried out; its stop still is.
    void Hold(const QString& by);
    // For tests: shorter bounds than a user needs.
    void SetLimits(const rotctld::ServerLimits& limits);

    const rotctld::ServerConfig& Config() const { return config_; }
    RotctldLink* Link() const { return link_; }
    QString Fault() const { return fault_; }

    QAction* Server = nullptr;

signals:
    // What the strip says a client asked for: "rotctld-Client 127.0.0.1: 123.5°".
    void Noted(const QString& text);
    // After the gate: turn the antenna to `bearing` (and `elevation`, where the rotator has it).
    void TurnRequested(double bearing, double elevation);
    void StopRequested();
    void ParkRequested();
    // The server's address or port could not be opened (empty: it is open or off).
    void FaultChanged(const QString& fault);
    // The toggle holds for this run but was not saved: why.
    void SaveFailed(const QString& text);
    // A setting of the file that is none and was left for its default: "Rotctld/Port=nan".
    void SettingIgnored(const QString& setting);

private:
    void Apply(const rotctld::ServerConfig& config);
    rotctld::ServerConfig ForThisRun(rotctld::ServerConfig config) const;
    void Requested(const rotctld::Request& request, const QString& peer);
    void Offer(double bearing, double elevation);
    void Carry(const station::GatedTurn& turn);

    rotctld::ServerConfig config_;  // in force: the saved settings and this run's option
    rotctld::ServerConfig saved_;
    bool unsaved_ = false;        // saved_ holds a toggle the file does not have yet
    std::optional<int> runPort_;  // --rotctld-server [PORT] (0: the saved port)
    rotctld::ServerLimits limits_;
    RotctldLink* link_ = nullptr;
    station::TurnGate gate_;
    QTimer* gateTimer_ = nullptr;
    double elevationAsked_ = 0.0;  // of the turn waiting in the gate
    std::optional<double> lastSent_;
    double heading_ = std::nan("");
    double elevation_ = 0.0;
    QString fault_;
    QString heldBy_;
    bool applied_ = false;
};
