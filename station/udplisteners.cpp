// The module qth-station.so: the sockets beside the Qt-free readers, WSJT-X's Status messages
// (followed into targets) and the rotator server's two forms (PstRotator, N1MM+), read from
// datagrams of bounded size. Nothing here turns the rotator or touches the window; it only says
// what was asked, through the program's callbacks.
#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUdpSocket>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "station/listenersmodule.h"
#include "station/wsjtxfollow.h"
#include "station/wsjtxmessage.h"

using station::ListenerEvents;
using station::RotorCommand;
using station::StationConfig;

namespace {

// N1MM+'s own rotor program reports every few seconds; the rotator is read once a second.
constexpr int kReportIntervalMs = 3000;
// Datagrams read in one turn of the event loop: a program flooding a port is read in turns with
// everything else, so the window goes on answering; what the system cannot hold meanwhile it
// drops, as UDP does.
constexpr int kDatagramsPerTurn = 32;

QHostAddress Address(const std::string& text) { return QHostAddress(QString::fromStdString(text)); }

// The interface holding `address`, for joining a multicast group there; invalid where none holds
// it or it carries no multicast (Linux's loopback often does not), and the system then picks the
// interface it routes the group to.
QNetworkInterface InterfaceOf(const QHostAddress& address) {
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            if (entry.ip().isEqual(address) &&
                interface.flags().testFlag(QNetworkInterface::CanMulticast))
                return interface;
    return {};
}

QString Where(const QString& what, const std::string& address, int port) {
    return QStringLiteral("%1 %2:%3").arg(what, QString::fromStdString(address)).arg(port);
}

// A socket bound to address:port, or its fault as a line of text.
QString Bind(QUdpSocket*& socket, QObject* parent, const QString& what, const std::string& text,
             int port) {
    const QHostAddress address = Address(text);
    if (address.isNull())
        return QCoreApplication::translate("StationServer", "%1: keine IP-Adresse")
            .arg(Where(what, text, port));
    socket = new QUdpSocket(parent);
    if (socket->bind(address, static_cast<quint16>(port), QUdpSocket::DontShareAddress)) return {};
    const QString fault = Where(what, text, port) + QStringLiteral(": ") + socket->errorString();
    delete socket;
    socket = nullptr;
    return fault;
}

int BoundPort(const QUdpSocket* socket) { return socket ? socket->localPort() : 0; }

// A plain QObject (no meta-object of its own) as the sockets' and timers' parent.
class UdpListeners : public QObject, public station::Listeners {
public:
    explicit UdpListeners(const ListenerEvents& events);

    QString Configure(const StationConfig& config) override;
    void SetAzimuth(double bearing) override { azimuth_ = bearing; }
    int WsjtxPort() const override { return BoundPort(wsjtx_); }
    int PstPort() const override { return BoundPort(pst_); }
    int N1mmPort() const override { return BoundPort(n1mm_); }

private:
    void ReadWsjtx();
    void ReadPst();
    void ReadN1mm();
    void SettleCall();
    void ReportPosition();
    // The next datagram if it fits `maxSize`; else false (it is dropped and counted).
    bool Take(QUdpSocket* socket, qint64 maxSize, QByteArray& data, QHostAddress* sender);
    void CountIgnored() { events_.ignored(); }

    ListenerEvents events_;
    StationConfig config_;
    station::WsjtxFollower follower_;
    QUdpSocket* wsjtx_ = nullptr;
    QUdpSocket* pst_ = nullptr;
    QUdpSocket* n1mm_ = nullptr;
    QTimer* settle_ = nullptr;
    QTimer* report_ = nullptr;
    double azimuth_ = std::nan("");
    // The dial of each instance's last Status, for its decodes: several WSJT-X (--rig-name) may
    // send to one port. The newest last; a few instances at most, whatever ids arrive.
    std::vector<std::pair<std::string, std::uint64_t>> dials_;
    std::uint64_t DialOf(const std::string& id) const;
    void SetDial(const std::string& id, std::uint64_t hz);
};

UdpListeners::UdpListeners(const ListenerEvents& events) : events_(events) {
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setTimerType(Qt::PreciseTimer);
    connect(settle_, &QTimer::timeout, this, &UdpListeners::SettleCall);
    report_ = new QTimer(this);
    report_->setInterval(kReportIntervalMs);
    connect(report_, &QTimer::timeout, this, &UdpListeners::ReportPosition);
}

QString UdpListeners::Configure(const StationConfig& config) {
    config_ = config;
    for (QUdpSocket** socket : {&wsjtx_, &pst_, &n1mm_}) {
        delete *socket;
        *socket = nullptr;
    }
    settle_->stop();
    report_->stop();
    follower_ = station::WsjtxFollower();
    QStringList faults;

    if (config.FollowWsjtx) {
        const QHostAddress group = Address(config.WsjtxGroup);
        if (config.WsjtxGroup.empty()) {
            faults << Bind(wsjtx_, this, "WSJT-X", config.WsjtxAddress, config.WsjtxPort);
        } else if (!group.isMulticast()) {
            faults << QCoreApplication::translate("StationServer", "%1: keine Multicast-Gruppe")
                          .arg(Where("WSJT-X", config.WsjtxGroup, config.WsjtxPort));
        } else {
            // Bound to the group itself: only its datagrams arrive, on the interface of the
            // address named (the loopback one unless the user names another).
            wsjtx_ = new QUdpSocket(this);
            const QNetworkInterface interface = InterfaceOf(Address(config.WsjtxAddress));
            if (!wsjtx_->bind(group, static_cast<quint16>(config.WsjtxPort),
                              QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint) ||
                !(interface.isValid() ? wsjtx_->joinMulticastGroup(group, interface)
                                      : wsjtx_->joinMulticastGroup(group))) {
                faults << Where("WSJT-X", config.WsjtxGroup, config.WsjtxPort) +
                              QStringLiteral(": ") + wsjtx_->errorString();
                delete wsjtx_;
                wsjtx_ = nullptr;
            }
        }
        if (wsjtx_) connect(wsjtx_, &QUdpSocket::readyRead, this, &UdpListeners::ReadWsjtx);
    }
    if (config.RotorServer) {
        faults << Bind(pst_, this, "PstRotator", config.ServerAddress, config.PstPort);
        faults << Bind(n1mm_, this, "N1MM+", config.ServerAddress, config.N1mmPort);
        if (pst_) connect(pst_, &QUdpSocket::readyRead, this, &UdpListeners::ReadPst);
        if (n1mm_) {
            connect(n1mm_, &QUdpSocket::readyRead, this, &UdpListeners::ReadN1mm);
            if (config.N1mmReports) report_->start();
        }
    }
    faults.removeAll(QString());
    return faults.join(u'\n');
}

bool UdpListeners::Take(QUdpSocket* socket, qint64 maxSize, QByteArray& data,
                        QHostAddress* sender) {
    const qint64 size = socket->pendingDatagramSize();
    if (size < 0 || size > maxSize) {
        socket->readDatagram(nullptr, 0);  // dropped unread
        CountIgnored();
        return false;
    }
    data.resize(size);
    const qint64 read = socket->readDatagram(data.data(), size, sender);
    if (read != size) {
        CountIgnored();
        return false;
    }
    return true;
}

void UdpListeners::ReadWsjtx() {
    QByteArray data;
    for (int n = 0; n < kDatagramsPerTurn && wsjtx_ && wsjtx_->hasPendingDatagrams(); ++n) {
        if (!Take(wsjtx_, station::kMaxWsjtxDatagram, data, nullptr)) continue;
        const station::WsjtxMessage message = station::ParseWsjtxMessage(
            std::as_bytes(std::span(data.constData(), std::size_t(data.size()))));
        if (message.Kind == station::WsjtxKind::Malformed) CountIgnored();
        if (message.Kind == station::WsjtxKind::Decode && events_.decoded)
            events_.decoded(message.Decode, DialOf(message.Decode.Id));
        if (message.Kind != station::WsjtxKind::Status) continue;
        SetDial(message.Status.Id, message.Status.DialHz);
        const auto target = follower_.OnStatus(message.Status, station::FollowClock::now());
        if (target) events_.targetNamed(target->Target, target->Note, target->IsCall);
        settle_->stop();
        if (const auto due = follower_.Due()) {
            const auto wait =
                std::chrono::ceil<std::chrono::milliseconds>(*due - station::FollowClock::now());
            settle_->start(std::max<int>(0, static_cast<int>(wait.count())));
        }
    }
}

std::uint64_t UdpListeners::DialOf(const std::string& id) const {
    for (const auto& [instance, hz] : dials_)
        if (instance == id) return hz;
    return 0;
}

void UdpListeners::SetDial(const std::string& id, std::uint64_t hz) {
    constexpr std::size_t kInstances = 8;
    std::erase_if(dials_, [&](const auto& dial) { return dial.first == id; });
    if (dials_.size() >= kInstances) dials_.erase(dials_.begin());
    dials_.emplace_back(id, hz);
}

void UdpListeners::SettleCall() {
    if (const auto target = follower_.OnDue(station::FollowClock::now()))
        events_.targetNamed(target->Target, target->Note, target->IsCall);
}

void UdpListeners::ReadPst() {
    QByteArray data;
    QHostAddress sender;
    for (int n = 0; n < kDatagramsPerTurn && pst_ && pst_->hasPendingDatagrams(); ++n) {
        if (!Take(pst_, station::kMaxRotorDatagram, data, &sender)) continue;
        const RotorCommand command =
            station::ParsePstRotator(std::string_view(data.constData(), std::size_t(data.size())));
        if (command.What == RotorCommand::Kind::Malformed) {
            CountIgnored();
        } else if (command.What == RotorCommand::Kind::Query) {
            // Answered to the asking program's address at the listening port + 1.
            if (!std::isnan(azimuth_))
                pst_->writeDatagram(QByteArray::fromStdString(station::PstAzimuthReply(azimuth_)),
                                    sender, static_cast<quint16>(pst_->localPort() + 1));
        } else if (command.What != RotorCommand::Kind::Ignored) {
            events_.commandReceived(command, "PstRotator");
        }
    }
}

void UdpListeners::ReadN1mm() {
    QByteArray data;
    for (int n = 0; n < kDatagramsPerTurn && n1mm_ && n1mm_->hasPendingDatagrams(); ++n) {
        if (!Take(n1mm_, station::kMaxRotorDatagram, data, nullptr)) continue;
        const RotorCommand command = station::ParseN1mmRotor(
            std::string_view(data.constData(), std::size_t(data.size())), config_.RotorName);
        if (command.What == RotorCommand::Kind::Malformed)
            CountIgnored();
        else if (command.What != RotorCommand::Kind::Ignored)
            events_.commandReceived(command, "N1MM+");
    }
}

void UdpListeners::ReportPosition() {
    if (!n1mm_ || std::isnan(azimuth_)) return;
    // On loopback to loopback; bound to a network's address, to that network's broadcast.
    const QHostAddress to = n1mm_->localAddress().isLoopback()
                                ? QHostAddress(QHostAddress::LocalHost)
                                : QHostAddress(QHostAddress::Broadcast);
    n1mm_->writeDatagram(
        QByteArray::fromStdString(station::N1mmPositionReport(config_.RotorName, azimuth_)), to,
        static_cast<quint16>(config_.N1mmReportPort));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) station::Listeners* qth_station_listeners(
    const ListenerEvents& events) {
    if (events.size != sizeof(ListenerEvents)) return nullptr;
    return new UdpListeners(events);
}
