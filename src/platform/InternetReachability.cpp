/*
 * Judges connectivity by parsing the kernel's routing tables for default routes and then asking
 * the kernel for the flags of the interfaces they name. The parsing works on plain text passed in,
 * while SystemLooksOnline supplies the live tables. Unreadable input counts as having no route, so
 * failures lead to "offline" rather than an exception.
 */
#include "platform/InternetReachability.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include <fstream>
#include <sstream>
#include <vector>

namespace Beatclash::Platform {

namespace {

constexpr unsigned long ROUTE_UP = 0x1;  // RTF_UP

// Splits on runs of whitespace, so tabs and column padding produce no empty fields.
std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

// Accepts zeros of any width, so it serves for both addresses and prefix lengths; an empty field
// does not count as zero.
bool AllZero(std::string_view hex) { return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos; }

bool IsUp(const std::string& hexFlags) {
    try {
        // The lowest bit decides: "0003" is up, "0002" is not. std::stoul throws on text that is
        // not a number or is too large.
        return (std::stoul(hexFlags, nullptr, 16) & ROUTE_UP) != 0;
    } catch (...) {
        return false;  // a line we cannot read is not a route
    }
}

// A file that cannot be opened gives an empty string, which the parser reads as no routes.
std::string ReadFile(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::set<std::string> DefaultRouteInterfaces(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    std::set<std::string> through;
    // IPv4: "Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT", a header
    // line first, numbers in hexadecimal.
    std::istringstream v4{std::string(ipv4Routes)};
    std::string line;
    std::getline(v4, line);
    while (std::getline(v4, line)) {
        const auto f = Fields(line);
        // The mask must be zero too: a zero destination with a mask of 00000080 covers just half
        // the address space and is not a default route.
        if (f.size() >= 8 && AllZero(f[1]) && AllZero(f[7]) && IsUp(f[3])) through.insert(f[0]);
    }
    // IPv6: "destination prefix-length source prefix-length next-hop metric refcount use
    // flags interface", no header.
    std::istringstream v6{std::string(ipv6Routes)};
    while (std::getline(v6, line)) {
        const auto f = Fields(line);
        // Here the prefix length plays the part of the mask. An interface found in both tables is
        // kept once by the set.
        if (f.size() >= 10 && AllZero(f[0]) && AllZero(f[1]) && IsUp(f[8])) through.insert(f[9]);
    }
    return through;
}

bool HasDefaultRouteThrough(std::string_view ipv4Routes, std::string_view ipv6Routes, const std::set<std::string>& up) {
    for (const auto& name : DefaultRouteInterfaces(ipv4Routes, ipv6Routes))
        if (up.count(name)) return true;
    return false;
}

bool InterfaceIsUpNonLoopback(const std::string& name) {
    // IFNAMSIZ includes the terminating zero, so a name of that length would not fit. The zeroed
    // request below supplies the terminator that memcpy leaves out.
    if (name.empty() || name.size() >= IFNAMSIZ) return false;
    // The socket is just a handle for the ioctl; nothing is sent through it.
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return false;
    ifreq request{};
    std::memcpy(request.ifr_name, name.c_str(), name.size());
    const bool known = ::ioctl(probe, SIOCGIFFLAGS, &request) == 0;
    ::close(probe);
    if (!known) return false;
    // ifr_flags is a signed short; going through unsigned short keeps its top bit from spreading
    // into the higher bits.
    const unsigned flags = static_cast<unsigned short>(request.ifr_flags);
    return (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
}

bool SystemLooksOnline() {
    for (const auto& name : DefaultRouteInterfaces(ReadFile("/proc/net/route"), ReadFile("/proc/net/ipv6_route")))
        if (InterfaceIsUpNonLoopback(name)) return true;
    return false;
}

}  // namespace Beatclash::Platform
