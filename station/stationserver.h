// The listeners beside the Qt-free readers: WSJT-X's Status messages (followed into targets) and
// the rotator server's two forms (PstRotator, N1MM+), read from datagrams of bounded size.
// Nothing here turns the rotator or touches the window; it only says what was asked, so a
// malformed datagram can do nothing but be counted.
//
// The sockets live in the module qth-station.so (listenersmodule.h), loaded when a listener is
// first switched on: a start with both off never loads Qt Network.
#pragma once

#include <QObject>
#include <QString>
#include <cmath>
#include <memory>

#include "station/listenersmodule.h"
#include "station/rotorcommand.h"
#include "station/stationconfig.h"

class StationServer : public QObject {
    Q_OBJECT

public:
    explicit StationServer(QObject* parent = nullptr);
    ~StationServer() override;

    // Opens the listeners the settings ask for and closes the others. Returns what could not be
    // opened, one line each ("WSJT-X 127.0.0.1:2237: address in use"), empty when all are open;
    // without the module, one line saying why.
    QString Configure(const station::StationConfig& config);
    const station::StationConfig& Config() const { return config_; }

    // Where the rotator stands, as a bearing; NaN while it is not known. AZ? is answered and
    // N1MM+ is told only with a known position.
    void SetAzimuth(double bearing);
    // Datagrams passed over since the start: malformed, truncated, oversized or of unknown type.
    int Ignored() const { return ignored_; }

    // The ports actually bound (a setting of 0 lets the system pick one), 0 when closed.
    int WsjtxPort() const;
    int PstPort() const;
    int N1mmPort() const;

    // The longest WSJT-X datagram read; longer ones are passed over unread.
    static constexpr qint64 kMaxWsjtxDatagram = station::kMaxWsjtxDatagram;

signals:
    // A target named by WSJT-X, settled (see WsjtxFollower); isCall: the target is the DX call.
    void TargetNamed(const QString& target, const QString& note, bool isCall);
    // A rotator command read from a logger; `source` is "PstRotator" or "N1MM+".
    void CommandReceived(const station::RotorCommand& command, const QString& source);
    void IgnoredChanged(int count);
    // A WSJT-X decode, with the dial frequency of its instance's last Status (0 before one).
    // Nothing turns on it by itself.
    void Decoded(const station::WsjtxDecode& decode, quint64 dialHz);

private:
    station::StationConfig config_;
    std::unique_ptr<station::Listeners> listeners_;
    double azimuth_ = std::nan("");
    int ignored_ = 0;
};
