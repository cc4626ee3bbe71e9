#include "rotctld/serverlink.h"

#include "modules/moduleloader.h"
#include "station/ipaddress.h"

RotctldLink::RotctldLink(QObject* parent) : QObject(parent) {}

RotctldLink::~RotctldLink() = default;

int RotctldLink::Port() const { return server_ ? server_->Port() : 0; }
int RotctldLink::Clients() const { return server_ ? server_->Clients() : 0; }

void RotctldLink::SetPosition(const rotctld::Position& position) {
    position_ = position;
    if (server_) server_->SetPosition(position);
}

QString RotctldLink::Configure(const rotctld::ServerConfig& config,
                               const rotctld::ServerLimits& limits) {
    if (!config.Enabled) {
        if (server_) server_->Close();
        return {};
    }
    const QString where = QStringLiteral("rotctld-Server %1:%2")
                              .arg(QString::fromStdString(config.Address))
                              .arg(config.Port);
    // A saved address that is none (edited by hand) is told before anything is loaded.
    if (!station::IsIpAddress(config.Address)) {
        if (server_) server_->Close();
        return tr("%1: keine IP-Adresse").arg(where);
    }
    if (!server_) {
        std::string error;
        const auto entry = reinterpret_cast<rotctld::ServerEntryPoint>(
            modules::ModuleEntry(rotctld::kServerModuleFile, rotctld::kServerModuleEntry, error));
        rotctld::ServerEvents events;
        events.requested = [this](const rotctld::Request& request, const std::string& peer) {
            emit Requested(request, QString::fromStdString(peer));
        };
        events.clientsChanged = [this](int clients) { emit ClientsChanged(clients); };
        events.held = [this] { return held_; };
        if (entry) server_.reset(entry(events));
        if (entry && !server_)
            error = std::string(rotctld::kServerModuleFile) + " belongs to another build";
        if (!server_)
            return tr("Netzwerk-Modul nicht ladbar: %1").arg(QString::fromStdString(error));
        server_->SetPosition(position_);
    }
    const std::string fault = server_->Listen(config.Address, config.Port, limits);
    if (fault.empty()) return {};
    return where + QStringLiteral(": ") + QString::fromStdString(fault);
}
