#include "mainwindow/spotlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Degrees(double value) { return QString::number(value, 'f', 1); }

// Every band a spot can carry, low to high, for the filter.
const char* const kBands[] = {"2200m", "630m", "160m", "80m",  "60m",   "40m", "30m",
                              "20m",   "17m",  "15m",  "12m",  "10m",   "6m",  "4m",
                              "2m",    "70cm", "23cm", "13cm", "QO-100"};

}  // namespace

QString SourceName(spots::SpotSource source) {
    switch (source) {
        case spots::SpotSource::Cluster: return QStringLiteral("Cluster");
        case spots::SpotSource::Skimmer: return QStringLiteral("Skimmer");
        case spots::SpotSource::Wsjtx: return QStringLiteral("WSJT-X");
    }
    return {};
}

void SpotListModel::Figure(Row& row) const {
    row.Figures = home_ ? spots::FiguresFor(row.Spot, *home_) : spots::SpotFigures{};
}

void SpotListModel::Add(const spots::Spot& spot, qint64 receivedMs) {
    const std::string_view band = spots::BandName(spot.Khz);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        if (row.Spot.Dx == spot.Dx && row.Spot.Source == spot.Source &&
            spots::BandName(row.Spot.Khz) == band) {
            // A decode without a grid ("... RR73") keeps the grid an earlier one gave.
            const std::string grid = spot.Grid.empty() ? row.Spot.Grid : spot.Grid;
            const bool sameTarget = spots::SpotTarget(row.Spot) == (grid.empty() ? spot.Dx : grid);
            row.Spot = spot;
            row.Spot.Grid = grid;
            row.ReceivedMs = receivedMs;
            row.Serial = ++serial_;
            if (!sameTarget) Figure(row);
            emit dataChanged(index(int(i), 0), index(int(i), kColumns - 1));
            return;
        }
    }
    if (rows_.size() >= std::size_t(kBound)) {
        const auto oldest =
            std::min_element(rows_.begin(), rows_.end(),
                             [](const Row& a, const Row& b) { return a.Serial < b.Serial; });
        const int at = int(oldest - rows_.begin());
        beginRemoveRows({}, at, at);
        rows_.erase(oldest);
        endRemoveRows();
    }
    Row row{spot, {}, receivedMs, ++serial_};
    Figure(row);
    beginInsertRows({}, int(rows_.size()), int(rows_.size()));
    rows_.push_back(std::move(row));
    endInsertRows();
}

void SpotListModel::Expire(qint64 nowMs, qint64 maxAgeMs) {
    for (int i = int(rows_.size()) - 1; i >= 0; --i) {
        if (rows_[std::size_t(i)].ReceivedMs >= nowMs - maxAgeMs) continue;
        beginRemoveRows({}, i, i);
        rows_.erase(rows_.begin() + i);
        endRemoveRows();
    }
}

void SpotListModel::SetHome(const std::optional<qthber::GeoPosition>& home) {
    const bool same = home.has_value() == home_.has_value() &&
                      (!home || (home->Lon == home_->Lon && home->Lat == home_->Lat));
    if (same) return;
    home_ = home;
    for (Row& row : rows_) Figure(row);
    if (!rows_.empty()) emit dataChanged(index(0, Entity), index(rowCount() - 1, LongPath));
}

int SpotListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int SpotListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant SpotListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = rows_[std::size_t(index.row())];
    const spots::Spot& s = row.Spot;
    const spots::SpotFigures& f = row.Figures;
    if (role == kSortRole) {
        switch (index.column()) {
            case Utc: return row.Serial;
            case Khz: return s.Khz;
            case Km: return f.Ok ? f.Km : -1.0;
            case Bearing: return f.Ok ? f.Bearing : -1.0;
            case LongPath: return f.Ok ? f.LongPathBearing : -1.0;
            default: break;
        }
        role = Qt::DisplayRole;
    }
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        if (c == Khz || c == Km || c == Bearing || c == LongPath)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case Utc: return Text(s.Utc);
        case Khz: {
            const std::string_view band = spots::BandName(s.Khz);
            return band.empty() ? Text(s.KhzText)
                                : QStringLiteral("%1 (%2)").arg(
                                      Text(s.KhzText), QLatin1String(band.data(), band.size()));
        }
        case Dx: return s.Grid.empty() ? Text(s.Dx) : Text(s.Dx + " " + s.Grid);
        case Entity: return Text(f.Entity);
        case Km: return f.Ok ? QString::number(f.Km, 'f', 0) : QString();
        case Bearing: return f.Ok ? Degrees(f.Bearing) : QString();
        case LongPath: return f.Ok ? Degrees(f.LongPathBearing) : QString();
        case Spotter: return Text(s.Spotter);
        case Source: return SourceName(s.Source) + (s.Cq ? QStringLiteral(" CQ") : QString());
        case Comment: return Text(s.Comment);
        default: return {};
    }
}

QVariant SpotListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case Utc: return QStringLiteral("UTC");
        case Khz: return tr("kHz (Band)");
        case Dx: return QStringLiteral("DX");
        case Entity: return tr("Land");
        case Km: return QStringLiteral("km");
        case Bearing: return tr("Richtung");
        case LongPath: return QStringLiteral("Long Path");
        case Spotter: return QStringLiteral("Spotter");
        case Source: return tr("Quelle");
        case Comment: return tr("Kommentar");
        default: return {};
    }
}

void SpotFilter::SetBand(const QString& band) {
    band_ = band;
    invalidateFilter();
}

void SpotFilter::SetSource(std::optional<spots::SpotSource> source) {
    source_ = source;
    invalidateFilter();
}

void SpotFilter::SetCqOnly(bool on) {
    cqOnly_ = on;
    invalidateFilter();
}

bool SpotFilter::filterAcceptsRow(int row, const QModelIndex&) const {
    const auto* model = static_cast<const SpotListModel*>(sourceModel());
    const spots::Spot& spot = model->Rows()[std::size_t(row)].Spot;
    if (cqOnly_ && !spot.Cq) return false;
    if (source_ && spot.Source != *source_) return false;
    if (!band_.isEmpty()) {
        const std::string_view band = spots::BandName(spot.Khz);
        if (band_ != QLatin1String(band.data(), band.size())) return false;
    }
    return true;
}

SpotListWindow::SpotListWindow(SpotListModel* model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model) {
    setObjectName("Spotliste");
    setWindowTitle(tr("Spotliste"));
    filter_ = new SpotFilter(this);
    filter_->setSourceModel(model);
    filter_->setSortRole(SpotListModel::kSortRole);
    filter_->setDynamicSortFilter(true);

    band_ = new QComboBox(this);
    band_->setObjectName("SpotBand");
    band_->addItem(tr("Alle Bänder"), QString());
    for (const char* band : kBands)
        band_->addItem(QString::fromLatin1(band), QString::fromLatin1(band));
    source_ = new QComboBox(this);
    source_->setObjectName("SpotSource");
    source_->addItem(tr("Alle Quellen"), -1);
    for (auto s :
         {spots::SpotSource::Cluster, spots::SpotSource::Skimmer, spots::SpotSource::Wsjtx})
        source_->addItem(SourceName(s), int(s));
    cqOnly_ = new QCheckBox(tr("nur CQ"), this);
    cqOnly_->setObjectName("SpotCqOnly");
    longPath_ = new QPushButton(QStringLiteral("Long Path"), this);
    longPath_->setObjectName("SpotLongPath");
    longPath_->setToolTip(tr("Long Path zum gewählten Spot (Taste L)"));
    connect(band_, &QComboBox::currentIndexChanged, this,
            [this] { filter_->SetBand(band_->currentData().toString()); });
    connect(source_, &QComboBox::currentIndexChanged, this, [this] {
        const int s = source_->currentData().toInt();
        filter_->SetSource(s < 0 ? std::nullopt
                                 : std::optional<spots::SpotSource>(spots::SpotSource(s)));
    });
    connect(cqOnly_, &QCheckBox::toggled, filter_, &SpotFilter::SetCqOnly);
    connect(longPath_, &QPushButton::clicked, this, [this] { Choose(true); });

    view_ = new QTableView(this);
    view_->setObjectName("SpotView");
    view_->setModel(filter_);
    view_->setSortingEnabled(true);
    view_->sortByColumn(SpotListModel::Utc, Qt::DescendingOrder);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->installEventFilter(this);
    connect(view_, &QTableView::doubleClicked, this, [this] { Choose(false); });

    auto* top = new QHBoxLayout;
    top->addWidget(band_);
    top->addWidget(source_);
    top->addWidget(cqOnly_);
    top->addStretch();
    top->addWidget(longPath_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view_);
    resize(900, 400);
}

void SpotListWindow::ShowNewest() {
    show();
    raise();
    activateWindow();
    // The newest shown, whatever the sort: the highest arrival number.
    int newest = -1;
    quint64 serial = 0;
    for (int r = 0; r < filter_->rowCount(); ++r) {
        const QModelIndex source = filter_->mapToSource(filter_->index(r, 0));
        const quint64 s = model_->Rows()[std::size_t(source.row())].Serial;
        if (newest < 0 || s > serial) {
            newest = r;
            serial = s;
        }
    }
    if (newest >= 0) {
        view_->selectRow(newest);
        view_->scrollTo(filter_->index(newest, 0));
    }
    view_->setFocus();
}

void SpotListWindow::Choose(bool longPath) {
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    const QModelIndex source = filter_->mapToSource(rows.front());
    const spots::Spot& spot = model_->Rows()[std::size_t(source.row())].Spot;
    emit Chosen(QString::fromStdString(spots::SpotTarget(spot)), longPath);
}

bool SpotListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Choose(false);
            return true;
        }
        if (key->key() == Qt::Key_L && !(key->modifiers() & ~Qt::ShiftModifier)) {
            Choose(true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
