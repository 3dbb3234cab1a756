#include "ads/AdsRemoteSettings.h"

#include "economy/ActionHelper.h"
#include "persistence/CustomPlayerPrefs.h"
#include "platform/BoundedJson.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* REMOTE_CONFIG_KEY = "sc_remote_config";

// Until the configuration service is part of the build, the stored record is read here and
// the current one is the defaults; nothing raises the notification.
int IntOf(const nlohmann::json& data, const char* name, int fallback) {
    auto it = data.find(name);
    return it != data.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::vector<std::pair<int, std::function<void()>>>& Subscribers() {
    static std::vector<std::pair<int, std::function<void()>>> subscribers;
    return subscribers;
}

}  // namespace

AdsPolicySettings AdsRemoteSettings::Stored() {
    AdsPolicySettings settings;
    const std::string text = CustomPlayerPrefs::GetString(REMOTE_CONFIG_KEY, "");
    if (text.empty()) return settings;
    auto json = Beatclash::Platform::ParseBoundedJson(text, {});
    if (!json || !json->is_object() || !json->contains("data") || !(*json)["data"].is_object()) return settings;
    const nlohmann::json& data = (*json)["data"];
    settings.timeAutoShowAds = IntOf(data, ActionHelper::IsIOS ? "IOS_Ads_TimeAutoShow" : "Ads_TimeAutoShow", 0);
    settings.indexShowAds = IntOf(data, ActionHelper::IsIOS ? "IOS_Ads_IndexShowAds" : "Ads_IndexShowAds", 1);
    return settings;
}

bool AdsRemoteSettings::InterBackListSong() { return false; }
bool AdsRemoteSettings::InterReplayInLose() { return false; }
bool AdsRemoteSettings::InterRestartSongIngame() { return false; }

int AdsRemoteSettings::SubscribeConfigLoaded(std::function<void()> callback) {
    static int next = 1;
    Subscribers().emplace_back(next, std::move(callback));
    return next++;
}

void AdsRemoteSettings::Unsubscribe(int handle) {
    std::erase_if(Subscribers(), [handle](const auto& entry) { return entry.first == handle; });
}

void AdsRemoteSettings::NotifyConfigLoaded() {
    const auto subscribers = Subscribers();
    for (const auto& [handle, callback] : subscribers) callback();
}
