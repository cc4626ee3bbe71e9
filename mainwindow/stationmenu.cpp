#include "mainwindow/stationmenu.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <cmath>
#include <memory>

#include "dialogs/stationdialog.h"
#include "engine/pathfigures.h"
#include "mainwindow/commandline.h"
#include "mainwindow/settingsstore.h"
#include "station/stationserver.h"
#include "toolkit/cp1252.h"

using station::RotorCommand;
using station::StationConfig;

namespace {

// Beside the rotator's settings.
std::unique_ptr<QSettings> Store() { return SettingsStore(); }

const QString kFollowWsjtx = QStringLiteral("Station/FollowWsjtx");
const QString kRotorServer = QStringLiteral("Station/RotorServer");

// ignored: "Station/PstPort=65536" for each port in the file that is none; its default is used.
StationConfig Load(QStringList& ignored) {
    const auto store = Store();
    StationConfig c;
    auto text = [&](const char* key, const std::string& fallback) {
        return store->value(QStringLiteral("Station/") + key, QString::fromStdString(fallback))
            .toString()
            .toStdString();
    };
    c.FollowWsjtx = store->value(kFollowWsjtx, c.FollowWsjtx).toBool();
    c.WsjtxAddress = text("WsjtxAddress", c.WsjtxAddress);
    // 0 lets the system pick a free port (the menu shows the one it picked); PstRotator answers
    // at the port above its own.
    auto port = [&](const char* key, int fallback, int max = 65535) {
        const QString name = QStringLiteral("Station/") + key;
        if (!store->contains(name)) return fallback;
        const QString text = store->value(name).toString();
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (ok && value >= 0 && value <= max) return value;
        ignored << name + u'=' + text;
        return fallback;
    };
    c.WsjtxPort = port("WsjtxPort", c.WsjtxPort);
    c.WsjtxGroup = text("WsjtxGroup", c.WsjtxGroup);
    c.RotorServer = store->value(kRotorServer, c.RotorServer).toBool();
    c.ServerAddress = text("ServerAddress", c.ServerAddress);
    c.PstPort = port("PstPort", c.PstPort, 65534);
    c.N1mmPort = port("N1mmPort", c.N1mmPort);
    c.N1mmReports = store->value("Station/N1mmReports", c.N1mmReports).toBool();
    c.N1mmReportPort = port("N1mmReportPort", c.N1mmReportPort);
    c.RotorName = text("RotorName", c.RotorName);
    return c;
}

void Write(QSettings& store, const StationConfig& c) {
    store.setValue(kFollowWsjtx, c.FollowWsjtx);
    store.setValue("Station/WsjtxAddress", QString::fromStdString(c.WsjtxAddress));
    store.setValue("Station/WsjtxPort", c.WsjtxPort);
    store.setValue("Station/WsjtxGroup", QString::fromStdString(c.WsjtxGroup));
    store.setValue(kRotorServer, c.RotorServer);
    store.setValue("Station/ServerAddress", QString::fromStdString(c.ServerAddress));
    store.setValue("Station/PstPort", c.PstPort);
    store.setValue("Station/N1mmPort", c.N1mmPort);
    store.setValue("Station/N1mmReports", c.N1mmReports);
    store.setValue("Station/N1mmReportPort", c.N1mmReportPort);
    store.setValue("Station/RotorName", QString::fromStdString(c.RotorName));
}

// A menu toggle's one key; it holds for this run even where it could not be saved.
QString SaveToggle(const QString& key, bool on) {
    return rotator::SaveSettings([&](QSettings& store) { store.setValue(key, on); });
}

// Empty once saved, else why not.
QString Save(const StationConfig& c) {
    return rotator::SaveSettings([&c](QSettings& store) { Write(store, c); });
}

QString Degrees(double bearing) { return QString::number(bearing, 'f', 1) + u'°'; }

QTimer* GateTimer(QObject* parent) {
    auto* timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

// Starts `timer` for the command waiting in `gate`, if one is.
void Arm(const station::TurnGate& gate, QTimer* timer) {
    timer->stop();
    if (const auto due = gate.Due()) {
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(*due - station::GateClock::now());
        timer->start(std::max<int>(0, static_cast<int>(wait.count())));
    }
}

}  // namespace

StationMenu::StationMenu(QMenu* menu, QWidget* window) : QObject(window), window_(window) {
    menu->addSeparator();
    IgnoredCount = menu->addAction(QString());
    IgnoredCount->setObjectName("RotorIgnoredDatagrams1");
    IgnoredCount->setEnabled(false);
    IgnoredCount->setVisible(false);
    FollowWsjtx = menu->addAction(tr("WSJT-X folgen"));
    FollowWsjtx->setObjectName("RotorFollowWsjtx1");
    FollowWsjtx->setCheckable(true);
    RotorServer = menu->addAction(tr("Rotor-Server"));
    RotorServer->setObjectName("RotorServer1");
    RotorServer->setCheckable(true);
    Settings = menu->addAction(tr("Stationen…"));
    Settings->setObjectName("RotorStations1");

    server_ = new StationServer(this);
    gateTimer_ = GateTimer(this);
    connect(gateTimer_, &QTimer::timeout, this, [this] {
        if (const auto turn = gate_.TakeDue(station::GateClock::now())) Carry(*turn);
        Arm(gate_, gateTimer_);
    });
    targetTimer_ = GateTimer(this);
    connect(targetTimer_, &QTimer::timeout, this, [this] {
        if (const auto target = targetGate_.TakeDue(station::GateClock::now()))
            CalculateTarget(QString::fromStdString(target->Target));
        Arm(targetGate_, targetTimer_);
    });
    connect(server_, &StationServer::TargetNamed, this, &StationMenu::TargetNamed);
    connect(server_, &StationServer::CommandReceived, this, &StationMenu::CommandReceived);
    connect(server_, &StationServer::IgnoredChanged, this, &StationMenu::ShowIgnored);

    QStringList ignored;
    saved_ = config_ = Load(ignored);
    if (!ignored.isEmpty())
        settingsFault_ = tr("Nicht verwendet (kein Port): %1").arg(ignored.join(", "));
    // Only the user's own clicks are kept, as with "Nachführen"; a click also ends what the
    // command line said for that listener.
    connect(FollowWsjtx, &QAction::triggered, this, [this](bool on) {
        const QString failed = SaveToggle(kFollowWsjtx, on);
        saved_.FollowWsjtx = on;
        runFollow_.reset();
        StationConfig config = config_;
        config.FollowWsjtx = on;
        Apply(config);
        if (!failed.isEmpty()) Note(failed);
    });
    connect(RotorServer, &QAction::triggered, this, [this](bool on) {
        const QString failed = SaveToggle(kRotorServer, on);
        saved_.RotorServer = on;
        runServer_ = false;
        StationConfig config = config_;
        config.RotorServer = on;
        Apply(config);
        if (!failed.isEmpty()) Note(failed);
    });
    connect(Settings, &QAction::triggered, this, &StationMenu::OpenSettings);
    FollowWsjtx->setChecked(config_.FollowWsjtx);
    RotorServer->setChecked(config_.RotorServer);
    // Unless the command line has opened them already.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!applied_) Apply(config_);
            // Said once, unless a listener's fault is said already.
            if (!settingsFault_.isEmpty() && listenerFault_.isEmpty()) Note(settingsFault_);
        },
        Qt::QueuedConnection);
}

StationMenu::~StationMenu() = default;

void StationMenu::SetHomeText(const QString& text) { homeText_ = text; }

// The loggers ask for the position the rotator has read, as a bearing.
void StationMenu::SetRotatorHeading(double heading, double target) {
    server_->SetAzimuth(heading);
    // Turned by someone else (the menu, the rotctld server, a calculation) or stopped: a logger's
    // next command goes through even where it names the heading sent last.
    gate_.RotatorGoesTo(std::isnan(target) ? std::nullopt : std::optional<double>(target));
}

void StationMenu::SetFollowing(bool on) { following_ = on; }

void StationMenu::SetParkHeadingSource(std::function<double()> park) { park_ = std::move(park); }

void StationMenu::Calculated(const StationCalculation& result) { calculated_ = result; }

StationCalculation StationMenu::Calculate(const QString& target, bool isCall) {
    calculated_ = {};
    emit CalculateRequested(target, isCall);
    return calculated_;
}

void StationMenu::UseForThisRun(const CommandLine& options) {
    if (!options.FollowWsjtx && !options.RotorServer) return;
    runFollow_ = options.FollowWsjtx;
    runServer_ = options.RotorServer;
    Apply(ForThisRun(saved_));
}

StationConfig StationMenu::ForThisRun(StationConfig config) const {
    if (runFollow_) {
        config.FollowWsjtx = true;
        if (*runFollow_ != 0) config.WsjtxPort = *runFollow_;
    }
    if (runServer_) config.RotorServer = true;
    return config;
}

void StationMenu::Apply(const StationConfig& config) {
    applied_ = true;
    config_ = config;
    listenerFault_ = server_->Configure(config);
    // What really listens: an entry whose ports all failed is not ticked.
    FollowWsjtx->setChecked(config.FollowWsjtx && server_->WsjtxPort() != 0);
    RotorServer->setChecked(config.RotorServer &&
                            (server_->PstPort() != 0 || server_->N1mmPort() != 0));
    // Every port that cannot be opened is said under the map, never in a box.
    if (!listenerFault_.isEmpty()) Note(listenerFault_.split(u'\n').join(QStringLiteral("; ")));
}

void StationMenu::OpenSettings() {
    if (Dialog) {
        Dialog->raise();
        Dialog->activateWindow();
        return;
    }
    Dialog = new StationDialog(window_);
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The saved settings only: an option of this run's command line is never saved by OK, and
    // stays in force over what is saved.
    Dialog->SetConfig(saved_);
    Dialog->Save = Save;
    connect(Dialog, &QDialog::accepted, this, [this] {
        saved_ = Dialog->Config();
        Apply(ForThisRun(saved_));
    });
    connect(Dialog, &QObject::destroyed, this, [this] { Dialog = nullptr; });
    Dialog->open();
}

void StationMenu::TargetNamed(const QString& target, const QString& note, bool isCall) {
    // A flood of Status messages naming ever new grids must not chatter the rotator nor rewrite
    // qth.dat without end: as with the loggers' commands, the newest waits out the interval.
    targetNote_ = note;
    targetIsCall_ = isCall;
    if (const auto now = targetGate_.Offer({0.0, target.toStdString()}, station::GateClock::now()))
        CalculateTarget(target);
    Arm(targetGate_, targetTimer_);
}

void StationMenu::CalculateTarget(const QString& target) {
    // As a double click: figures, line, qth.dat, and the rotator when "Nachführen" is on.
    const StationCalculation result = Calculate(target, targetIsCall_);
    if (!result.Fault.isEmpty()) {
        Note(targetNote_ + QStringLiteral(": ") + result.Fault);
        return;
    }
    // The calculation's own note says what a callsign stood for ("W1AW/KH6: Hawaii (KH6), ...");
    // it follows the source without naming the call twice.
    QString entity = result.Note;
    const QString call = target.toUpper() + QStringLiteral(": ");
    if (entity.startsWith(call)) entity.remove(0, call.size());
    Note(entity.isEmpty() ? targetNote_ : targetNote_ + QStringLiteral(" – ") + entity);
}

void StationMenu::CommandReceived(const RotorCommand& command, const QString& source) {
    using Kind = RotorCommand::Kind;
    const auto now = station::GateClock::now();
    std::optional<station::GatedTurn> turn;
    // The strip says what asked, also for a command the gate merges into the last one.
    const QString note = source + QStringLiteral(": ");
    switch (command.What) {
        case Kind::Stop:
            gate_.Reset();
            gateTimer_->stop();
            emit StopRequested();
            Note(note + tr("Stopp"));
            return;
        case Kind::Park:
            Note(note + tr("Parken"));
            // The one park heading: the rotator settings' "Parkrichtung", as "Parken" turns to.
            turn = gate_.Offer({park_ ? park_() : 0.0, {}}, now);
            break;
        case Kind::Turn:
            Note(note + Degrees(command.Azimuth));
            turn = gate_.Offer({command.Azimuth, {}}, now);
            break;
        case Kind::Locator: {
            Note(note + QString::fromStdString(command.Locator));
            const qthber::PathFigures figures = qthber::CalculatePathFigures(
                ToCp1252(homeText_), command.Locator, qthber::AcceptedForms::AnyLocatorLength);
            // Without a valid home there is no bearing to gate; the window's calculation then
            // changes nothing, as for a typed target.
            if (!figures.Ok()) {
                Carry({0.0, command.Locator});
                return;
            }
            turn =
                gate_.Offer({static_cast<double>(figures.Path.BearingDeg), command.Locator}, now);
            // Merged into the heading the rotator has: no command for it, but the locator is
            // calculated all the same (figures, target field, qth.dat).
            if (!turn && !gate_.Due()) {
                const StationCalculation result =
                    Calculate(QString::fromStdString(command.Locator));
                Note(result.NoteBefore);
                return;
            }
            break;
        }
        default: return;
    }
    if (turn) Carry(*turn);
    Arm(gate_, gateTimer_);
}

void StationMenu::Carry(const station::GatedTurn& turn) {
    if (!turn.Target.empty()) {
        const StationCalculation result = Calculate(QString::fromStdString(turn.Target));
        // The logger's note stays: the command, not what the calculation says of the target.
        Note(result.NoteBefore);
        if (!result.PathOk) return;
        // A logger's turn is a rotator command: it turns even with "Nachführen" off (with it on,
        // the calculation has turned already).
        if (following_) {
            emit TurnSent(turn.Heading);
            return;
        }
    }
    if (!heldBy_.isEmpty()) {
        // The antenna follows the moon or the sun: the logger's turn is said, not carried out.
        Note(shownNote_ + QStringLiteral(" – ") + tr("nicht gedreht, %1 ist an").arg(heldBy_));
        return;
    }
    emit TurnRequested(double(turn.Heading));
    emit TurnSent(turn.Heading);
}

void StationMenu::Hold(const QString& by) { heldBy_ = by; }

void StationMenu::Note(const QString& text) {
    shownNote_ = text;
    emit NoteChanged(text);
}

void StationMenu::ShowIgnored(int count) {
    const QString text = tr("Ignorierte Datagramme: %1").arg(count);
    emit ToolTipChanged(text);
    IgnoredCount->setText(text);
    IgnoredCount->setVisible(true);
}
