#include "mainwindow/rotctldmenu.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <chrono>

#include "dialogs/rotctldfields.h"
#include "dialogs/stationdialog.h"
#include "mainwindow/commandline.h"
#include "mainwindow/settingsstore.h"
#include "rotator/azimuthrange.h"
#include "rotator/rotatorsettings.h"
#include "rotctld/serverlink.h"

using rotctld::Request;
using rotctld::ServerConfig;

namespace {

const QString kEnabled = QStringLiteral("Rotctld/Enabled");

// A move is a step that way: the window turns to bearings, and a client ends a move with a stop.
constexpr double kMoveStep = 30.0;

const QString kPort = QStringLiteral("Rotctld/Port");

// ignored: "Rotctld/Port=nan" where the file's port is none; the default is used.
ServerConfig Load(QString& ignored) {
    const auto store = SettingsStore();
    ServerConfig c;
    c.Enabled = store->value(kEnabled, c.Enabled).toBool();
    c.Address =
        store->value("Rotctld/Address", QString::fromStdString(c.Address)).toString().toStdString();
    if (store->contains(kPort)) {
        const QString text = store->value(kPort).toString();
        bool ok = false;
        const int port = text.trimmed().toInt(&ok);
        if (ok && port >= 1 && port <= 65535)
            c.Port = port;
        else
            ignored = kPort + u'=' + text;
    }
    return c;
}

// Empty once saved, else why not.
QString Save(const ServerConfig& c) {
    return rotator::SaveSettings([&c](QSettings& store) {
        store.setValue(kEnabled, c.Enabled);
        store.setValue("Rotctld/Address", QString::fromStdString(c.Address));
        store.setValue(kPort, c.Port);
    });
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

    QString ignored;
    saved_ = config_ = Load(ignored);
    // Only the user's own clicks are kept; a click also ends what the command line said. It
    // holds for this run even where it could not be saved.
    connect(Server, &QAction::triggered, this, [this](bool on) {
        const QString failed =
            rotator::SaveSettings([on](QSettings& store) { store.setValue(kEnabled, on); });
        saved_.Enabled = on;
        unsaved_ = !failed.isEmpty();
        runPort_.reset();
        ServerConfig config = config_;
        config.Enabled = on;
        Apply(config);
        if (!failed.isEmpty()) emit SaveFailed(failed);
    });
    Server->setChecked(config_.Enabled);
    QMetaObject::invokeMethod(
        this,
        [this, ignored] {
            if (!applied_) Apply(config_);
            // Said once, unless the server's own fault is said already.
            if (!ignored.isEmpty() && fault_.isEmpty()) emit SettingIgnored(ignored);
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

void RotctldMenu::Edit(RotctldFields* fields, StationDialog* dialog) {
    // The saved settings only: this run's option is never saved by OK and stays in force.
    fields->SetConfig(saved_);
    // Saved after the other listeners' settings, by the same OK: the dialog closes only once
    // both are on disk, and says why where they are not.
    dialog->Save = [this, fields,
                    others = std::move(dialog->Save)](const station::StationConfig& stations) {
        const QString failed = others ? others(stations) : QString();
        if (!failed.isEmpty()) return failed;
        const ServerConfig edited = fields->Config();
        // Unchanged and on disk: nothing to write. A toggle that could not be saved is written
        // now, as the dialog shows it.
        if (edited == saved_ && !unsaved_) return QString();
        const QString unsaved = Save(edited);
        if (unsaved.isEmpty()) {
            saved_ = edited;
            unsaved_ = false;
        }
        return unsaved;
    };
    connect(dialog, &QDialog::accepted, this, [this] {
        if (ForThisRun(saved_) != config_) Apply(ForThisRun(saved_));
    });
}

void RotctldMenu::SetElevation(double elevation) {
    elevation_ = std::isfinite(elevation) ? elevation : 0.0;
    link_->SetPosition({heading_, elevation_});
}

void RotctldMenu::SetRotatorState(double heading, double target) {
    heading_ = heading;
    // Turned by someone else (the menu, a logger, WSJT-X): the next request goes through even
    // where it names the bearing sent last.
    if (lastSent_ && std::isfinite(target) && rotator::BearingDistance(target, *lastSent_) > 1.0) {
        gate_.Reset();
        lastSent_.reset();
    }
    link_->SetPosition({heading, elevation_});
}

void RotctldMenu::Hold(const QString& by) {
    heldBy_ = by;
    link_->SetHeld(!by.isEmpty());
    // What waits in the gate is dropped, not carried out once the hold ends.
    gate_.Reset();
    gateTimer_->stop();
    lastSent_.reset();
}

void RotctldMenu::Requested(const Request& request, const QString& peer) {
    const QString source = QStringLiteral("rotctld-Client %1: ").arg(peer);
    if (!heldBy_.isEmpty() && request.What != Request::Kind::Stop) {
        const QString asked = request.What == Request::Kind::SetPosition ? Degrees(request.Azimuth)
                              : request.What == Request::Kind::Park      ? tr("Parken")
                                                                         : tr("Bewegen");
        emit Noted(source + asked + QStringLiteral(" – ") +
                   tr("nicht gedreht, %1 ist an").arg(heldBy_));
        return;
    }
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
