// qth's own command-line options, parsed once at start-up. Qt's options (-platform, -style ...)
// are taken by QApplication before these are read.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct CommandLine {
    // A rotator for this run only: overrides the saved settings and is never saved.
    std::optional<int> RotatorModel;       // Hamlib model number, as rotctl -m
    std::optional<QString> RotatorDevice;  // serial device, or host:port of a rotctld
    std::optional<int> RotatorSpeed;       // serial speed in baud
    std::optional<double> RotatorOffset;   // degrees the rotator reads with the antenna north

    // The station listeners for this run only, over the saved settings and never saved.
    std::optional<int> FollowWsjtx;  // --follow-wsjtx [PORT]: the port, 0 for the saved one
    bool RotorServer = false;        // --rotor-server
    // --rotctld-server [PORT]: the TCP port, 0 for the saved one.
    std::optional<int> RotctldServer;

    // --cluster HOST:PORT and --cluster-call CALL: a DX cluster for this run, connected at once.
    std::optional<QString> ClusterHost;
    int ClusterPort = 0;
    std::optional<QString> ClusterCall;

    // --azimuthal-map HOME FILE: write the beam map and exit, without a window or a display.
    bool AzimuthalMap = false;
    QString AzimuthalHome;
    QString AzimuthalFile;
    int AzimuthalSize = 1000;  // PNG width and height; the disc's diameter in an SVG
    bool NoGrid = false;

    // --time YYYY-MM-DDTHH:MMZ: the greyline for that moment (seconds since 1970, UTC), on the
    // written beam map, or in the window with "Graulinie" on and the shading kept at that time.
    std::optional<std::int64_t> GreylineTime;
    // --beam-chart HOME FILE.pdf: write the beam-heading chart and exit, without a window.
    bool BeamChart = false;
    QString BeamChartHome;
    QString BeamChartFile;
};

struct CommandLineResult {
    CommandLine Options;
    // Set when the program ends right away: --help, --version (exit code 0, text for stdout) or a
    // usage error (exit code 2, text for stderr).
    std::optional<int> ExitCode;
    QString Text;
};

// arguments as QCoreApplication::arguments(), the program's name first.
CommandLineResult ParseCommandLine(const QStringList& arguments);

// True when the arguments ask for work that needs no display (decided before QApplication
// exists, so the offscreen platform can be chosen).
bool WantsNoDisplay(int argc, const char* const* argv);
