// The reachability check reads the kernel's routing tables: only a default route that is up
// and leaves through an interface that is up counts as online.
#include <gtest/gtest.h>

#include "platform/InternetReachability.h"

namespace Beatclash::Platform {
namespace {

// The column titles come first in the IPv4 table. V4("") is thus a table with titles and no
// routes, which differs from the empty text used for an unreadable one.
const char* HEADER = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

std::string V4(const char* rows) { return std::string(HEADER) + rows; }

TEST(InternetReachabilityTest, OnlyAnUpDefaultRouteThroughAnUpInterfaceCounts) {
    // Zero in both destination and mask matches any address, which makes this the default route.
    // The flags 0003 include the lowest bit, which says the route is up.
    const std::string defaultViaEth0 = V4("eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    // This route is up as well, but its destination and mask are not zero, so it leads to one
    // network and not to the internet.
    const std::string onlyLocalNet = V4("eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n");
    // Differs from the first row in the flags alone: 0002 lacks the "up" bit.
    const std::string defaultDown = V4("eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n");
    const std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
        "00000400 00000001 00000000 00000003     wlan0\n";
    // The kernel lists an "unreachable" IPv6 default on loopback on every machine.
    const std::string v6Unreachable =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
        "ffffffff 00000001 00000000 00200200       lo\n";
    // Both tables and the set of interfaces that are up are passed in as values, so the decision
    // is tested without depending on the network of the machine running it.
    const struct {
        const char* what;
        std::string v4;
        std::string v6;
        std::set<std::string> up;
        bool online;
    } cases[] = {
        {"default route through eth0", defaultViaEth0, "", {"eth0"}, true},
        {"eth0 is down", defaultViaEth0, "", {"wlan0"}, false},
        {"only the local network", onlyLocalNet, "", {"eth0"}, false},
        {"the default route is not up", defaultDown, "", {"eth0"}, false},
        {"an IPv6 default route", V4(""), v6Default, {"wlan0"}, true},
        {"only loopback's unreachable route", V4(""), v6Unreachable, {"eth0"}, false},
        {"empty or unreadable tables", "", "garbage line", {"eth0"}, false},
        {"a broken row", V4("eth0\t00000000\n"), "", {"eth0"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasDefaultRouteThrough(c.v4, c.v6, c.up), c.online) << c.what;
}

TEST(InternetReachabilityTest, LoopbackAndUnknownInterfacesAreNeverCountedAsUp) {
    EXPECT_FALSE(InterfaceIsUpNonLoopback("lo"));
    EXPECT_FALSE(InterfaceIsUpNonLoopback("no-such-if0"));
    EXPECT_FALSE(InterfaceIsUpNonLoopback(""));
    // Linux interface names hold at most 15 characters, so a name of 64 cannot exist and has to be
    // answered with false.
    EXPECT_FALSE(InterfaceIsUpNonLoopback(std::string(64, 'x')));
}

}  // namespace
}  // namespace Beatclash::Platform
