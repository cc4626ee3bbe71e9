#include "dialogs/rotatordialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>

#include "dialogs/windowfonts.h"

using rotator::AzimuthRange;
using rotator::RotatorConfig;
using rotator::RotatorSettings;

namespace {

QString ModelLabel(int id) { return RotatorDialog::tr("Modell %1").arg(id); }
QString SpeedLabel(int baud) { return QStringLiteral("%1 Baud").arg(baud); }
QString ModelLabel(const rotator::RotatorModel& m) {
    return QStringLiteral("%1 %2 (%3)")
        .arg(QString::fromStdString(m.Manufacturer), QString::fromStdString(m.Name))
        .arg(m.Id);
}

QDoubleSpinBox* DegreeBox(QWidget* parent, const char* name, double min, double max) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(min, max);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral("°"));
    // Degrees with a ".", as the strip, the files and every other figure of the program show
    // them, whatever LC_NUMERIC says.
    box->setLocale(QLocale::c());
    return box;
}

QString Degrees(double value) { return QString::number(value, 'g', 6) + u'°'; }

}  // namespace

RotatorDialog::RotatorDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("RotatorDialog");
    setWindowTitle("Rotor");
    setFont(windowfonts::Regular());

    Model = new QComboBox(this);
    Model->setObjectName("Model");
    Model->setEditable(true);
    Model->setInsertPolicy(QComboBox::NoInsert);
    // A list of some fifty, in a popup of its own height rather than one as tall as the screen.
    Model->setMaxVisibleItems(15);
    Model->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    Model->completer()->setCompletionMode(QCompleter::PopupCompletion);
    Model->completer()->setFilterMode(Qt::MatchContains);
    Model->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    Model->addItem(tr("kein Rotor"), rotator::kNoRotator);
    // A text typed that names no model goes back to the one chosen.
    connect(Model->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        const int index = Model->findText(Model->currentText(), Qt::MatchFixedString);
        if (index >= 0)
            Model->setCurrentIndex(index);
        else
            Model->setEditText(Model->itemText(Model->currentIndex()));
    });
    connect(Model, &QComboBox::currentIndexChanged, this, &RotatorDialog::UpdateEnabled);

    Device = new QLineEdit(this);
    Device->setObjectName("Device");
    const QString devicePlaceholder = tr("/dev/ttyUSB0 oder localhost:4533");
    Device->setPlaceholderText(devicePlaceholder);
    // Wide enough for the whole placeholder, frame and margins included.
    Device->setMinimumWidth(Device->fontMetrics().horizontalAdvance(devicePlaceholder) + 24);
    Speed = new QComboBox(this);
    Speed->setObjectName("Speed");
    Speed->addItem(tr("Standard des Modells"), 0);
    for (int baud : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        Speed->addItem(SpeedLabel(baud), baud);

    Offset = DegreeBox(this, "Offset", -rotator::kMaxOffset, rotator::kMaxOffset);
    Offset->setToolTip(tr("Was der Rotor anzeigt, wenn die Antenne nach Norden zeigt"));
    ReportedRange = new QLabel(this);
    ReportedRange->setObjectName("ReportedRange");
    SetReportedRange(std::nullopt);
    OwnLimit = new QCheckBox(tr("eigene Grenzen"), this);
    OwnLimit->setObjectName("OwnLimit");
    LimitMin = DegreeBox(this, "LimitMin", rotator::kSaneLimits.Min, rotator::kSaneLimits.Max);
    LimitMax = DegreeBox(this, "LimitMax", rotator::kSaneLimits.Min, rotator::kSaneLimits.Max);
    LimitMax->setValue(360.0);
    connect(OwnLimit, &QCheckBox::toggled, this, &RotatorDialog::UpdateEnabled);
    auto* limits = new QHBoxLayout;
    limits->addWidget(OwnLimit);
    limits->addWidget(LimitMin);
    limits->addWidget(new QLabel(tr("bis", "from one limit to the other"), this));
    limits->addWidget(LimitMax);
    Deadband = DegreeBox(this, "Deadband", 0.0, rotator::kMaxDeadband);
    Deadband->setValue(rotator::kDefaultDeadband);
    Park = DegreeBox(this, "Park", 0.0, 360.0);
    ParkOnClose = new QCheckBox(tr("beim Beenden parken"), this);
    ParkOnClose->setObjectName("ParkOnClose");
    auto* park = new QHBoxLayout;
    park->addWidget(Park);
    park->addWidget(ParkOnClose);
    BeamWidth = new QSpinBox(this);
    BeamWidth->setObjectName("BeamWidth");
    BeamWidth->setRange(1, 360);
    BeamWidth->setSuffix(QStringLiteral("°"));
    BeamWidth->setValue(static_cast<int>(rotator::kDefaultBeamWidth));

    Presets = new QTableWidget(rotator::kMaxPresets, 2, this);
    Presets->setObjectName("Presets");
    Presets->setHorizontalHeaderLabels({tr("Name"), tr("Richtung oder Position")});
    QStringList keys;
    for (int i = 0; i < rotator::kMaxPresets; ++i) keys << tr("Strg+%1").arg((i + 1) % 10);
    Presets->setVerticalHeaderLabels(keys);
    Presets->horizontalHeader()->setStretchLastSection(true);
    // All ten rows at once, without scrolling, and both headings whole.
    const int row = fontMetrics().height() + 8;
    Presets->verticalHeader()->setDefaultSectionSize(row);
    Presets->setColumnWidth(0, 110);
    Presets->setMinimumWidth(110 + fontMetrics().horizontalAdvance(tr("Richtung oder Position")) +
                             80);
    Presets->setMinimumHeight(Presets->horizontalHeader()->sizeHint().height() +
                              rotator::kMaxPresets * row + 2 * Presets->frameWidth());

    Problem = new QLabel(this);
    Problem->setObjectName("Problem");
    Problem->setWordWrap(true);
    Problem->setStyleSheet(QStringLiteral("color: #b00000"));
    Problem->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(tr("Hamlib-Modell"), Model);
    form->addRow(tr("Gerät oder Host:Port"), Device);
    form->addRow(tr("Serielle Geschwindigkeit"), Speed);
    form->addRow(tr("Drehbereich"), ReportedRange);
    form->addRow(tr("Grenzen"), limits);
    form->addRow(tr("Versatz"), Offset);
    form->addRow(tr("Totband"), Deadband);
    form->addRow(tr("Parkrichtung"), park);
    form->addRow(tr("Öffnungswinkel der Antenne"), BeamWidth);
    form->addRow("Presets", Presets);
    form->addRow(Problem);
    form->addRow(buttons);
    UpdateEnabled();
}

RotatorDialog::~RotatorDialog() {
    // The model box's line edit says "editing finished" as it loses the focus on the way out,
    // when this part of the dialog is gone already.
    disconnect(Model->lineEdit(), nullptr, this, nullptr);
    disconnect(Model, nullptr, this, nullptr);
}

void RotatorDialog::SetModels(const std::vector<rotator::RotatorModel>& models) {
    const int chosen = Model->currentData().toInt();
    models_ = models;
    std::sort(models_.begin(), models_.end(), [](const auto& a, const auto& b) {
        return std::tie(a.Manufacturer, a.Name, a.Id) < std::tie(b.Manufacturer, b.Name, b.Id);
    });
    const QSignalBlocker quiet(Model);
    Model->clear();
    Model->addItem(tr("kein Rotor"), rotator::kNoRotator);
    for (const auto& m : models_) Model->addItem(ModelLabel(m), m.Id);
    Choose(Model, chosen, ModelLabel(chosen));
    UpdateEnabled();
}

void RotatorDialog::SetConfig(const RotatorConfig& config) {
    Choose(Model, config.Model, ModelLabel(config.Model));
    Device->setText(QString::fromStdString(config.Device));
    Choose(Speed, config.Speed, SpeedLabel(config.Speed));
    Offset->setValue(config.Turn.Offset);
    OwnLimit->setChecked(config.Turn.Limit.has_value());
    if (config.Turn.Limit) {
        LimitMin->setValue(config.Turn.Limit->Min);
        LimitMax->setValue(config.Turn.Limit->Max);
    }
    Deadband->setValue(config.Turn.Deadband);
    UpdateEnabled();
}

RotatorConfig RotatorDialog::Config() const {
    RotatorConfig config{Model->currentData().toInt(), Device->text().trimmed().toStdString(),
                         Speed->currentData().toInt()};
    config.Turn.Offset = Offset->value();
    if (OwnLimit->isChecked() && LimitMin->value() < LimitMax->value())
        config.Turn.Limit = AzimuthRange{LimitMin->value(), LimitMax->value()};
    config.Turn.Deadband = Deadband->value();
    return config;
}

void RotatorDialog::SetSettings(const RotatorSettings& settings) {
    SetConfig(settings.Config);
    follow_ = settings.Follow;
    Park->setValue(settings.Park);
    ParkOnClose->setChecked(settings.ParkOnClose);
    BeamWidth->setValue(static_cast<int>(std::lround(settings.BeamWidth)));
    for (int row = 0; row < rotator::kMaxPresets; ++row) {
        const bool set = row < static_cast<int>(settings.Presets.size());
        Presets->setItem(row, 0, new QTableWidgetItem(set ? settings.Presets[row].Name : ""));
        Presets->setItem(row, 1, new QTableWidgetItem(set ? settings.Presets[row].Text : ""));
    }
}

RotatorSettings RotatorDialog::Settings() const {
    RotatorSettings settings;
    settings.Config = Config();
    settings.Follow = follow_;
    settings.Park = Park->value();
    settings.ParkOnClose = ParkOnClose->isChecked();
    settings.BeamWidth = BeamWidth->value();
    // Rows without a text are left out; the others keep their order, so Ctrl+N may move up.
    for (int row = 0; row < rotator::kMaxPresets; ++row) {
        auto cell = [this, row](int column) {
            const QTableWidgetItem* item = Presets->item(row, column);
            return item ? item->text().trimmed() : QString();
        };
        if (!cell(1).isEmpty()) settings.Presets.push_back({cell(0), cell(1)});
    }
    return settings;
}

void RotatorDialog::SetReportedRange(std::optional<AzimuthRange> range) {
    ReportedRange->setText(
        range ? tr("%1 bis %2 (laut Hamlib)").arg(Degrees(range->Min), Degrees(range->Max))
              : tr("unbekannt (kein Rotor verbunden)"));
}

void RotatorDialog::ShowProblem(const QString& text) {
    Problem->setText(text);
    Problem->setVisible(!text.isEmpty());
}

void RotatorDialog::accept() {
    // Dropped silently, a reversed limit would leave the rotator free where the user meant to
    // stop it.
    if (OwnLimit->isChecked() && !(LimitMin->value() < LimitMax->value())) {
        ShowProblem(tr("Eigene Grenzen: der Anfang muss unter dem Ende liegen"));
        return;
    }
    if (Save) {
        const QString failed = Save(Settings());
        if (!failed.isEmpty()) {
            ShowProblem(failed);
            return;
        }
    }
    QDialog::accept();
}

void RotatorDialog::Choose(QComboBox* box, int value, const QString& label) {
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(label, value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

void RotatorDialog::UpdateEnabled() {
    const int id = Model->currentData().toInt();
    const bool rotator = id != rotator::kNoRotator;
    const auto known =
        std::find_if(models_.begin(), models_.end(), [id](const auto& m) { return m.Id == id; });
    // A model not (yet) in the list may be serial.
    const bool serial = known == models_.end() ? id != rotator::kNetworkRotator : known->Serial;
    Device->setEnabled(rotator);
    Speed->setEnabled(rotator && serial);
    LimitMin->setEnabled(OwnLimit->isChecked());
    LimitMax->setEnabled(OwnLimit->isChecked());
}
