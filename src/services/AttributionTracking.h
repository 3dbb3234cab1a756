// Ad revenue for the attribution service. The mediation network's records carry its tag and
// map to the mediation kind; every other name maps to the second network's kind.
#pragma once

#include <string>

class AttributionTracking {
 public:
    AttributionTracking() = delete;

    // The mediation tag of this run (the "ads.mediation.tag" setting).
    static std::string MediationTag();
    // The mediation platform's name reported as "ad_platform" (the "ads.mediation.platform" setting).
    static std::string MediationPlatform();
    static void LogAdRevenue(const std::string& adNetwork, const std::string& mediationNetwork, double eventRevenue,
                             const std::string& revenueCurrency, const std::string& adFormat);
};
