// The real program under a real window manager (openbox on its own Xvfb): the outer frames of the
// main window, the About window and the notice where the design puts them, the text-only height,
// the start-up error box before the main window, and Quit with the About window open.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "tests/realwindow/xserver.h"

#ifndef QTH_PATH
#error "QTH_PATH must name the qth binary"
#endif

namespace {

// A child process ended with the test (and never outliving it).
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }

    // Starts argv on the display, in workDir when given.
    void Start(const std::vector<std::string>& argv, const std::string& display,
               const QString& workDir = {}) {
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            setenv("DISPLAY", display.c_str(), 1);
            unsetenv("QT_QPA_PLATFORM");  // the tests' offscreen default is not for the program
            if (!workDir.isEmpty() && chdir(QFile::encodeName(workDir).constData()) != 0)
                _exit(126);
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
    }
    // True when the child has ended within the time.
    bool WaitEnded(int ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return true;
            }
            QThread::msleep(20);
        }
        return false;
    }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
};

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
        display = xvfb.display();
        wm.Start({"openbox"}, display);
        // openbox announces itself (even its client list) a little before it manages windows,
        // and a window mapped in between is left unmapped for good. So a probe window is mapped
        // until openbox frames one: from then on it manages every window.
        ASSERT_TRUE(Eventually([&] {
            Child probe;
            probe.Start({"xlogo", "-name", "openbox-probe"}, display);
            const bool framed = Eventually(
                [&] {
                    const QString id = X({"xdotool", "search", "--classname", "openbox-probe"})
                                           .split('\n', Qt::SkipEmptyParts)
                                           .value(0);
                    return !id.isEmpty() &&
                           X({"xprop", "-id", id, "_NET_FRAME_EXTENTS"}).contains("=");
                },
                1000);
            probe.Stop();
            return framed;
        })) << "openbox does not manage windows";
        ASSERT_TRUE(dir.isValid());
    }

    // Output of an X client run on our display.
    QString X(const QStringList& command) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromStdString(display));
        p.setProcessEnvironment(env);
        p.start(command.first(), command.mid(1));
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    }

    static bool Eventually(const std::function<bool()>& condition, int ms = 10000) {
        QElapsedTimer timer;
        timer.start();
        do {
            if (condition()) return true;
            QThread::msleep(50);
        } while (timer.elapsed() < ms);
        return false;
    }

    // The id of the mapped window with exactly this title, or empty.
    QString Window(const QString& title) {
        return X({"xdotool", "search", "--onlyvisible", "--name",
                  "^" + QRegularExpression::escape(title) + "$"})
            .split('\n', Qt::SkipEmptyParts)
            .value(0);
    }

    // The window's outer frame on the screen: its client area widened by the frame extents.
    QRect Outer(const QString& id) {
        const QString info = X({"xwininfo", "-id", id});
        auto field = [&](const char* name) {
            const auto m = QRegularExpression(QString(name) + R"(:\s+(-?\d+))").match(info);
            return m.hasMatch() ? m.captured(1).toInt() : -100000;
        };
        const auto extents = QRegularExpression(R"(= (\d+), (\d+), (\d+), (\d+))")
                                 .match(X({"xprop", "-id", id, "_NET_FRAME_EXTENTS"}));
        if (!extents.hasMatch()) return {};
        const int left = extents.captured(1).toInt(), right = extents.captured(2).toInt();
        const int top = extents.captured(3).toInt(), bottom = extents.captured(4).toInt();
        return QRect(field("Absolute upper-left X") - left, field("Absolute upper-left Y") - top,
                     field("Width") + left + right, field("Height") + top + bottom);
    }

    // The outer height of the window at its smallest, from the minimum it asks the window
    // manager for and the frame the manager adds; 0 while either is not known.
    int MinimumOuterHeight(const QString& id) {
        const auto minimum = QRegularExpression(R"(minimum size: (\d+) by (\d+))")
                                 .match(X({"xprop", "-id", id, "WM_NORMAL_HINTS"}));
        const auto extents = QRegularExpression(R"(= (\d+), (\d+), (\d+), (\d+))")
                                 .match(X({"xprop", "-id", id, "_NET_FRAME_EXTENTS"}));
        if (!minimum.hasMatch() || !extents.hasMatch()) return 0;
        return minimum.captured(2).toInt() + extents.captured(3).toInt() +
               extents.captured(4).toInt();
    }

    bool OuterBecomes(const QString& id, const QRect& expected) {
        return Eventually([&] { return Outer(id) == expected; });
    }

    void Keys(const QStringList& keys) { X(QStringList{"xdotool", "key", "--delay", "60"} + keys); }

    void StartQth() { qth.Start({QTH_PATH}, display, dir.path()); }

    XServer xvfb;
    Child wm, qth;
    std::string display;
    QTemporaryDir dir;
};

const QString kMainTitle = "QTH Locator - Berechnung by Borvat";

TEST_F(RealWindow, FramesSitWhereTheDesignPutsThem) {
    QFile file(dir.filePath("configqth.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jo43vx\r\n");
    file.close();
    StartQth();
    QString main;
    // A cold start (font caches) can take a while.
    ASSERT_TRUE(Eventually([&] { return !(main = Window(kMainTitle)).isEmpty(); }, 30000))
        << X({"xwininfo", "-root", "-tree"}).toStdString();
    // The design's size, unless the frame leaves the client area less than the maps and the
    // strip under them need: then the window is that much taller.
    int minimum = 0;
    // Both come a little after the window maps: the hints from Qt, the frame from openbox.
    ASSERT_TRUE(Eventually([&] { return (minimum = MinimumOuterHeight(main)) > 0; }, 30000))
        << X({"xprop", "-id", main, "WM_NORMAL_HINTS", "_NET_FRAME_EXTENTS"}).toStdString()
        << X({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).toStdString();
    const QRect designed(212, 102, 762, std::max(535, minimum));
    EXPECT_TRUE(OuterBecomes(main, designed))
        << Outer(main).width() << "x" << Outer(main).height() << ", minimum " << minimum;

    // Text only and back, from the target field: the check boxes and Clear are skipped while off.
    Keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"});
    EXPECT_TRUE(OuterBecomes(main, QRect(212, 102, 762, 150)));
    Keys({"Tab", "space"});
    EXPECT_TRUE(OuterBecomes(main, designed));

    // The notice, centred on the 1280 x 1024 screen, for an invalid target.
    Keys({"x", "y", "z", "Return"});
    QString notice;
    ASSERT_TRUE(Eventually([&] { return !(notice = Window("Info")).isEmpty(); }));
    ASSERT_TRUE(Eventually([&] { return Outer(notice).isValid(); }));
    const QRect box = Outer(notice);
    EXPECT_EQ(box.center(), QRect(0, 0, 1280, 1024).center()) << box.x() << "," << box.y();
    Keys({"Return"});
    EXPECT_TRUE(Eventually([&] { return Window("Info").isEmpty(); }));

    // The About window at its place; Quit while it is open ends the program.
    X({"xdotool", "windowactivate", "--sync", main});
    Keys({"alt+i"});
    QString about;
    ASSERT_TRUE(Eventually([&] { return !(about = Window("Form2")).isEmpty(); }));
    EXPECT_TRUE(OuterBecomes(about, QRect(332, 177, 356, 242)));
    X({"xdotool", "windowactivate", "--sync", main});
    Keys({"alt+q"});
    EXPECT_TRUE(qth.WaitEnded(5000));
}

TEST_F(RealWindow, UnreadableHomeFileShowsItsBoxBeforeTheMainWindow) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("configqth.dat"));
    StartQth();
    QString box;
    ASSERT_TRUE(Eventually([&] { return !(box = Window("QTH by Borvat")).isEmpty(); }, 30000));
    EXPECT_TRUE(Window(kMainTitle).isEmpty());
    X({"xdotool", "windowactivate", "--sync", box});
    Keys({"Return"});
    EXPECT_TRUE(Eventually([&] { return !Window(kMainTitle).isEmpty(); }));
    EXPECT_TRUE(Window("QTH by Borvat").isEmpty());
}

}  // namespace
