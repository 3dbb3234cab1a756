/*
 * Follows its own object's enabling and disabling, asking CC_Ads to drop or show the rectangle;
 * without a CC_Ads nothing happens.
 */
#include "ads/ConfigStateMrec.h"

#include "ads/CC_Ads.h"
#include "ads/MrecManager.h"

void ConfigStateMrec::OnEnable() {
    if (isOff_MrecWhen_Show && CC_Ads::Current) CC_Ads::Current->DestroyMREC();
}

void ConfigStateMrec::OnDisable() {
    if (!isOn_MrecWhen_Hide || !CC_Ads::Current) return;
    if (MrecManager::instance && MrecManager::instance->GetCountListMrec() > 0) CC_Ads::Current->ShowMRec();
}
