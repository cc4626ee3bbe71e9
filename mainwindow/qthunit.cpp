// TForm1: construction and layout of the main window, its menu, the show handler, Quit, Info and
// the guard every event handler runs in.
#include "mainwindow/qthunit.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <exception>
#include <memory>

#include "assets/assetpaths.h"
#include "azimuthal/beamwindow.h"
#include "dialogs/stationdialog.h"
#include "dialogs/unit1.h"
#include "dialogs/unit2.h"
#include "dialogs/windowfonts.h"
#include "dialogs/windowframe.h"
#include "engine/pathfigures.h"
#include "mainwindow/greylinelayer.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/moonlayer.h"
#include "mainwindow/picturelayer.h"
#include "mainwindow/rotatormenu.h"
#include "mainwindow/rotctldmenu.h"
#include "mainwindow/spotlayer.h"
#include "mainwindow/spotmenu.h"
#include "mainwindow/stationmenu.h"
#include "sky/trackingmenu.h"
#include "station/stationserver.h"
#include "toolkit/cp1252.h"
#include "toolkit/errortext.h"

namespace {

// Label heights of the two fonts; widths follow the caption.
constexpr int kBoldLabelHeight = 16;
constexpr int kRegularLabelHeight = 13;

QString WindowTitle() { return TForm1::tr("QTH Locator - Berechnung by Borvat"); }

constexpr const char* kDistanceCaption = QT_TRANSLATE_NOOP("TForm1", "Entfernung");
constexpr const char* kBearingCaption = QT_TRANSLATE_NOOP("TForm1", "Winkel");
constexpr const char* kReverseCaption = QT_TRANSLATE_NOOP("TForm1", "Gegenwinkel");

// The pictures are embedded; the tests make sure each one loads.
QString PicturePath(const char* path) { return QString::fromLatin1(path); }

}  // namespace

TForm1::TForm1(TInfobox* infobox, TForm2* form2, QWidget* parent)
    : QMainWindow(parent), Infobox(infobox), Form2(form2) {
    setObjectName("Form1");
    setWindowTitle(WindowTitle());
    setFont(windowfonts::Regular());
    setBackgroundRole(QPalette::Button);

    CreateControls();
    LoadPictures();
    WireEvents();

    Frame = new WindowFrame(this);
    Frame->setOuterSize(QSize(762, 535));
    Frame->setOuterPosition(QPoint(212, 102));
}

TForm1::~TForm1() = default;

void TForm1::MakeSecondaryWindowsWhenShown() { makesSecondaryWindows_ = true; }

TInfobox* TForm1::Notice() {
    if (!Infobox && makesSecondaryWindows_) Infobox = new TInfobox(this);
    return Infobox;
}

TForm2* TForm1::AboutWindow() {
    if (!Form2 && makesSecondaryWindows_) Form2 = new TForm2(this);
    return Form2;
}

void TForm1::CreateControls() {
    client_ = new QWidget(this);
    client_->setObjectName("client");
    setCentralWidget(client_);
    QWidget* c = client_;

    auto frame = [c](const char* name, int x, int y, int w, int h) {
        auto* f = new QFrame(c);
        f->setObjectName(name);
        // Lowered box outline: a dark line with a light line inside it, the etched look.
        f->setFrameStyle(QFrame::Box | QFrame::Sunken);
        f->setLineWidth(1);
        f->setMidLineWidth(0);
        f->setGeometry(x, y, w, h);
        return f;
    };
    auto layer = [c](const char* name, int x, int y, int w, int h, bool stretch, bool transparent,
                     bool shown) {
        auto* l = new PictureLayer(c);
        l->setObjectName(name);
        l->setGeometry(x, y, w, h);
        l->setStretch(stretch);
        l->setTransparent(transparent);
        l->setVisible(shown);
        return l;
    };
    auto label = [this, c](const char* name, int x, int y, const QString& text, bool bold) {
        auto* l = new QLabel(c);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setFont(bold ? windowfonts::Bold() : windowfonts::Regular());
        l->setText(text);
        l->move(x, y);
        FitLabel(l);
        return l;
    };

    // Creation order is stacking order: a later control lies above an earlier one.
    Bevel5 = frame("Bevel5", 640, 8, 113, 73);
    Karte1 = layer("Karte1", 0, 96, 720, 360, true, false, true);
    europa = layer("europa", 16, 115, 720, 360, false, false, false);
    Label1 = label("Label1", 8, 16, "Home QTH", true);
    Label2 = label("Label2", 344, 24, "", true);
    Label3 = label("Label3", 344, 40, "", true);
    Label4 = label("Label4", 264, 24, tr(kDistanceCaption), true);
    Label5 = label("Label5", 288, 40, tr(kBearingCaption), true);
    Label6 = label("Label6", 158, 8, "", true);
    Label7 = label("Label7", 158, 24, "", true);
    Label8 = label("Label8", 158, 48, "", true);
    Label9 = label("Label9", 158, 64, "", true);
    Label10 = label("Label10", 344, 56, "", true);
    Label11 = label("Label11", 248, 56, tr(kReverseCaption), true);
    // The three captions stand right-aligned before their figures: in another language each
    // ends where its German one ends (in German nothing moves).
    for (const auto& [caption, german] : {std::pair{Label4, kDistanceCaption},
                                          {Label5, kBearingCaption},
                                          {Label11, kReverseCaption}}) {
        const QFontMetrics metrics(caption->font());
        caption->move(caption->x() + metrics.horizontalAdvance(QString::fromUtf8(german)) -
                          metrics.horizontalAdvance(caption->text()),
                      caption->y());
    }
    Gitter = layer("Gitter", 0, 96, 720, 360, true, true, false);
    Gitter->setCursor(Qt::CrossCursor);
    Label12 = label("Label12", 648, 16, "Label12", false);
    Label12->hide();
    Label13 = label("Label13", 648, 40, "", false);
    Text = layer("Text", 0, 96, 721, 361, false, true, false);
    zeichne = layer("zeichne", 0, 96, 720, 361, false, true, true);
    zeichne->setCursor(Qt::CrossCursor);
    zeichne->setMouseTracking(true);
    Label14 = label("Label14", 648, 56, "Label14", false);
    Bevel3 = frame("Bevel3", 440, 8, 193, 73);
    Bevel4 = frame("Bevel4", 240, 8, 185, 73);
    Bevel1 = frame("Bevel1", 0, 8, 225, 33);
    Bevel2 = frame("Bevel2", 0, 48, 225, 33);

    // Fields, check boxes and buttons are windows of their own and lie above all of the above.
    auto edit = [c](const char* name, int x, int y, int w, int h, const QString& text,
                    const QString& tip) {
        auto* e = new QLineEdit(text, c);
        e->setObjectName(name);
        e->setFont(windowfonts::Bold());
        e->setGeometry(x, y, w, h);
        e->setToolTip(tip);
        return e;
    };
    auto check = [c](const char* name, int x, int y, int w, int h, const QString& text,
                     bool checked) {
        auto* b = new QCheckBox(text, c);
        b->setObjectName(name);
        b->setFont(windowfonts::Bold());
        b->setGeometry(x, y, w, h);
        b->setChecked(checked);
        return b;
    };
    auto button = [c](const char* name, int x, int y, int w, int h, const QString& text) {
        auto* b = new QPushButton(text, c);
        b->setObjectName(name);
        b->setGeometry(x, y, w, h);
        b->setAutoDefault(false);
        return b;
    };
    Edit1 = edit("Edit1", 88, 13, 65, 24, "jo43vx", "press Enter for save");
    Edit2 = edit("Edit2", 32, 52, 121, 24, "Edit2", "Enter for calculate");
    CheckBox1 = check("CheckBox1", 448, 10, 65, 17, tr("Gitter"), false);
    CheckBox2 = check("CheckBox2", 448, 24, 49, 17, "Text", false);
    CheckBox3 = check("CheckBox3", 448, 40, 81, 17, tr("Zeichnug"), true);
    Button1 = button("Button1", 576, 40, 49, 17, "Clear");
    CheckBox4 = check("CheckBox4", 448, 55, 121, 17, tr("Europa/World"), false);
    Button2 = button("Button2", 576, 16, 49, 17, "Text only");

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox3);
    setTabOrder(CheckBox3, Button1);
    setTabOrder(Button1, CheckBox4);
    setTabOrder(CheckBox4, Button2);

    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    bar->setFont(windowfonts::Regular());
    Beenden1 = bar->addAction("&Quit");
    Beenden1->setObjectName("Beenden1");
    Info1 = bar->addAction("&Info");
    Info1->setObjectName("Info1");
    File1 = bar->addMenu("File");
    File1->setObjectName("File1");
    File1->setFont(windowfonts::Regular());
    SaveImage1 = File1->addAction("Save Image");
    SaveImage1->setObjectName("SaveImage1");
    LoadImage1 = File1->addAction("Load Image");
    LoadImage1->setObjectName("LoadImage1");
    Rotor1 = new RotatorMenu(bar, this);
    CreateAzimuthalMenu();

    // A label's caption set anywhere asks its parent for a new layout; that is where labels
    // take the width of their new caption.
    client_->installEventFilter(this);

    // The client area never gets smaller than the layout (where a window manager's frame is
    // thicker than the design assumed, the window grows instead); only the text-only mode
    // lowers this to the top row.
    QRect layout;
    for (QWidget* w : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        layout |= w->geometry();
    // Made after the layout is measured, below all of it: the strip's two lines are part of the
    // minimum, so no size the window allows hides them.
    Strip = new InfoStrip(c);
    layoutSize_ = QSize(layout.right() + 1, layout.bottom() + 1 + Strip->FixedHeight());
    client_->setMinimumSize(layoutSize_);
    PlaceStrip();
    connect(Rotor1, &RotatorMenu::StateChanged, Strip, &InfoStrip::SetRotatorState);
    connect(Rotor1, &RotatorMenu::StateChanged, this, &TForm1::UpdateWindowTitle);
    connect(Rotor1, &RotatorMenu::SaveFailed, Strip, &InfoStrip::SetTargetNote);
    // The moon and the sun before the station programs' entries.
    Tracking1 = new TrackingMenu(Rotor1->Menu, this);
    // The station programs: what they name is calculated here, what they ask of the rotator
    // goes to it, what they say is shown in the strip.
    Station1 = new StationMenu(Rotor1->Menu, this);
    connect(Station1, &StationMenu::CalculateRequested, this,
            [this](const QString& target, bool isCall) {
                StationCalculation result;
                result.NoteBefore = Strip->TargetNote();
                result.Fault = CalculateFromStation(target, isCall);
                result.PathOk = PathOk;
                result.Note = Strip->TargetNote();
                Station1->Calculated(result);
            });
    // While the moon or the sun is followed the antenna stays on it, as for the rotctld clients:
    // a logger's turn is noted, not carried out, and a logger's stop ends the following.
    connect(Station1, &StationMenu::TurnRequested, Rotor1, &RotatorMenu::TurnToHeading);
    connect(Station1, &StationMenu::StopRequested, Tracking1, &TrackingMenu::StopTracking);
    connect(Station1, &StationMenu::StopRequested, Rotor1->Stop, &QAction::trigger);
    connect(Station1, &StationMenu::NoteChanged, Strip, &InfoStrip::SetTargetNote);
    connect(Station1, &StationMenu::ToolTipChanged, Strip, &QWidget::setToolTip);
    connect(Rotor1, &RotatorMenu::HeadingsChanged, Station1, [this](double heading, double target) {
        Station1->SetRotatorHeading(heading, target);
    });
    connect(Rotor1->Follow, &QAction::toggled, Station1, &StationMenu::SetFollowing);
    Station1->SetFollowing(Rotor1->Follow->isChecked());
    connect(Edit1, &QLineEdit::textChanged, Station1, &StationMenu::SetHomeText);
    Station1->SetHomeText(Edit1->text());
    Station1->SetParkHeadingSource([this] { return Rotor1->Saved().Park; });
    // The moon and the sun (sky/trackingmenu): following one, and the moon on the maps.
    Moon = new MoonLayer(Karte1, europa, Karte1->parentWidget());
    // Over the maps, under the greyline, the grid, the letters and the drawing layer.
    Moon->stackUnder(Greyline);
    Moon->Now = [this] { return Greyline->Now(); };
    if (auto* azimut = menuBar()->findChild<QMenu*>("AzimutMenu")) {
        Mond1 = azimut->addAction(tr("Mond"));
        Mond1->setObjectName("Mond1");
        Mond1->setCheckable(true);
    }
    const auto showMoon = [this] {
        Moon->SetOn((Mond1 && Mond1->isChecked()) || Tracking1->Following() == sky::Body::Moon);
    };
    if (Mond1) connect(Mond1, &QAction::toggled, this, showMoon);
    connect(Tracking1, &TrackingMenu::Started, this, showMoon);
    connect(Tracking1, &TrackingMenu::Stopped, this, showMoon);
    connect(Tracking1, &TrackingMenu::HomeWanted, this, [this] {
        const std::optional<qthber::GeoPosition> home = qthber::ResolveAnyForm(
            ToCp1252(Edit1->text()), qthber::AcceptedForms::AnyLocatorLength);
        if (home)
            Tracking1->SetHome(static_cast<double>(home->Lon), static_cast<double>(home->Lat));
        else
            Tracking1->SetHome(std::nullopt, std::nullopt);
        Tracking1->SetDeadband(Rotor1->Config().Turn.Deadband);
    });
    // While a body is followed, a calculation does not turn the antenna away from it: following
    // calculations ("Nachführen") pauses for as long, unsaved, and comes back after.
    auto followPaused = std::make_shared<bool>(false);
    connect(Tracking1, &TrackingMenu::Started, this, [this, followPaused] {
        if (Station1->FollowWsjtx->isChecked()) Station1->FollowWsjtx->trigger();
        if (Rotor1->Follow->isChecked()) {
            *followPaused = true;
            Rotor1->Follow->setChecked(false);
        }
    });
    connect(Tracking1, &TrackingMenu::Stopped, this, [this, followPaused] {
        if (*followPaused) Rotor1->Follow->setChecked(true);
        *followPaused = false;
    });
    connect(Station1->FollowWsjtx, &QAction::triggered, this, [this](bool on) {
        if (on) Tracking1->StopTracking();
    });
    connect(Tracking1, &TrackingMenu::PointRequested, Rotor1, &RotatorMenu::PointTo);
    connect(Tracking1, &TrackingMenu::Stopped, this, [this] {
        if (Rotor1->Saved().ParkOnClose)
            Rotor1->TurnToHeading(Rotor1->Saved().Park);
        else
            Rotor1->Stop->trigger();
    });
    connect(Tracking1, &TrackingMenu::NoteChanged, Strip, &InfoStrip::SetTargetNote);
    // The menu's own stop and park end the following, as a logger's stop does: else the next step
    // would turn the antenna back to the body. The end's stop came after the park turn: park again.
    connect(Rotor1->Stop, &QAction::triggered, Tracking1, &TrackingMenu::StopTracking);
    connect(Rotor1->Park, &QAction::triggered, this, [this] {
        if (!Tracking1->Following()) return;
        Tracking1->StopTracking();
        Rotor1->TurnToHeading(Rotor1->Saved().Park);
    });
    // The window as a rotctld: the clients' requests on the window's own rotator path (range,
    // limits, offset and deadband, the park heading, the strip). Beside the loggers' rotator
    // server, before "Stationen…" that holds its settings.
    Rotctld1 = new RotctldMenu(Rotor1->Menu, Station1->Settings, this);
    connect(Rotctld1, &RotctldMenu::Noted, Strip, &InfoStrip::SetTargetNote);
    connect(Rotctld1, &RotctldMenu::FaultChanged, this, [this](const QString& fault) {
        // A port taken (often by a rotctld behind the window) is said under the map.
        if (!fault.isEmpty()) Strip->SetTargetNote(fault);
    });
    connect(Rotctld1, &RotctldMenu::SaveFailed, Strip, &InfoStrip::SetTargetNote);
    connect(Rotctld1, &RotctldMenu::SettingIgnored, Strip, &InfoStrip::AddIgnoredPort);
    // Both go the same way to the rotator (range, limits, offset, deadband): an azimuth-only one
    // takes the bearing alone, as it always has, and clients are told elevation 0.
    connect(Rotctld1, &RotctldMenu::TurnRequested, Rotor1,
            [this](double bearing, double elevation) {
                if (Rotor1->HasElevation())
                    Rotor1->PointTo(bearing, elevation);
                else
                    Rotor1->TurnToHeading(bearing);
            });
    connect(Rotor1, &RotatorMenu::ElevationChanged, Rotctld1, &RotctldMenu::SetElevation);
    connect(Rotor1, &RotatorMenu::HeadingsChanged, Rotctld1, &RotctldMenu::SetRotatorState);
    // While the moon or the sun is followed the antenna stays on it, as a calculation with
    // "Nachführen" does: clients' turns are noted, not carried out. A client's stop ends the
    // following and stops the antenna.
    connect(Tracking1, &TrackingMenu::Started, this, [this](sky::Body body) {
        const QString by =
            body == sky::Body::Moon ? Tracking1->FollowMoon->text() : Tracking1->FollowSun->text();
        Rotctld1->Hold(by);
        Station1->Hold(by);
    });
    connect(Tracking1, &TrackingMenu::Stopped, this, [this] {
        Rotctld1->Hold({});
        Station1->Hold({});
    });
    connect(Rotctld1, &RotctldMenu::StopRequested, Tracking1, &TrackingMenu::StopTracking);
    connect(Rotctld1, &RotctldMenu::StopRequested, Rotor1->Stop, &QAction::trigger);
    connect(Rotctld1, &RotctldMenu::ParkRequested, Rotor1->Park, &QAction::trigger);
    // Its rows in "Stationen…": filled when the dialog is made.
    connect(Station1->Settings, &QAction::triggered, Rotctld1, [this] {
        StationDialog* dialog = Station1->Dialog;
        if (!dialog || dialog->property("rotctldRows").toBool()) return;
        dialog->setProperty("rotctldRows", true);
        Rotctld1->Edit(dialog->Rotctld, dialog);
    });
    // A position preset of the Rotor menu and a spot chosen in the list are calculated as a
    // typed target.
    const auto calculateText = [this](const QString& text) {
        Guarded([&] { CalculateTarget(text); });
    };
    connect(Rotor1, &RotatorMenu::CalculateRequested, this, calculateText);
    // Spots from the DX cluster and WSJT-X's decodes (spotmenu.cpp).
    // Its menu goes in front of "Azimut", which stays last.
    Spots1 = new SpotMenu(bar, bar->actions().constLast(), this, [this] { return Edit1->text(); });
    connect(Station1->Server(), &StationServer::Decoded, Spots1, &SpotMenu::AddDecode);
    connect(Spots1, &SpotMenu::StatusChanged, Strip, &InfoStrip::SetTargetNote);
    connect(Spots1, &SpotMenu::SettingIgnored, Strip, &InfoStrip::AddIgnoredPort);
    connect(Spots1, &SpotMenu::CalculateRequested, this, calculateText);
    connect(Spots1, &SpotMenu::LongPathRequested, this, [this, calculateText](const QString& text) {
        calculateText(text);
        if (PathOk && Rotor1->LongPath->isEnabled()) Rotor1->LongPath->trigger();
    });
    // Their marks on the maps, and the antenna's beam on the world and Europe maps.
    SpotMarks1 = new SpotLayer(Karte1, europa, Karte1->parentWidget());
    // Right over the drawing layer, under every windowed control.
    SpotMarks1->stackUnder(zeichne);
    zeichne->stackUnder(SpotMarks1);
    connect(Spots1, &SpotMenu::SpotsChanged, this, [this] {
        std::vector<azimuthal::SpotMark> marks = Spots1->Marks();
        if (BeamWindow1) BeamWindow1->ShowSpots(marks);
        SpotMarks1->SetSpots(std::move(marks));
    });
    connect(Rotor1, &RotatorMenu::HeadingsChanged, this, [this](double heading, double) {
        SpotMarks1->SetBeam(
            heading, Rotor1->BeamWidth(),
            qthber::ResolveAnyForm(ToCp1252(Edit1->text()), qthber::AcceptedForms::Window));
    });
}

void TForm1::PlaceStrip() {
    // Right under the map shown (and the drawing layer over it): the Europe map reaches lower
    // than the world map's layers.
    int top = zeichne->geometry().bottom() + 1;
    if (CurrentMapMode() == MapMode::EuropeMode)
        top = std::max(top, europa->geometry().bottom() + 1);
    else
        for (const PictureLayer* layer : {Karte1, Gitter, Text})
            top = std::max(top, layer->geometry().bottom() + 1);
    Strip->setGeometry(0, top, client_->width(), Strip->FixedHeight());
}

void TForm1::UpdateWindowTitle() {
    // In text-only mode the strip is gone with the maps; a configured rotator's state then
    // stands in the title, which every window size shows.
    const QString rotator = TextOnlyMode != 0.0L ? Strip->RotatorState() : QString();
    setWindowTitle(rotator.isEmpty()
                       ? WindowTitle()
                       : tr("%1 – %2", "window title, rotator state").arg(WindowTitle(), rotator));
}

void TForm1::LoadPictures() {
    Karte1->setPictureSource(PicturePath(assets::WorldMap));
    europa->setPictureSource(PicturePath(assets::EuropeMap));
    Gitter->setPictureSource(PicturePath(assets::FieldGrid));
    Text->setPictureSource(PicturePath(assets::FieldLabels));
    zeichne->setPictureSource(PicturePath(assets::DrawingLayer));
}

void TForm1::WireEvents() {
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    zeichne->installEventFilter(this);  // the pointer leaving the map
    connect(CheckBox1, &QCheckBox::toggled, this,
            [this] { Guarded([this] { CheckBox1Click(CheckBox1); }); });
    connect(CheckBox2, &QCheckBox::toggled, this,
            [this] { Guarded([this] { CheckBox2Click(CheckBox2); }); });
    connect(CheckBox3, &QCheckBox::toggled, this,
            [this] { Guarded([this] { CheckBox3Click(CheckBox3); }); });
    connect(CheckBox4, &QCheckBox::toggled, this,
            [this] { Guarded([this] { CheckBox4Click(CheckBox4); }); });
    connect(Button1, &QPushButton::clicked, this,
            [this] { Guarded([this] { Button1Click(Button1); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { Guarded([this] { Button2Click(Button2); }); });
    connect(zeichne, &PictureLayer::MouseMoved, this,
            [this](Qt::KeyboardModifiers shift, int x, int y) {
                Guarded([&] { zeichneMouseMove(zeichne, shift, x, y); });
            });
    connect(zeichne, &PictureLayer::MouseReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                Guarded([&] { zeichneMouseUp(zeichne, button, shift, x, y); });
            });
    connect(zeichne, &PictureLayer::DoubleClicked, this,
            [this] { Guarded([this] { zeichneDblClick(zeichne); }); });
    connect(Beenden1, &QAction::triggered, this,
            [this] { Guarded([this] { Beenden1Click(Beenden1); }); });
    connect(Info1, &QAction::triggered, this, [this] { Guarded([this] { Info1Click(Info1); }); });
    connect(SaveImage1, &QAction::triggered, this,
            [this] { Guarded([this] { SaveImage1Click(SaveImage1); }); });
    connect(LoadImage1, &QAction::triggered, this,
            [this] { Guarded([this] { LoadImage1Click(LoadImage1); }); });
}

void TForm1::FitLabel(QLabel* label) {
    // Any caption change asks for a fit of all labels; only those whose caption changed since
    // their last fit need measuring (a pointer move changes two of fourteen). The captions last
    // fitted are kept in a member: a dynamic property costs a name lookup per label and move.
    const auto fitted = fittedText_.constFind(label);
    if (fitted != fittedText_.cend() && *fitted == label->text()) return;
    fittedText_.insert(label, label->text());
    // An empty caption keeps the width of one space, so the label stays a visible target.
    const QString text = label->text().isEmpty() ? QStringLiteral(" ") : label->text();
    const int height = label->font().bold() ? kBoldLabelHeight : kRegularLabelHeight;
    label->resize(label->fontMetrics().horizontalAdvance(text), height);
}

void TForm1::FitLabels() {
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9,
                      Label10, Label11, Label12, Label13, Label14})
        FitLabel(l);
}

MapMode TForm1::CurrentMapMode() const {
    return CheckBox4->isChecked() ? MapMode::EuropeMode : MapMode::WorldMode;
}

void TForm1::showEvent(QShowEvent* event) {
    // Runs once, just before the window first appears; later shows (after minimising) are not
    // the program's first show.
    if (!formShown_) {
        formShown_ = true;
        Guarded([this] { FormShow(this); });
    }
    QMainWindow::showEvent(event);
}

void TForm1::FormShow(QObject*) {
    const QString name = QStringLiteral("configqth.dat");
    // No file yet is the first start, not a fault: the field keeps its designed text.
    if (QFileInfo::exists(name)) {
        Memo1.LoadFromFile(name);
        Edit1->setText(FromCp1252(Memo1.Line0()));
    }
    Edit2->setFocus();
    Edit2->selectAll();  // the window is not active yet, so the focus event comes later
}

void TForm1::Beenden1Click(QObject*) { close(); }

void TForm1::Info1Click(QObject*) {
    if (TForm2* about = AboutWindow()) about->Show();
}

bool TForm1::ForwardKeyPress(QLineEdit* field, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only keys that type a character reach the handlers; Tab moves the focus instead.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    std::string typed;
    // Enter is character 13, the one key that runs the fields' commands; with Ctrl held it is
    // a line feed, 10, an ordinary character to them.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        typed.assign(1, key->modifiers().testFlag(Qt::ControlModifier) ? '\n' : '\r');
    else
        typed = ToCp1252(key->text());
    for (char ch : typed) {
        char k = ch;
        if (field == Edit1)
            Guarded([&] { Edit1KeyPress(Edit1, k); });
        else
            Guarded([&] { Edit2KeyPress(Edit2, k); });
    }
    return false;  // the field then takes the key as usual
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == Edit1 || watched == Edit2))
        return ForwardKeyPress(static_cast<QLineEdit*>(watched), event);
    if (event->type() == QEvent::FocusIn && (watched == Edit1 || watched == Edit2)) {
        // A field entered by the keyboard or by the program has its text selected, so typing
        // replaces it; a click places the cursor, and coming back to the window changes nothing.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason)
            static_cast<QLineEdit*>(watched)->selectAll();
    }
    // The pointer's bearing and distance belong to a point on the map only.
    if (watched == zeichne && event->type() == QEvent::Leave) Strip->SetPointerReadout(QString());
    if (watched == client_ && event->type() == QEvent::LayoutRequest) FitLabels();
    if (watched == client_ && event->type() == QEvent::Resize && Strip) PlaceStrip();
    return QMainWindow::eventFilter(watched, event);
}

QString TForm1::ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

void TForm1::ShowErrorBox(const QString& message) {
    const QString text = ErrorBoxText(message);
    if (ErrorBoxHook) {
        ErrorBoxHook(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), text,
                    QMessageBox::Ok, this);
    box.exec();
}

void TForm1::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ToolkitError& error) {
        ShowErrorBox(ErrorText(error));
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(tr("Unbekannter Fehler"));
    }
}
