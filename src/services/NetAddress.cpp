/*
 * Decides which addresses count as usable servers and prepares address text for requests and logs.
 * IsAllowed and Origin share ServerAddress, so an address that does not parse or that carries user
 * information is refused by the first and gets an empty origin from the second.
 */
#include "services/NetAddress.h"

#include "platform/WebAddress.h"

#include <cctype>
#include <optional>

namespace ZVNetWork {

namespace {

using Beatclash::Platform::WebAddress;

// The address, when it is one the game may name as a server at all: user names and passwords
// in addresses are not used by the game and hide the real host.
std::optional<WebAddress> ServerAddress(std::string_view url) {
    auto address = WebAddress::Parse(url);
    if (address && address->hasUserInfo) return std::nullopt;
    return address;
}

}  // namespace

bool NetAddress::IsAllowed(std::string_view url) {
    const auto address = ServerAddress(url);
    return address && (address->scheme == "https" || address->IsLoopback());
}

std::string NetAddress::Origin(std::string_view url) {
    const auto address = ServerAddress(url);
    return address ? address->Origin() : std::string();
}

std::string NetAddress::Encode(std::string_view value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // The byte is unsigned because isalnum is undefined for most negative values and the shift
    // must give an index from 0 to 15. A space, 0x20, becomes %20.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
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
        // The name only has to contain the word, so player_id=A&apikey=B is logged as
        // player_id=A&apikey=…, and a matching name without an equals sign gains one.
        const bool secret = name.find("key") != std::string_view::npos;  // "key", "apikey"
        out += secret ? std::string(name) + "=…" : std::string(pair);
        // After the last pair amp is npos; adding 1 to it would wrap to 0 and repeat the same pair
        // for ever.
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
    }
    return out;
}

}  // namespace ZVNetWork
