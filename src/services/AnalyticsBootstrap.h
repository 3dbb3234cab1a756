// Readies the analytics service once per run: asks it whether it can collect, and on a yes
// switches collection on and sets isAnalyticsReady. The answer comes on the service's worker
// thread, so all it does there is switch collection on and set atomics; an error is logged
// from the main loop when it sees the answer. Until then every analytics call is skipped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

#include <atomic>

namespace Beatclash::Platform {
class GameObject;
class Scene;
}  // namespace Beatclash::Platform

class AnalyticsBootstrap : public Beatclash::Platform::CloneableComponent<AnalyticsBootstrap> {
 public:
    static inline Beatclash::Platform::SingletonSlot<AnalyticsBootstrap> instance;
    // Written once, false to true, by the readiness answer; read by the main loop.
    static inline std::atomic<bool> isAnalyticsReady{false};

    // The bootstrap's object "analyticsBootstrap" as a root of `scene` (kept across scene loads).
    static Beatclash::Platform::GameObject& CreateIn(Beatclash::Platform::Scene& scene);

    AnalyticsBootstrap() = default;
    AnalyticsBootstrap(const AnalyticsBootstrap& other) : CloneableComponent(other) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

 private:
    // The readiness status once answered; -1 before.
    static inline std::atomic<int> answeredStatus_{-1};
    bool reported_ = false;
};
