// The "Spots" menu: "Spotliste" (F3), the DX cluster's connection and its settings (host, port,
// the user's call, how long a spot stays), kept in the window's settings file. Spots come from
// the cluster and from WSJT-X's decodes; nothing here turns the antenna or touches the main
// window: what the user chooses is said by signals, which the window wires.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "azimuthal/spotmarks.h"
#include "spots/spot.h"
#include "station/wsjtxmessage.h"

class ClusterClient;
class QAction;
class QMenu;
class QMenuBar;
class QTimer;
class SpotListModel;
class SpotListWindow;
struct CommandLine;

struct ClusterSettings {
    QString Host;
    int Port = 7300;
    QString Call;
    int MaxAgeMinutes = 30;
};

class SpotMenu : public QObject {
    Q_OBJECT

public:
    // Adds the menu to `bar` in front of `before` (null: at the end) and reads the saved
    // settings. homeText gives the home field's text, for the figures of the list.
    SpotMenu(QMenuBar* bar, QAction* before, QWidget* window, std::function<QString()> homeText);
    ~SpotMenu() override;

    // --cluster HOST:PORT and --cluster-call CALL: connects at once, for this run only.
    void UseForThisRun(const CommandLine& options);

    // A spot from any source (the cluster's come by themselves).
    void Add(const spots::Spot& spot);
    // A WSJT-X decode, heard at the dial frequency plus its audio offset.
    void AddDecode(const station::WsjtxDecode& decode, quint64 dialHz);
    // The home text changed: the figures follow.
    void HomeChanged();

    // The spots with a position, as marks for the maps (the shape tells the source).
    std::vector<azimuthal::SpotMark> Marks() const;

    SpotListModel* Model() const { return model_; }
    // The list's window, made when first asked for (F3): a start without spots makes none.
    SpotListWindow* List();
    ClusterClient* Cluster() const { return cluster_; }
    const ClusterSettings& Settings() const { return settings_; }

    QMenu* Menu = nullptr;
    QAction* ShowList = nullptr;  // "Spotliste", F3
    QAction* Connect = nullptr;   // "Cluster verbinden" / checked while connected or trying
    QAction* Setup = nullptr;     // "Cluster-Einstellungen…"

signals:
    // The user chose a spot: calculate this text as a double click on the map does.
    void CalculateRequested(const QString& text);
    // The same, then turn the long path.
    void LongPathRequested(const QString& text);
    // For the strip: the cluster's connection, a drop and the next try.
    void StatusChanged(const QString& text);
    // The spots changed (for the maps): at most four times a second, however fast they come.
    void SpotsChanged();
    // A setting of the file that is none and was left for its default: "Cluster/Port=x".
    void SettingIgnored(const QString& setting);

private:
    void Toggle(bool on);
    QString Open(const ClusterSettings& settings);
    void OpenSettings();

    QWidget* window_;
    std::function<QString()> homeText_;
    QString homeSeen_;
    ClusterSettings settings_;
    ClusterClient* cluster_ = nullptr;
    SpotListModel* model_ = nullptr;
    SpotListWindow* list_ = nullptr;
    QTimer* ageing_ = nullptr;
    QTimer* changed_ = nullptr;
};

// Reads and writes the "Cluster" group of the window's settings file.
// ignored, where given: "Cluster/Port=x" where the file's port is none (the default is used).
ClusterSettings LoadClusterSettings(QString* ignored = nullptr);
QString SaveClusterSettings(const ClusterSettings& settings);
