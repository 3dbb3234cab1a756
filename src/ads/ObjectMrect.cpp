#include "ads/ObjectMrect.h"

#include "ads/CC_Ads.h"
#include "ads/MrecManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace Beatclash::Platform;

void ObjectMrect::OnEnable() {
    if (!MrecManager::instance) return;
    MrecManager::instance->AddMrec(this);
    TimedTasks& tasks = Engine::Current().Tasks();
    tasks.Stop(showTask_);
    waited_ = 0.0;
    showTask_ = tasks.EachFrame(
        [this] {
            // Game time, or real time while the game stands still: a panel that pauses the
            // game (the pause panel sets the time scale to 0) still shows its ad.
            const Clock& clock = Engine::Current().GetClock();
            waited_ += clock.TimeScale() > 0.0f ? clock.DeltaTime() : clock.UnscaledDeltaTime();
            if (waited_ < timeDelayShow) return true;
            showTask_ = {};
            // Looked at again when due: the panel must still be open and listed.
            if (!IsActiveAndEnabled() || !MrecManager::instance || !MrecManager::instance->CheckContains(this))
                return false;
            if (CC_Ads::Current) CC_Ads::Current->ShowMRec();
            return false;
        },
        &GetGameObject());
}

void ObjectMrect::OnDisable() {
    // Closing can come when no engine is current, hence the check.
    if (Engine::HasCurrent()) Engine::Current().Tasks().Stop(showTask_);
    showTask_ = {};
    if (!MrecManager::instance) return;
    MrecManager::instance->RemoveMrec(this);
    // Counted after the removal, or the last panel would count itself.
    if (MrecManager::instance->GetCountListMrec() == 0 && CC_Ads::Current) CC_Ads::Current->DestroyMREC();
}
