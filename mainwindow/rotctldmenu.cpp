#include "mainwindow/rotctldmenu.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <chrono>

#include "dialogs/rotctldfields.h"
#include "mainwindow/commandline.h"
#include "mainwindow/settingsstore.h"
#include "rotator/azimuthrange.h"
#include "rotctld/serverlink.h"

using rotctld::Request;
using rotctld::ServerConfig;

namespace {

const QString kEnabled = QStringLiteral("Rotctld/Enabled");

// A move is a step that way: the window turns to bearings, and a client ends a move with a stop.
constexpr double kMoveStep = 30.0;

ServerConfig Load() {
    const auto store = SettingsStore();
    ServerConfig c;
    c.Enabled = store->value(kEnabled, c.Enabled).toBool();
    c.Address =
        store->value("Rotctld/Address", QString::fromStdString(c.Address)).toString().toStdString();
    c.Port = store->value("Rotctld/Port", c.Port).toInt();
    if (c.Port < 1 || c.Port > 65535) c.Port = rotctld::kDefaultPort;
    return c;
}

void Save(const ServerConfig& c) {
    const auto store = SettingsStore();
    store->setValue(kEnabled, c.Enabled);
    store->setValue("Rotctld/Address", QString::fromStdString(c.Address));
    store->setValue("Rotctld/Port", c.Port);
}

QString Degrees(double bearing) { return QString::number(bearing, 'f', 1) + u'°'; }

}  // namespace

RotctldMenu::RotctldMenu(QMenu* menu, QAction* before, QObject* parent) : QObject(parent) {
    Server = new QAction(QStringLiteral("rotctld-Server"), menu);
    menu->insertAction(before, Server);
    Server->setObjectName("RotorRotctld1");
    Server->setCheckable(true);
    link_ = new RotctldLink(this);
    connect(link_, &RotctldLink::Requested, this, &RotctldMenu::Requested);
    gateTimer_ = new QTimer(this);
    gateTimer_->setSingleShot(true);
    gateTimer_->setTimerType(Qt::PreciseTimer);
    connect(gateTimer_, &QTimer::timeout, this, [this] {
        if (const auto turn = gate_.TakeDue(station::GateClock::now())) Carry(*turn);
    });

    saved_ = config_ = Load();
    // Only the user's own clicks are kept; a click also ends what the command line said.
    connect(Server, &QAction::triggered, this, [this](bool on) {
        SettingsStore()->setValue(kEnabled, on);
        saved_.Enabled = on;
        runPort_.reset();
        ServerConfig config = config_;
        config.Enabled = on;
        Apply(config);
    });
    Server->setChecked(config_.Enabled);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!applied_) Apply(config_);
        },
        Qt::QueuedConnection);
}

RotctldMenu::~RotctldMenu() = default;

void RotctldMenu::UseForThisRun(const CommandLine& options) {
    if (!options.RotctldServer) return;
    runPort_ = options.RotctldServer;
    Apply(ForThisRun(saved_));
}

ServerConfig RotctldMenu::ForThisRun(ServerConfig config) const {
    if (runPort_) {
        config.Enabled = true;
        if (*runPort_ != 0) config.Port = *runPort_;
    }
    return config;
}

void RotctldMenu::SetLimits(const rotctld::ServerLimits& limits) {
    limits_ = limits;
    if (applied_) Apply(config_);
}

void RotctldMenu::Apply(const ServerConfig& config) {
    applied_ = true;
    config_ = config;
    Server->setChecked(config.Enabled);
    fault_ = link_->Configure(config, limits_);
    emit FaultChanged(fault_);
}

void RotctldMenu::Edit(RotctldFields* fields, QDialog* dialog) {
    // The saved settings only: this run's option is never saved by OK and stays in force.
    fields->SetConfig(saved_);
    connect(dialog, &QDialog::accepted, this, [this, fields] {
        const ServerConfig edited = fields->Config();
        if (edited == saved_) return;
        saved_ = edited;
        Save(saved_);
        Apply(ForThisRun(saved_));
    });
}

void RotctldMenu::SetRotatorState(double heading, double target, double elevation) {
    heading_ = heading;
    elevation_ = elevation;
    // Turned by someone else (the menu, a logger, WSJT-X): the next request goes through even
    // where it names the bearing sent last.
    if (lastSent_ && std::isfinite(target) && rotator::BearingDistance(target, *lastSent_) > 1.0) {
        gate_.Reset();
        lastSent_.reset();
    }
    link_->SetPosition({heading, elevation});
}

void RotctldMenu::Requested(const Request& request, const QString& peer) {
    const QString source = QStringLiteral("rotctld-Client %1: ").arg(peer);
    switch (request.What) {
        case Request::Kind::SetPosition:
            emit Noted(source + Degrees(request.Azimuth));
            Offer(request.Azimuth, request.Elevation);
            return;
        case Request::Kind::Stop:
            gate_.Reset();
            gateTimer_->stop();
            lastSent_.reset();
            emit Noted(source + tr("Stopp"));
            emit StopRequested();
            return;
        case Request::Kind::Park:
            gate_.Reset();
            gateTimer_->stop();
            lastSent_.reset();
            emit Noted(source + tr("Parken"));
            emit ParkRequested();
            return;
        case Request::Kind::Move: {
            // From where the antenna stands; not known yet, nothing to step from.
            if (!std::isfinite(heading_)) return;
            double bearing = heading_;
            double elevation = elevation_;
            switch (request.Way) {
                case rotctld::Direction::Left: bearing -= kMoveStep; break;
                case rotctld::Direction::Right: bearing += kMoveStep; break;
                case rotctld::Direction::Up:
                    elevation = std::min(90.0, elevation + kMoveStep);
                    break;
                case rotctld::Direction::Down:
                    elevation = std::max(0.0, elevation - kMoveStep);
                    break;
            }
            bearing = rotator::NormalBearing(bearing);
            emit Noted(source + Degrees(bearing));
            Offer(bearing, elevation);
            return;
        }
    }
}

void RotctldMenu::Offer(double bearing, double elevation) {
    // The gate merges by bearing; the elevation rides with the turn it came with.
    elevationAsked_ = elevation;
    if (const auto turn = gate_.Offer({bearing, {}}, station::GateClock::now())) Carry(*turn);
    gateTimer_->stop();
    if (const auto due = gate_.Due()) {
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(*due - station::GateClock::now());
        gateTimer_->start(std::max<int>(0, static_cast<int>(wait.count())));
    }
}

void RotctldMenu::Carry(const station::GatedTurn& turn) {
    lastSent_ = turn.Heading;
    emit TurnRequested(turn.Heading, elevationAsked_);
}
