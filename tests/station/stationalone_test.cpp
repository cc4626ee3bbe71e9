// The listeners without their module: this test binary copied alone into a folder runs its own
// case again there, where qth-station.so cannot be found.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "station/stationserver.h"
#include "tests/qstringprint.h"

namespace {

constexpr char kAlone[] = "QTH_TEST_STATION_ALONE";

// Without the module: nothing to load while both listeners are off, a fault line (as for a port
// that cannot be opened) once one is switched on, and no port.
void CheckWithoutTheModule() {
    StationServer server;
    station::StationConfig config;
    config.FollowWsjtx = false;
    config.RotorServer = false;
    EXPECT_EQ(server.Configure(config), QString());
    for (const bool follow : {true, false}) {
        config.FollowWsjtx = follow;
        config.RotorServer = !follow;
        config.WsjtxPort = config.PstPort = config.N1mmPort = 0;
        const QString fault = server.Configure(config);
        EXPECT_TRUE(fault.startsWith(QStringLiteral("Netzwerk-Modul nicht ladbar: ")))
            << fault.toStdString();
        EXPECT_TRUE(fault.contains(QStringLiteral("/qth-station.so: no such file")))
            << fault.toStdString();
        EXPECT_EQ(server.WsjtxPort() + server.PstPort() + server.N1mmPort(), 0);
    }
}

}  // namespace

TEST(StationServerAlone, AListenerWithoutTheModuleIsAFaultNotACrash) {
    if (qEnvironmentVariableIsSet(kAlone)) return CheckWithoutTheModule();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString copy = folder.filePath(QStringLiteral("alone"));
    std::filesystem::copy_file("/proc/self/exe", copy.toStdString());
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kAlone, QStringLiteral("1"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(copy, {QStringLiteral("--gtest_filter=StationServerAlone.*")});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString output = QString::fromUtf8(run.readAll());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}
