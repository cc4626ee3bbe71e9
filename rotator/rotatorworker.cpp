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
    // A turn under way goes on to the same bearing, planned anew with the new settings (another
    // offset or limit): left alone, the rotator would end at the old plan's raw heading.
    const bool sameRotator = config.Model == config_.Model && config.Device == config_.Device;
    const RotatorState before = state_;
    if (rotator_) rotator_->Close();
    config_ = config;
    state_ = {};
    state_.Configured = config.Model != kNoRotator;
    pending_ = false;
    if (sameRotator && state_.Configured && before.Target && !before.Arrived) {
        state_.Target = before.Target;
        state_.TargetElevation = before.TargetElevation;
        state_.LongPath = before.LongPath;
        pending_ = true;
    }
    Cycle();
}

void RotatorWorker::TurnTo(double bearing, bool longPath) {
    if (!state_.Configured || !std::isfinite(bearing)) return;
    state_.Target = NormalBearing(bearing);
    state_.TargetElevation.reset();
    state_.LongPath = longPath;
    state_.Arrived = false;
    way_ = Way::Shorter;
    pending_ = true;
    Cycle();
}

void RotatorWorker::PointTo(double bearing, double elevation) {
    if (!state_.Configured || !std::isfinite(bearing) || !std::isfinite(elevation)) return;
    const bool same = state_.Target && state_.TargetElevation &&
                      *state_.Target == NormalBearing(bearing) &&
                      *state_.TargetElevation == elevation;
    state_.Target = NormalBearing(bearing);
    state_.TargetElevation = elevation;
    state_.LongPath = false;
    if (same && !pending_) return;
    state_.Arrived = false;
    way_ = Way::Shorter;
    pending_ = true;
    Cycle();
}

void RotatorWorker::TurnOtherWay() {
    if (!state_.Configured || !state_.Target) return;
    way_ = Way::Other;
    state_.Arrived = false;
    pending_ = true;
    Cycle();
}

void RotatorWorker::Stop() {
    if (!state_.Configured) return;
    state_.Target.reset();
    state_.TargetElevation.reset();
    state_.LongPath = false;
    pending_ = false;
    if (rotator_ && rotator_->IsOpen()) {
        const Status s = rotator_->Stop();
        if (s.Ok())
            ClearFault();
        else
            Failed(s);
    }
    Cycle();
}

void RotatorWorker::ListModels() { emit ModelsListed(rotator::ListModels()); }

void RotatorWorker::Cycle() {
    timer_->stop();
    if (!state_.Configured) {
        Publish();
        return;
    }
    // Made when first needed: the module with Hamlib is loaded for a configured rotator only.
    if (!rotator_) rotator_ = rotator::MakeRotator();
    if (!rotator_->IsOpen()) {
        const Status s = rotator_->Open(config_);
        if (s.Ok()) {
            const AzimuthRange range = rotator_->Range();
            emit RangeReported(range.Min, range.Max);
            state_.HasElevation = rotator_->HasElevation();
            emit ElevationReported(state_.HasElevation);
            ClearFault();
        } else {
            state_.Fault = QString::fromStdString(s.Text);
            state_.Why = s.Why;
            state_.Azimuth.reset();
        }
    }
    if (rotator_->IsOpen() && pending_) {
        std::optional<double> sent;
        const Status s = rotator_->TurnTo(*state_.Target, state_.TargetElevation.value_or(0.0),
                                          config_.Turn, way_, sent);
        if (s.Ok()) {
            ClearFault();
            state_.Arrived = !sent;
        } else {
            Failed(s);
        }
        // A refused target is not sent again; one lost on the way is, once the link is back.
        pending_ = !s.Ok() && s.ConnectionLost();
    }
    if (rotator_->IsOpen()) {
        double azimuth = 0.0, elevation = 0.0;
        const Status s = rotator_->ReadPosition(azimuth, elevation);
        if (s.Ok()) {
            state_.Azimuth = AntennaBearing(azimuth, config_.Turn.Offset);
            state_.Elevation = elevation;
        } else if (s.ConnectionLost()) {
            Failed(s);
        } else {
            state_.Azimuth.reset();  // a rotator that cannot tell its position
            state_.Elevation.reset();
        }
    }
    Publish();
    timer_->start();
}

void RotatorWorker::ClearFault() {
    // An absurd range (or a limit outside it) stays in the strip as long as the rotator is open,
    // from the moment it is, not only after a turn.
    AzimuthRange usable;
    const Status range = rotator_->TurnRange(config_.Turn, usable);
    state_.Fault = QString::fromStdString(range.Text);
    state_.Why = range.Why;
}

void RotatorWorker::Failed(const Status& status) {
    state_.Fault = QString::fromStdString(status.Text);
    state_.Why = status.Why;
    if (status.ConnectionLost()) {
        rotator_->Close();
        state_.Azimuth.reset();
    }
}

void RotatorWorker::Publish() {
    const QString text = StateText(state_);
    if (text != published_) {
        published_ = text;
        emit StateChanged(text);
    }
    // As the text: nothing without a rotator, the fault alone where there is one.
    const bool shown = state_.Configured && state_.Fault.isEmpty();
    const double nan = std::nan("");
    const double heading = shown && state_.Azimuth ? *state_.Azimuth : nan;
    const double target = shown && state_.Target ? *state_.Target : nan;
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    const double elevation =
        shown && state_.HasElevation && state_.Elevation ? *state_.Elevation : nan;
    if (!same(elevation, publishedElevation_)) {
        publishedElevation_ = elevation;
        emit ElevationChanged(elevation);
    }
    if (same(heading, publishedHeading_) && same(target, publishedTarget_)) return;
    publishedHeading_ = heading;
    publishedTarget_ = target;
    emit HeadingsChanged(heading, target);
}
