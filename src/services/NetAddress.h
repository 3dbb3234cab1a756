// Small rules for the addresses the game sends to: which ones it may use at all (https, or
// plain http to this machine only), their origin (who may receive the access key), query
// values encoded, and the form of an address that logs may show.
#pragma once

#include <string>
#include <string_view>

namespace ZVNetWork {

struct NetAddress {
    // "https://host[:port]/..." anywhere, "http://..." only to 127.0.0.1, ::1 or localhost,
    // as curl's URL parser reads the host; never with a user name or password.
    static bool IsAllowed(std::string_view url);
    // "scheme://host[:port]" in lower case (the host as curl normalises it), or empty for a
    // text that IsAllowed would refuse for its form (not http(s), no host, a user name).
    static std::string Origin(std::string_view url);
    // Percent-encodes everything but letters, digits and "-._~".
    static std::string Encode(std::string_view value);
    // A server address without its trailing slashes, ready for a path to be added.
    static std::string WithoutTrailingSlash(std::string url);
    // The address with the values of query keys ("key", "apikey") hidden:
    // "https://host/path?player_id=A&key=…".
    static std::string ForLog(std::string_view url);
};

}  // namespace ZVNetWork
