// The attribution service as the game sees it: named events with optional text values, and
// ad-revenue records. AttributionJsonLines is the implementation the game runs with.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

// Which kind of mediation earned a revenue record.
enum class AttributionMediationNetwork { SecondNetwork = 1, Mediation = 3 };

class AttributionSdk {
 public:
    using Values = std::map<std::string, std::string>;

    virtual ~AttributionSdk() = default;

    // `values` may be nullptr (the game sends its events without values).
    virtual void SendEvent(std::string_view name, const Values* values) = 0;
    virtual void LogAdRevenue(std::string_view network, AttributionMediationNetwork mediation, double revenue,
                              std::string_view currency, const Values& extra) = 0;

    // The service of this run, or nullptr when none is made (calls are then dropped).
    static AttributionSdk* Current();
    static void SetCurrent(AttributionSdk* sdk);
};

}  // namespace Beatclash::Platform
