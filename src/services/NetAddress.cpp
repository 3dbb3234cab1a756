/*
 * Takes addresses apart as text to decide whether a request may go out, which origin it belongs to
 * and how a log may show it. IsAllowed and Origin both rest on Split, so a text it refuses is
 * neither allowed nor given an origin. No host name is looked up and no state is kept between
 * calls.
 */
#include "services/NetAddress.h"

#include <cctype>

namespace ZVNetWork {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters because tolower is undefined for negative values, which a plain char above
    // 127 can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The scheme and the authority (host and port) of an http(s) address; false otherwise.
bool Split(std::string_view url, std::string& scheme, std::string& authority) {
    const auto colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    scheme = Lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") return false;
    std::string_view rest = url.substr(colon + 3);
    const auto end = rest.find_first_of("/?#");
    authority = Lower(rest.substr(0, end));
    // User names and passwords in addresses are not used by the game and hide the real host.
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    return true;
}

// Drops the port. Colons inside brackets belong to an IPv6 host, so "[::1]:8080" gives "::1",
// while "localhost:8080" gives "localhost".
std::string HostOf(const std::string& authority) {
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        return close == std::string::npos ? authority : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

}  // namespace

bool NetAddress::IsAllowed(std::string_view url) {
    std::string scheme, authority;
    if (!Split(url, scheme, authority)) return false;
    if (scheme == "https") return true;
    const std::string host = HostOf(authority);
    // The whole host is compared, so a longer name that merely starts with "localhost" is refused.
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

std::string NetAddress::Origin(std::string_view url) {
    std::string scheme, authority;
    if (!Split(url, scheme, authority)) return {};
    // The port stays as written: an address with ":443" and one without it have different origins.
    return scheme + "://" + authority;
}

std::string NetAddress::Encode(std::string_view value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits come first: a space, byte 0x20, becomes "%20". A UTF-8 letter
            // outside ASCII gives one such group per byte.
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string NetAddress::WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string NetAddress::ForLog(std::string_view url) {
    const auto query = url.find('?');
    if (query == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, query + 1));
    std::string_view rest = url.substr(query + 1);
    bool first = true;
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        if (!first) out += '&';
        first = false;
        const std::string_view name = pair.substr(0, pair.find('='));
        const bool secret = name.find("key") != std::string_view::npos;  // "key", "apikey"
        out += secret ? std::string(name) + "=…" : std::string(pair);
        // Without this exit, npos + 1 would wrap to 0 and the loop would handle the same last pair
        // for ever.
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
    }
    return out;
}

}  // namespace ZVNetWork
