/*
 * Turns the configuration record into JSON text and back. Reading is strict about the record's
 * shape and gives nothing without a "data" object, but lenient about the two text members.
 */
#include "services/RemoteConfigData.h"

#include "base/BoundedJson.h"
#include "base/Log.h"

using Beatclash::Platform::EscapeForLog;
using Beatclash::Platform::LogWarning;

namespace {

// The settings are one flat object inside the record: nothing needs deeper nesting.
constexpr int MAX_DEPTH = 8;

// A missing or null member reads as empty without a log line; a member of another kind, such as
// the number 200, also reads as empty but with a warning.
std::string TextMember(const nlohmann::ordered_json& json, const char* name) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    LogWarning(std::string("Remote config: \"") + name + "\" is not text; reading it as empty");
    return {};
}

}  // namespace

std::string RemoteConfigData::ToText() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["code"] = code;
    json["msg"] = msg;
    json["data"] = data.ToJson();
    // The -1 keeps the text on one line, and the replace handler puts a substitute character in
    // place of invalid UTF-8, where the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<RemoteConfigData> RemoteConfigData::FromText(std::string_view text) {
    std::string error;
    auto parsed = Beatclash::Platform::ParseBoundedOrderedJson(text, {MAX_TEXT_BYTES, MAX_DEPTH}, &error);
    if (!parsed) {
        LogWarning("Remote config: the text is refused: " + EscapeForLog(error));
        return std::nullopt;
    }
    const nlohmann::ordered_json& json = *parsed;
    if (!json.is_object()) {
        LogWarning("Remote config: the text is not a JSON object");
        return std::nullopt;
    }
    auto data = json.find("data");
    if (data == json.end() || !data->is_object()) {
        LogWarning("Remote config: the record has no \"data\" object");
        return std::nullopt;
    }
    RemoteConfigData record;
    record.code = TextMember(json, "code");
    record.msg = TextMember(json, "msg");
    record.data = DataRemote::FromJson(*data);
    return record;
}
