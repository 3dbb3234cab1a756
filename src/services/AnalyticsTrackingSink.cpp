/*
 * Carries the reports made through AnalyticsEvents to AnalyticsTracking, CC_Tracking and
 * AttributionTracking. Apart from LogAdImpression, which feeds both analytics and attribution,
 * each report becomes one call. Ad shows arrive by two routes: the Show methods go to
 * AnalyticsTracking and the OnScreen methods to CC_Tracking, and both routes step the same stored
 * counters.
 */
#include "services/AnalyticsTrackingSink.h"

#include "services/AnalyticsTracking.h"
#include "services/AttributionTracking.h"
#include "services/CC_Tracking.h"

AnalyticsTrackingSink& AnalyticsTrackingSink::Instance() {
    // A function-local static is built on first use and lives until the program exits, which meets
    // SetSink's rule that the sink outlive its use.
    static AnalyticsTrackingSink sink;
    return sink;
}

// std::to_string of an int is the same in every locale (no grouping, no separators).
void AnalyticsTrackingSink::LogDaysPlaying(int days) { AnalyticsTracking::LogDaysPlaying(std::to_string(days)); }
void AnalyticsTrackingSink::LogTotalEarn(int totalEarn) { AnalyticsTracking::LogTotalEarn(std::to_string(totalEarn)); }
void AnalyticsTrackingSink::LogTotalSpent(int totalSpent) {
    AnalyticsTracking::LogTotalSpent(std::to_string(totalSpent));
}
void AnalyticsTrackingSink::LogLevelStart(const std::string& level) { AnalyticsTracking::LogLevelStart(level); }
void AnalyticsTrackingSink::LogLevelWin(const std::string& level, const std::string& time) {
    AnalyticsTracking::LogLevelWin(level, time);
}
void AnalyticsTrackingSink::LogLevelLose(const std::string& level, const std::string& time) {
    AnalyticsTracking::LogLevelLose(level, time);
}
void AnalyticsTrackingSink::LogRewardShow(const std::string& level, const std::string& adPlacement) {
    AnalyticsTracking::LogRewardShow(level, adPlacement);
}
void AnalyticsTrackingSink::LogLevelReach(const std::string& level) { AnalyticsTracking::LogLevelReach(level); }
void AnalyticsTrackingSink::LogInterShow(const std::string& level, const std::string& adPlacement) {
    AnalyticsTracking::LogInterShow(level, adPlacement);
}
// When this call makes the step to 3, analytics gets "inters_3" as well; when LogInterShow makes
// it, the milestone goes to attribution alone.
void AnalyticsTrackingSink::LogInterOnScreen() { CC_Tracking::LogInter(); }
void AnalyticsTrackingSink::LogRewardOnScreen() { CC_Tracking::LogReward(); }

void AnalyticsTrackingSink::LogAdImpression(const std::string& adSource, const std::string& adUnitName,
                                            const std::string& adFormat, double value) {
    AnalyticsTracking::LogAdImpression(AttributionTracking::MediationPlatform(), adSource, adUnitName, adFormat, value);
    // Passing the tag that LogAdRevenue compares against gives the record the mediation kind. The
    // currency is fixed to match the one in the ad_impression events.
    AttributionTracking::LogAdRevenue(adSource, AttributionTracking::MediationTag(), value, "USD", adFormat);
}

void AnalyticsTrackingSink::LogAdRevenue(const std::string& adNetwork, const std::string& mediationNetwork,
                                         double revenue, const std::string& currency, const std::string& adType) {
    // The network name is the caller's here, so the kind depends on whether it equals the tag.
    AttributionTracking::LogAdRevenue(adNetwork, mediationNetwork, revenue, currency, adType);
}
