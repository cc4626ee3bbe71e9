// The station dialog's address checks, made without Qt Network.
#include "station/ipaddress.h"

#include <gtest/gtest.h>

TEST(IpAddress, NumericAddressesAndMulticastGroups) {
    struct Case {
        const char* text;
        bool address, multicast;
    };
    const Case cases[] = {
        {"127.0.0.1", true, false},      {"::1", true, false},
        {"fe80::1%lo", true, false},  // with its scope
        {"224.0.0.0", true, true},    // the IPv4 groups' bounds
        {"239.255.255.255", true, true}, {"223.255.255.255", true, false},
        {"240.0.0.0", true, false},      {"ff02::1", true, true},
        {"fe02::1", true, false},        {"", false, false},
        {"localhost", false, false},  // names are not looked up
        {"256.1.1.1", false, false},     {"1.2.3.4:2237", false, false},
        {"::1::2", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(station::IsIpAddress(c.text), c.address) << c.text;
        EXPECT_EQ(station::IsMulticastAddress(c.text), c.multicast) << c.text;
    }
}
