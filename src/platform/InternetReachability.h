// Whether the internet looks reachable, judged from the machine's own tables without sending
// anything: some interface other than loopback is up and a default route leaves through it.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

// The interfaces through which a default route that is up leaves, read from the routing tables
// in the kernel's text form (/proc/net/route and /proc/net/ipv6_route).
std::set<std::string> DefaultRouteInterfaces(std::string_view ipv4Routes, std::string_view ipv6Routes);

// True when one of those tables holds a default route that is up and leaves through one of `up`.
bool HasDefaultRouteThrough(std::string_view ipv4Routes, std::string_view ipv6Routes, const std::set<std::string>& up);

// Whether the named interface is up and running and is not loopback (false for no such one).
bool InterfaceIsUpNonLoopback(const std::string& name);

// The two together, read from the running system: the tables first, then only the interfaces
// they name are asked for their flags (listing every interface and address costs far more).
bool SystemLooksOnline();

}  // namespace Beatclash::Platform
