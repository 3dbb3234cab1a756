// The ad-show milestones of the mediation network: the same two counters as AnalyticsTracking,
// raised when an ad is actually put on screen, whose milestones go to both services.
#pragma once

#include <string>

class CC_Tracking {
 public:
    CC_Tracking() = delete;

    // Analytics `eventName` without parameters (when ready), and attribution "af_" + eventName.
    static void LogEvent(const std::string& eventName);
    // A step of "ShowInterCount"; at 3, 5 and 10 LogEvent("inters_N").
    static void LogInter();
    // A step of "ShowRVCount"; at 1, 3 and 5 LogEvent("reward_N").
    static void LogReward();
};
