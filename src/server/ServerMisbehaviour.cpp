/*
 * Turns the text form of a misbehaviour into its kind and the value that kind may carry, and gives
 * nullopt for text it does not recognise.
 */
#include "server/ServerMisbehaviour.h"

#include <charconv>

namespace Beatclash::Server {

std::optional<Misbehaviour> Misbehaviour::Parse(std::string_view text) {
    Misbehaviour m;
    if (text == "slow")
        m.kind = Kind::Slow;
    else if (text == "nodata")
        m.kind = Kind::NoData;
    else if (text == "html")
        m.kind = Kind::Html;
    else if (text == "malformed")
        m.kind = Kind::Malformed;
    else if (text == "oversized")
        m.kind = Kind::Oversized;
    else if (text.starts_with("redirect:")) {
        m.kind = Kind::Redirect;
        m.location = std::string(text.substr(9));
        if (m.location.empty()) return std::nullopt;
    } else if (text.starts_with("status:")) {
        const std::string_view number = text.substr(7);
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), m.status);
        // The kind is still the default Status here. The end check refuses text after the number,
        // so "status:503" passes while "status:503x", "status:" and "status:600" give nullopt.
        if (error != std::errc{} || end != number.data() + number.size() || m.status < 100 || m.status > 599) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    return m;
}

}  // namespace Beatclash::Server
