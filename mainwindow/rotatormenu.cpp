#include "mainwindow/rotatormenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <memory>

#include "dialogs/rotatordialog.h"
#include "dialogs/windowfonts.h"
#include "engine/longpath.h"
#include "mainwindow/commandline.h"
#include "mainwindow/settingsstore.h"
#include "rotator/rotatorthread.h"

using qthrotator::RotatorConfig;

namespace {

// $XDG_CONFIG_HOME/qth/qth.ini (normally ~/.config): the working folder keeps only the program's
// two files.
std::unique_ptr<QSettings> Store() { return SettingsStore(); }

const QString kModel = QStringLiteral("Rotor/Model");
const QString kDevice = QStringLiteral("Rotor/Device");
const QString kSpeed = QStringLiteral("Rotor/Speed");
const QString kFollow = QStringLiteral("Rotor/Follow");

}  // namespace

RotatorMenu::RotatorMenu(QMenuBar* bar, QWidget* window) : QObject(window), window_(window) {
    Menu = bar->addMenu("Rotor");
    Menu->setObjectName("Rotor1");
    Menu->setFont(windowfonts::Regular());
    Settings = Menu->addAction("Einstellungen…");
    Settings->setObjectName("RotorSettings1");
    Follow = Menu->addAction("Nachführen");
    Follow->setObjectName("RotorFollow1");
    Follow->setCheckable(true);
    LongPath = Menu->addAction("Long Path");
    LongPath->setObjectName("RotorLongPath1");
    Stop = Menu->addAction("Stopp");
    Stop->setObjectName("RotorStop1");

    const auto store = Store();
    config_ = {store->value(kModel, qthrotator::kNoRotator).toInt(),
               store->value(kDevice).toString().toStdString(), store->value(kSpeed, 0).toInt()};
    Follow->setChecked(store->value(kFollow, true).toBool());

    connect(Settings, &QAction::triggered, this, &RotatorMenu::OpenSettings);
    // Only the user's own clicks are kept (toggled would also save the program's changes).
    connect(Follow, &QAction::triggered, this, [](bool on) { Store()->setValue(kFollow, on); });
    connect(LongPath, &QAction::triggered, this, [this] {
        if (lastPath_) TurnTo(qthber::LongPath(*lastPath_).BearingDeg);
    });
    connect(Stop, &QAction::triggered, this, [this] { Thread()->Stop(); });
    UpdateActions();
    QMetaObject::invokeMethod(this, &RotatorMenu::Begin, Qt::QueuedConnection);
}

RotatorMenu::~RotatorMenu() = default;

void RotatorMenu::Begin() {
    if (config_.model != qthrotator::kNoRotator) Thread();
}

RotatorThread* RotatorMenu::Thread() {
    // Started on first need: without a rotator the program runs no thread.
    if (!thread_) {
        thread_ = new RotatorThread(this);
        connect(thread_, &RotatorThread::StateChanged, this, &RotatorMenu::StateChanged);
        connect(thread_, &RotatorThread::HeadingsChanged, this, &RotatorMenu::HeadingsChanged);
        connect(thread_, &RotatorThread::ModelsListed, this,
                [this](const std::vector<qthrotator::RotatorModel>& models) {
                    models_ = models;
                    if (Dialog) Dialog->SetModels(models_);
                });
        thread_->Configure(config_);
    }
    return thread_;
}

void RotatorMenu::Apply(const RotatorConfig& config) {
    config_ = config;
    if (config.model != qthrotator::kNoRotator) Follow->setChecked(true);
    if (thread_)
        thread_->Configure(config_);
    else
        Begin();
    UpdateActions();
}

void RotatorMenu::UseForThisRun(const CommandLine& options) {
    if (!options.rotatorModel && !options.rotatorDevice && !options.rotatorSpeed) return;
    RotatorConfig config = config_;
    if (options.rotatorModel) config.model = *options.rotatorModel;
    if (options.rotatorDevice) config.device = options.rotatorDevice->toStdString();
    if (options.rotatorSpeed) config.speed = *options.rotatorSpeed;
    Apply(config);
}

void RotatorMenu::OpenSettings() {
    if (Dialog) {
        Dialog->raise();
        Dialog->activateWindow();
        return;
    }
    if (models_.empty()) Thread()->ListModels();
    Dialog = new RotatorDialog(window_);
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    Dialog->SetModels(models_);
    Dialog->SetConfig(config_);
    connect(Dialog, &QDialog::accepted, this, [this] {
        const RotatorConfig config = Dialog->Config();
        const auto store = Store();
        store->setValue(kModel, config.model);
        store->setValue(kDevice, QString::fromStdString(config.device));
        store->setValue(kSpeed, config.speed);
        if (config.model != qthrotator::kNoRotator) store->setValue(kFollow, true);
        Apply(config);
    });
    connect(Dialog, &QObject::destroyed, this, [this] { Dialog = nullptr; });
    // Window-modal without a nested event loop: the window goes on drawing.
    Dialog->open();
}

void RotatorMenu::PathCalculated(const qthber::PathResult& path) {
    lastPath_ = path;
    UpdateActions();
    if (Follow->isChecked()) TurnTo(path.BearingDeg);
}

void RotatorMenu::TurnTo(long double bearing) {
    if (config_.model == qthrotator::kNoRotator) return;
    Thread()->TurnTo(static_cast<double>(bearing));
}

void RotatorMenu::UpdateActions() {
    const bool configured = config_.model != qthrotator::kNoRotator;
    Follow->setEnabled(configured);
    Stop->setEnabled(configured);
    LongPath->setEnabled(configured && lastPath_.has_value());
}
