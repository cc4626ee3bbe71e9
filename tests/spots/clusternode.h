// A small DX cluster node on loopback for the tests: it prompts (or asks nothing), records what
// the client sends, replays lines, drops the connection and floods.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

class ClusterNode : public QObject {
public:
    // prompt: what the node sends on each connection before it waits ("login: ", or nothing).
    explicit ClusterNode(QByteArray prompt) : prompt_(std::move(prompt)) {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++Connections;
                client_ = s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Received += s->readAll(); });
                s->write(prompt_);
            }
        });
    }
    int Port() const { return server_.serverPort(); }
    void Send(const QByteArray& text) {
        if (client_) client_->write(text);
    }
    // Closes once what was sent has gone, as a node turning a login away does.
    void Hangup() {
        if (client_) client_->disconnectFromHost();
        client_ = nullptr;
    }
    void Drop() {
        if (client_) client_->abort();
        client_ = nullptr;
    }
    bool Open() const { return client_ && client_->state() == QAbstractSocket::ConnectedState; }

    int Connections = 0;
    QByteArray Received;  // everything every client sent, in order

private:
    QByteArray prompt_;
    QTcpServer server_;
    QTcpSocket* client_ = nullptr;
};
