// The station programs in the "Rotor" menu: "WSJT-X folgen" (WSJT-X's DX call and grid become
// the target), "Rotor-Server" (loggers turn the rotator with the PstRotator and N1MM+ forms) and
// "Stationen…" (their settings, kept beside the rotator's). The entries are appended to the
// rotator's menu; the sockets live in station/. Like RotatorMenu it knows no window: it is told
// the home text, the rotator's heading and follow setting and how each calculation went, and
// says by its signals what the window is to calculate, turn, stop and show.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "station/rotorcommand.h"
#include "station/stationconfig.h"
#include "station/turngate.h"

class QAction;
class QMenu;
class QTimer;
class QWidget;
class StationDialog;
class StationServer;
struct CommandLine;

// How a calculation asked for by CalculateRequested went, as the window reports it back.
struct StationCalculation {
    QString Fault;        // the calculation's fault, empty when none
    bool PathOk = false;  // both texts were positions (or a placed call) and the path is shown
    QString NoteBefore;   // the strip's note before the calculation
    QString Note;         // the strip's note after it (what a callsign stood for, say)
};

class StationMenu : public QObject {
    Q_OBJECT

public:
    // Appends the entries to `menu` (the rotator's) and reads the saved settings; the listeners
    // open once the event loop runs, so that the command line's options come first. `window`
    // owns the settings dialog.
    StationMenu(QMenu* menu, QWidget* window);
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

    // The home field's text, for the bearing of a logger's locator.
    void SetHomeText(const QString& text);
    // The rotator's heading (the loggers ask for it) and the bearing it is turning to, NaN where
    // none; and whether it follows each calculation.
    void SetRotatorHeading(double heading, double target);
    void SetFollowing(bool on);
    // The one park heading a logger's PARK turns to: the rotator settings' "Parkrichtung", asked
    // for when a PARK comes.
    void SetParkHeadingSource(std::function<double()> park);
    // While `by` ("Mond folgen") is on, the loggers' turns and parks are said, not carried out;
    // empty: carried out again.
    void Hold(const QString& by);
    // The answer to CalculateRequested, given while that signal is handled.
    void Calculated(const StationCalculation& result);

signals:
    // A target to calculate as a double click does, quietly (no notice, no error box); the
    // receiver answers with Calculated() before it returns.
    // `isCall`: the text was named as a call (WSJT-X's DX call), a callsign whatever its shape.
    void CalculateRequested(const QString& target, bool isCall);
    // The rotator to turn to a bearing, or to stop.
    void TurnRequested(double bearing);
    void StopRequested();
    // The strip's note under the map, and its tooltip.
    void NoteChanged(const QString& text);
    void ToolTipChanged(const QString& text);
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
    StationCalculation Calculate(const QString& target, bool isCall = false);
    void ShowIgnored(int count);
    void Note(const QString& text);  // NoteChanged, remembered for a held turn's note

    QWidget* window_;
    QString homeText_;
    bool following_ = false;
    std::function<double()> park_;
    QString heldBy_;     // what holds the loggers' turns, empty when none
    QString shownNote_;  // the note said last
    StationCalculation calculated_;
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
