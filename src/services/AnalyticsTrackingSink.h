// The sink that carries the game's reports (AnalyticsEvents) to the analytics and attribution
// services. StartRunServices sets it; numbers become text without the machine's locale.
#pragma once

#include "sdk/AnalyticsEvents.h"

class AnalyticsTrackingSink : public AnalyticsEventSink {
 public:
    // The sink of the run, set with AnalyticsEvents::SetSink.
    static AnalyticsTrackingSink& Instance();

    void LogDaysPlaying(int days) override;
    void LogTotalEarn(int totalEarn) override;
    void LogTotalSpent(int totalSpent) override;
    void LogLevelStart(const std::string& level) override;
    void LogLevelWin(const std::string& level, const std::string& time) override;
    void LogLevelLose(const std::string& level, const std::string& time) override;
    void LogRewardShow(const std::string& level, const std::string& adPlacement) override;
    void LogLevelReach(const std::string& level) override;
    void LogInterShow(const std::string& level, const std::string& adPlacement) override;
    void LogInterOnScreen() override;
    void LogRewardOnScreen() override;
    void LogAdImpression(const std::string& adSource, const std::string& adUnitName, const std::string& adFormat,
                         double value) override;
    void LogAdRevenue(const std::string& adNetwork, const std::string& mediationNetwork, double revenue,
                      const std::string& currency, const std::string& adType) override;
};
