// Where game state reports analytics events and the user properties that follow its totals.
// Each call goes to the sink set with SetSink(); with no sink set it does nothing, so state
// code can report before (or without) any analytics service running.
#pragma once

#include <string>

// One function per reported event. The default bodies ignore the event, so a sink
// overrides only what it carries.
class AnalyticsEventSink {
 public:
    virtual ~AnalyticsEventSink() = default;
    // User property "days_playing": the number of playing days counted.
    virtual void LogDaysPlaying(int days) { (void)days; }
    // User property "total_earn": the coins earned over the game's life.
    virtual void LogTotalEarn(int totalEarn) { (void)totalEarn; }
    // User property "total_spent": the coins spent over the game's life.
    virtual void LogTotalSpent(int totalSpent) { (void)totalSpent; }
    // Event "level_start": a battle screen starts; `level` is the song's name.
    virtual void LogLevelStart(const std::string& level) { (void)level; }
    // Events "level_win" and "level_lose", with the battle's play time in seconds as text.
    virtual void LogLevelWin(const std::string& level, const std::string& time) { (void)level, (void)time; }
    virtual void LogLevelLose(const std::string& level, const std::string& time) { (void)level, (void)time; }
    // Event "rewarded_video_show": a rewarded video was watched; `level` names the song or
    // screen, `adPlacement` the reward.
    virtual void LogRewardShow(const std::string& level, const std::string& adPlacement) {
        (void)level, (void)adPlacement;
    }
    // User property "level_reach": the number of distinct songs won, as text.
    virtual void LogLevelReach(const std::string& level) { (void)level; }
    // Event "interstitial_show" after a step of "ShowInterCount": an interstitial decision
    // that shows, whether or not a network had an ad.
    virtual void LogInterShow(const std::string& level, const std::string& adPlacement) {
        (void)level, (void)adPlacement;
    }
    // The mediation network put an interstitial or a rewarded video on screen: a step of
    // "ShowInterCount" or "ShowRVCount", whose milestones become events.
    virtual void LogInterOnScreen() {}
    virtual void LogRewardOnScreen() {}
    // The mediation network reported a paid impression: events "ad_impression" and
    // "ad_impression_mediation", and the attribution ad-revenue record.
    virtual void LogAdImpression(const std::string& adSource, const std::string& adUnitName,
                                 const std::string& adFormat, double value) {
        (void)adSource, (void)adUnitName, (void)adFormat, (void)value;
    }
    // An ad-revenue record for the attribution service (the second network's paid events).
    virtual void LogAdRevenue(const std::string& adNetwork, const std::string& mediationNetwork, double revenue,
                              const std::string& currency, const std::string& adType) {
        (void)adNetwork, (void)mediationNetwork, (void)revenue, (void)currency, (void)adType;
    }
};

class AnalyticsEvents {
 public:
    AnalyticsEvents() = delete;

    // The sink must outlive its use; nullptr drops every event again.
    static void SetSink(AnalyticsEventSink* sink) { sink_ = sink; }
    static AnalyticsEventSink* Sink() { return sink_; }

    static void LogDaysPlaying(int days) {
        if (sink_ != nullptr) sink_->LogDaysPlaying(days);
    }
    static void LogTotalEarn(int totalEarn) {
        if (sink_ != nullptr) sink_->LogTotalEarn(totalEarn);
    }
    static void LogTotalSpent(int totalSpent) {
        if (sink_ != nullptr) sink_->LogTotalSpent(totalSpent);
    }
    static void LogLevelStart(const std::string& level) {
        if (sink_ != nullptr) sink_->LogLevelStart(level);
    }
    static void LogLevelWin(const std::string& level, const std::string& time) {
        if (sink_ != nullptr) sink_->LogLevelWin(level, time);
    }
    static void LogLevelLose(const std::string& level, const std::string& time) {
        if (sink_ != nullptr) sink_->LogLevelLose(level, time);
    }
    static void LogRewardShow(const std::string& level, const std::string& adPlacement) {
        if (sink_ != nullptr) sink_->LogRewardShow(level, adPlacement);
    }
    static void LogLevelReach(const std::string& level) {
        if (sink_ != nullptr) sink_->LogLevelReach(level);
    }
    static void LogInterShow(const std::string& level, const std::string& adPlacement) {
        if (sink_ != nullptr) sink_->LogInterShow(level, adPlacement);
    }
    static void LogInterOnScreen() {
        if (sink_ != nullptr) sink_->LogInterOnScreen();
    }
    static void LogRewardOnScreen() {
        if (sink_ != nullptr) sink_->LogRewardOnScreen();
    }
    static void LogAdImpression(const std::string& adSource, const std::string& adUnitName, const std::string& adFormat,
                                double value) {
        if (sink_ != nullptr) sink_->LogAdImpression(adSource, adUnitName, adFormat, value);
    }
    static void LogAdRevenue(const std::string& adNetwork, const std::string& mediationNetwork, double revenue,
                             const std::string& currency, const std::string& adType) {
        if (sink_ != nullptr) sink_->LogAdRevenue(adNetwork, mediationNetwork, revenue, currency, adType);
    }

 private:
    static inline AnalyticsEventSink* sink_ = nullptr;
};
