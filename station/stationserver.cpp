// The program's side of the listeners: everything goes to qth-station.so, loaded when a listener
// is first switched on. Without the module no listener opens; the fault says why, under the map,
// as a port that cannot be opened does.
#include "station/stationserver.h"

#include "modules/moduleloader.h"

using station::StationConfig;

StationServer::StationServer(QObject* parent) : QObject(parent) {}

StationServer::~StationServer() = default;

int StationServer::WsjtxPort() const { return listeners_ ? listeners_->WsjtxPort() : 0; }
int StationServer::PstPort() const { return listeners_ ? listeners_->PstPort() : 0; }
int StationServer::N1mmPort() const { return listeners_ ? listeners_->N1mmPort() : 0; }

void StationServer::SetAzimuth(double bearing) {
    azimuth_ = bearing;
    if (listeners_) listeners_->SetAzimuth(bearing);
}

QString StationServer::Configure(const StationConfig& config) {
    config_ = config;
    if (!listeners_ && !config.FollowWsjtx && !config.RotorServer) return {};
    if (!listeners_) {
        std::string error;
        const auto entry = reinterpret_cast<station::ListenersEntryPoint>(modules::ModuleEntry(
            station::kListenersModuleFile, station::kListenersModuleEntry, error));
        station::ListenerEvents events;
        // The module calls these from this thread's event loop, where the signals go out.
        events.targetNamed = [this](const std::string& target, const std::string& note,
                                    bool isCall) {
            emit TargetNamed(QString::fromStdString(target), QString::fromStdString(note), isCall);
        };
        events.commandReceived = [this](const station::RotorCommand& command, const char* source) {
            emit CommandReceived(command, QString::fromUtf8(source));
        };
        events.ignored = [this] { emit IgnoredChanged(++ignored_); };
        events.decoded = [this](const station::WsjtxDecode& decode, std::uint64_t dialHz) {
            emit Decoded(decode, dialHz);
        };
        if (entry) listeners_.reset(entry(events));
        if (entry && !listeners_)
            error = std::string(station::kListenersModuleFile) + " belongs to another build";
        if (!listeners_)
            return tr("Netzwerk-Modul nicht ladbar: %1").arg(QString::fromStdString(error));
        listeners_->SetAzimuth(azimuth_);
    }
    return listeners_->Configure(config);
}
