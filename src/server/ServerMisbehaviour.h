// Ways the reference server can answer badly on request, so the game's handling of each is
// tested against a real socket: an error status, an answer slower than the game waits, a
// body without "data", an HTML page, malformed JSON, or an oversized body.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Beatclash::Server {

struct Misbehaviour {
    enum class Kind { Status, Slow, NoData, Html, Malformed, Oversized, Redirect };
    Kind kind = Kind::Status;
    int status = 500;      // for Status
    std::string location;  // for Redirect

    // "status:503", "slow", "nodata", "html", "malformed", "oversized", "redirect:URL".
    static std::optional<Misbehaviour> Parse(std::string_view text);
};

}  // namespace Beatclash::Server
