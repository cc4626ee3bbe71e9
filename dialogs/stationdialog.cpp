#include "dialogs/stationdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "dialogs/rotctldfields.h"
#include "dialogs/windowfonts.h"
#include "station/ipaddress.h"

using station::StationConfig;

namespace {

// A listener's port may be 0, the system then picks a free one: the settings file takes it, and
// OK must give it back rather than port 1. A port datagrams are sent to starts at 1.
QSpinBox* PortBox(QWidget* parent, const char* name, int min = 0) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(min, 65535);
    return box;
}

QLineEdit* TextField(QWidget* parent, const char* name, const QString& placeholder) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    // Wide enough for the hint and an IPv6 address.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(placeholder + "0000") + 12);
    return field;
}

bool IsAddress(const QString& text) { return station::IsIpAddress(text.trimmed().toStdString()); }

std::string Text(const QLineEdit* field) { return field->text().trimmed().toStdString(); }

}  // namespace

StationDialog::StationDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("StationDialog");
    setWindowTitle(tr("Stationen"));
    setFont(windowfonts::Regular());

    FollowWsjtx = new QCheckBox(tr("WSJT-X folgen"), this);
    FollowWsjtx->setObjectName("FollowWsjtx");
    WsjtxAddress = TextField(this, "WsjtxAddress", "127.0.0.1");
    WsjtxPort = PortBox(this, "WsjtxPort");
    WsjtxGroup = TextField(this, "WsjtxGroup", tr("keine, z. B. 239.255.0.1"));
    RotorServer = new QCheckBox(tr("Rotor-Server"), this);
    RotorServer->setObjectName("RotorServer");
    ServerAddress = TextField(this, "ServerAddress", "127.0.0.1");
    PstPort = PortBox(this, "PstPort");
    // The answer to AZ? goes to the port above it.
    PstPort->setMaximum(65534);
    N1mmPort = PortBox(this, "N1mmPort");
    N1mmReports = new QCheckBox(tr("Position an N1MM+ senden"), this);
    N1mmReports->setObjectName("N1mmReports");
    N1mmReportPort = PortBox(this, "N1mmReportPort", 1);
    RotorName = TextField(this, "RotorName", "qth");

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QLineEdit* field : {WsjtxAddress, WsjtxGroup, ServerAddress})
        connect(field, &QLineEdit::textChanged, this, &StationDialog::CheckAddresses);

    auto* form = new QFormLayout(this);
    form->addRow(FollowWsjtx);
    form->addRow(tr("WSJT-X Adresse"), WsjtxAddress);
    form->addRow("WSJT-X Port", WsjtxPort);
    form->addRow(tr("Multicast-Gruppe"), WsjtxGroup);
    form->addRow(RotorServer);
    form->addRow(tr("Server-Adresse"), ServerAddress);
    form->addRow(tr("PstRotator-Port"), PstPort);
    form->addRow(tr("N1MM+-Port"), N1mmPort);
    form->addRow(N1mmReports);
    form->addRow(tr("N1MM+-Positionsport"), N1mmReportPort);
    form->addRow(tr("Rotorname"), RotorName);
    Rotctld = new RotctldFields(this);
    connect(Rotctld, &RotctldFields::AddressEdited, this, &StationDialog::CheckAddresses);
    Rotctld->AddTo(form);
    Problem = new QLabel(this);
    Problem->setObjectName("Problem");
    Problem->setWordWrap(true);
    Problem->setStyleSheet(QStringLiteral("color: #b00000"));
    Problem->hide();
    form->addRow(Problem);
    form->addRow(Buttons);
    SetConfig(StationConfig());
}

void StationDialog::SetConfig(const StationConfig& config) {
    FollowWsjtx->setChecked(config.FollowWsjtx);
    WsjtxAddress->setText(QString::fromStdString(config.WsjtxAddress));
    WsjtxPort->setValue(config.WsjtxPort);
    WsjtxGroup->setText(QString::fromStdString(config.WsjtxGroup));
    RotorServer->setChecked(config.RotorServer);
    ServerAddress->setText(QString::fromStdString(config.ServerAddress));
    PstPort->setValue(config.PstPort);
    N1mmPort->setValue(config.N1mmPort);
    N1mmReports->setChecked(config.N1mmReports);
    N1mmReportPort->setValue(config.N1mmReportPort);
    RotorName->setText(QString::fromStdString(config.RotorName));
    CheckAddresses();
}

StationConfig StationDialog::Config() const {
    StationConfig config;
    config.FollowWsjtx = FollowWsjtx->isChecked();
    config.WsjtxAddress = Text(WsjtxAddress);
    config.WsjtxPort = WsjtxPort->value();
    config.WsjtxGroup = Text(WsjtxGroup);
    config.RotorServer = RotorServer->isChecked();
    config.ServerAddress = Text(ServerAddress);
    config.PstPort = PstPort->value();
    config.N1mmPort = N1mmPort->value();
    config.N1mmReports = N1mmReports->isChecked();
    config.N1mmReportPort = N1mmReportPort->value();
    config.RotorName = Text(RotorName);
    return config;
}

void StationDialog::accept() {
    // A failed save keeps the dialog open and says why, as the rotator settings do.
    if (Save) {
        const QString failed = Save(Config());
        Problem->setText(failed);
        Problem->setVisible(!failed.isEmpty());
        if (!failed.isEmpty()) return;
    }
    QDialog::accept();
}

void StationDialog::CheckAddresses() {
    const QString group = WsjtxGroup->text().trimmed();
    const bool ok = IsAddress(WsjtxAddress->text()) && IsAddress(ServerAddress->text()) &&
                    Rotctld->AddressOk() &&
                    (group.isEmpty() || station::IsMulticastAddress(group.toStdString()));
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(ok);
}
