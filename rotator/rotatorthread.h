// The window's handle on the rotator: starts a RotatorWorker in a thread of its own and passes
// commands to it and its state back, all by queued signals. Every call returns at once.
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

#include "rotator/rotator.h"
#include "rotator/rotatorconfig.h"

class QThread;

class RotatorThread : public QObject {
    Q_OBJECT

public:
    explicit RotatorThread(QObject* parent = nullptr,
                           std::chrono::milliseconds pollInterval = std::chrono::seconds(1));
    // Ends the thread once the commands given so far are done (a park on closing is sent), waiting
    // for it a moment at most (see the .cpp).
    ~RotatorThread() override;

    void Configure(const rotator::RotatorConfig& config) { emit ConfigureRequested(config); }
    void TurnTo(double bearing, bool longPath = false) { emit TurnRequested(bearing, longPath); }
    // An azimuth-only rotator gets the bearing alone (see RotatorWorker::PointTo).
    void PointTo(double bearing, double elevation) { emit PointRequested(bearing, elevation); }
    void TurnOtherWay() { emit OtherWayRequested(); }
    void Stop() { emit StopRequested(); }
    void ListModels() { emit ModelsRequested(); }

signals:
    void StateChanged(const QString& text);
    void HeadingsChanged(double heading, double target);
    void RangeReported(double min, double max);
    void ElevationReported(bool hasElevation);
    void ElevationChanged(double elevation);
    void ModelsListed(const std::vector<rotator::RotatorModel>& models);

    // To the worker.
    void ConfigureRequested(const rotator::RotatorConfig& config);
    void TurnRequested(double bearing, bool longPath);
    void PointRequested(double bearing, double elevation);
    void OtherWayRequested();
    void StopRequested();
    void ModelsRequested();

private:
    QThread* thread_ = nullptr;
    QObject* worker_ = nullptr;  // lives in thread_
};
