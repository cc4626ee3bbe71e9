#include "mainwindow/commandline.h"

#include <QCommandLineParser>
#include <cstring>

#include "cli/terminaltext.h"
#include "version/version.h"

namespace {

std::optional<int> PositiveNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value <= 0) return std::nullopt;
    return value;
}

CommandLineResult UsageError(const QString& message) {
    CommandLineResult result;
    result.exitCode = 2;
    // The message quotes the arguments: what could drive a terminal is shown escaped.
    const QByteArray utf8 = message.toUtf8();
    const std::string shown =
        EscapedText(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    result.text = QStringLiteral("qth: %1\nqth --help lists the options.\n")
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
    const QCommandLineOption azimuthalMap(
        "azimuthal-map",
        "Write the beam map centred on HOME to FILE (.png, .svg or .pdf) and exit, without a "
        "window.",
        "HOME");
    const QCommandLineOption size("size", "With --azimuthal-map: the picture's size in pixels.",
                                  "PX", "1000");
    const QCommandLineOption noGrid(
        "no-grid", "With --azimuthal-map: only land and sea, no rings, spokes or labels.");
    for (const QCommandLineOption& option :
         {help, version, rotatorModel, rotatorDevice, rotatorSpeed, azimuthalMap, size, noGrid})
        parser.addOption(option);
    parser.addPositionalArgument("FILE", "With --azimuthal-map: the picture to write.", "[FILE]");

    if (!parser.parse(arguments)) return UsageError(parser.errorText());

    CommandLineResult result;
    if (parser.isSet(help)) {
        result.exitCode = 0;
        // Without a QCoreApplication yet, Qt cannot name the program itself.
        result.text = parser.helpText().replace("<executable_name>", "qth");
        return result;
    }
    if (parser.isSet(version)) {
        result.exitCode = 0;
        result.text = QStringLiteral("qth %1\n").arg(QTH_VERSION);
        return result;
    }

    CommandLine& options = result.options;
    if (parser.isSet(rotatorModel)) {
        bool ok = false;
        const int model = parser.value(rotatorModel).toInt(&ok);
        if (!ok || model < 0)
            return UsageError("--rotator-model takes a Hamlib model number: " +
                              parser.value(rotatorModel));
        options.rotatorModel = model;
    }
    if (parser.isSet(rotatorDevice)) {
        if (parser.value(rotatorDevice).isEmpty())
            return UsageError("--rotator-device takes a device or HOST:PORT");
        options.rotatorDevice = parser.value(rotatorDevice);
    }
    if (parser.isSet(rotatorSpeed)) {
        options.rotatorSpeed = PositiveNumber(parser.value(rotatorSpeed));
        if (!options.rotatorSpeed)
            return UsageError("--rotator-speed takes a speed in baud: " +
                              parser.value(rotatorSpeed));
    }

    const QStringList files = parser.positionalArguments();
    options.azimuthalMap = parser.isSet(azimuthalMap);
    if (options.azimuthalMap) {
        if (files.size() != 1)
            return UsageError("--azimuthal-map takes a home position and one file");
        options.azimuthalHome = parser.value(azimuthalMap);
        options.azimuthalFile = files.front();
        const std::optional<int> px = PositiveNumber(parser.value(size));
        if (!px || *px > 20000)
            return UsageError("--size takes a number of pixels from 1 to 20000: " +
                              parser.value(size));
        options.azimuthalSize = *px;
        options.noGrid = parser.isSet(noGrid);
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
            std::strncmp(a, "--azimuthal-map=", 16) == 0 || std::strcmp(a, "--help") == 0 ||
            std::strcmp(a, "-h") == 0 || std::strcmp(a, "--version") == 0 ||
            std::strcmp(a, "-v") == 0)
            return true;
    }
    return false;
}
