/*
 * Opening lists the marker and starts a timed show; closing cancels that show, unlists the marker
 * and drops the rectangle if the list is empty.
 */
#include "ads/ObjectMrect.h"

#include "ads/CC_Ads.h"
#include "ads/MrecManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace Beatclash::Platform;

void ObjectMrect::OnEnable() {
    if (!MrecManager::instance) return;
    MrecManager::instance->AddMrec(this);
    TimedTasks& tasks = Engine::Current().Tasks();
    // At most one show waits per panel.
    tasks.Stop(showTask_);
    showTask_ = tasks.After(
        timeDelayShow,
        [this] {
            showTask_ = {};
            // Looked at again when due: the panel must still be open and listed.
            if (!IsActiveAndEnabled() || !MrecManager::instance || !MrecManager::instance->CheckContains(this)) return;
            if (CC_Ads::Current) CC_Ads::Current->ShowMRec();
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
