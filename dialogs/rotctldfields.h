// The rotctld server's rows in "Rotor → Stationen…", beside the other listeners: on or off, the
// address it binds to and its port.
#pragma once

#include <QObject>

#include "rotctld/serverconfig.h"

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;
class QWidget;

class RotctldFields : public QObject {
    Q_OBJECT

public:
    explicit RotctldFields(QWidget* dialog);

    // Adds the rows at the end of `form`.
    void AddTo(QFormLayout* form);
    void SetConfig(const rotctld::ServerConfig& config);
    rotctld::ServerConfig Config() const;
    bool AddressOk() const;

    QCheckBox* Enabled = nullptr;
    QLineEdit* Address = nullptr;
    QSpinBox* Port = nullptr;

signals:
    void AddressEdited();
};
