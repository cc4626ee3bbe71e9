// The sockets beside the Qt-free readers: WSJT-X's Status messages (followed into targets) and
// the rotator server's two forms (PstRotator, N1MM+), read from datagrams of bounded size.
// Nothing here turns the rotator or touches the window; it only says what was asked, so a
// malformed datagram can do nothing but be counted.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <cmath>

#include "station/rotorcommand.h"
#include "station/stationconfig.h"
#include "station/wsjtxfollow.h"

class QTimer;
class QUdpSocket;

class StationServer : public QObject {
    Q_OBJECT

public:
    explicit StationServer(QObject* parent = nullptr);
    ~StationServer() override;

    // Opens the listeners the settings ask for and closes the others. Returns what could not be
    // opened, one line each ("WSJT-X 127.0.0.1:2237: address in use"), empty when all are open.
    QString Configure(const station::StationConfig& config);
    const station::StationConfig& Config() const { return config_; }

    // Where the rotator stands, as a bearing; NaN while it is not known. AZ? is answered and
    // N1MM+ is told only with a known position.
    void SetAzimuth(double bearing) { azimuth_ = bearing; }
    // Datagrams passed over since the start: malformed, truncated, oversized or of unknown type.
    int Ignored() const { return ignored_; }

    // The ports actually bound (a setting of 0 lets the system pick one), 0 when closed.
    int WsjtxPort() const;
    int PstPort() const;
    int N1mmPort() const;

    // The longest WSJT-X datagram read; longer ones are passed over unread.
    static constexpr qint64 kMaxWsjtxDatagram = 8192;

signals:
    // A target named by WSJT-X, settled (see WsjtxFollower).
    void TargetNamed(const QString& target, const QString& note);
    // A rotator command read from a logger; `source` is "PstRotator" or "N1MM+".
    void CommandReceived(const station::RotorCommand& command, const QString& source);
    void IgnoredChanged(int count);

private:
    void ReadWsjtx();
    void ReadPst();
    void ReadN1mm();
    void SettleCall();
    void ReportPosition();
    // The next datagram if it fits `maxSize`, else nullopt (it is dropped and counted).
    bool Take(QUdpSocket* socket, qint64 maxSize, QByteArray& data, QHostAddress* sender);
    void CountIgnored();

    station::StationConfig config_;
    station::WsjtxFollower follower_;
    QUdpSocket* wsjtx_ = nullptr;
    QUdpSocket* pst_ = nullptr;
    QUdpSocket* n1mm_ = nullptr;
    QTimer* settle_ = nullptr;
    QTimer* report_ = nullptr;
    double azimuth_ = std::nan("");
    int ignored_ = 0;
};
