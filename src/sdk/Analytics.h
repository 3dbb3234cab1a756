// The analytics service as the game sees it: a readiness check answered on a worker thread,
// switching collection on, named events with text or number parameters, and user properties.
// AnalyticsJsonLines is the implementation the game runs with; tests may put in their own.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Beatclash::Platform {

struct AnalyticsParameter {
    std::string key;
    std::variant<std::string, double> value;
};

class AnalyticsSdk {
 public:
    // The readiness answer's status for a service that can collect.
    static constexpr int STATUS_AVAILABLE = 0;
    // The status when the service is switched off or cannot run.
    static constexpr int STATUS_UNAVAILABLE = 2;

    virtual ~AnalyticsSdk() = default;

    // Checks that the service can run; `answer` gets the status later, on a worker thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(int status)> answer) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;

    // The service of this run, or nullptr when none is made (calls are then dropped).
    static AnalyticsSdk* Current();
    static void SetCurrent(AnalyticsSdk* sdk);
};

}  // namespace Beatclash::Platform
