// The main window's "Rotor" menu and what stands behind it: the rotator settings (kept in the
// user's configuration folder), the rotator's worker thread, and turning after each calculation.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "engine/geotypes.h"
#include "rotator/rotator.h"
#include "rotator/rotatorconfig.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class RotatorDialog;
class RotatorThread;
struct CommandLine;

class RotatorMenu : public QObject {
    Q_OBJECT

public:
    // Adds the menu at the end of `bar` and reads the saved settings; their rotator is opened
    // once the event loop runs, so that a rotator named on the command line comes first.
    RotatorMenu(QMenuBar* bar, QWidget* window);
    ~RotatorMenu() override;

    // The rotator options of the command line, each over its saved setting, for this run only:
    // nothing is saved. With any of them, follow is on. Without any, nothing changes.
    void UseForThisRun(const CommandLine& options);
    // After each successful calculation, with the path from home to the target.
    void PathCalculated(const qthber::PathResult& path);
    // Turns to a bearing asked for from outside the menu (a logger, the station programs); does
    // nothing without a rotator.
    void TurnToBearing(long double bearing) { TurnTo(bearing); }

    const qthrotator::RotatorConfig& Config() const { return config_; }

    QMenu* Menu = nullptr;
    QAction* Settings = nullptr;
    QAction* Follow = nullptr;
    QAction* LongPath = nullptr;
    QAction* Stop = nullptr;
    // The settings dialog while it is open.
    RotatorDialog* Dialog = nullptr;

signals:
    // The strip text: "Rotor 69.2° -> 122.8°", a fault, or empty without a rotator.
    void StateChanged(const QString& text);
    // The rotator's heading and the heading it turns to, NaN where not known (the beam map).
    void HeadingsChanged(double heading, double target);

private:
    void Begin();
    RotatorThread* Thread();
    void Apply(const qthrotator::RotatorConfig& config);
    void OpenSettings();
    void TurnTo(long double bearing);
    void UpdateActions();

    QWidget* window_;
    qthrotator::RotatorConfig config_;
    std::optional<qthber::PathResult> lastPath_;
    std::vector<qthrotator::RotatorModel> models_;
    RotatorThread* thread_ = nullptr;
};
