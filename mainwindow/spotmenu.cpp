#include "mainwindow/spotmenu.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTimer>

#include "engine/pathfigures.h"
#include "mainwindow/commandline.h"
#include "mainwindow/settingsstore.h"
#include "mainwindow/spotlist.h"
#include "rotator/rotatorsettings.h"
#include "spots/clusterclient.h"
#include "spots/decodetext.h"
#include "toolkit/cp1252.h"

namespace {

constexpr int kAgeingIntervalMs = 30 * 1000;

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

ClusterSettings LoadClusterSettings(QString* ignored) {
    ClusterSettings s;
    const auto store = SettingsStore();
    store->beginGroup("Cluster");
    s.Host = store->value("Host").toString();
    if (store->contains("Port")) {
        const QString text = store->value("Port").toString();
        bool ok = false;
        const int port = text.trimmed().toInt(&ok);
        if (ok && port >= 1 && port <= 65535)
            s.Port = port;
        else if (ignored)
            *ignored = QStringLiteral("Cluster/Port=") + text;
    }
    s.Call = store->value("Call").toString();
    s.MaxAgeMinutes = std::clamp(store->value("MaxAgeMinutes", 30).toInt(), 1, 24 * 60);
    return s;
}

QString SaveClusterSettings(const ClusterSettings& settings) {
    return rotator::SaveSettings([&settings](QSettings& store) {
        store.beginGroup("Cluster");
        store.setValue("Host", settings.Host);
        store.setValue("Port", settings.Port);
        store.setValue("Call", settings.Call);
        store.setValue("MaxAgeMinutes", settings.MaxAgeMinutes);
        store.endGroup();
    });
}

SpotMenu::SpotMenu(QMenuBar* bar, QAction* before, QWidget* window,
                   std::function<QString()> homeText)
    : QObject(window), window_(window), homeText_(std::move(homeText)) {
    QString ignored;
    settings_ = LoadClusterSettings(&ignored);
    // Once the window has wired the strip.
    if (!ignored.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, ignored] { emit SettingIgnored(ignored); }, Qt::QueuedConnection);
    Menu = new QMenu(QStringLiteral("Spots"), bar);
    bar->insertMenu(before, Menu);
    Menu->setObjectName("Spots1");
    ShowList = Menu->addAction(tr("Spotliste"));
    ShowList->setObjectName("Spotliste1");
    ShowList->setShortcut(Qt::Key_F3);
    ShowList->setShortcutContext(Qt::ApplicationShortcut);
    Connect = Menu->addAction(tr("Cluster verbinden"));
    Connect->setObjectName("ClusterConnect1");
    Connect->setCheckable(true);
    Setup = Menu->addAction(tr("Cluster-Einstellungen…"));
    Setup->setObjectName("ClusterSettings1");

    model_ = new SpotListModel(this);
    cluster_ = new ClusterClient(this);
    connect(cluster_, &ClusterClient::SpotReceived, this, &SpotMenu::Add);
    connect(cluster_, &ClusterClient::StatusChanged, this, &SpotMenu::StatusChanged);
    connect(ShowList, &QAction::triggered, this, [this] {
        HomeChanged();
        List()->ShowNewest();
    });
    connect(Connect, &QAction::triggered, this, &SpotMenu::Toggle);
    connect(Setup, &QAction::triggered, this, &SpotMenu::OpenSettings);
    ageing_ = new QTimer(this);
    ageing_->setInterval(kAgeingIntervalMs);
    connect(ageing_, &QTimer::timeout, this, [this] {
        const int before = model_->rowCount();
        model_->Expire(NowMs(), qint64(settings_.MaxAgeMinutes) * 60 * 1000);
        if (model_->rowCount() != before) changed_->start();
    });
    ageing_->start();
    changed_ = new QTimer(this);
    changed_->setSingleShot(true);
    changed_->setInterval(250);
    connect(changed_, &QTimer::timeout, this, &SpotMenu::SpotsChanged);
}

SpotListWindow* SpotMenu::List() {
    if (list_) return list_;
    list_ = new SpotListWindow(model_, window_);
    connect(list_, &SpotListWindow::Chosen, this, [this](const QString& target, bool longPath) {
        if (longPath)
            emit LongPathRequested(target);
        else
            emit CalculateRequested(target);
    });
    return list_;
}

std::vector<azimuthal::SpotMark> SpotMenu::Marks() const {
    std::vector<azimuthal::SpotMark> marks;
    for (const SpotListModel::Row& row : model_->Rows()) {
        if (!row.Figures.Ok) continue;
        const auto shape =
            row.Spot.Source == spots::SpotSource::Skimmer ? azimuthal::MarkShape::Triangle
            : row.Spot.Source == spots::SpotSource::Wsjtx ? azimuthal::MarkShape::Square
                                                          : azimuthal::MarkShape::Circle;
        marks.push_back({row.Figures.Target, QString::fromStdString(row.Spot.Dx), shape});
    }
    return marks;
}

SpotMenu::~SpotMenu() = default;

void SpotMenu::UseForThisRun(const CommandLine& options) {
    if (!options.ClusterHost) return;
    ClusterSettings run = settings_;
    run.Host = *options.ClusterHost;
    run.Port = options.ClusterPort;
    if (options.ClusterCall) run.Call = *options.ClusterCall;
    const QString fault = Open(run);
    if (!fault.isEmpty()) emit StatusChanged(fault);
}

QString SpotMenu::Open(const ClusterSettings& settings) {
    if (settings.Host.isEmpty() || settings.Call.isEmpty()) {
        Connect->setChecked(false);
        return tr("Cluster: Host und Rufzeichen in den Cluster-Einstellungen angeben");
    }
    const QString fault = cluster_->Connect(settings.Host, settings.Port, settings.Call);
    Connect->setChecked(fault.isEmpty());
    return fault;
}

void SpotMenu::Toggle(bool on) {
    if (!on) {
        cluster_->Disconnect();
        return;
    }
    const QString fault = Open(settings_);
    if (!fault.isEmpty()) emit StatusChanged(fault);
}

void SpotMenu::HomeChanged() {
    const QString home = homeText_ ? homeText_() : QString();
    if (home == homeSeen_ && !home.isEmpty()) return;
    homeSeen_ = home;
    model_->SetHome(qthber::ResolveAnyForm(ToCp1252(home), qthber::AcceptedForms::Window));
}

void SpotMenu::Add(const spots::Spot& spot) {
    HomeChanged();
    model_->Add(spot, NowMs());
    if (!changed_->isActive()) changed_->start();
}

void SpotMenu::AddDecode(const station::WsjtxDecode& decode, quint64 dialHz) {
    // A played file's decodes are no stations on the air now, nor are those of a replay (sent
    // again, however old, when a program asks WSJT-X for its band activity).
    if (decode.OffAir || !decode.New) return;
    const auto spot =
        spots::DecodeSpot(decode.Message, decode.TimeMs, double(dialHz + decode.DeltaHz) / 1000.0,
                          decode.Snr, decode.Id);
    if (spot) Add(*spot);
}

void SpotMenu::OpenSettings() {
    QDialog dialog(window_);
    dialog.setObjectName("ClusterSettingsDialog");
    dialog.setWindowTitle(tr("Cluster-Einstellungen"));
    auto* host = new QLineEdit(settings_.Host, &dialog);
    host->setObjectName("ClusterHost");
    auto* port = new QSpinBox(&dialog);
    port->setObjectName("ClusterPort");
    port->setRange(1, 65535);
    port->setValue(settings_.Port);
    auto* call = new QLineEdit(settings_.Call, &dialog);
    call->setObjectName("ClusterCall");
    auto* age = new QSpinBox(&dialog);
    age->setObjectName("SpotMaxAge");
    age->setRange(1, 24 * 60);
    age->setSuffix(tr(" min"));
    age->setValue(settings_.MaxAgeMinutes);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* form = new QFormLayout(&dialog);
    form->addRow(tr("Host"), host);
    form->addRow(tr("Port"), port);
    form->addRow(tr("Rufzeichen"), call);
    form->addRow(tr("Spots behalten"), age);
    // Why OK did not save, while it did not: the dialog stays open with what was typed.
    auto* problem = new QLabel(&dialog);
    problem->setObjectName("Problem");
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: #b00000"));
    problem->hide();
    form->addRow(problem);
    form->addRow(buttons);
    const auto edited = [=] {
        return ClusterSettings{host->text().trimmed(), port->value(),
                               call->text().trimmed().toUpper(), age->value()};
    };
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, problem, edited] {
        const QString failed = SaveClusterSettings(edited());
        problem->setText(failed);
        problem->setVisible(!failed.isEmpty());
        if (failed.isEmpty()) dialog.accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return;
    settings_ = edited();
    if (cluster_->Active()) {
        const QString openFault = Open(settings_);
        if (!openFault.isEmpty()) emit StatusChanged(openFault);
    }
}
