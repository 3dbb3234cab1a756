/*
 * Turns the game's records into JSON text and hands them to NetManager, and passes accepted
 * configuration text on to RemoteConfigManager. ToText calls the virtual ToJson, so a derived
 * record such as CSNotifyUser is sent whole through the base's Send forms.
 */
#include "services/CSMessage.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "platform/Http.h"
#include "services/NetManager.h"
#include "services/RemoteConfigManager.h"

#include <chrono>

namespace ZVNetWork {

const std::string& WebRequest::Text() const {
    // Text returns a reference, so the empty result needs an object that outlives the call.
    static const std::string none;
    return response != nullptr ? response->body : none;
}

std::string WebRequest::Error() const { return response != nullptr ? response->error : "no answer"; }

CSMessage::CSMessage() : clientTime(LocalMilliseconds()) {}

std::int64_t CSMessage::LocalMilliseconds() {
    using namespace Beatclash::Platform;
    // The count is of local wall time: in a zone two hours ahead of UTC it is 7200000 above the
    // Unix time.
    const LocalDateTime now = Engine::HasCurrent() ? Engine::Current().GetClock().LocalNow() : Clock::SystemLocalNow();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

nlohmann::ordered_json CSMessage::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["clientTime"] = clientTime;
    return json;
}

std::string CSMessage::ToText() const {
    // Invalid UTF-8, say in a player name, is replaced in the output; the library's default
    // handler would throw instead.
    return ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void CSMessage::Send(const std::string& _url, bool _isRequiredHeader) const {
    NetManager::Instance().Send(_url, _isRequiredHeader, *this);
}

void CSMessage::Send(const std::string& _url, bool _isRequiredHeader, WebCallback webCallback) const {
    NetManager::Instance().Send(_url, _isRequiredHeader, *this, std::move(webCallback));
}

void CSMessage::Send(bool /*isImportant*/) const { NetManager::Instance().Send(*this); }

bool CSRemoteConfig::OnData(const std::string& json) {
    auto remoteConfigData = RemoteConfigData::FromText(json);
    // Refused text returns before Config is called, so it does not replace the configuration.
    if (!remoteConfigData) return false;
    RemoteConfigManager::Config(*remoteConfigData);
    return true;
}

}  // namespace ZVNetWork

nlohmann::ordered_json CSNotifyUser::ToJson() const {
    // The base goes first because ordered_json keeps insertion order.
    nlohmann::ordered_json json = CSMessage::ToJson();
    json["request_id"] = request_id;
    json["player_id"] = player_id;
    json["player_name"] = player_name;
    json["version"] = version;
    json["platform"] = platform;
    json["country"] = country;
    json["timezone"] = timezone;
    return json;
}
