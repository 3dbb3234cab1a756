// Where game state reports the analytics user properties that follow its totals. Each
// call goes to the sink set with SetSink(); with no sink set it does nothing, so state
// code can report before (or without) any analytics service running.
#pragma once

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

 private:
  static inline AnalyticsEventSink* sink_ = nullptr;
};
