#include "spots/clusterclient.h"

#include "modules/moduleloader.h"
#include "spots/spotline.h"

ClusterClient::ClusterClient(QObject* parent) : QObject(parent) {}

ClusterClient::~ClusterClient() = default;

QString ClusterClient::Connect(const QString& host, int port, const QString& call) {
    if (!link_) {
        std::string error;
        const auto entry = reinterpret_cast<spots::ClusterEntryPoint>(
            modules::ModuleEntry(spots::kClusterModuleFile, spots::kClusterModuleEntry, error));
        spots::ClusterEvents events;
        // The module calls these from this thread's event loop, where the signals go out.
        events.lineReceived = [this](const std::string& line) {
            if (const auto spot = spots::ParseSpotLine(line)) emit SpotReceived(*spot);
        };
        events.stateChanged = [this](spots::ClusterState state, const std::string& detail,
                                     int seconds) { State(state, detail, seconds); };
        if (entry) link_.reset(entry(events));
        if (entry && !link_)
            error = std::string(spots::kClusterModuleFile) + " belongs to another build";
        if (!link_) return tr("Netzwerk-Modul nicht ladbar: %1").arg(QString::fromStdString(error));
    }
    node_ = QStringLiteral("%1:%2").arg(host).arg(port);
    active_ = true;
    link_->Connect(host.toStdString(), port, call.toUpper().toStdString());
    return {};
}

void ClusterClient::Disconnect() {
    active_ = false;
    if (link_) link_->Disconnect();
}

void ClusterClient::State(spots::ClusterState state, const std::string& detail, int seconds) {
    const QString node = QStringLiteral("Cluster ") + node_ + QStringLiteral(": ");
    switch (state) {
        case spots::ClusterState::Connecting: emit StatusChanged(node + tr("verbinde …")); break;
        case spots::ClusterState::Connected: emit StatusChanged(node + tr("verbunden")); break;
        case spots::ClusterState::Waiting:
            emit StatusChanged(
                node +
                tr("%1, neuer Versuch in %2 s").arg(QString::fromStdString(detail)).arg(seconds));
            break;
        case spots::ClusterState::Closed: emit StatusChanged(node + tr("getrennt")); break;
    }
}
