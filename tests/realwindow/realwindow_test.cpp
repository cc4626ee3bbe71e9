// The real program on a real X server: type a target, press Enter, double-click the map, and
// check "qth.dat" and the yellow pixels on the screen, on an Xvfb of the test's own.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "engine/formatfixed.h"
#include "engine/maidenhead.h"
#include "engine/resolve.h"
#include "mainwindow/linedrawing.h"
#include "mainwindow/pixelmapping.h"
#include "tests/realwindow/xserver.h"
#include "tests/rotator/rotctld.h"

#ifndef QTH_PATH
#error "QTH_PATH must name the qth binary"
#endif

namespace {

constexpr int kMapTop = 96;  // the map area's top in the window's client area, below the menu

struct Screen {
    int width = 0, height = 0;
    std::vector<QRgb> pixels;
    QRgb at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height ? pixels[size_t(y) * width + x] : 0;
    }
};

quint32 Big32(const QByteArray& data, int offset) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData()) + offset;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

int Shift(quint32 mask) {
    int shift = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++shift;
    return shift;
}

// A ZPixmap xwd dump of a true-colour screen with 24 or 32 bits per pixel, as Xvfb gives.
std::optional<Screen> ParseXwd(const QByteArray& data) {
    if (data.size() < 100) return std::nullopt;
    const quint32 headerSize = Big32(data, 0), format = Big32(data, 8);
    const quint32 width = Big32(data, 16), height = Big32(data, 20), byteOrder = Big32(data, 28);
    const quint32 bitsPerPixel = Big32(data, 44), bytesPerLine = Big32(data, 48);
    const quint32 red = Big32(data, 56), green = Big32(data, 60), blue = Big32(data, 64);
    const quint32 colours = Big32(data, 76);
    if (format != 2 || (bitsPerPixel != 24 && bitsPerPixel != 32) || width > 10000 ||
        height > 10000 || bytesPerLine < width * (bitsPerPixel / 8))
        return std::nullopt;
    const quint32 bytes = bitsPerPixel / 8;
    const qsizetype start = qsizetype(headerSize) + qsizetype(colours) * 12;
    if (data.size() < start + qsizetype(bytesPerLine) * height) return std::nullopt;
    Screen screen;
    screen.width = int(width);
    screen.height = int(height);
    screen.pixels.resize(size_t(width) * height);
    for (quint32 y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const unsigned char*>(data.constData()) + start + y * bytesPerLine;
        for (quint32 x = 0; x < width; ++x) {
            const unsigned char* p = row + bytes * x;
            quint32 v = 0;
            for (quint32 i = 0; i < bytes; ++i)
                v |= quint32(p[i]) << (8 * (byteOrder == 0 ? i : bytes - 1 - i));
            screen.pixels[size_t(y) * width + x] = qRgb(
                (v & red) >> Shift(red), (v & green) >> Shift(green), (v & blue) >> Shift(blue));
        }
    }
    return screen;
}

std::string ReadFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

std::string ExpectedBearingFile(const std::string& home, const std::string& target) {
    long double distance = 0, bearing = 0;
    bool ok = false;
    qthber::CalculatePath(home, target, distance, bearing, ok);
    EXPECT_TRUE(ok) << target;
    return qthber::FormatFixed4(bearing) + "\r\n";
}

std::vector<QPoint> ExpectedLine(const std::string& home, const std::string& target) {
    qthber::GeoPosition h, t;
    bool ok = false;
    qthber::ResolvePosition(home, h.Lon, h.Lat, ok);
    qthber::ResolvePosition(target, t.Lon, t.Lat, ok);
    const PixelPoint hp = PositionToPixel(h, MapMode::WorldMode);
    const PixelPoint tp = PositionToPixel(t, MapMode::WorldMode);
    return LinePixels(RoundPixel(hp.X), RoundPixel(hp.Y), RoundPixel(tp.X), RoundPixel(tp.Y), 720,
                      360);
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (QProcess::execute("sh", {"-c",
                                     "for t in Xvfb xdotool xwd; do command -v $t || exit 1;"
                                     " done >/dev/null"}) != 0)
            GTEST_SKIP() << "Xvfb, xdotool or xwd missing";
        ASSERT_FALSE(x_.display().empty()) << "Xvfb did not start";
        ASSERT_TRUE(dir_.isValid());
        QFile config(dir_.filePath("configqth.dat"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("jo43vx\r\n");
        config.close();

        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("DISPLAY", QString::fromStdString(x_.display()));
        env_.remove("QT_QPA_PLATFORM");
        qth_.setProcessEnvironment(env_);
        qth_.setWorkingDirectory(dir_.path());
        qth_.setProcessChannelMode(QProcess::ForwardedChannels);
        qth_.start(QTH_PATH, Arguments());
        ASSERT_TRUE(qth_.waitForStarted(10000));
        const QString window = Tool({"search", "--sync", "--onlyvisible", "--name", "QTH Locator"});
        window_ = window.split('\n', Qt::SkipEmptyParts).value(0);
        ASSERT_FALSE(window_.isEmpty()) << "main window not found";
    }

    void TearDown() override {
        if (qth_.state() != QProcess::NotRunning) {
            qth_.terminate();
            if (!qth_.waitForFinished(5000)) qth_.kill();
            qth_.waitForFinished(5000);
        }
    }

    virtual QStringList Arguments() const { return {}; }

    // Runs a command on our display and gives its standard output.
    QString Run(const QString& program, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(program, args);
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << program.toStdString() << " timed out";
            return {};
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    QString Tool(const QStringList& args) { return Run("xdotool", args); }

    // The top-left screen position of the window's client area.
    QPoint ClientOrigin() {
        int x = 0, y = 0;
        for (const QString& line : Tool({"getwindowgeometry", "--shell", window_}).split('\n')) {
            if (line.startsWith("X=")) x = line.mid(2).toInt();
            if (line.startsWith("Y=")) y = line.mid(2).toInt();
        }
        return {x, y};
    }

    Screen Capture() {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start("xwd", {"-root", "-silent"});
        p.waitForFinished(20000);
        const QByteArray dump = p.readAllStandardOutput();
        const std::optional<Screen> screen = ParseXwd(dump);
        EXPECT_TRUE(screen.has_value()) << "unreadable screen dump of " << dump.size()
                                        << " bytes: " << p.readAllStandardError().toStdString();
        return screen.value_or(Screen{});
    }

    // Reads what the program shows until it is what is expected, for at most five seconds; the
    // last reading either way. The program runs beside the test on its own X server, so there is
    // no signal to wait on: a new reading every 50 ms.
    template <class T>
    static T ReadUntil(const std::function<T()>& read, const std::function<bool(const T&)>& done) {
        QElapsedTimer timer;
        timer.start();
        T value = read();
        while (!done(value) && timer.elapsed() < 5000) {
            QThread::msleep(50);
            value = read();
        }
        return value;
    }

    Screen CaptureUntil(const std::function<bool(const Screen&)>& shows) {
        return ReadUntil<Screen>([&] { return Capture(); }, shows);
    }

    std::string WaitForFile(const QString& name, const std::string& expected) {
        return ReadUntil<std::string>([&] { return ReadFile(dir_.filePath(name)); },
                                      [&](const std::string& bytes) { return bytes == expected; });
    }

    // Where the drawing layer's top-left lies on the screen: the line must be there in yellow.
    // The menu bar's height depends on the style and font, so it is found, not assumed.
    std::optional<QPoint> FindLine(const Screen& screen, const std::vector<QPoint>& line) {
        const QPoint client = ClientOrigin();
        for (int menu = 0; menu <= 80; ++menu) {
            const QPoint origin = client + QPoint(0, menu + kMapTop);
            bool all = true;
            for (const QPoint& p : line)
                if (screen.at(origin.x() + p.x(), origin.y() + p.y()) != qRgb(255, 255, 0)) {
                    all = false;
                    break;
                }
            if (all) return origin;
        }
        return std::nullopt;
    }

    XServer x_;
    QTemporaryDir dir_;
    QProcessEnvironment env_;
    QProcess qth_;
    QString window_;
};

TEST_F(RealWindow, EnterAndDoubleClickWriteTheBearingAndDrawTheLine) {
    const std::string home = "jo43vx";
    const std::string target = "fn31pr";

    // The target field has the focus at start; replace its text and press Enter. There is no
    // window manager, so the window is given the X input focus directly.
    Tool({"windowfocus", "--sync", window_});
    Tool({"key", "ctrl+a"});
    Tool({"type", "--delay", "30", QString::fromStdString(target)});
    Tool({"key", "Return"});
    EXPECT_EQ(WaitForFile("qth.dat", ExpectedBearingFile(home, target)),
              ExpectedBearingFile(home, target));

    const std::vector<QPoint> line = ExpectedLine(home, target);
    ASSERT_GT(line.size(), 100u);
    // The bearing file is written before the line is painted: capture until the line shows.
    const Screen screen =
        CaptureUntil([&](const Screen& s) { return FindLine(s, line).has_value(); });
    const std::optional<QPoint> origin = FindLine(screen, line);
    ASSERT_TRUE(origin.has_value()) << "no yellow line on the screen where the map lies";
    // The pixel where the line ends is not drawn.
    const QPoint end = line.back() + (line.back() - line[line.size() - 2]);
    EXPECT_NE(screen.at(origin->x() + end.x(), origin->y() + end.y()), qRgb(255, 255, 0));

    // Double-click a map pixel: the locator under the pointer becomes the target.
    const QPoint pixel(560, 250);
    std::string locator;
    const qthber::GeoPosition position = PixelToPosition(pixel.x(), pixel.y(), MapMode::WorldMode);
    qthber::PositionToMaidenhead(locator, position.Lon, position.Lat);
    const QPoint at = *origin + pixel;
    Tool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    Tool({"click", "--repeat", "2", "--delay", "60", "1"});
    EXPECT_EQ(WaitForFile("qth.dat", ExpectedBearingFile(home, locator)),
              ExpectedBearingFile(home, locator));

    const Screen after = CaptureUntil(
        [&](const Screen& s) { return FindLine(s, ExpectedLine(home, locator)) == origin; });
    EXPECT_TRUE(FindLine(after, ExpectedLine(home, locator)) == origin);
    EXPECT_TRUE(FindLine(after, line) == origin) << "the first line must stay";
    EXPECT_EQ(ReadFile(dir_.filePath("configqth.dat")), "jo43vx\r\n");
}

// A rotator given on the command line is the first thing used: Hamlib's module is loaded for it
// after the start, and the first calculation turns a rotctld's rotator to its bearing.
class RealWindowWithRotator : public RealWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(rotctld_.Start());
        RealWindow::SetUp();
    }
    QStringList Arguments() const override {
        return {"--rotator-model", "2", "--rotator-device", rotctld_.Device()};
    }
    Rotctld rotctld_;
};

TEST_F(RealWindowWithRotator, TheFirstCalculationTurnsTheRotator) {
    const std::string target = "kq10aa";  // 14.4 degrees: a short turn for the dummy
    Tool({"windowfocus", "--sync", window_});
    Tool({"key", "ctrl+a"});
    Tool({"type", "--delay", "30", QString::fromStdString(target)});
    Tool({"key", "Return"});
    const double bearing = std::stod(ExpectedBearingFile("jo43vx", target));
    double azimuth = qQNaN();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            azimuth = rotctld_.Azimuth();
            return std::abs(azimuth - bearing) < 0.01;  // rotctl prints two decimals
        },
        60000))
        << "the rotator stands at " << azimuth << ", not " << bearing;
}

}  // namespace
