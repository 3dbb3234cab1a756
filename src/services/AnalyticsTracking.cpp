/*
 * Builds named analytics events and user properties for the current analytics SDK, and counts
 * interstitial and rewarded shows to send attribution events at chosen totals. Event and Property
 * check readiness and then look up the SDK, while the counting path through Step and
 * AttributionEvent does not ask whether analytics is ready. The two counts live in
 * CustomPlayerPrefs under keys that CC_Tracking also steps, so a call on either class moves the
 * same totals.
 */
#include "services/AnalyticsTracking.h"

#include "base/Log.h"
#include "persistence/CustomPlayerPrefs.h"
#include "sdk/Analytics.h"
#include "sdk/Attribution.h"
#include "services/AnalyticsBootstrap.h"

#include <algorithm>
#include <array>
#include <initializer_list>

using Beatclash::Platform::AnalyticsParameter;
using Beatclash::Platform::AnalyticsSdk;
using Beatclash::Platform::AttributionSdk;

namespace {

constexpr std::array INTER_MILESTONES{3, 5, 10};
constexpr std::array REWARD_MILESTONES{1, 3, 5};

// Matches only an exact count: with 3, 5 and 10, a count of 4 or 11 gives false.
template <std::size_t N>
bool IsMilestone(const std::array<int, N>& set, int count) {
    return std::find(set.begin(), set.end(), count) != set.end();
}

void Event(const char* name, std::initializer_list<AnalyticsParameter> parameters) {
    if (!AnalyticsTracking::IsReady(name)) return;
    // The SDK gets a pointer and a length into the caller's braced list, whose elements last only
    // until the calling statement ends.
    if (AnalyticsSdk* sdk = AnalyticsSdk::Current()) sdk->LogEvent(name, {parameters.begin(), parameters.size()});
}

void Property(const char* name, const std::string& value) {
    if (!AnalyticsTracking::IsReady(name)) return;
    AnalyticsTracking::SetUserProperty(name, value);
}

void AttributionEvent(const std::string& name) {
    if (AttributionSdk* sdk = AttributionSdk::Current()) sdk->SendEvent(name, nullptr);
}

}  // namespace

bool AnalyticsTracking::IsReady(std::string_view what) {
    if (AnalyticsBootstrap::isAnalyticsReady.load()) return true;
    Beatclash::Platform::LogInfo("Analytics is not initialised: " + std::string(what) + " is not sent");
    return false;
}

// An absent counter reads as 0, so the first step returns 1. The milestone tests use the value
// read back from the store after the write.
int AnalyticsTracking::Step(std::string_view key) {
    CustomPlayerPrefs::SetInt(key, CustomPlayerPrefs::GetInt(key, 0) + 1);
    return CustomPlayerPrefs::GetInt(key, 0);
}

void AnalyticsTracking::LogLevelStart(const std::string& level) { Event("level_start", {{"level", level}}); }

void AnalyticsTracking::LogLevelWin(const std::string& level, const std::string& time) {
    Event("level_win", {{"level", level}, {"time", time}});
}

void AnalyticsTracking::LogLevelLose(const std::string& level, const std::string& time) {
    Event("level_lose", {{"level", level}, {"time", time}});
}

void AnalyticsTracking::LogInterShow(const std::string& level, const std::string& adPlacement) {
    // The step does not depend on the event, so a show made before analytics is ready still counts
    // towards a milestone.
    LogInter();
    Event("interstitial_show", {{"level", level}, {"placement", adPlacement}});
}

void AnalyticsTracking::LogRewardShow(const std::string& level, const std::string& adPlacement) {
    LogReward();
    Event("rewarded_video_show", {{"level", level}, {"placement", adPlacement}});
}

void AnalyticsTracking::LogInter() {
    const int count = Step(SHOW_INTER_COUNT);
    if (IsMilestone(INTER_MILESTONES, count)) AttributionEvent("af_inters_" + std::to_string(count));
}

void AnalyticsTracking::LogReward() {
    const int count = Step(SHOW_RV_COUNT);
    if (IsMilestone(REWARD_MILESTONES, count)) AttributionEvent("af_reward_" + std::to_string(count));
}

void AnalyticsTracking::LogLevelReach(const std::string& level) { Property("level_reach", level); }
void AnalyticsTracking::LogDaysPlaying(const std::string& day) { Property("days_playing", day); }
void AnalyticsTracking::LogTotalEarn(const std::string& totalEarn) { Property("total_earn", totalEarn); }
void AnalyticsTracking::LogTotalSpent(const std::string& totalSpent) { Property("total_spent", totalSpent); }

void AnalyticsTracking::SetUserProperty(const std::string& eventName, const std::string& value) {
    // Property checks readiness before coming here; in this method only a null SDK stops the
    // value.
    if (AnalyticsSdk* sdk = AnalyticsSdk::Current()) sdk->SetUserProperty(eventName, value);
}

void AnalyticsTracking::LogAdImpression(const std::string& adPlatform, const std::string& adSource,
                                        const std::string& adUnitName, const std::string& adFormat, double value) {
    // Each name passes through Event by itself, so an impression reported too early writes two
    // debug lines.
    for (const char* name : {"ad_impression", "ad_impression_mediation"}) {
        Event(name, {{"ad_platform", adPlatform},
                     {"ad_source", adSource},
                     {"ad_unit_name", adUnitName},
                     {"ad_format", adFormat},
                     {"value", value},
                     {"currency", std::string("USD")}});
    }
}
