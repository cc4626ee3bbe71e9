#include "rotator/rotatorworker.h"

#include <QTimer>

#include "rotator/azimuthrange.h"

using namespace qthrotator;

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

void RotatorWorker::TurnTo(double bearing) {
    if (!state_.configured) return;
    state_.target = NormalBearing(bearing);
    pending_ = true;
    Cycle();
}

void RotatorWorker::Stop() {
    if (!state_.configured) return;
    state_.target.reset();
    pending_ = false;
    if (rotator_.IsOpen()) {
        const Status s = rotator_.Stop();
        if (s.ok())
            state_.fault.clear();
        else
            Failed(s);
    }
    Cycle();
}

void RotatorWorker::ListModels() { emit ModelsListed(qthrotator::ListModels()); }

void RotatorWorker::Cycle() {
    timer_->stop();
    if (!state_.configured) {
        Publish();
        return;
    }
    if (!rotator_.IsOpen()) {
        const Status s = rotator_.Open(config_);
        if (s.ok()) {
            state_.fault.clear();
        } else {
            state_.fault = QString::fromStdString(s.text);
            state_.azimuth.reset();
        }
    }
    if (rotator_.IsOpen() && pending_) {
        double sent = 0.0;
        const Status s = rotator_.TurnTo(*state_.target, sent);
        if (s.ok())
            state_.fault.clear();
        else
            Failed(s);
        // A refused target is not sent again; one lost on the way is, once the link is back.
        pending_ = !s.ok() && s.connectionLost();
    }
    if (rotator_.IsOpen()) {
        double azimuth = 0.0;
        const Status s = rotator_.ReadAzimuth(azimuth);
        if (s.ok())
            state_.azimuth = azimuth;
        else if (s.connectionLost())
            Failed(s);
        else
            state_.azimuth.reset();  // a rotator that cannot tell its position
    }
    Publish();
    timer_->start();
}

void RotatorWorker::Failed(const Status& status) {
    state_.fault = QString::fromStdString(status.text);
    if (status.connectionLost()) {
        rotator_.Close();
        state_.azimuth.reset();
    }
}

void RotatorWorker::Publish() {
    const double azimuth =
        state_.azimuth && state_.fault.isEmpty() ? NormalBearing(*state_.azimuth) : qQNaN();
    if (!(azimuth == publishedAzimuth_) && !(qIsNaN(azimuth) && qIsNaN(publishedAzimuth_))) {
        publishedAzimuth_ = azimuth;
        emit AzimuthChanged(azimuth);
    }
    const QString text = StateText(state_);
    if (text == published_) return;
    published_ = text;
    emit StateChanged(text);
}
