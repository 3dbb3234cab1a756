// The one-second loading overlay shown before every full-screen ad: a panel over the whole
// screen that lives for the run. Its hide waits one second of real time, so an overlay shown
// and hidden within the same second still stays up for that second; showing it again cancels
// a hide still waiting.
#pragma once

#include "engine/core/Singleton.h"
#include "engine/core/TimedTasks.h"

namespace Beatclash::Platform {
class GameObject;
class Scene;
}  // namespace Beatclash::Platform

class PanelLoadingAOA : public Beatclash::Platform::CloneableComponent<PanelLoadingAOA> {
 public:
    static constexpr double HIDE_DELAY = 1.0;    // real seconds
    static constexpr int SORTING_ORDER = 30000;  // over every game screen, under the ad cards

    static inline Beatclash::Platform::SingletonSlot<PanelLoadingAOA> instance;
    static inline bool isAwake = false;

    bool isShow = false;

    // The overlay "panelLoadingAOA" (its own canvas) with its content "imgLoading", hidden,
    // as a root of `scene` (kept across scene loads).
    static PanelLoadingAOA& CreateIn(Beatclash::Platform::Scene& scene);

    void Awake() override;
    void OnDestroy() override;
    // Shown and hidden by activating its object, as every panel is.
    void Show();
    void Hide();

 private:
    Beatclash::Platform::TaskHandle hideTask_{};
};
