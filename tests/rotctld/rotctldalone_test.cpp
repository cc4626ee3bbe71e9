// The rotctld server without its module: this test binary, copied alone into a folder, runs its
// own case again there, where qth-rotctld.so cannot be found.
#include <gtest/gtest.h>

#include "rotctld/serverlink.h"
#include "tests/qstringprint.h"
#include "tests/runalone.h"

// Nothing to load while the server is off; switched on, a fault line (as for a taken port), no
// port, and a position set without a server is no crash either.
TEST(RotctldLinkAlone, TheServerWithoutTheModuleIsAFaultNotACrash) {
    if (!RunningAlone()) return ExpectPassingAlone("RotctldLinkAlone.*");
    RotctldLink link;
    link.SetPosition({12.0, 0.0});
    rotctld::ServerConfig config;
    EXPECT_EQ(link.Configure(config), QString());
    config.Enabled = true;
    // An address that is none is told as such, module or not.
    config.Address = "localhost";
    EXPECT_EQ(link.Configure(config),
              QStringLiteral("rotctld-Server localhost:4533: keine IP-Adresse"));
    config.Address = "127.0.0.1";
    config.Port = 0;
    const QString fault = link.Configure(config);
    EXPECT_TRUE(fault.startsWith(QStringLiteral("Netzwerk-Modul nicht ladbar: ")))
        << fault.toStdString();
    EXPECT_TRUE(fault.contains(QStringLiteral("/qth-rotctld.so: no such file")))
        << fault.toStdString();
    EXPECT_EQ(link.Port(), 0);
    EXPECT_EQ(link.Clients(), 0);
}
