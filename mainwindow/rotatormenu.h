// The main window's "Rotor" menu and what stands behind it: the rotator settings (kept in the
// user's configuration folder), the rotator's worker thread, turning after each calculation, to a
// heading, to a preset, to the park heading, and the other way round an overlap.
#pragma once

#include <QObject>
#include <QString>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/geotypes.h"
#include "rotator/rotator.h"
#include "rotator/rotatorconfig.h"
#include "rotator/rotatorsettings.h"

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
    // Parks the rotator first where the settings say so (sent before the window is gone, waiting
    // 2 s at most).
    ~RotatorMenu() override;

    // The rotator options of the command line, each over its saved setting, for this run only
    // (also over settings saved later in the dialog): nothing is saved. With any of them, follow
    // is on. Without any, nothing changes.
    void UseForThisRun(const CommandLine& options);
    // After each successful calculation, with the path from home to the target.
    void PathCalculated(const qthber::PathResult& path);
    // Turns the antenna to `bearing` (degrees from north), as "Richtung…" does; for anything
    // outside the menu that names a heading. Nothing without a rotator.
    void TurnToHeading(double bearing);
    // A bearing with an elevation (the moon, the sun): an azimuth-only rotator turns to the
    // bearing alone. Nothing without a rotator.
    void PointTo(double bearing, double elevation);

    // This run's rotator: the saved settings with the command line's over them.
    const rotator::RotatorConfig& Config() const { return config_; }
    // What is saved (the dialog shows and saves only this).
    const rotator::RotatorSettings& Saved() const { return saved_; }
    // Whether the rotator opened last turns in elevation too.
    bool HasElevation() const { return hasElevation_; }
    // The antenna's beam width for the beam map, degrees.
    double BeamWidth() const { return saved_.BeamWidth; }

    QMenu* Menu = nullptr;
    QAction* Settings = nullptr;
    QAction* Follow = nullptr;
    QAction* Turn = nullptr;     // "Drehen": to the last calculation's bearing
    QAction* Heading = nullptr;  // "Richtung…"
    QAction* LongPath = nullptr;
    QAction* OtherWay = nullptr;
    QAction* Park = nullptr;
    QAction* Stop = nullptr;
    // One per preset with a text, Ctrl+1 … Ctrl+0.
    std::vector<QAction*> Presets;
    // The settings dialog while it is open.
    RotatorDialog* Dialog = nullptr;

signals:
    // The strip text: "Rotor 69.2° -> 122.8°", a fault, or empty without a rotator.
    void StateChanged(const QString& text);
    // For the beam map: the antenna's true bearing now (the offset taken off) and the bearing it
    // is to turn to, as the strip shows them; NaN where not known, without a target, without a
    // rotator or while a fault stands in the strip.
    void HeadingsChanged(double heading, double target);
    // The beam width was changed in the settings (degrees; BeamWidth() holds it from the start).
    void BeamWidthChanged(double degrees);
    // A position preset: calculate `text` as if typed into the target field and Enter pressed.
    void CalculateRequested(const QString& text);
    // The antenna's elevation as last read, NaN where not known or the rotator has none; sent when
    // it changes, before HeadingsChanged.
    void ElevationChanged(double elevation);
    // A setting changed from the menu ("Nachführen") holds for this run but was not saved: why.
    void SaveFailed(const QString& text);

private:
    void Begin();
    RotatorThread* Thread();
    void Apply(const rotator::RotatorConfig& config);
    rotator::RotatorConfig ForThisRun(rotator::RotatorConfig config) const;
    void OpenSettings();
    void AskHeading();
    void ChoosePreset(const rotator::RotatorPreset& preset);
    void TurnTo(long double bearing, bool longPath = false);
    void RebuildPresets();
    void UpdateActions();

    QWidget* window_;
    rotator::RotatorSettings saved_;
    QString loadProblem_;
    rotator::RotatorConfig config_;
    std::unique_ptr<CommandLine> runOptions_;  // the command line's, where it named a rotator
    std::optional<qthber::PathResult> lastPath_;
    int calculations_ = 0;
    std::vector<rotator::RotatorModel> models_;
    std::optional<rotator::AzimuthRange> reportedRange_;
    RotatorThread* thread_ = nullptr;
    QAction* presetSeparator_ = nullptr;
    QAction* presetsEnd_ = nullptr;  // the presets are inserted before it
    double heading_ = std::numeric_limits<double>::quiet_NaN();  // the antenna's, NaN: not known
    bool hasElevation_ = false;
};
