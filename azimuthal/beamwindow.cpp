#include "azimuthal/beamwindow.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "azimuthal/beamexport.h"
#include "toolkit/errortext.h"

namespace azimuthal {

BeamMapView::BeamMapView(BeamMap& map, QWidget* parent) : QWidget(parent), map_(map) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 200);
    setCursor(Qt::CrossCursor);
}

DiscPlacement BeamMapView::Disc() const { return PlaceDisc(width(), height(), true); }

void BeamMapView::paintEvent(QPaintEvent* /*event*/) {
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (base_.size() != pixels || baseGeneration_ != map_.ProjectionCount() ||
        baseSun_ != map_.SunGeneration()) {
        // drawn in the screen's pixels, then marked with their ratio to the widget's units
        base_ = QImage(pixels, QImage::Format_RGB32);
        base_.fill(Qt::white);
        const DiscPlacement disc = Disc();
        map_.PaintBase(base_, {disc.Centre * dpr, disc.Radius * dpr}, BeamMapOptions{});
        base_.setDevicePixelRatio(dpr);
        baseGeneration_ = map_.ProjectionCount();
        baseSun_ = map_.SunGeneration();
        ++baseRenders_;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, base_);
    map_.PaintOverlay(painter, Disc(), BeamMapOptions{});
}

void BeamMapView::mouseMoveEvent(QMouseEvent* event) { emit PointerMoved(event->position()); }

void BeamMapView::mouseReleaseEvent(QMouseEvent* event) {
    emit Released(event->position(), event->button());
}

void BeamMapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit DoubleClicked(event->position());
}

BeamWindow::BeamWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("AzimutalKarte");
    setWindowTitle(tr("Azimutal-Karte"));
    view_ = new BeamMapView(map_, this);
    readout_ = new QLabel(this);
    readout_->setObjectName("Readout");
    readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    save_ = new QPushButton(tr("Speichern…"), this);
    save_->setObjectName("Speichern");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(readout_, 1);
    bottom->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);
    resize(660, 700);

    connect(view_, &BeamMapView::PointerMoved, this, &BeamWindow::ShowReadout);
    connect(view_, &BeamMapView::Released, this, [this](QPointF at, Qt::MouseButton button) {
        BeamMap::Readout r;
        if (button != Qt::LeftButton || !map_.ReadoutAt(view_->Disc(), at, r)) return;
        if (onTargetPicked) onTargetPicked(QString::fromStdString(r.Locator));
    });
    connect(view_, &BeamMapView::DoubleClicked, this, [this](QPointF at) {
        BeamMap::Readout r;
        if (!map_.ReadoutAt(view_->Disc(), at, r)) return;
        if (onCalculate) onCalculate(QString::fromStdString(r.Locator));
    });
    connect(save_, &QPushButton::clicked, this, &BeamWindow::SaveClicked);
}

void BeamWindow::ShowPlaces(const std::optional<Place>& home, const std::optional<Place>& target) {
    if (home) {
        map_.SetHome(home->position.Lon, home->position.Lat);
        homeLabel_ = PlaceLabel(home->text);
        setWindowTitle(MapTitle(homeLabel_));
    }
    map_.ClearTarget();
    if (target)
        map_.SetTarget(target->position.Lon, target->position.Lat, PlaceLabel(target->text));
    view_->update();
}

void BeamWindow::ShowBeam(const BeamMap::Beam& beam) {
    map_.SetBeam(beam);
    view_->update();
}

void BeamWindow::ShowSpots(std::vector<SpotMark> spots) {
    map_.SetSpots(std::move(spots));
    view_->update();
}

void BeamWindow::ShowReadout(QPointF position) {
    BeamMap::Readout r;
    if (!map_.ReadoutAt(view_->Disc(), position, r)) {
        readout_->clear();
        return;
    }
    readout_->setText(tr("Winkel %1°   Entfernung %2 km   %3")
                          .arg(static_cast<double>(r.Path.BearingDeg), 0, 'f', 1)
                          .arg(static_cast<double>(r.Path.DistanceKm), 0, 'f', 0)
                          .arg(QString::fromStdString(r.Locator)));
}

bool BeamWindow::SaveTo(const QString& fileName, QString& error) {
    ExportSettings settings;
    settings.Size = std::max(1000, std::min(view_->width(), view_->height()));
    settings.Title = MapTitle(homeLabel_);
    return ExportBeamMap(map_, fileName, settings, error);
}

void BeamWindow::SaveClicked() {
    QString filter;
    QString name = QFileDialog::getSaveFileName(
        this, tr("Azimutal-Karte speichern"), QString(),
        QStringLiteral("PNG (*.png);;SVG (*.svg);;PDF (*.pdf)"), &filter);
    if (name.isEmpty()) return;
    if (!FormatForFile(name)) name += filter.mid(filter.indexOf('*') + 1).chopped(1);
    QString error;
    if (!SaveTo(name, error)) QMessageBox::warning(this, windowTitle(), ErrorText(error));
}

void BeamWindow::ShowSun(std::optional<sun::SubSolarPoint> sun) {
    map_.SetSun(sun);
    view_->update();
}

}  // namespace azimuthal
