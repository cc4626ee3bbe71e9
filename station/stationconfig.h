// The settings of the station listeners, kept with the rotator's in the user's configuration
// folder. Every listener binds to 127.0.0.1 unless the user names another address.
#pragma once

#include <string>

namespace station {

struct StationConfig {
    // WSJT-X (JTDX, MSHV): its "UDP Server" setting names this address and port, or a
    // multicast group the window then joins on the interface of WsjtxAddress.
    bool FollowWsjtx = false;
    std::string WsjtxAddress = "127.0.0.1";
    int WsjtxPort = 2237;
    std::string WsjtxGroup;  // empty: no multicast

    // The rotator server: PstRotator form on PstPort (answers go to the sender at PstPort + 1),
    // N1MM+ rotor form on N1mmPort, position reports to N1mmReportPort.
    bool RotorServer = false;
    std::string ServerAddress = "127.0.0.1";
    int PstPort = 12000;
    int N1mmPort = 12040;
    bool N1mmReports = true;
    int N1mmReportPort = 13010;
    std::string RotorName = "qth";  // the name N1MM+ lists and addresses
};

}  // namespace station
