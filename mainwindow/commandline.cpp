#include "mainwindow/commandline.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <cstring>

#include "sun/utctime.h"
#include "terminaltext/escapedtext.h"
#include "version/version.h"

namespace {

std::optional<int> PositiveNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value <= 0) return std::nullopt;
    return value;
}

// --follow-wsjtx and --rotctld-server take an optional port, which QCommandLineParser cannot
// express: without a port number right after it, an empty value is filled in ("--follow-wsjtx=").
QStringList WithFollowValue(QStringList arguments) {
    static const QRegularExpression port(QStringLiteral("^[0-9]+$"));
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--")) break;
        for (const char* option : {"--follow-wsjtx", "--rotctld-server"})
            if (arguments[i] == QLatin1String(option) &&
                (i + 1 == arguments.size() || !port.match(arguments[i + 1]).hasMatch()))
                arguments[i] = QLatin1String(option) + u'=';
    }
    return arguments;
}

CommandLineResult UsageError(const QString& message) {
    CommandLineResult result;
    result.ExitCode = 2;
    // The message quotes the arguments: what could drive a terminal is shown escaped.
    const QByteArray utf8 = message.toUtf8();
    const std::string shown =
        terminaltext::EscapedText(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    result.Text = QStringLiteral("qth: %1\nqth --help lists the options.\n")
                      .arg(QString::fromStdString(shown));
    return result;
}

}  // namespace

CommandLineResult ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Great-circle distance, bearing and map for radio amateurs.\n"
        "Without options the window opens; configqth.dat and qth.dat are kept in the current "
        "folder.");
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
    const QCommandLineOption rotatorModel(
        "rotator-model", "Hamlib rotator model for this run (as rotctl -m; 2 is rotctld).", "ID");
    const QCommandLineOption rotatorDevice(
        "rotator-device", "Serial device of the rotator, or HOST:PORT of a rotctld.", "DEVICE");
    const QCommandLineOption rotatorSpeed("rotator-speed", "Serial speed of the rotator.", "BAUD");
    const QCommandLineOption rotatorOffset(
        "rotator-offset",
        "Azimuth offset of the rotator for this run, -180 to 180: what it reads with the antenna "
        "pointing north.",
        "DEG");
    const QCommandLineOption azimuthalMap(
        "azimuthal-map",
        "Write the beam map centred on HOME to FILE (.png, .svg or .pdf) and exit, without a "
        "window.",
        "HOME");
    const QCommandLineOption size("size", "With --azimuthal-map: the picture's size in pixels.",
                                  "PX", "1000");
    const QCommandLineOption noGrid(
        "no-grid", "With --azimuthal-map: only land and sea, no rings, spokes or labels.");
    const QCommandLineOption followWsjtx(
        "follow-wsjtx",
        "Follow WSJT-X for this run: its DX call and grid become the target. PORT may be left "
        "out (then the saved port, 2237 unless changed).",
        "PORT");
    const QCommandLineOption rotorServer(
        "rotor-server",
        "Be the rotator for loggers for this run (PstRotator form on UDP 12000, N1MM+ on 12040).");
    const QCommandLineOption rotctldServer(
        "rotctld-server",
        "Be a rotctld for this run: gpredict, loggers, rotctl -m 2 turn the antenna through the "
        "window over TCP. PORT may be left out (then the saved port, 4533 unless changed).",
        "PORT");
    const QCommandLineOption cluster(
        "cluster", "Connect to the DX cluster at HOST:PORT for this run; its spots fill the list.",
        "HOST:PORT");
    const QCommandLineOption clusterCall(
        "cluster-call", "With --cluster: log in as CALL (else the saved call).", "CALL");
    const QCommandLineOption time(
        "time",
        "The greyline for this UTC time, e.g. 2026-12-21T12:00Z: on the beam map written by "
        "--azimuthal-map, or in the window, with the greyline shown and kept at that time.",
        "TIME");
    const QCommandLineOption beamChart(
        "beam-chart",
        "Write the beam-heading chart of HOME (the beam map, then every entity of the country "
        "file with bearing and distance) to FILE (.pdf) and exit, without a window.",
        "HOME");
    for (const QCommandLineOption& option :
         {help, version, rotatorModel, rotatorDevice, rotatorSpeed, rotatorOffset, azimuthalMap,
          size, noGrid, followWsjtx, rotorServer, rotctldServer, cluster, clusterCall, time,
          beamChart})
        parser.addOption(option);
    parser.addPositionalArgument("FILE",
                                 "With --azimuthal-map: the picture to write; with "
                                 "--beam-chart: the PDF.",
                                 "[FILE]");

    if (!parser.parse(WithFollowValue(arguments))) return UsageError(parser.errorText());

    CommandLineResult result;
    if (parser.isSet(help)) {
        result.ExitCode = 0;
        // Without a QCoreApplication yet, Qt cannot name the program itself.
        result.Text = parser.helpText().replace("<executable_name>", "qth");
        return result;
    }
    if (parser.isSet(version)) {
        result.ExitCode = 0;
        result.Text = QStringLiteral("qth %1\n").arg(QTH_VERSION);
        return result;
    }

    CommandLine& options = result.Options;
    if (parser.isSet(rotatorModel)) {
        bool ok = false;
        const int model = parser.value(rotatorModel).toInt(&ok);
        if (!ok || model < 0)
            return UsageError("--rotator-model takes a Hamlib model number: " +
                              parser.value(rotatorModel));
        options.RotatorModel = model;
    }
    if (parser.isSet(rotatorDevice)) {
        if (parser.value(rotatorDevice).isEmpty())
            return UsageError("--rotator-device takes a device or HOST:PORT");
        options.RotatorDevice = parser.value(rotatorDevice);
    }
    if (parser.isSet(rotatorSpeed)) {
        options.RotatorSpeed = PositiveNumber(parser.value(rotatorSpeed));
        if (!options.RotatorSpeed)
            return UsageError("--rotator-speed takes a speed in baud: " +
                              parser.value(rotatorSpeed));
    }
    if (parser.isSet(rotatorOffset)) {
        bool ok = false;
        const double offset = parser.value(rotatorOffset).toDouble(&ok);
        // Written so that NaN fails.
        if (!ok || !(offset >= -180.0 && offset <= 180.0))
            return UsageError("--rotator-offset takes degrees from -180 to 180: " +
                              parser.value(rotatorOffset));
        options.RotatorOffset = offset;
    }

    if (parser.isSet(followWsjtx)) {
        const QString port = parser.value(followWsjtx);
        bool ok = port.isEmpty();
        const int number = ok ? 0 : port.toInt(&ok);
        if (!ok || (!port.isEmpty() && number < 1) || number > 65535)
            return UsageError("--follow-wsjtx takes a UDP port from 1 to 65535: " + port);
        options.FollowWsjtx = number;
    }
    options.RotorServer = parser.isSet(rotorServer);
    if (parser.isSet(rotctldServer)) {
        const QString port = parser.value(rotctldServer);
        bool ok = port.isEmpty();
        const int number = ok ? 0 : port.toInt(&ok);
        if (!ok || (!port.isEmpty() && number < 1) || number > 65535)
            return UsageError("--rotctld-server takes a TCP port from 1 to 65535: " + port);
        options.RotctldServer = number;
    }
    if (parser.isSet(cluster)) {
        const QString node = parser.value(cluster);
        const qsizetype colon = node.lastIndexOf(u':');
        bool ok = colon > 0;
        const int port = ok ? node.mid(colon + 1).toInt(&ok) : 0;
        if (!ok || port < 1 || port > 65535)
            return UsageError("--cluster takes HOST:PORT, e.g. dxc.example.org:7300: " + node);
        options.ClusterHost = node.left(colon);
        options.ClusterPort = port;
    }
    if (parser.isSet(clusterCall)) {
        if (!options.ClusterHost) return UsageError("--cluster-call goes with --cluster");
        options.ClusterCall = parser.value(clusterCall).trimmed().toUpper();
        if (options.ClusterCall->isEmpty()) return UsageError("--cluster-call takes a callsign");
    }

    if (parser.isSet(time)) {
        const QByteArray text = parser.value(time).toLatin1();
        const std::optional<std::int64_t> seconds =
            sun::ParseUtcTime(std::string_view(text.constData(), std::size_t(text.size())));
        if (!seconds)
            return UsageError(
                "--time takes a UTC time as YYYY-MM-DDTHH:MMZ, e.g. "
                "2026-12-21T12:00Z: " +
                parser.value(time));
        options.GreylineTime = *seconds;
    }

    const QStringList files = parser.positionalArguments();
    options.AzimuthalMap = parser.isSet(azimuthalMap);
    options.BeamChart = parser.isSet(beamChart);
    if (options.BeamChart) {
        if (options.AzimuthalMap)
            return UsageError("--beam-chart and --azimuthal-map exclude each other");
        if (files.size() != 1) return UsageError("--beam-chart takes a home position and one file");
        if (parser.isSet(size) || parser.isSet(noGrid))
            return UsageError("--size and --no-grid go with --azimuthal-map");
        options.BeamChartHome = parser.value(beamChart);
        options.BeamChartFile = files.front();
    } else if (options.AzimuthalMap) {
        if (files.size() != 1)
            return UsageError("--azimuthal-map takes a home position and one file");
        options.AzimuthalHome = parser.value(azimuthalMap);
        options.AzimuthalFile = files.front();
        const std::optional<int> px = PositiveNumber(parser.value(size));
        if (!px || *px > 20000)
            return UsageError("--size takes a number of pixels from 1 to 20000: " +
                              parser.value(size));
        options.AzimuthalSize = *px;
        options.NoGrid = parser.isSet(noGrid);
    } else if (!files.isEmpty()) {
        return UsageError("unexpected argument: " + files.front());
    } else if (parser.isSet(size) || parser.isSet(noGrid)) {
        return UsageError("--size and --no-grid go with --azimuthal-map");
    }
    return result;
}

bool WantsNoDisplay(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--azimuthal-map") == 0 ||
            std::strncmp(a, "--azimuthal-map=", 16) == 0 || std::strcmp(a, "--beam-chart") == 0 ||
            std::strncmp(a, "--beam-chart=", 13) == 0 || std::strcmp(a, "--help") == 0 ||
            std::strcmp(a, "-h") == 0 || std::strcmp(a, "--version") == 0 ||
            std::strcmp(a, "-v") == 0)
            return true;
    }
    return false;
}
