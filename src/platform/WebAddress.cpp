/*
 * Checks that a text is an http or https address and splits it with curl's URL parser into scheme,
 * host, port and whether it carries a user name or password. Parse lowers the case of scheme and
 * host, which the exact comparisons in IsLoopback and the text built by Origin depend on.
 */
#include "platform/WebAddress.h"

#include "platform/CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace Beatclash::Platform {
namespace {

// The prefix must be given in lower case, as only the text is lowered. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::optional<WebAddress> WebAddress::Parse(std::string_view text) {
    // curl reads a C string: a NUL inside would hide the rest of the text from it.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    const std::size_t prefix = StartsWithNoCase(text, "https://") ? 8 : StartsWithNoCase(text, "http://") ? 7 : 0;
    // The host must start right after the two slashes, so a third slash is refused before curl
    // sees it. The length test comes first to keep the index in range.
    if (prefix == 0 || text.size() == prefix || text[prefix] == '/' || text[prefix] == '\\') return std::nullopt;

    const CurlLibrary* curl = CurlLibrary::Get();
    if (curl == nullptr) return std::nullopt;
    const std::unique_ptr<CURLU, void (*)(CURLU*)> handle(curl->url(), curl->url_cleanup);
    if (!handle || curl->url_set(handle.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    // One part as text; nothing when the address has no such part.
    auto part = [&](CURLUPart which) -> std::optional<std::string> {
        char* value = nullptr;
        if (curl->url_get(handle.get(), which, &value, 0) != CURLUE_OK || value == nullptr) return std::nullopt;
        std::string out(value);
        // curl allocated the string, so curl's own function frees it, after the copy is made.
        curl->free(value);
        return out;
    };
    WebAddress address;
    address.scheme = Lower(part(CURLUPART_SCHEME).value_or(""));
    if (address.scheme != "http" && address.scheme != "https") return std::nullopt;
    address.host = Lower(part(CURLUPART_HOST).value_or(""));
    if (address.host.empty()) return std::nullopt;
    // Stays empty when the address names no port; the scheme's default is not filled in, and
    // Origin then leaves out the colon.
    address.port = part(CURLUPART_PORT).value_or("");
    address.hasUserInfo = part(CURLUPART_USER).has_value() || part(CURLUPART_PASSWORD).has_value();
    return address;
}

bool WebAddress::IsLoopback() const { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

std::string WebAddress::Origin() const { return scheme + "://" + host + (port.empty() ? "" : ":" + port); }

}  // namespace Beatclash::Platform
