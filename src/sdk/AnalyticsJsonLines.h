// The analytics and attribution services of the desktop game: every call becomes one line of
// the analytics journal, marked "analytics" or "attribution". The readiness check answers on a
// worker thread, as a networked service would; the "analyticsUnavailable" setting makes it
// answer that the service cannot run (tests of a game without analytics).
#pragma once

#include "sdk/Analytics.h"
#include "sdk/AnalyticsJournal.h"
#include "sdk/Attribution.h"

#include <atomic>
#include <thread>
#include <vector>

namespace Beatclash::Platform {

class AnalyticsJsonLines : public AnalyticsSdk {
 public:
    static constexpr const char* UNAVAILABLE_SETTING = "analyticsUnavailable";

    // Becomes the current analytics service; `journal` must outlive it. With `waitForAnswers`
    // (headless runs, whose frames must not depend on a thread's timing) the readiness check
    // returns only after its answer has run on the worker thread.
    explicit AnalyticsJsonLines(AnalyticsJournal& journal, bool unavailable = false, bool waitForAnswers = false);
    // Waits for a readiness answer still on its way.
    ~AnalyticsJsonLines() override;

    void CheckAndFixDependenciesAsync(std::function<void(int status)> answer) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    // Waits until every readiness answer asked for so far has run (tools, tests).
    void WaitForAnswers();

 private:
    AnalyticsJournal& journal_;
    bool unavailable_;
    bool waitForAnswers_;
    std::atomic<bool> collecting_{false};
    std::vector<std::thread> answers_;
    AnalyticsSdk* previous_ = nullptr;
};

class AttributionJsonLines : public AttributionSdk {
 public:
    // Becomes the current attribution service; `journal` must outlive it.
    explicit AttributionJsonLines(AnalyticsJournal& journal);
    ~AttributionJsonLines() override;

    void SendEvent(std::string_view name, const Values* values) override;
    void LogAdRevenue(std::string_view network, AttributionMediationNetwork mediation, double revenue,
                      std::string_view currency, const Values& extra) override;

 private:
    AnalyticsJournal& journal_;
    AttributionSdk* previous_ = nullptr;
};

}  // namespace Beatclash::Platform
