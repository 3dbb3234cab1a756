#include "services/RemoteConfigData.h"

#include "platform/Log.h"

using Beatclash::Platform::LogWarning;

namespace {

// The settings are one flat object inside the record: nothing needs deeper nesting.
constexpr int MAX_DEPTH = 8;

// The deepest nesting of arrays and objects, counted outside strings; stops past `stopAbove`.
int NestingDepth(std::string_view text, int stopAbove) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
      if (deepest > stopAbove) return deepest;
    } else if (c == '}' || c == ']') --depth;
  }
  return deepest;
}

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
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<RemoteConfigData> RemoteConfigData::FromText(std::string_view text) {
  if (text.size() > MAX_TEXT_BYTES) {
    LogWarning("Remote config: the text is " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(MAX_TEXT_BYTES) + " accepted");
    return std::nullopt;
  }
  if (NestingDepth(text, MAX_DEPTH) > MAX_DEPTH) {
    LogWarning("Remote config: the text nests deeper than " + std::to_string(MAX_DEPTH) + " levels");
    return std::nullopt;
  }
  auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    LogWarning("Remote config: the text is not JSON");
    return std::nullopt;
  }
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
