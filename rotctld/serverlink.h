// The program's side of the rotctld server: everything goes to qth-rotctld.so, loaded when the
// server is first switched on, so a start with it off never loads Qt Network.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "rotctld/protocol.h"
#include "rotctld/serverconfig.h"
#include "rotctld/servermodule.h"

class RotctldLink : public QObject {
    Q_OBJECT

public:
    explicit RotctldLink(QObject* parent = nullptr);
    ~RotctldLink() override;

    // Listens as `config` says, or closes when it is off. Returns what could not be opened
    // ("rotctld-Server 127.0.0.1:4533: The bound address is already in use"), empty when all is
    // as asked; without the module, why.
    QString Configure(const rotctld::ServerConfig& config,
                      const rotctld::ServerLimits& limits = {});
    int Port() const;
    int Clients() const;
    void SetPosition(const rotctld::Position& position);
    // While held, clients' turns are answered as rejected (they still arrive as Requested).
    void SetHeld(bool held) { held_ = held; }

signals:
    // A client's request; `peer` is its address.
    void Requested(const rotctld::Request& request, const QString& peer);
    void ClientsChanged(int clients);

private:
    std::unique_ptr<rotctld::Server> server_;
    rotctld::Position position_;
    bool held_ = false;
};
