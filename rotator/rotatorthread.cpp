#include "rotator/rotatorthread.h"

#include <QDeadlineTimer>
#include <QThread>

#include "rotator/rotatorworker.h"

namespace {

// How long closing the window waits for a Hamlib call in progress.
constexpr int kShutdownWaitMs = 2000;

}  // namespace

RotatorThread::RotatorThread(QObject* parent, std::chrono::milliseconds pollInterval)
    : QObject(parent), thread_(new QThread) {
    thread_->setObjectName("rotator");
    auto* worker = new RotatorWorker(pollInterval);
    worker->moveToThread(thread_);
    connect(thread_, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &RotatorThread::ConfigureRequested, worker, &RotatorWorker::Configure);
    connect(this, &RotatorThread::TurnRequested, worker, &RotatorWorker::TurnTo);
    connect(this, &RotatorThread::PointRequested, worker, &RotatorWorker::PointTo);
    connect(this, &RotatorThread::OtherWayRequested, worker, &RotatorWorker::TurnOtherWay);
    connect(this, &RotatorThread::StopRequested, worker, &RotatorWorker::Stop);
    connect(this, &RotatorThread::ModelsRequested, worker, &RotatorWorker::ListModels);
    connect(worker, &RotatorWorker::StateChanged, this, &RotatorThread::StateChanged);
    connect(worker, &RotatorWorker::HeadingsChanged, this, &RotatorThread::HeadingsChanged);
    connect(worker, &RotatorWorker::RangeReported, this, &RotatorThread::RangeReported);
    connect(worker, &RotatorWorker::ElevationReported, this, &RotatorThread::ElevationReported);
    connect(worker, &RotatorWorker::ElevationChanged, this, &RotatorThread::ElevationChanged);
    connect(worker, &RotatorWorker::ModelsListed, this, &RotatorThread::ModelsListed);
    thread_->start();
    worker_ = worker;
}

RotatorThread::~RotatorThread() {
    // Queued behind the commands already given, so that a last one (the park on closing) is sent
    // before the thread ends.
    QMetaObject::invokeMethod(
        worker_, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    // A call may be waiting for a rotator that does not answer (a timeout of seconds). The window
    // does not wait for it beyond a moment: the thread then ends by itself when the call
    // returns, and its QThread is left to the end of the process, since destroying a running
    // one aborts.
    if (thread_->wait(QDeadlineTimer(kShutdownWaitMs))) delete thread_;
}
