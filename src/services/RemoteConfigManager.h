// The stored remote configuration: the last record the server sent, kept in the key-value
// store so that it survives restarts. The first read of a run loads it (or writes the
// defaults when there is none, or when the stored text cannot be read).
#pragma once

#include "services/RemoteConfigData.h"

#include <string_view>

class RemoteConfigManager {
 public:
    static constexpr std::string_view REMOTE_CONFIG_KEY = "sc_remote_config";

    RemoteConfigManager() = delete;

    // The cached record; never empty.
    static const RemoteConfigData& Config();
    // Caches `config` and stores its JSON text under REMOTE_CONFIG_KEY.
    static void Config(const RemoteConfigData& config);
    // Forgets the cache, so the next read loads the store again (a new run; tests).
    static void ResetCache();
};
