#include "rotator/rotatorworker.h"

#include <QTimer>
#include <cmath>

#include "rotator/azimuthrange.h"
#include "rotator/turnplan.h"

using namespace rotator;

RotatorWorker::RotatorWorker(std::chrono::milliseconds pollInterval) {
    // A child, so it moves to the worker's thread with it; single shot, restarted after each
    // cycle, so that slow calls never queue up.
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(pollInterval);
    connect(timer_, &QTimer::timeout, this, &RotatorWorker::Cycle);
}

RotatorWorker::~RotatorWorker() = default;

void RotatorWorker::Configure(const RotatorConfig& config) {
    rotator_.Close();
    config_ = config;
    state_ = {};
    state_.configured = config.model != kNoRotator;
    pending_ = false;
    Cycle();
}

void RotatorWorker::TurnTo(double bearing, bool longPath) {
    if (!state_.configured || !std::isfinite(bearing)) return;
    state_.target = NormalBearing(bearing);
    state_.longPath = longPath;
    state_.arrived = false;
    way_ = Way::Shorter;
    pending_ = true;
    Cycle();
}

void RotatorWorker::TurnOtherWay() {
    if (!state_.configured || !state_.target) return;
    way_ = Way::Other;
    state_.arrived = false;
    pending_ = true;
    Cycle();
}

void RotatorWorker::Stop() {
    if (!state_.configured) return;
    state_.target.reset();
    state_.longPath = false;
    pending_ = false;
    if (rotator_.IsOpen()) {
        const Status s = rotator_.Stop();
        if (s.ok())
            ClearFault();
        else
            Failed(s);
    }
    Cycle();
}

void RotatorWorker::ListModels() { emit ModelsListed(rotator::ListModels()); }

void RotatorWorker::Cycle() {
    timer_->stop();
    if (!state_.configured) {
        Publish();
        return;
    }
    if (!rotator_.IsOpen()) {
        const Status s = rotator_.Open(config_);
        if (s.ok()) {
            const AzimuthRange range = rotator_.Range();
            emit RangeReported(range.min, range.max);
            ClearFault();
        } else {
            state_.fault = QString::fromStdString(s.text);
            state_.azimuth.reset();
        }
    }
    if (rotator_.IsOpen() && pending_) {
        std::optional<double> sent;
        const Status s = rotator_.TurnTo(*state_.target, config_.turn, way_, sent);
        if (s.ok()) {
            ClearFault();
            state_.arrived = !sent;
        } else {
            Failed(s);
        }
        // A refused target is not sent again; one lost on the way is, once the link is back.
        pending_ = !s.ok() && s.connectionLost();
    }
    if (rotator_.IsOpen()) {
        double azimuth = 0.0;
        const Status s = rotator_.ReadAzimuth(azimuth);
        if (s.ok())
            state_.azimuth = AntennaBearing(azimuth, config_.turn.offset);
        else if (s.connectionLost())
            Failed(s);
        else
            state_.azimuth.reset();  // a rotator that cannot tell its position
    }
    Publish();
    timer_->start();
}

void RotatorWorker::ClearFault() {
    // An absurd range (or a limit outside it) stays in the strip as long as the rotator is open,
    // from the moment it is, not only after a turn.
    AzimuthRange usable;
    const Status range = rotator_.TurnRange(config_.turn, usable);
    state_.fault = QString::fromStdString(range.text);
}

void RotatorWorker::Failed(const Status& status) {
    state_.fault = QString::fromStdString(status.text);
    if (status.connectionLost()) {
        rotator_.Close();
        state_.azimuth.reset();
    }
}

void RotatorWorker::Publish() {
    const QString text = StateText(state_);
    if (text != published_) {
        published_ = text;
        emit StateChanged(text);
    }
    // As the text: nothing without a rotator, the fault alone where there is one.
    const bool shown = state_.configured && state_.fault.isEmpty();
    const double nan = std::nan("");
    const double heading = shown && state_.azimuth ? *state_.azimuth : nan;
    const double target = shown && state_.target ? *state_.target : nan;
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    if (same(heading, publishedHeading_) && same(target, publishedTarget_)) return;
    publishedHeading_ = heading;
    publishedTarget_ = target;
    emit HeadingsChanged(heading, target);
}
