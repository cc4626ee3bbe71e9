// The program qth: the application, its three windows in their order, and the event loop.
#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <clocale>
#include <csignal>
#include <cstdio>

#include "assets/assetpaths.h"
#include "assets/embeddedpicture.h"
#include "azimuthal/beamexport.h"
#include "callsign/chartpdf.h"
#include "dialogs/windowfonts.h"
#include "mainwindow/appstyle.h"
#include "mainwindow/commandline.h"
#include "mainwindow/qthunit.h"
#include "mainwindow/rotatormenu.h"
#include "mainwindow/rotctldmenu.h"
#include "mainwindow/spotmenu.h"
#include "mainwindow/stationmenu.h"
#include "sky/trackingmenu.h"
#include "translations/language.h"
#include "version/version.h"

namespace {

// Help and version go to standard output, a usage error to standard error.
int Finish(const CommandLineResult& result) {
    std::FILE* out = *result.ExitCode == 0 ? stdout : stderr;
    std::fputs(result.Text.toLocal8Bit().constData(), out);
    std::fflush(out);
    return *result.ExitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // The map pictures count in screen pixels: one picture pixel per screen pixel at any density,
    // and the layout of pixel positions around them drawn as on a 96 dots-per-inch screen (the
    // style's check marks and frames included, which would otherwise grow with the desktop's DPI).
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");

    // A file-size limit (ulimit -f) makes a write fail like a full disk, told in an error box or
    // on standard error, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    // Help, version and usage errors are answered before any platform is loaded, so they work
    // without a display. Only where Qt's own options (-platform, -style, ...) are given must a
    // usage error wait until QApplication has taken them.
    QStringList arguments;
    bool qtOptions = false;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
        qtOptions |= i > 0 && argv[i][0] == '-' && argv[i][1] != '-' && argv[i][1] != '\0' &&
                     argv[i][2] != '\0';
    }
    const bool noDisplay = WantsNoDisplay(argc, argv);
    if (const CommandLineResult early = ParseCommandLine(arguments);
        early.ExitCode && (noDisplay || !qtOptions))
        return Finish(early);
    // The written beam map needs no display either: it runs where none is (scripts, a server),
    // whatever QT_QPA_PLATFORM says.
    if (noDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    // The desktop's language, before anything shows or writes a text: German as designed, English
    // for any other, Qt's own dialogs and buttons alike.
    translations::Install(translations::Choose(QLocale::system().uiLanguages()));
    // Parsed again once Qt has taken its own options (-platform, -style, ...).
    const CommandLineResult commandLine = ParseCommandLine(QApplication::arguments());
    if (commandLine.ExitCode) return Finish(commandLine);
    if (commandLine.Options.BeamChart) {
        return callsign::WriteBeamChartFile(commandLine.Options.BeamChartHome,
                                            commandLine.Options.BeamChartFile);
    }
    if (commandLine.Options.AzimuthalMap) {
        const CommandLine& o = commandLine.Options;
        return azimuthal::WriteBeamMapFile(o.AzimuthalHome, o.AzimuthalFile, o.AzimuthalSize,
                                           o.NoGrid, o.GreylineTime);
    }
    // Qt adopts the system's number format for C's functions; numbers here always use ".".
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("qth");
    QApplication::setApplicationVersion(QTH_VERSION);
    QApplication::setStyle(new AppStyle);
    QApplication::setFont(windowfonts::Regular());
    // The same pixels as the .ico, embedded raw: no image decoder or plugin at start-up.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(assets::LoadPicture(assets::Icon))));

    // Form1 first: closing it ends the program. The notice and the About window belong to it, so
    // they go with it; they are made when first shown.
    TForm1 Form1;
    Form1.MakeSecondaryWindowsWhenShown();
    Form1.Rotor1->UseForThisRun(commandLine.Options);
    Form1.Station1->UseForThisRun(commandLine.Options);
    Form1.Rotctld1->UseForThisRun(commandLine.Options);
    Form1.Spots1->UseForThisRun(commandLine.Options);
    if (commandLine.Options.GreylineTime) Form1.ShowGreylineAt(*commandLine.Options.GreylineTime);
    if (!commandLine.Options.Track.isEmpty())
        Form1.Tracking1->UseForThisRun(commandLine.Options.Track);

    Form1.show();
    // Without a window manager nothing else would give the window the keyboard.
    Form1.activateWindow();
    return app.exec();
}
