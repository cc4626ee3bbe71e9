// The rotator's own thread: a Qt object that lives in a QThread and makes every Hamlib call there,
// so that a rotator which does not answer never holds up the window. It reads the azimuth about
// once a second, opens the rotator again by itself after a fault, and turns to a target asked
// for while the link was down as soon as it is back.
#pragma once

#include <QObject>
#include <QString>
#include <QtNumeric>
#include <chrono>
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
    void Configure(const qthrotator::RotatorConfig& config);
    void TurnTo(double bearing);
    void Stop();
    void ListModels();

signals:
    // StateText of the rotator, sent when it changes.
    void StateChanged(const QString& text);
    void ModelsListed(const std::vector<qthrotator::RotatorModel>& models);
    // The azimuth read, as a bearing 0..360; NaN while it is not known. Sent when it changes.
    void AzimuthChanged(double bearing);

private:
    // Opens the rotator if needed, sends a pending target, reads the azimuth, tells the window.
    void Cycle();
    // Takes a failed call's status; a lost link closes the rotator for the next cycle to open.
    void Failed(const qthrotator::Status& status);
    void Publish();

    qthrotator::Rotator rotator_;
    qthrotator::RotatorConfig config_;
    qthrotator::RotatorState state_;
    bool pending_ = false;  // state_.target not yet sent
    QString published_;
    double publishedAzimuth_ = qQNaN();
    QTimer* timer_ = nullptr;
};
