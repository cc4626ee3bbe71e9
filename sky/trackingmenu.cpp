#include "sky/trackingmenu.h"

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QMenu>
#include <QMetaObject>
#include <QTimer>
#include <cmath>

namespace {

QString Degrees(double value) {
    const double tenths = std::round(value * 10) / 10;
    return QString::number(tenths == 0 ? 0.0 : tenths, 'f', 1) + u'°';
}

// A rise a day or more ahead with its date: the clock time alone would read as the next one.
QString Clock(std::int64_t unixSeconds, std::int64_t now) {
    return QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC)
        .toString(unixSeconds - now >= 86400 ? "yyyy-MM-dd HH:mm" : "HH:mm");
}

constexpr int kPeriods[] = {0, 15, 30, 60};

}  // namespace

TrackingMenu::TrackingMenu(QMenu* rotorMenu, QObject* parent, std::chrono::milliseconds step)
    : QObject(parent), Now([] { return QDateTime::currentSecsSinceEpoch(); }) {
    rotorMenu->addSeparator();
    FollowMoon = rotorMenu->addAction(tr("Mond folgen"));
    FollowMoon->setObjectName("RotorFollowMoon1");
    FollowMoon->setCheckable(true);
    FollowSun = rotorMenu->addAction(tr("Sonne folgen"));
    FollowSun->setObjectName("RotorFollowSun1");
    FollowSun->setCheckable(true);
    Period = rotorMenu->addMenu(tr("Schritte"));
    Period->setObjectName("RotorTrackPeriod1");
    auto* group = new QActionGroup(this);
    for (int seconds : kPeriods) {
        QAction* a =
            Period->addAction(seconds == 0 ? tr("Sofort nach dem Totband")
                                           : tr("Zu Beginn jeder Periode: %1 s").arg(seconds));
        a->setObjectName(QStringLiteral("RotorTrackPeriod%1").arg(seconds));
        a->setCheckable(true);
        a->setChecked(seconds == 0);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, seconds] {
            periodSeconds_ = seconds;
            Restart();
        });
        Periods.push_back(a);
    }
    connect(FollowMoon, &QAction::triggered, this,
            [this](bool on) { on ? Start(sky::Body::Moon) : StopTracking(); });
    connect(FollowSun, &QAction::triggered, this,
            [this](bool on) { on ? Start(sky::Body::Sun) : StopTracking(); });
    timer_ = new QTimer(this);
    timer_->setInterval(step);
    connect(timer_, &QTimer::timeout, this, &TrackingMenu::Tick);
}

TrackingMenu::~TrackingMenu() = default;

std::optional<sky::Body> TrackingMenu::Following() const { return body_; }

void TrackingMenu::SetHome(std::optional<double> lonDeg, std::optional<double> latDeg) {
    // The same place again (each calculation gives it) keeps the steps' deadband and period.
    if (tracker_ && lonDeg && latDeg && lon_ == lonDeg && lat_ == latDeg) return;
    lon_ = lonDeg;
    lat_ = latDeg;
    Restart();
}

void TrackingMenu::SetDeadband(double degrees) {
    deadband_ = degrees;
    Restart();
}

void TrackingMenu::Start(sky::Body body) {
    const bool wasFollowing = body_.has_value();
    body_ = body;
    FollowMoon->setChecked(body == sky::Body::Moon);
    FollowSun->setChecked(body == sky::Body::Sun);
    emit HomeWanted();
    const modules::ModuleStatus status = sky::BodyAvailable(body);
    const QString name = body == sky::Body::Moon ? tr("Mond") : tr("Sonne");
    if (!lon_ || !lat_ || !status.Available) {
        body_.reset();
        FollowMoon->setChecked(false);
        FollowSun->setChecked(false);
        tracker_.reset();
        timer_->stop();
        note_ = !status.Available
                    ? QStringLiteral("%1: %2").arg(name, QString::fromStdString(status.Error))
                    : tr("%1 folgen: das Heimatfeld ist keine Position").arg(name);
        emit NoteChanged(note_);
        if (wasFollowing) emit Stopped();
        return;
    }
    emit Started(body);
    Restart();
}

void TrackingMenu::UseForThisRun(const QString& body) {
    const sky::Body which = body == QLatin1String("sun") ? sky::Body::Sun : sky::Body::Moon;
    QMetaObject::invokeMethod(
        this, [this, which] { Start(which); }, Qt::QueuedConnection);
}

void TrackingMenu::StopTracking() {
    FollowMoon->setChecked(false);
    FollowSun->setChecked(false);
    if (!body_) return;
    body_.reset();
    tracker_.reset();
    timer_->stop();
    note_.clear();
    emit NoteChanged(note_);
    emit Stopped();
}

void TrackingMenu::Restart() {
    if (!body_ || !lon_ || !lat_) return;
    tracker_.emplace(sky::TrackSettings{*body_, deadband_, periodSeconds_}, *lon_, *lat_);
    Tick();
    timer_->start();
}

void TrackingMenu::Tick() {
    if (!tracker_) return;
    const std::int64_t now = Now();
    const sky::TrackStep step = tracker_->Step(now);
    if (step.Send) emit PointRequested(step.Send->AzimuthDeg, step.Send->ElevationDeg);
    const QString note = Note(step, now);
    if (note != note_) {
        note_ = note;
        emit NoteChanged(note_);
    }
}

QString TrackingMenu::Note(const sky::TrackStep& step, std::int64_t now) const {
    const bool moon = tracker_->Settings().Target == sky::Body::Moon;
    const QString name = moon ? tr("Mond") : tr("Sonne");
    if (!step.BelowHorizon)
        return QStringLiteral("%1 %2 / %3")
            .arg(name, Degrees(step.Body.AzimuthDeg), Degrees(step.Body.ElevationDeg));
    if (!step.RisesAt)
        return moon ? tr("Mond unter dem Horizont, geht in zwei Tagen nicht auf")
                    : tr("Sonne unter dem Horizont, geht in zwei Tagen nicht auf");
    return moon ? tr("Mond unter dem Horizont, geht um %1 UTC auf").arg(Clock(*step.RisesAt, now))
                : tr("Sonne unter dem Horizont, geht um %1 UTC auf").arg(Clock(*step.RisesAt, now));
}
