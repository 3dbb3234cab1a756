/*
 * Writes analytics and attribution calls as journal lines, told apart by the "sdk" field, and
 * holds the pointers behind both Current() functions. Each service object installs itself as
 * current when constructed and puts back the one before when destroyed, so nested objects must be
 * destroyed in reverse order. Log calls go straight to the journal, while readiness answers run on
 * threads that are kept and joined here.
 */
#include "sdk/AnalyticsJsonLines.h"

namespace Beatclash::Platform {

namespace {

AnalyticsSdk* currentAnalytics = nullptr;
AttributionSdk* currentAttribution = nullptr;

constexpr std::string_view ANALYTICS = "analytics";
constexpr std::string_view ATTRIBUTION = "attribution";

}  // namespace

AnalyticsSdk* AnalyticsSdk::Current() { return currentAnalytics; }
void AnalyticsSdk::SetCurrent(AnalyticsSdk* sdk) { currentAnalytics = sdk; }
AttributionSdk* AttributionSdk::Current() { return currentAttribution; }
void AttributionSdk::SetCurrent(AttributionSdk* sdk) { currentAttribution = sdk; }

AnalyticsJsonLines::AnalyticsJsonLines(AnalyticsJournal& journal, bool unavailable, bool waitForAnswers)
    : journal_(journal), unavailable_(unavailable), waitForAnswers_(waitForAnswers), previous_(currentAnalytics) {
    currentAnalytics = this;
}

AnalyticsJsonLines::~AnalyticsJsonLines() {
    // Joined first, because an answer may still be calling this service and destroying a joinable
    // std::thread ends the process.
    WaitForAnswers();
    if (currentAnalytics == this) currentAnalytics = previous_;
}

void AnalyticsJsonLines::CheckAndFixDependenciesAsync(std::function<void(int status)> answer) {
    const int status = unavailable_ ? STATUS_UNAVAILABLE : STATUS_AVAILABLE;
    answers_.emplace_back([answer = std::move(answer), status] {
        if (answer) answer(status);
    });
    // The answer still runs on its worker thread here, but has finished when the call returns. It
    // must not wait for the calling thread, or both would hang.
    if (waitForAnswers_) WaitForAnswers();
}

void AnalyticsJsonLines::WaitForAnswers() {
    for (std::thread& thread : answers_) {
        if (thread.joinable()) thread.join();
    }
    answers_.clear();
}

void AnalyticsJsonLines::SetAnalyticsCollectionEnabled(bool enabled) {
    // Called from the readiness answer's thread; only the flag changes there.
    collecting_ = enabled;
}

void AnalyticsJsonLines::LogEvent(std::string_view name) {
    journal_.Write(ANALYTICS, "event", name, nlohmann::ordered_json::object());
}

void AnalyticsJsonLines::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters) {
        // Stores text as a JSON string and a double as a number; a repeated key keeps its first
        // position and takes the last value.
        std::visit([&](const auto& value) { params[p.key] = value; }, p.value);
    }
    journal_.Write(ANALYTICS, "event", name, params);
}

void AnalyticsJsonLines::SetUserProperty(std::string_view name, std::string_view value) {
    journal_.Write(ANALYTICS, "user_property", name, {{"value", value}});
}

AttributionJsonLines::AttributionJsonLines(AnalyticsJournal& journal)
    : journal_(journal), previous_(currentAttribution) {
    currentAttribution = this;
}

AttributionJsonLines::~AttributionJsonLines() {
    // Leaves the pointer alone if another service was installed since.
    if (currentAttribution == this) currentAttribution = previous_;
}

void AttributionJsonLines::SendEvent(std::string_view name, const Values* values) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Null means no values and gives an empty params object.
    if (values != nullptr) {
        for (const auto& [key, value] : *values) params[key] = value;
    }
    journal_.Write(ATTRIBUTION, "event", name, params);
}

void AttributionJsonLines::LogAdRevenue(std::string_view network, AttributionMediationNetwork mediation, double revenue,
                                        std::string_view currency, const Values& extra) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params["network"] = network;
    // The enum goes out as its number, so renumbering it changes what the lines in a journal mean.
    params["mediation"] = static_cast<int>(mediation);
    params["revenue"] = revenue;
    params["currency"] = currency;
    nlohmann::ordered_json more = nlohmann::ordered_json::object();
    for (const auto& [key, value] : extra) more[key] = value;
    params["extra"] = std::move(more);
    journal_.Write(ATTRIBUTION, "ad_revenue", network, params);
}

}  // namespace Beatclash::Platform
