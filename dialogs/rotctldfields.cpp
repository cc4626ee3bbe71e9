#include "dialogs/rotctldfields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include "station/ipaddress.h"

RotctldFields::RotctldFields(QWidget* dialog) : QObject(dialog) {
    Enabled = new QCheckBox(QStringLiteral("rotctld-Server"), dialog);
    Enabled->setObjectName("RotctldServer");
    Address = new QLineEdit(dialog);
    Address->setObjectName("RotctldAddress");
    Address->setPlaceholderText("127.0.0.1");
    Port = new QSpinBox(dialog);
    Port->setObjectName("RotctldPort");
    Port->setRange(1, 65535);
    connect(Address, &QLineEdit::textChanged, this, &RotctldFields::AddressEdited);
    SetConfig({});
}

void RotctldFields::AddTo(QFormLayout* form) {
    form->addRow(Enabled);
    form->addRow(tr("rotctld-Adresse"), Address);
    form->addRow(QStringLiteral("rotctld-Port"), Port);
}

void RotctldFields::SetConfig(const rotctld::ServerConfig& config) {
    Enabled->setChecked(config.Enabled);
    Address->setText(QString::fromStdString(config.Address));
    Port->setValue(config.Port);
}

rotctld::ServerConfig RotctldFields::Config() const {
    rotctld::ServerConfig config;
    config.Enabled = Enabled->isChecked();
    config.Address = Address->text().trimmed().toStdString();
    config.Port = Port->value();
    return config;
}

bool RotctldFields::AddressOk() const {
    return station::IsIpAddress(Address->text().trimmed().toStdString());
}
