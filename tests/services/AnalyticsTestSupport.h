// Analytics and attribution services that record each call as one short text line, so a test
// compares what the game sent with a list: "analytics event level_start level=tutorial".
#pragma once

#include "sdk/Analytics.h"
#include "sdk/Attribution.h"

#include <charconv>
#include <string>
#include <utility>
#include <vector>

namespace ServicesTest {

inline std::string NumberText(double value) {
    char text[32];
    // The shortest form of a double needs at most 24 characters, so the buffer is large enough for
    // each value.
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

class RecordingServices : public Beatclash::Platform::AnalyticsSdk, public Beatclash::Platform::AttributionSdk {
 public:
    RecordingServices() {
        Beatclash::Platform::AnalyticsSdk::SetCurrent(this);
        Beatclash::Platform::AttributionSdk::SetCurrent(this);
    }
    ~RecordingServices() override {
        // Sets both to null without asking who is current, so keep one recorder alive at a time.
        Beatclash::Platform::AnalyticsSdk::SetCurrent(nullptr);
        Beatclash::Platform::AttributionSdk::SetCurrent(nullptr);
    }

    int status = STATUS_AVAILABLE;
    std::vector<std::string> lines;

    // Answers on the caller's thread before returning, so a test needs no wait. Set status before
    // the call.
    void CheckAndFixDependenciesAsync(std::function<void(int)> answer) override { answer(status); }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(std::string_view name) override { lines.push_back("analytics event " + std::string(name)); }
    void LogEvent(std::string_view name, std::span<const Beatclash::Platform::AnalyticsParameter> parameters) override {
        std::string line = "analytics event " + std::string(name);
        for (const auto& p : parameters) {
            // Appended piece by piece: a "#" + string temporary trips a false alarm of the compiler.
            line.append(" ").append(p.key).append("=");
            if (auto* text = std::get_if<std::string>(&p.value)) {
                line += *text;
            } else {
                // The mark tells a number from a text with the same digits: value=#5 against
                // value=5.
                line.append("#").append(NumberText(std::get<double>(p.value)));
            }
        }
        lines.push_back(line);
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        lines.push_back("analytics property " + std::string(name) + "=" + std::string(value));
    }
    void SendEvent(std::string_view name, const Values* values) override {
        // Only whether a map was passed is kept; an empty one also counts as "with values".
        lines.push_back("attribution event " + std::string(name) + (values ? " with values" : ""));
    }
    void LogAdRevenue(std::string_view network, Beatclash::Platform::AttributionMediationNetwork mediation,
                      double revenue, std::string_view currency, const Values& extra) override {
        std::string line = "attribution revenue " + std::string(network) +
                           " mediation=" + std::to_string(static_cast<int>(mediation)) +
                           " revenue=" + NumberText(revenue) + " " + std::string(currency);
        for (const auto& [key, value] : extra) line += " " + key + "=" + value;
        lines.push_back(line);
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

}  // namespace ServicesTest
