/*
 * Keeps one persistent component's copy of the settings in step with the stored configuration,
 * copying them on waking and again at each ConfigLoaded notification.
 */
#include "services/RemoteConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/ConfigLoaded.h"
#include "services/RemoteConfigManager.h"

using namespace Beatclash::Platform;

GameObject& RemoteConfig::CreateIn(Scene& scene) {
    GameObject& object = scene.CreateObject("remoteConfig");
    object.AddComponent<RemoteConfig>();
    return object;
}

const DataRemote& RemoteConfig::Current() {
    static const DataRemote defaults{};
    return instance ? instance->data : defaults;
}

void RemoteConfig::Awake() {
    if (!instance.ClaimPersistent(this)) return;
    GetConfigs();
    subscription_ = ZVNetWork::ConfigLoaded::Subscribe([this] { GetConfigs(); });
}

void RemoteConfig::OnDestroy() {
    // The callback holds `this`, so it must be withdrawn before the component goes. A duplicate
    // that lost the claim never subscribed and still has 0.
    if (subscription_ != 0) ZVNetWork::ConfigLoaded::Unsubscribe(subscription_);
    subscription_ = 0;
    instance.Release(this);
}

void RemoteConfig::GetConfigs() { data = RemoteConfigManager::Config().data; }
