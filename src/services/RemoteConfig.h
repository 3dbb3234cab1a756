// The configuration holder: the settings record current in this run. It starts from the stored
// copy (so a configuration downloaded in an earlier run is used before the next download) and
// follows every accepted download. The interstitial placements, the rate and promotion
// prompts and the heart refill time read it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "services/DataRemote.h"

namespace Beatclash::Platform {
class GameObject;
class Scene;
}  // namespace Beatclash::Platform

class RemoteConfig : public Beatclash::Platform::CloneableComponent<RemoteConfig> {
 public:
    static inline Beatclash::Platform::SingletonSlot<RemoteConfig> instance;

    DataRemote data;

    // The holder's object "remoteConfig" as a root of `scene` (kept across scene loads).
    static Beatclash::Platform::GameObject& CreateIn(Beatclash::Platform::Scene& scene);
    // The holder's settings, or the defaults while there is no holder (tools, tests).
    static const DataRemote& Current();

    RemoteConfig() = default;
    RemoteConfig(const RemoteConfig& other) : CloneableComponent(other), data(other.data) {}

    void Awake() override;
    void OnDestroy() override;
    // data ← the stored configuration's settings.
    void GetConfigs();

 private:
    int subscription_ = 0;
};
