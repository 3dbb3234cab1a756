/*
 * Creates each advertising object only where its slot is still empty, so existing ones are kept.
 * The overlay, registry, facade and frequency rule come before the two network objects, which also
 * receive their SDK and their own part of the settings.
 */
#include "ads/AdsServices.h"

#include "ads/AdsConfig.h"
#include "ads/AppOpenAdManager.h"
#include "ads/CC_Ads.h"
#include "ads/CC_Interface.h"
#include "ads/MrecManager.h"
#include "ads/PanelLoadingAOA.h"

void CreateAdsServices(Beatclash::Platform::Scene& persistent, Beatclash::Platform::AdsMediationSdk& mediation,
                       Beatclash::Platform::AdsSecondSdk& second, const Beatclash::Platform::AdsSettings& settings) {
    if (!PanelLoadingAOA::instance) PanelLoadingAOA::CreateIn(persistent);
    if (!MrecManager::instance) MrecManager::CreateIn(persistent);
    if (!CC_Interface::current) CC_Interface::CreateIn(persistent);
    AdsConfig::Instance();
    if (!AppOpenAdManager::Instance) AppOpenAdManager::CreateIn(persistent, second, settings.second);
    if (!CC_Ads::Current) CC_Ads::CreateIn(persistent, mediation, settings.mediation);
}
