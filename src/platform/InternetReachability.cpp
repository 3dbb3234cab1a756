#include "platform/InternetReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace Beatclash::Platform {

namespace {

constexpr unsigned long ROUTE_UP = 0x1;  // RTF_UP

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

bool AllZero(std::string_view hex) { return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos; }

bool IsUp(const std::string& hexFlags) {
    try {
        return (std::stoul(hexFlags, nullptr, 16) & ROUTE_UP) != 0;
    } catch (...) {
        return false;  // a line we cannot read is not a route
    }
}

std::string ReadFile(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::set<std::string> UpNonLoopbackInterfaces() {
    std::set<std::string> up;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return up;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        if (entry->ifa_name && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK))
            up.insert(entry->ifa_name);
    }
    ::freeifaddrs(list);
    return up;
}

bool HasDefaultRouteThrough(std::string_view ipv4Routes, std::string_view ipv6Routes, const std::set<std::string>& up) {
    // IPv4: "Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT", a header
    // line first, numbers in hexadecimal.
    std::istringstream v4{std::string(ipv4Routes)};
    std::string line;
    std::getline(v4, line);
    while (std::getline(v4, line)) {
        const auto f = Fields(line);
        if (f.size() >= 8 && up.count(f[0]) && AllZero(f[1]) && AllZero(f[7]) && IsUp(f[3])) return true;
    }
    // IPv6: "destination prefix-length source prefix-length next-hop metric refcount use
    // flags interface", no header.
    std::istringstream v6{std::string(ipv6Routes)};
    while (std::getline(v6, line)) {
        const auto f = Fields(line);
        if (f.size() >= 10 && up.count(f[9]) && AllZero(f[0]) && AllZero(f[1]) && IsUp(f[8])) return true;
    }
    return false;
}

bool SystemLooksOnline() {
    const std::set<std::string> up = UpNonLoopbackInterfaces();
    if (up.empty()) return false;
    return HasDefaultRouteThrough(ReadFile("/proc/net/route"), ReadFile("/proc/net/ipv6_route"), up);
}

}  // namespace Beatclash::Platform
