// A rotctld with Hamlib's dummy rotator (-180..450 unless `-C min_az=…,max_az=…` says otherwise,
// 6 degrees a second) on a free loopback port, started by a test and killed at its end; and rotctl
// to ask it where it stands.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <QProcess>
#include <QString>
#include <QTest>

#include "tests/rotator/freeport.h"

class Rotctld {
public:
    Rotctld() : port_(testport::FreePort()) {}
    ~Rotctld() { Kill(); }

    int Port() const { return port_; }
    QString Device() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

    // `extra`: more rotctld options, such as {"-C", "min_az=0,max_az=450"}.
    ::testing::AssertionResult Start(const QStringList& extra = {}) {
        process_.start(
            QStringLiteral(ROTCTLD_PATH),
            QStringList{"-m", "1", "-T", "127.0.0.1", "-t", QString::number(port_)} + extra);
        if (!process_.waitForStarted())
            return ::testing::AssertionFailure() << "rotctld does not start";
        if (!QTest::qWaitFor([this] { return testport::Listening(port_); }, 10000))
            return ::testing::AssertionFailure() << "rotctld does not listen on " << port_;
        return ::testing::AssertionSuccess();
    }
    void Kill() {
        if (process_.state() == QProcess::NotRunning) return;
        Resume();
        process_.kill();
        process_.waitForFinished();
    }
    // A daemon that hangs: connections stay open, answers never come.
    void Pause() { ::kill(static_cast<pid_t>(process_.processId()), SIGSTOP); }
    void Resume() { ::kill(static_cast<pid_t>(process_.processId()), SIGCONT); }

    // rotctl -m 2 -r DEVICE p: the azimuth, or NaN when it cannot tell.
    double Azimuth() const { return Position(0); }
    // The same, the elevation.
    double Elevation() const { return Position(1); }

private:
    double Position(int line) const {
        QProcess rotctl;
        rotctl.start(QStringLiteral(ROTCTL_PATH), {"-m", "2", "-r", Device(), "p"});
        if (!rotctl.waitForFinished(10000) || rotctl.exitCode() != 0) return qQNaN();
        bool ok = false;
        const double value = QString::fromLatin1(rotctl.readAllStandardOutput())
                                 .split(u'\n')
                                 .value(line)
                                 .toDouble(&ok);
        return ok ? value : qQNaN();
    }

    int port_;
    QProcess process_;
};
