// The station listeners' settings dialog: what it is given comes back out, so that OK keeps every
// setting the file may hold, the ports at either end of their range included.
#include <gtest/gtest.h>

#include "dialogs/stationdialog.h"

using station::StationConfig;

namespace {

TEST(StationDialog, GivesBackEveryPortTheSettingsFileMayHold) {
    // 0 lets the system choose the listener's port; PstRotator answers on the port above its own.
    StationConfig low;
    low.WsjtxPort = 0;
    low.PstPort = 0;
    low.N1mmPort = 0;
    low.N1mmReportPort = 1;
    StationConfig high;
    high.WsjtxPort = 65535;
    high.PstPort = 65534;
    high.N1mmPort = 65535;
    high.N1mmReportPort = 65535;
    for (const StationConfig& given : {StationConfig(), low, high}) {
        StationDialog dialog;
        dialog.SetConfig(given);
        const StationConfig back = dialog.Config();
        SCOPED_TRACE(given.WsjtxPort);
        EXPECT_EQ(back.WsjtxPort, given.WsjtxPort);
        EXPECT_EQ(back.PstPort, given.PstPort);
        EXPECT_EQ(back.N1mmPort, given.N1mmPort);
        EXPECT_EQ(back.N1mmReportPort, given.N1mmReportPort);
    }
}

}  // namespace
