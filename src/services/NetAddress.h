// Small rules for the addresses the game sends to: which ones it may use at all (https, or
// plain http to this machine only), their origin (who may receive the access key), query
// values encoded, and the form of an address that logs may show.
#pragma once

#include <string>
#include <string_view>

namespace ZVNetWork {

struct NetAddress {
    // "https://host[:port]/..." anywhere, "http://..." only to 127.0.0.1, ::1 or localhost.
    static bool IsAllowed(std::string_view url);
    // "scheme://host[:port]" in lower case, or empty for a text that is not an http(s) address.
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
