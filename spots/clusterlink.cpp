// The module qth-spots.so: the DX cluster's TCP connection. It keeps the connection, logs in as
// the session says, and after a drop reconnects after the session's bounded waits; nothing here
// blocks (the node's name is looked up by Qt without waiting) and nothing shows a box.
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <optional>

#include "spots/clustermodule.h"
#include "spots/clustersession.h"

using spots::ClusterEvents;
using spots::ClusterState;

namespace {

// What a flood may pile up between two reads of the event loop.
constexpr qint64 kReadBuffer = 64 * 1024;

class TcpClusterLink : public QObject, public spots::ClusterLink {
public:
    explicit TcpClusterLink(const ClusterEvents& events) : events_(events) {
        retry_.setSingleShot(true);
        login_.setSingleShot(true);
        connect(&retry_, &QTimer::timeout, this, [this] { Open(); });
        connect(&login_, &QTimer::timeout, this, [this] { Write(session_.LoginNow()); });
    }

    void Connect(const std::string& host, int port, const std::string& call) override {
        host_ = QString::fromStdString(host);
        port_ = static_cast<quint16>(port);
        call_ = call;
        wanted_ = true;
        attempt_ = 0;
        // The wait for the node before is over: it would drop this connection when it ends, and
        // while it runs a drop of this one would go unsaid.
        retry_.stop();
        Open();
    }

    void Disconnect() override {
        wanted_ = false;
        retry_.stop();
        login_.stop();
        Drop();
        events_.stateChanged(ClusterState::Closed, {}, 0);
    }

private:
    void Drop() {
        if (!socket_) return;
        socket_->disconnect(this);
        socket_->abort();
        socket_->deleteLater();
        socket_ = nullptr;
    }

    void Open() {
        Drop();
        session_ = spots::ClusterSession(call_);
        loggedInAt_.reset();
        socket_ = new QTcpSocket(this);
        socket_->setReadBufferSize(kReadBuffer);
        connect(socket_, &QTcpSocket::connected, this, [this] {
            socket_->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
            events_.stateChanged(ClusterState::Connected, {}, 0);
            login_.start(spots::kUnaskedLoginAfter);
        });
        connect(socket_, &QTcpSocket::readyRead, this, [this] { Read(); });
        connect(socket_, &QTcpSocket::disconnected, this, [this] { Lost(); });
        connect(socket_, &QTcpSocket::errorOccurred, this, [this] { Lost(); });
        events_.stateChanged(ClusterState::Connecting, {}, 0);
        socket_->connectToHost(host_, port_);
    }

    void Read() {
        while (socket_ && socket_->bytesAvailable() > 0) {
            const QByteArray bytes = socket_->read(kReadBuffer);
            const spots::ClusterSession::Received r =
                session_.Receive(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            Write(r.Send);
            for (const std::string& line : r.Lines) {
                events_.lineReceived(line);
                if (!socket_) return;  // disconnected from within
            }
        }
    }

    void Write(const std::string& text) {
        if (!text.empty() && socket_) socket_->write(text.data(), qint64(text.size()));
        if (!session_.LoggedIn()) return;
        login_.stop();
        if (!loggedInAt_) loggedInAt_ = std::chrono::steady_clock::now();
    }

    // Both the error and the disconnection come for one drop: the first one counts.
    void Lost() {
        if (!socket_ || !wanted_ || retry_.isActive()) return;
        const std::string fault = socket_->errorString().toStdString();
        login_.stop();
        Drop();
        // Lines after the login do not yet say the node took it: one turning the call away
        // answers too before it hangs up.
        attempt_ = spots::AttemptAfterDrop(
            attempt_, loggedInAt_ ? std::optional(std::chrono::steady_clock::now() - *loggedInAt_)
                                  : std::nullopt);
        const auto wait = spots::ReconnectDelay(attempt_);
        retry_.start(std::chrono::duration_cast<std::chrono::milliseconds>(wait));
        events_.stateChanged(ClusterState::Waiting, fault, static_cast<int>(wait.count()));
    }

    ClusterEvents events_;
    QString host_;
    quint16 port_ = 0;
    std::string call_;
    bool wanted_ = false;
    int attempt_ = 0;
    std::optional<std::chrono::steady_clock::time_point> loggedInAt_;
    spots::ClusterSession session_{std::string()};
    QTcpSocket* socket_ = nullptr;
    QTimer retry_;
    QTimer login_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) spots::ClusterLink* qth_cluster_link(
    const ClusterEvents& events) {
    if (events.size != sizeof(ClusterEvents)) return nullptr;
    return new TcpClusterLink(events);
}
