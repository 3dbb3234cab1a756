/*
 * Keeps a list of raw ObjectMrect pointers, which the markers join when enabled and leave when
 * disabled.
 */
#include "ads/MrecManager.h"

#include "ads/CC_Ads.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>

using namespace Beatclash::Platform;

MrecManager& MrecManager::CreateIn(Scene& scene) {
    return scene.CreateObject("mrecManager").AddComponent<MrecManager>();
}

void MrecManager::Awake() {
    if (!instance.ClaimPersistent(this)) return;
    isAwake = true;
}

void MrecManager::OnDestroy() {
    if (instance.Get() != this) return;
    isAwake = false;
    instance.Release(this);
}

void MrecManager::AddMrec(ObjectMrect* objectMrect) {
    // Without duplicates, a count of zero really means that no marked panel is left.
    if (objectMrect && !CheckContains(objectMrect)) listObjectMrec.push_back(objectMrect);
}

// Does nothing for an unlisted marker, as when a panel closes after ClearMrec.
void MrecManager::RemoveMrec(ObjectMrect* objectMrect) { std::erase(listObjectMrec, objectMrect); }

bool MrecManager::CheckContains(const ObjectMrect* objectMrect) const {
    return std::find(listObjectMrec.begin(), listObjectMrec.end(), objectMrect) != listObjectMrec.end();
}

void MrecManager::ClearMrec() {
    // A marker still waiting out its delay now fails its CheckContains test and shows nothing.
    listObjectMrec.clear();
    if (CC_Ads::Current) CC_Ads::Current->DestroyMREC();
}
