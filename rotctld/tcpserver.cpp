// The module qth-rotctld.so: rotctld's TCP side. Every connection is a Session (protocol.h);
// nothing here turns the rotator or touches the window, it only says what was asked through the
// program's callbacks. A client that floods, stalls or sends a line without end can hold no more
// than its bounds: a line over kMaxLine, a connection idle too long, or one beyond MaxClients is
// closed, and while a client leaves its answers unread its further lines wait in the kernel.
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <map>
#include <memory>

#include "rotctld/servermodule.h"

using rotctld::Announced;
using rotctld::Position;
using rotctld::Request;
using rotctld::ServerEvents;
using rotctld::ServerLimits;

namespace {

// How long a closing client has to take its last answers.
constexpr int kLingerMs = 2000;
// Read in pieces of this size, so that the backlog check comes between them: a piece of "1\n"
// lines is answered with some 100 KiB.
constexpr qint64 kReadPiece = 512;

struct Client {
    QTcpSocket* Socket = nullptr;
    rotctld::Session Protocol;
    QTimer* Idle = nullptr;
    std::string Peer;
};

// A plain QObject (no meta-object of its own) as the sockets' and timers' parent.
class TcpServer : public QObject, public rotctld::Server {
public:
    explicit TcpServer(const ServerEvents& events) : events_(events) {}
    ~TcpServer() override { Close(); }

    std::string Listen(const std::string& address, int port, const ServerLimits& limits) override;
    void Close() override;
    int Port() const override { return listener_ ? listener_->serverPort() : 0; }
    int Clients() const override { return int(clients_.size()); }
    void SetPosition(const Position& position) override { position_ = position; }
    void SetAnnounced(const Announced& announced) override { announced_ = announced; }

private:
    void Accept();
    void Serve(QTcpSocket* socket);
    void Told() {
        if (events_.clientsChanged) events_.clientsChanged(Clients());
    }

    ServerEvents events_;
    ServerLimits limits_;
    Announced announced_;
    Position position_;
    QTcpServer* listener_ = nullptr;
    std::map<QTcpSocket*, std::unique_ptr<Client>> clients_;
};

std::string TcpServer::Listen(const std::string& address, int port, const ServerLimits& limits) {
    Close();
    limits_ = limits;
    const QHostAddress host(QString::fromStdString(address));
    if (host.isNull()) return "no IP address";
    listener_ = new QTcpServer(this);
    if (listener_->listen(host, static_cast<quint16>(port))) {
        connect(listener_, &QTcpServer::newConnection, this, [this] { Accept(); });
        return {};
    }
    const std::string fault = listener_->errorString().toStdString();
    delete listener_;
    listener_ = nullptr;
    return fault;
}

void TcpServer::Close() {
    delete listener_;
    listener_ = nullptr;
    const bool had = !clients_.empty();
    // Taken out first: deleting a socket sends its signals to handlers that look it up.
    auto clients = std::move(clients_);
    clients_.clear();
    for (auto& [socket, client] : clients) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
    if (had) Told();
}

void TcpServer::Accept() {
    while (listener_ && listener_->hasPendingConnections()) {
        QTcpSocket* socket = listener_->nextPendingConnection();
        if (int(clients_.size()) >= limits_.MaxClients) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto client = std::make_unique<Client>();
        client->Socket = socket;
        client->Protocol = rotctld::Session(announced_);
        client->Peer = socket->peerAddress().toString().toStdString();
        // Qt stops reading from the kernel beyond this: a flood waits there, not in memory.
        socket->setReadBufferSize(kReadPiece * 8);
        client->Idle = new QTimer(socket);
        client->Idle->setSingleShot(true);
        connect(client->Idle, &QTimer::timeout, socket, &QTcpSocket::abort);
        client->Idle->start(limits_.IdleTimeout);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { Serve(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (clients_.erase(socket) == 0) return;
            socket->deleteLater();
            Told();
        });
        clients_.emplace(socket, std::move(client));
        Told();
    }
}

void TcpServer::Serve(QTcpSocket* socket) {
    const auto found = clients_.find(socket);
    if (found == clients_.end()) return;
    Client& client = *found->second;
    char piece[kReadPiece];
    std::vector<Request> requests;
    while (!client.Protocol.Closed() && std::size_t(socket->bytesToWrite()) < limits_.MaxBacklog) {
        const qint64 got = socket->read(piece, sizeof piece);
        if (got <= 0) break;
        client.Idle->start(limits_.IdleTimeout);
        client.Protocol.SetHeld(events_.held && events_.held());
        const std::string answer =
            client.Protocol.Feed(std::string_view(piece, std::size_t(got)), position_, requests);
        if (!answer.empty()) socket->write(answer.data(), qint64(answer.size()));
        // Told at once, in order; a request may set the position the next `p` reads.
        const std::string peer = client.Peer;
        for (const Request& r : requests)
            if (events_.requested) events_.requested(r, peer);
        requests.clear();
        // A handler may have closed the server and with it this client.
        if (!clients_.count(socket)) return;
    }
    if (client.Protocol.Closed() && socket->state() == QAbstractSocket::ConnectedState) {
        client.Idle->start(kLingerMs);
        socket->disconnectFromHost();
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) rotctld::Server* qth_rotctld_server(
    const ServerEvents& events) {
    if (events.size != sizeof(ServerEvents)) return nullptr;
    return new TcpServer(events);
}
