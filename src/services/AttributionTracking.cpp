/*
 * Reports ad revenue to the attribution SDK, choosing the network kind by comparing the caller's
 * mediation name with a tag from the run's settings. Both the tag and the platform name go through
 * MediationSetting, which looks them up afresh on each call and falls back to a built-in name.
 */
#include "services/AttributionTracking.h"

#include "platform/Settings.h"
#include "sdk/Attribution.h"

using Beatclash::Platform::AttributionMediationNetwork;

namespace {

// The ad layer's default names, used when the settings do not name them.
constexpr const char* DEFAULT_MEDIATION_TAG = "house_mediation";
constexpr const char* DEFAULT_MEDIATION_PLATFORM = "house_platform";

// The text under "ads" → "mediation" → `key` in the settings, or `fallback`.
std::string MediationSetting(const char* key, const char* fallback) {
    // A missing or non-object level ends the search with the fallback, and so does a value that is
    // not text: a tag of 7 gives house_mediation.
    const auto& values = Beatclash::Platform::Settings::Current().Values();
    auto ads = values.find("ads");
    if (ads == values.end() || !ads->is_object()) return fallback;
    auto mediation = ads->find("mediation");
    if (mediation == ads->end() || !mediation->is_object()) return fallback;
    auto text = mediation->find(key);
    return text != mediation->end() && text->is_string() ? text->get<std::string>() : fallback;
}

}  // namespace

std::string AttributionTracking::MediationTag() { return MediationSetting("tag", DEFAULT_MEDIATION_TAG); }
std::string AttributionTracking::MediationPlatform() {
    return MediationSetting("platform", DEFAULT_MEDIATION_PLATFORM);
}

void AttributionTracking::LogAdRevenue(const std::string& adNetwork, const std::string& mediationNetwork,
                                       double eventRevenue, const std::string& revenueCurrency,
                                       const std::string& adFormat) {
    auto* sdk = Beatclash::Platform::AttributionSdk::Current();
    if (sdk == nullptr) return;
    // The match is exact, letter case included, so a name that differs from the tag only in case
    // counts as the second network.
    const auto mediation = mediationNetwork == MediationTag() ? AttributionMediationNetwork::Mediation
                                                              : AttributionMediationNetwork::SecondNetwork;
    sdk->LogAdRevenue(adNetwork, mediation, eventRevenue, revenueCurrency, {{"ad_type", adFormat}});
}
