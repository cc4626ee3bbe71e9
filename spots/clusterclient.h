// The program's side of the DX cluster: the connection lives in qth-spots.so, loaded when the
// cluster is first connected; the node's lines are read into spots here. What happens is said as a
// line for the strip under the map, never in a box.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "spots/clustermodule.h"
#include "spots/spot.h"

class ClusterClient : public QObject {
    Q_OBJECT

public:
    explicit ClusterClient(QObject* parent = nullptr);
    ~ClusterClient() override;

    // Connects to host:port as `call` and stays connected (reconnecting after drops) until
    // Disconnect. Returns why it cannot (no module), empty when it goes ahead.
    QString Connect(const QString& host, int port, const QString& call);
    void Disconnect();
    bool Active() const { return active_; }
    // "host:port" of the node connected or tried last.
    QString Node() const { return node_; }

signals:
    void SpotReceived(const spots::Spot& spot);
    // "Cluster dxc.example.org:7300: verbunden", the drop and the next try, or "getrennt".
    void StatusChanged(const QString& text);

private:
    void State(spots::ClusterState state, const std::string& detail, int seconds);

    std::unique_ptr<spots::ClusterLink> link_;
    QString node_;
    bool active_ = false;
};
