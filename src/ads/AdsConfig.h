// The interstitial frequency rule. Counter mode (no period set): an interstitial at every
// indexShowAds-th gameplay placement, counted in the saved CountMatchShowAds so the count
// carries over between runs. Timer mode (a period of timeAutoShowAds seconds): once that much
// unpaused game time has passed, the next placement of any kind shows one. The settings are
// read again after every accepted configuration download, which restarts the period.
#pragma once

#include "economy/SharedRuleEnums.h"
#include "engine/core/Singleton.h"

#include <functional>
#include <string>

class AdsConfig : public Beatclash::Platform::CloneableComponent<AdsConfig> {
 public:
    static inline Beatclash::Platform::SingletonSlot<AdsConfig> instance;

    int timeAutoShowAds = 0;
    float timer = 0.0f;
    bool isAutoShowAds = false;
    bool isShowing = false;
    int indexShowAds = 1;

    bool IsAutoShowAds() const { return isAutoShowAds; }

    // The rule of this run: the instance, or a new one in the persistent scene.
    static AdsConfig& Instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Copies the period and the count from the stored configuration; restarts the period.
    void GetConfig();
    // The decision at a placement; `callback` is carried along and never called.
    void CheckShowInterAds(const std::string& where, const std::string& nameSong, TypeInter typeInter,
                           std::function<void(bool)> callback = {});

 private:
    int subscription_ = 0;
};
