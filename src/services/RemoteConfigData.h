// The remote configuration record as the server sends it and the store keeps it:
// {"code": text, "msg": text, "data": {the settings}}.
#pragma once

#include "services/DataRemote.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct RemoteConfigData {
    // Answers larger than this are refused before parsing.
    static constexpr std::size_t MAX_TEXT_BYTES = 64 * 1024;

    std::string code;  // the server's status code; not interpreted
    std::string msg;   // the server's message; not interpreted
    DataRemote data;

    // The record as compact JSON, members in order.
    std::string ToText() const;
    // A record from JSON text. Only an object whose "data" member is an object is accepted; a
    // text too large, too deeply nested or not JSON gives nothing (logged without quoting it).
    // "code" and "msg" of another kind read as empty.
    static std::optional<RemoteConfigData> FromText(std::string_view text);

    bool operator==(const RemoteConfigData&) const = default;
};
