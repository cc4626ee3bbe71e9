#include "mainwindow/rotatormenu.h"

#include <QAction>
#include <QInputDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <cmath>

#include "dialogs/rotatordialog.h"
#include "dialogs/windowfonts.h"
#include "engine/longpath.h"
#include "mainwindow/commandline.h"
#include "rotator/rotatorthread.h"

using rotator::RotatorConfig;

RotatorMenu::RotatorMenu(QMenuBar* bar, QWidget* window) : QObject(window), window_(window) {
    Menu = bar->addMenu("Rotor");
    Menu->setObjectName("Rotor1");
    Menu->setFont(windowfonts::Regular());
    auto add = [this](const char* name, const QString& text) {
        QAction* a = Menu->addAction(text);
        a->setObjectName(name);
        return a;
    };
    Settings = add("RotorSettings1", tr("Einstellungen…"));
    Follow = add("RotorFollow1", tr("Nachführen"));
    Follow->setCheckable(true);
    Turn = add("RotorTurn1", tr("Drehen"));
    Heading = add("RotorHeading1", tr("Richtung…"));
    LongPath = add("RotorLongPath1", "Long Path");
    OtherWay = add("RotorOtherWay1", tr("Andersherum drehen"));
    Park = add("RotorPark1", tr("Parken"));
    Stop = add("RotorStop1", tr("Stopp"));
    // The presets go right here, before whatever other menus add below (the station entries),
    // whenever they are made.
    presetsEnd_ = Menu->addSeparator();

    rotator::LoadedSettings loaded = rotator::LoadRotatorSettings();
    saved_ = loaded.Settings;
    loadProblem_ = loaded.Problem;
    config_ = saved_.Config;
    Follow->setChecked(saved_.Follow);

    connect(Settings, &QAction::triggered, this, &RotatorMenu::OpenSettings);
    // Only the user's own clicks are kept (toggled would also save the program's changes).
    connect(Follow, &QAction::triggered, this, [this](bool on) {
        saved_.Follow = on;
        const QString failed = rotator::SaveRotatorSettings(saved_);
        if (!failed.isEmpty()) emit SaveFailed(failed);
    });
    connect(Turn, &QAction::triggered, this, [this] {
        if (lastPath_) TurnTo(lastPath_->BearingDeg);
    });
    connect(Heading, &QAction::triggered, this, &RotatorMenu::AskHeading);
    connect(LongPath, &QAction::triggered, this, [this] {
        if (lastPath_) TurnTo(qthber::LongPath(*lastPath_).BearingDeg, true);
    });
    connect(OtherWay, &QAction::triggered, this, [this] { Thread()->TurnOtherWay(); });
    connect(Park, &QAction::triggered, this, [this] { TurnToHeading(saved_.Park); });
    connect(Stop, &QAction::triggered, this, [this] { Thread()->Stop(); });
    RebuildPresets();
    UpdateActions();
    QMetaObject::invokeMethod(this, &RotatorMenu::Begin, Qt::QueuedConnection);
}

RotatorMenu::~RotatorMenu() {
    // The thread, a child, is ended after this and sends the park first.
    if (saved_.ParkOnClose && thread_ && config_.Model != rotator::kNoRotator)
        thread_->TurnTo(saved_.Park);
}

void RotatorMenu::Begin() {
    if (config_.Model != rotator::kNoRotator) Thread();
}

RotatorThread* RotatorMenu::Thread() {
    // Started on first need: without a rotator the program runs no thread.
    if (!thread_) {
        thread_ = new RotatorThread(this);
        connect(thread_, &RotatorThread::StateChanged, this, &RotatorMenu::StateChanged);
        connect(thread_, &RotatorThread::ElevationReported, this,
                [this](bool hasElevation) { hasElevation_ = hasElevation; });
        connect(thread_, &RotatorThread::ElevationChanged, this, &RotatorMenu::ElevationChanged);
        connect(thread_, &RotatorThread::HeadingsChanged, this, &RotatorMenu::HeadingsChanged);
        connect(thread_, &RotatorThread::HeadingsChanged, this,
                [this](double heading, double /*target*/) { heading_ = heading; });
        connect(thread_, &RotatorThread::RangeReported, this, [this](double min, double max) {
            reportedRange_ = rotator::AzimuthRange{min, max};
            if (Dialog) Dialog->SetReportedRange(reportedRange_);
        });
        connect(thread_, &RotatorThread::ModelsListed, this,
                [this](const std::vector<rotator::RotatorModel>& models) {
                    models_ = models;
                    if (Dialog) Dialog->SetModels(models_);
                });
        thread_->Configure(config_);
    }
    return thread_;
}

void RotatorMenu::Apply(const RotatorConfig& config) {
    if (config.Model != config_.Model || config.Device != config_.Device) reportedRange_.reset();
    config_ = config;
    if (config.Model != rotator::kNoRotator) Follow->setChecked(true);
    if (thread_)
        thread_->Configure(config_);
    else
        Begin();
    UpdateActions();
}

void RotatorMenu::UseForThisRun(const CommandLine& options) {
    if (!options.RotatorModel && !options.RotatorDevice && !options.RotatorSpeed &&
        !options.RotatorOffset)
        return;
    runOptions_ = std::make_unique<CommandLine>(options);
    Apply(ForThisRun(saved_.Config));
}

RotatorConfig RotatorMenu::ForThisRun(RotatorConfig config) const {
    if (!runOptions_) return config;
    const CommandLine& o = *runOptions_;
    if (o.RotatorModel) config.Model = *o.RotatorModel;
    if (o.RotatorDevice) config.Device = o.RotatorDevice->toStdString();
    if (o.RotatorSpeed) config.Speed = *o.RotatorSpeed;
    if (o.RotatorOffset) config.Turn.Offset = *o.RotatorOffset;
    return config;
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
    // The saved settings only: an option of this run's command line is never saved by OK.
    Dialog->SetSettings(saved_);
    Dialog->SetReportedRange(reportedRange_);
    Dialog->ShowProblem(loadProblem_);
    // Choosing a rotator turns following on.
    auto chosen = [](rotator::RotatorSettings settings) {
        if (settings.Config.Model != rotator::kNoRotator) settings.Follow = true;
        return settings;
    };
    Dialog->Save = [chosen](const rotator::RotatorSettings& settings) {
        return rotator::SaveRotatorSettings(chosen(settings));
    };
    connect(Dialog, &QDialog::accepted, this, [this, chosen] {
        const double beamWidth = saved_.BeamWidth;
        saved_ = chosen(Dialog->Settings());
        if (saved_.BeamWidth != beamWidth) emit BeamWidthChanged(saved_.BeamWidth);
        loadProblem_.clear();
        Follow->setChecked(saved_.Follow);
        RebuildPresets();
        // The command line's options stay over the saved settings for the whole run.
        Apply(ForThisRun(saved_.Config));
    });
    connect(Dialog, &QObject::destroyed, this, [this] { Dialog = nullptr; });
    // Window-modal without a nested event loop: the window goes on drawing.
    Dialog->open();
}

void RotatorMenu::AskHeading() {
    auto* ask = new QInputDialog(window_);
    ask->setAttribute(Qt::WA_DeleteOnClose);
    ask->setObjectName("RotorHeadingDialog");
    ask->setWindowTitle("Rotor");
    ask->setLabelText(tr("Richtung in Grad (0 bis 360)"));
    ask->setInputMode(QInputDialog::DoubleInput);
    ask->setDoubleRange(0.0, 360.0);
    ask->setDoubleDecimals(1);
    // From where the antenna points, when that is known.
    if (std::isfinite(heading_)) ask->setDoubleValue(heading_);
    ask->setCancelButtonText(tr("Abbrechen"));
    connect(ask, &QInputDialog::doubleValueSelected, this, &RotatorMenu::TurnToHeading);
    ask->open();
}

void RotatorMenu::ChoosePreset(const rotator::RotatorPreset& preset) {
    if (const std::optional<double> heading = rotator::PresetHeading(preset.Text)) {
        TurnToHeading(*heading);
        return;
    }
    // A position: the window calculates it as its own target (line, figures, qth.dat), and the
    // rotator turns to it whether or not it follows calculations.
    const int before = calculations_;
    emit CalculateRequested(preset.Text);
    if (calculations_ != before && !Follow->isChecked() && lastPath_) TurnTo(lastPath_->BearingDeg);
}

void RotatorMenu::PathCalculated(const qthber::PathResult& path) {
    lastPath_ = path;
    ++calculations_;
    UpdateActions();
    if (Follow->isChecked()) TurnTo(path.BearingDeg);
}

void RotatorMenu::TurnToHeading(double bearing) { TurnTo(bearing); }

void RotatorMenu::PointTo(double bearing, double elevation) {
    if (config_.Model == rotator::kNoRotator) return;
    Thread()->PointTo(bearing, elevation);
}

void RotatorMenu::TurnTo(long double bearing, bool longPath) {
    if (config_.Model == rotator::kNoRotator) return;
    Thread()->TurnTo(static_cast<double>(bearing), longPath);
}

void RotatorMenu::RebuildPresets() {
    for (QAction* a : Presets) delete a;
    Presets.clear();
    delete presetSeparator_;
    presetSeparator_ = nullptr;
    if (saved_.Presets.empty()) return;
    presetSeparator_ = Menu->insertSeparator(presetsEnd_);
    for (std::size_t i = 0; i < saved_.Presets.size(); ++i) {
        const rotator::RotatorPreset preset = saved_.Presets[i];
        auto* a = new QAction(preset.Name.isEmpty() ? preset.Text : preset.Name, Menu);
        Menu->insertAction(presetsEnd_, a);
        a->setObjectName(QStringLiteral("RotorPreset%1").arg(i + 1));
        // Ctrl+1 … Ctrl+9, then Ctrl+0 for the tenth, anywhere in the window.
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + (i + 1) % 10)));
        a->setShortcutContext(Qt::WindowShortcut);
        window_->addAction(a);
        connect(a, &QAction::triggered, this, [this, preset] { ChoosePreset(preset); });
        Presets.push_back(a);
    }
    UpdateActions();
}

void RotatorMenu::UpdateActions() {
    const bool configured = config_.Model != rotator::kNoRotator;
    for (QAction* a : {Follow, Heading, OtherWay, Park, Stop}) a->setEnabled(configured);
    Turn->setEnabled(configured && lastPath_.has_value());
    LongPath->setEnabled(configured && lastPath_.has_value());
    for (QAction* a : Presets) a->setEnabled(configured);
}
