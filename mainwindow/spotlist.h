// The list of spots ("Spotliste", F3): newest received first; UTC, kHz (band), DX, entity, km,
// bearing, long path, spotter, source and comment; sortable by any column, filtered by band,
// source and "nur CQ". It holds at most kBound spots (a flood pushes the oldest out) and drops
// those older than the age set. Enter or a double click asks for the spot's DX to be calculated,
// "L" or the "Long Path" button for its long path; the window wires that.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "engine/geotypes.h"
#include "spots/spot.h"
#include "spots/spotfigures.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableView;

class SpotListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Utc, Khz, Dx, Entity, Km, Bearing, LongPath, Spotter, Source, Comment, kColumns };
    // Spots kept at most: a few hundred kilobytes, whatever a flood brings.
    static constexpr int kBound = 1000;
    // The sort key of every column (the arrival for UTC, numbers for the figures).
    static constexpr int kSortRole = Qt::UserRole;

    struct Row {
        spots::Spot Spot;
        spots::SpotFigures Figures;
        qint64 ReceivedMs = 0;
        quint64 Serial = 0;  // arrival order
    };

    explicit SpotListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // A new spot; the same DX on the same band from the same source again replaces its row.
    void Add(const spots::Spot& spot, qint64 receivedMs);
    // Drops the spots received before nowMs - maxAgeMs.
    void Expire(qint64 nowMs, qint64 maxAgeMs);
    // Home for the figures; none while the home text is no position.
    void SetHome(const std::optional<qthber::GeoPosition>& home);

    const std::vector<Row>& Rows() const { return rows_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void Figure(Row& row) const;

    std::vector<Row> rows_;
    std::optional<qthber::GeoPosition> home_;
    quint64 serial_ = 0;
};

class SpotFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetBand(const QString& band);  // empty: every band
    void SetSource(std::optional<spots::SpotSource> source);
    void SetCqOnly(bool on);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    QString band_;
    std::optional<spots::SpotSource> source_;
    bool cqOnly_ = false;
};

class SpotListWindow : public QWidget {
    Q_OBJECT

public:
    explicit SpotListWindow(SpotListModel* model, QWidget* parent = nullptr);

    // Shows the window in front, selects the newest spot shown and gives the list the focus.
    void ShowNewest();
    QTableView* View() const { return view_; }
    SpotFilter* Filter() const { return filter_; }
    QComboBox* BandBox() const { return band_; }
    QComboBox* SourceBox() const { return source_; }
    QCheckBox* CqOnly() const { return cqOnly_; }
    QPushButton* LongPathButton() const { return longPath_; }

signals:
    // The chosen spot's target (its grid where it has one, else its call).
    void Chosen(const QString& target, bool longPath);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Choose(bool longPath);

    SpotListModel* model_;
    SpotFilter* filter_;
    QTableView* view_;
    QComboBox* band_;
    QComboBox* source_;
    QCheckBox* cqOnly_;
    QPushButton* longPath_;
};

// "Cluster", "Skimmer", "WSJT-X".
QString SourceName(spots::SpotSource source);
