/*
 * Sends an event to analytics and attribution, and raises such events when the shared show
 * counters reach set totals.
 */
#include "services/CC_Tracking.h"

#include "sdk/Analytics.h"
#include "sdk/Attribution.h"
#include "services/AnalyticsTracking.h"

void CC_Tracking::LogEvent(const std::string& eventName) {
    if (AnalyticsTracking::IsReady(eventName)) {
        if (auto* sdk = Beatclash::Platform::AnalyticsSdk::Current()) sdk->LogEvent(eventName);
    }
    // This stands outside the readiness check, so the third interstitial sends af_inters_3 to
    // attribution even while analytics is not ready.
    if (auto* sdk = Beatclash::Platform::AttributionSdk::Current()) sdk->SendEvent("af_" + eventName, nullptr);
}

void CC_Tracking::LogInter() {
    const int count = AnalyticsTracking::Step(AnalyticsTracking::SHOW_INTER_COUNT);
    if (count == 3 || count == 5 || count == 10) LogEvent("inters_" + std::to_string(count));
}

void CC_Tracking::LogReward() {
    const int count = AnalyticsTracking::Step(AnalyticsTracking::SHOW_RV_COUNT);
    if (count == 1 || count == 3 || count == 5) LogEvent("reward_" + std::to_string(count));
}
