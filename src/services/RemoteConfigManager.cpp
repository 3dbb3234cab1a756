/*
 * Holds the configuration record in a cache backed by the key-value store, filled on the first
 * read and written through on each change.
 */
#include "services/RemoteConfigManager.h"

#include "base/Log.h"
#include "persistence/CustomPlayerPrefs.h"

#include <optional>

namespace {

std::optional<RemoteConfigData>& Cache() {
    static std::optional<RemoteConfigData> cache;
    return cache;
}

}  // namespace

const RemoteConfigData& RemoteConfigManager::Config() {
    auto& cache = Cache();
    if (cache) return *cache;
    if (CustomPlayerPrefs::HasKey(REMOTE_CONFIG_KEY)) {
        cache = RemoteConfigData::FromText(CustomPlayerPrefs::GetString(REMOTE_CONFIG_KEY));
        if (cache) return *cache;
        Beatclash::Platform::LogWarning(
            "Remote config: the stored copy cannot be read; replacing it with the defaults");
    }
    // The setter fills the cache as well as the store, which makes the dereference below valid and
    // lets the next run find a readable copy.
    Config(RemoteConfigData{});
    return *cache;
}

void RemoteConfigManager::Config(const RemoteConfigData& config) {
    Cache() = config;
    CustomPlayerPrefs::SetString(REMOTE_CONFIG_KEY, config.ToText());
}

void RemoteConfigManager::ResetCache() { Cache().reset(); }
