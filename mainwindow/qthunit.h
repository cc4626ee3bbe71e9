// TForm1, the main window: the fields, result labels, view controls, the five map layers and the
// state the calculation keeps between events. Each group of handlers lives in its own .cpp file:
//   qthunit.cpp        construction, layout, menu, FormShow, Quit, Info, the handler guard,
//                      the wiring of the Rotor menu's controllers
//   calculation.cpp    Edit1KeyPress (home file), Edit2KeyPress (the calculation command),
//                      CalculateTarget, CalculateFromStation
//   pointerinput.cpp   zeichneMouseMove, zeichneMouseUp, zeichneDblClick
//   viewcontrols.cpp   CheckBox1Click..CheckBox4Click, Button1Click (Clear), Button2Click
//   imagemenu.cpp      SaveImage1Click, LoadImage1Click
//   azimuthalmenu.cpp  Azimut1Click, UpdateBeamMap, UpdateBeamOnMap
//   greyline.cpp       Graulinie1Click, ShowGreylineAt, ShowSunTimes, ShowMoonFigures
//   beamchartmenu.cpp  Richtungstabelle1Click
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/geotypes.h"
#include "mainwindow/linebuffer.h"
#include "mainwindow/pixelmapping.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class PictureLayer;
class TInfobox;
class TForm2;
class PictureDialog;
class InfoStrip;
class RotatorMenu;
class SpotLayer;
class SpotMenu;
class StationMenu;
class RotctldMenu;
class TrackingMenu;
class MoonLayer;
class WindowFrame;
class GreylineLayer;
namespace azimuthal {
class BeamWindow;
}

// The application's title: the caption of every error box.
inline constexpr char kApplicationTitle[] = "QTH by Borvat";

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // The notice and the About window may also be handed over later, or left to be made when
    // first shown (MakeSecondaryWindowsWhenShown, as the program does).
    TForm1(TInfobox* infobox = nullptr, TForm2* form2 = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;
    // The program's own notice and About window, made as children of this window the first time
    // they are shown: neither is needed for the first frame.
    void MakeSecondaryWindowsWhenShown();

    // Controls, named as in the window's design; public so tests can drive and inspect them.
    QFrame* Bevel1 = nullptr;         // frame round the home row (Label1, Edit1, Label6, Label7)
    QFrame* Bevel2 = nullptr;         // frame round the target row (Edit2, Label8, Label9)
    QFrame* Bevel3 = nullptr;         // frame round the view controls
    QFrame* Bevel4 = nullptr;         // frame round distance, bearing and reverse bearing
    QFrame* Bevel5 = nullptr;         // frame round the pointer's locator and D:M:S (top right)
    PictureLayer* Karte1 = nullptr;   // world map, half a degree per pixel
    PictureLayer* europa = nullptr;   // Europe map, an eighth of a degree per pixel (CheckBox4)
    PictureLayer* Gitter = nullptr;   // locator field grid over the world map (CheckBox1)
    PictureLayer* Text = nullptr;     // field letters over the world map (CheckBox2)
    PictureLayer* zeichne = nullptr;  // drawing layer with the yellow lines; takes the pointer
    QLabel* Label1 = nullptr;         // caption "Home QTH"
    QLabel* Label2 = nullptr;         // distance home -> target, km
    QLabel* Label3 = nullptr;         // bearing home -> target, degrees (also written to qth.dat)
    QLabel* Label4 = nullptr;         // caption "Entfernung"
    QLabel* Label5 = nullptr;         // caption "Winkel"
    QLabel* Label6 = nullptr;         // home longitude, decimal degrees
    QLabel* Label7 = nullptr;         // home latitude, decimal degrees
    QLabel* Label8 = nullptr;         // target longitude, decimal degrees
    QLabel* Label9 = nullptr;         // target latitude, decimal degrees
    QLabel* Label10 = nullptr;        // reverse bearing target -> home, degrees
    QLabel* Label11 = nullptr;        // caption "Gegenwinkel"
    QLabel* Label12 = nullptr;        // hidden; part of the design, shows nothing
    QLabel* Label13 = nullptr;        // D:M:S under the pointer, or of the last target
    QLabel* Label14 = nullptr;        // locator under the pointer
    QLineEdit* Edit1 = nullptr;       // home text; Enter saves it to configqth.dat
    QLineEdit* Edit2 = nullptr;       // target text; Enter calculates
    QCheckBox* CheckBox1 = nullptr;   // "Gitter": shows the field grid
    QCheckBox* CheckBox2 = nullptr;   // "Text": shows the field letters
    QCheckBox* CheckBox3 = nullptr;   // "Zeichnug": shows the drawing layer
    QCheckBox* CheckBox4 = nullptr;   // "Europa/World": Europe map instead of the world map
    QPushButton* Button1 = nullptr;   // "Clear": whitens the drawing layer
    QPushButton* Button2 = nullptr;   // "Text only" / "Grafik on": hides or shows the maps
    QAction* Beenden1 = nullptr;      // menu "Quit"
    QAction* Info1 = nullptr;         // menu "Info": the About window
    QMenu* File1 = nullptr;           // menu "File"
    QAction* SaveImage1 = nullptr;    // "Save Image": the drawing layer as a 16-colour BMP
    QAction* LoadImage1 = nullptr;    // "Load Image": a picture into the drawing layer
    // The beam map (azimuthalmenu.cpp): made when the menu entry is first chosen.
    QAction* Azimut1 = nullptr;                    // menu "Azimut"
    azimuthal::BeamWindow* BeamWindow1 = nullptr;  // the window "Azimutal-Karte"
    // "Graulinie" in the Azimut menu (greyline.cpp): the night and twilight shading.
    QAction* Graulinie1 = nullptr;
    GreylineLayer* Greyline = nullptr;  // the shading over the world and Europe maps
    // "Richtungstabelle…" in the Azimut menu (beamchartmenu.cpp): the beam-heading chart as PDF.
    QAction* Richtungstabelle1 = nullptr;
    PictureDialog* SavePictureDialog1 = nullptr;  // file dialog of Save Image
    PictureDialog* OpenPictureDialog1 = nullptr;  // file dialog of Load Image
    // Under the maps: path extras, pointer bearing and distance, rotator state.
    InfoStrip* Strip = nullptr;
    // "Rotor": settings, follow, long path, stop (rotatormenu.cpp).
    RotatorMenu* Rotor1 = nullptr;
    // WSJT-X and loggers as sources of targets and rotator commands (stationmenu.cpp).
    StationMenu* Station1 = nullptr;
    // The window as a rotctld for gpredict and the loggers (rotctldmenu.cpp).
    RotctldMenu* Rotctld1 = nullptr;
    // "Spots": the spot list (F3) from the DX cluster and WSJT-X's decodes (spotmenu.cpp).
    SpotMenu* Spots1 = nullptr;
    SpotLayer* SpotMarks1 = nullptr;  // the spots and the antenna's beam over the maps
    // "Mond folgen", "Sonne folgen" in the Rotor menu (sky/trackingmenu.h).
    TrackingMenu* Tracking1 = nullptr;
    // "Mond" in the Azimut menu: the moon's region and the sub-lunar point on the maps, shown
    // with it or while following the moon.
    QAction* Mond1 = nullptr;
    MoonLayer* Moon = nullptr;

    // The hidden line buffer behind "configqth.dat" and "qth.dat".
    LineBuffer Memo1;

    // State kept between calculations; starts empty, zero or false.
    std::string HomeText;
    std::string TargetText;
    qthber::PathResult LastPath;
    bool PathOk = false;
    qthber::GeoPosition LastPosition;
    bool PositionOk = false;
    PixelPoint HomePixel;
    PixelPoint TargetPixel;
    long double TextOnlyMode = 0.0L;  // 0.0 off, 1.0 on

    // Event handlers. Key is the typed character (13 for Enter), passed by reference and never
    // changed. Each runs inside Guarded() when the toolkit raises it.
    void FormShow(QObject* Sender);
    void Edit1KeyPress(QObject* Sender, char& Key);
    void Edit2KeyPress(QObject* Sender, char& Key);
    void CheckBox1Click(QObject* Sender);
    void CheckBox2Click(QObject* Sender);
    void CheckBox3Click(QObject* Sender);
    void CheckBox4Click(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void zeichneMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void zeichneMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                        int Y);
    void zeichneDblClick(QObject* Sender);
    void Beenden1Click(QObject* Sender);
    void Info1Click(QObject* Sender);
    void SaveImage1Click(QObject* Sender);
    void LoadImage1Click(QObject* Sender);
    void Azimut1Click(QObject* Sender);
    // Shows the home field's position and the last target on the beam map, if it is open.
    void UpdateBeamMap();
    // Shows the rotator's heading and the heading it turns to on the beam map, if it is open.
    void UpdateBeamOnMap();
    // The one way the program calculates a target it names (a double click, a preset, the beam
    // map, a station program): the text into Edit2 and Edit2KeyPress run as on Enter.
    void CalculateTarget(const QString& target);
    // A target named by a station program: into the target field and calculated as on a double
    // click, except that a text the window cannot read brings no notice and a fault no error box
    // (nobody at the window asked). Returns the fault's text, empty when none. A target named as
    // a call (WSJT-X's DX call) is looked up as a callsign whatever its shape.
    QString CalculateFromStation(const QString& target, bool namedAsCall = false);
    void Graulinie1Click(QObject* Sender);
    // qth --time: the greyline on, kept at that moment (seconds since 1970 UTC).
    void ShowGreylineAt(std::int64_t unixSeconds);
    // The strip's sunrise and sunset at both ends, for the date the maps show.
    void ShowSunTimes(const qthber::GeoPosition& home, const qthber::GeoPosition& target);
    // The moon's azimuth and elevation at both ends at the maps' moment (greyline.cpp).
    void ShowMoonFigures(const qthber::GeoPosition& home, const qthber::GeoPosition& target);
    void Richtungstabelle1Click(QObject* Sender);
    // When set, names the chart's file instead of a file dialog being shown (for tests); an empty
    // name cancels.
    static inline std::function<QString(const QString& suggested)> BeamChartFileHook;

    // Runs a handler; a ToolkitError (or any other exception) ends it and is shown in the error
    // box. Nothing ever crosses the Qt event loop.
    void Guarded(const std::function<void()>& handler);

    // The map mode as CheckBox4 shows it right now.
    MapMode CurrentMapMode() const;

    // The error box: the message with a full stop appended when its last character sorts after
    // "." in the character code, caption kApplicationTitle, stop icon, OK; waits for OK.
    void ShowErrorBox(const QString& message);
    static QString ErrorBoxText(const QString& message);
    // When set, receives the error box's text instead of a box being shown (for tests).
    static inline std::function<void(const QString&)> ErrorBoxHook;

    // The window's outer frame (title bar and borders included).
    WindowFrame* Frame = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateAzimuthalMenu();
    void CreateGreyline(QMenu* azimut);
    void CreateBeamChartEntry(QMenu* azimut);
    void WireEvents();
    void LoadPictures();
    void FitLabel(QLabel* label);
    void FitLabels();
    TInfobox* Notice();     // the notice, made here on first use where this window makes it
    TForm2* AboutWindow();  // the same for the About window
    bool ForwardKeyPress(QLineEdit* field, QEvent* event);
    void SetTextOnlyLayout(bool textOnly);
    void PlaceStrip();
    void UpdateWindowTitle();
    // The home position for the pointer's bearing and distance, or null when the home text is
    // invalid; and the strip's text for the point under the pointer.
    const qthber::GeoPosition* PointerHome();
    QString PointerReadoutText(const qthber::GeoPosition& position);

    QWidget* client_ = nullptr;
    QSize layoutSize_;  // the client area every control fits in
    TInfobox* Infobox = nullptr;
    TForm2* Form2 = nullptr;
    bool makesSecondaryWindows_ = false;
    bool formShown_ = false;
    bool quietReject_ = false;   // set while CalculateFromStation runs
    bool targetIsCall_ = false;  // the same, for a target named as a call
    QString lastTarget_;         // the target the figures are of, as it was given; empty before one
    QHash<const QLabel*, QString> fittedText_;  // each label's caption when last fitted
    // The rotator's heading and the one it turns to, NaN while not known.
    double rotatorHeading_ = std::nan("");
    double rotatorTarget_ = std::nan("");
    // The home text last resolved for the pointer readout: a move only re-reads a changed text.
    struct {
        QString text;
        qthber::GeoPosition position;
        bool ok = false;
        bool valid = false;  // false until the first resolution
    } pointerHome_;
};
