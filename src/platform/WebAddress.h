// An http or https address as libcurl's URL parser reads it: the same reading the transport's
// transfers use, so a rule about the host holds for the host curl would connect to. Both the
// transport (which addresses it may send to) and the device (which links it opens) decide on
// what this parser returns, each with its own policy.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

struct WebAddress {
    std::string scheme;        // "http" or "https"
    std::string host;          // lower case, as curl normalises it; an IPv6 address in brackets
    std::string port;          // as a plain number, empty when the address names none
    bool hasUserInfo = false;  // a user name or password before the host, even an empty one

    // Nothing for a text that is not "http://" or "https://" (any case) followed by a host,
    // that curl refuses (blanks, control characters, a bad port), or when curl cannot be
    // loaded. The forms curl would repair ("https:///host", "http:/host") are refused, so the
    // text handed on names the host it is judged by.
    static std::optional<WebAddress> Parse(std::string_view text);

    // 127.0.0.1, ::1 or localhost (in any of the spellings curl reads as those).
    bool IsLoopback() const;
    // "scheme://host[:port]".
    std::string Origin() const;
};

}  // namespace Beatclash::Platform
