// The listeners without their module: this test binary, copied alone into a folder, runs its own
// case again there, where qth-station.so cannot be found.
#include <gtest/gtest.h>

#include "station/stationserver.h"
#include "tests/qstringprint.h"
#include "tests/runalone.h"

// Without the module: nothing to load while both listeners are off, a fault line (as for a port
// that cannot be opened) once one is switched on, and no port.
TEST(StationServerAlone, AListenerWithoutTheModuleIsAFaultNotACrash) {
    if (!RunningAlone()) return ExpectPassingAlone("StationServerAlone.*");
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
