// The rotator's own thread: a Qt object that lives in a QThread and makes every Hamlib call there,
// so that a rotator which does not answer never holds up the window. It reads the azimuth about
// once a second, opens the rotator again by itself after a fault, and turns to a target asked
// for while the link was down as soon as it is back.
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "rotator/rotator.h"
#include "rotator/rotatorconfig.h"
#include "rotator/rotatorstate.h"

class QTimer;

class RotatorWorker : public QObject {
    Q_OBJECT

public:
    explicit RotatorWorker(std::chrono::milliseconds pollInterval = std::chrono::seconds(1));
    ~RotatorWorker() override;

public slots:
    // Model 0 closes the rotator and stops reading it.
    void Configure(const rotator::RotatorConfig& config);
    // `longPath` only marks the target as such in the strip. An az/el rotator goes to the
    // horizon (elevation 0).
    void TurnTo(double bearing, bool longPath);
    // A bearing and an elevation (the moon, the sun, a client of the program's rotctld): an
    // azimuth-only rotator turns to the bearing alone, with elevation 0.
    void PointTo(double bearing, double elevation);
    // The target once more, the other way round an overlap.
    void TurnOtherWay();
    void Stop();
    void ListModels();

signals:
    // StateText of the rotator, sent when it changes.
    void StateChanged(const QString& text);
    // The same state in figures for the beam map: the antenna's bearing now (the offset taken
    // off) and the bearing asked for, NaN where the text shows none. Sent when either changes.
    void HeadingsChanged(double heading, double target);
    // The range Hamlib reports for the rotator, each time it is opened.
    void RangeReported(double min, double max);
    // Whether the rotator turns in elevation, each time it is opened.
    void ElevationReported(bool hasElevation);
    // The elevation as last read, NaN where the text shows no heading or the rotator has no
    // elevation; sent when it changes, before HeadingsChanged.
    void ElevationChanged(double elevation);
    void ModelsListed(const std::vector<rotator::RotatorModel>& models);

private:
    // Opens the rotator if needed, sends a pending target, reads the azimuth, tells the window.
    void Cycle();
    // After a call that went through: no fault but the range's own (see the .cpp).
    void ClearFault();
    // Takes a failed call's status; a lost link closes the rotator for the next cycle to open.
    void Failed(const rotator::Status& status);
    void Publish();

    std::unique_ptr<rotator::Rotator> rotator_;  // made on the first cycle with a rotator
    rotator::RotatorConfig config_;
    rotator::RotatorState state_;
    bool pending_ = false;  // state_.target not yet sent
    rotator::Way way_ = rotator::Way::Shorter;
    QString published_;
    double publishedHeading_ = std::nan("");
    double publishedTarget_ = std::nan("");
    double publishedElevation_ = std::nan("");
    QTimer* timer_ = nullptr;
};
