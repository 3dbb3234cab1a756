/*
 * Fills in and posts the game's records and asks for the remote configuration, passing the
 * requests to NetMonobehavior. Start stores the default address and the version, platform and
 * country that MakeNotifyUser copies, so it has to run before a notification or a send without an
 * address. A fetched configuration goes from CallbackSuccess to CSRemoteConfig, and ConfigLoaded
 * is raised only when it was accepted.
 */
#include "services/NetManager.h"

#include "base/DateTime.h"
#include "base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "platform/Device.h"
#include "services/NetMonobehavior.h"

#include <cstdio>
#include <exception>

using namespace Beatclash::Platform;

namespace ZVNetWork {

namespace {

std::string Coloured(const std::string& text) { return "<color=#0092cc>" + text + "</color>"; }

std::string NowText() {
    const DateTime now = DateTime::FromLocalTime(Engine::HasCurrent() ? Engine::Current().GetClock().LocalNow()
                                                                      : Clock::SystemLocalNow());
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return text;
}

}  // namespace

NetManager& NetManager::Instance() {
    static NetManager manager;
    return manager;
}

void NetManager::Start(const std::string& address) {
    uri = address;
    version = Device::AppVersion();
    platform = "android";
    country = Device::RegionCode();
}

CSNotifyUser NetManager::MakeNotifyUser() const {
    CSNotifyUser message;
    Device* device = Device::Current();
    // Without a device the identifier is empty and request_id is the milliseconds alone. With
    // 1700000000000 and ab12 it is 1700000000000ab12.
    const std::string id = device != nullptr ? device->UniqueIdentifier() : std::string();
    message.request_id = std::to_string(CSMessage::LocalMilliseconds()) + id;
    message.player_id = id;
    message.player_name = id;
    message.version = version;
    message.platform = platform;
    message.country = country;
    message.timezone = Device::TimeZoneStandardName();
    return message;
}

void NetManager::SendNotifyUser() {
    NetMonobehavior& net = NetMonobehavior::Instance();
    if (net.NoServer()) return;
    Send(net.apiUrl + "/api/user.jsp", true, MakeNotifyUser());
}

void NetManager::LoadRemoteConfig(const std::string& _keyValue) {
    try {
        // The callbacks keep a plain this, so the manager must still exist when the answer
        // arrives.
        NetMonobehavior::Instance().LoadEvent(
            _keyValue, [this](const WebRequest& www) { CallbackSuccess(www); },
            [this](const WebRequest& www) { CallbackFail(www); });
    } catch (const std::exception& error) {
        LogError("LoadRemoteConfig: " + EscapeForLog(error.what()));
    }
}

void NetManager::CallbackSuccess(const WebRequest& www) {
    const std::string& text = www.Text();
    // A cheap text search drops answers that cannot hold a configuration before they are parsed;
    // the word may occur anywhere, so OnData still decides.
    if (text.empty() || text.find("data") == std::string::npos) return;
    LogInfo("---------------callback true");
    // Only a JSON object whose "data" is an object is stored; an error page is not.
    if (!CSRemoteConfig().OnData(text)) return;
    // Raised after OnData has handed the configuration over, so subscribers that read it get the
    // new one.
    if (ConfigLoaded::HasSubscribers()) ConfigLoaded::Raise();
}

void NetManager::CallbackFail(const WebRequest& www) {
    LogWarning("failed remote callback: " + EscapeForLog(www.Text()));
}

void NetManager::Send(const CSMessage& message) { Send(uri, false, message, {}); }

void NetManager::Send(const std::string& _url, bool _isRequired, const CSMessage& message) {
    Send(_url, _isRequired, message, {});
}

void NetManager::Send(const std::string& _url, bool _isRequired, const CSMessage& message,
                      WebCallback callbackSuccess) {
    try {
        // The record becomes text within this call, so a temporary such as the one in
        // SendNotifyUser is enough. Standard exceptions from building or handing over the request
        // are logged and do not reach the caller.
        const std::string json = message.ToText();
        LogWarning(Coloured(NowText()));
        LogWarning(Coloured(message.TypeName()));
        LogWarning(Coloured(json));
        NetMonobehavior::Instance().Send(_url, json, _isRequired, std::move(callbackSuccess));
    } catch (const std::exception& error) {
        LogWarning(Coloured("Send --- Exception: " + EscapeForLog(error.what())));
    }
}

}  // namespace ZVNetWork
