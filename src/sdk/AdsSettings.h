// The "ads" block of the settings file: the ad unit ids and SDK key the game uses, and how the
// house networks behave, so tests and testers can script a network:
//
//   "ads": {"mediation": {"sdkKey": "...", "interstitial": {"unit": "...", "outcomes": ["fail", "ok"],
//                          "fill": 0.8, "loadDelaySeconds": 0.5, "displayFailures": [false, true],
//                          "showSeconds": 5, "rewardAfterSeconds": 5, "revenueUsd": 0.01}, ...},
//           "second": {"consent": "notRequired" | "required" | "error",
//                      "appOpen": {"tiers": [{...}, {...}, {...}]}, "interstitial": {"tiers": [...]}}}
//
// Formats: interstitial, rewarded, appOpen, banner, mrec. A second-network format block sets
// what its three tiers share; each entry of "tiers" overrides it for one tier. By default every
// load fills after a short delay, nothing fails and nothing pays. Unit ids and keys are never
// logged: a bad value is reported by its key name only.
#pragma once

#include "sdk/AdsSdk.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace Beatclash::Platform {

enum class AdLoadOutcome { Ok, Fail, Empty };

// One format (or one tier of one) of a house network.
struct AdFormatScript {
    std::string unit;
    std::vector<AdLoadOutcome> outcomes{AdLoadOutcome::Ok};  // repeats
    double fill = 1.0;                                       // chance a successful load has an ad
    double loadDelaySeconds = 0.5;                           // real seconds from load to its answer
    std::vector<bool> displayFailures{false};                // repeats, one per show
    double showSeconds = 5.0;                                // a full-screen card closes by itself then
    double rewardAfterSeconds = 5.0;                         // rewarded: the countdown to the reward
    double revenueUsd = 0.0;                                 // paid per impression
};

enum class AdConsent { NotRequired, Required, Error };

struct AdsMediationSettings {
    std::string sdkKey;
    std::string platformName = "house_platform";   // "ad_platform" of revenue reports
    std::string mediationTag = "house_mediation";  // the tag attribution maps to the mediation type
    std::string networkName = "HouseNetwork";      // the network the house mediation serves from
    std::array<AdFormatScript, AD_FORMAT_COUNT> formats;
    const AdFormatScript& Of(AdFormat format) const { return formats[static_cast<int>(format)]; }
};

inline constexpr int AD_TIER_COUNT = 3;

struct AdsSecondSettings {
    std::string networkName = "HouseSecond";
    AdConsent consent = AdConsent::NotRequired;
    std::vector<std::string> testDevices{"SIMULATOR"};
    std::array<AdFormatScript, AD_TIER_COUNT> appOpenTiers;
    std::array<AdFormatScript, AD_TIER_COUNT> interstitialTiers;
};

struct AdsSettings {
    AdsMediationSettings mediation;
    AdsSecondSettings second;

    AdsSettings();
    // The "ads" value of the settings; anything missing or of the wrong kind keeps its default.
    static AdsSettings FromJson(const nlohmann::json& ads);
    // The "ads" block of the current settings file.
    static AdsSettings FromCurrentSettings();
};

}  // namespace Beatclash::Platform
