// Whether the internet looks reachable, judged from the machine's own tables without sending
// anything: some interface other than loopback is up and a default route leaves through it.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

// The names of the interfaces that are up and running, loopback left out.
std::set<std::string> UpNonLoopbackInterfaces();

// True when one of the routing tables, in the kernel's text form (/proc/net/route and
// /proc/net/ipv6_route), holds a default route that is up and leaves through one of `up`.
bool HasDefaultRouteThrough(std::string_view ipv4Routes, std::string_view ipv6Routes, const std::set<std::string>& up);

// The two together, read from the running system.
bool SystemLooksOnline();

}  // namespace Beatclash::Platform
