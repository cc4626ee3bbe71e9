// "Mond folgen" and "Sonne folgen" in the Rotor menu, with the period entries: a controller that
// steps a sky::Tracker once a second and says by signals what to do; the main window gives it the
// home position and carries its steps to the rotator. The two entries exclude each other; the
// window makes them exclude following WSJT-X too.
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "sky/tracker.h"

class QAction;
class QMenu;
class QTimer;

class TrackingMenu : public QObject {
    Q_OBJECT

public:
    // Appends the entries to `rotorMenu`. `step`: how often the body is looked at.
    explicit TrackingMenu(QMenu* rotorMenu, QObject* parent = nullptr,
                          std::chrono::milliseconds step = std::chrono::seconds(1));
    ~TrackingMenu() override;

    // Where the antenna stands (degrees); none: the home field holds no position. Tracking
    // restarts from the new place.
    void SetHome(std::optional<double> lonDeg, std::optional<double> latDeg);
    // The rotator's deadband, degrees.
    void SetDeadband(double degrees);
    // As the menu entries: starts following `body` (stopping the other), or stops.
    void Start(sky::Body body);
    // --track moon|sun: starts once the event loop runs, after the window is shown and the
    // rotator opened.
    void UseForThisRun(const QString& body);
    void StopTracking();
    std::optional<sky::Body> Following() const;

    // The clock, seconds since 1970; tests put their own moment in.
    std::function<std::int64_t()> Now;

    QAction* FollowMoon = nullptr;
    QAction* FollowSun = nullptr;
    QMenu* Period = nullptr;
    std::vector<QAction*> Periods;  // "Sofort", 15 s, 30 s, 60 s

signals:
    // Before tracking starts: the window answers (directly) with SetHome and SetDeadband.
    void HomeWanted();
    void Started(sky::Body body);
    // A step for the rotator: bearing and elevation (never below 0).
    void PointRequested(double bearing, double elevation);
    // Tracking ended (the user, or a home that is no position): the window parks or stops.
    void Stopped();
    // For the strip: where the body stands, or when it rises; empty when not tracking.
    void NoteChanged(const QString& text);

private:
    void Tick();
    void Restart();
    QString Note(const sky::TrackStep& step, std::int64_t now) const;

    std::optional<sky::Tracker> tracker_;
    std::optional<sky::Body> body_;
    std::optional<double> lon_, lat_;
    double deadband_ = 2.0;
    int periodSeconds_ = 0;
    QTimer* timer_ = nullptr;
    QString note_;
};
