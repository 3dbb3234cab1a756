// How a house network plays its script for one format (or tier): the repeating lists of load
// outcomes and display failures, and the fill drawn from the network's own seeded generator.
#pragma once

#include "base/Random.h"
#include "sdk/AdsSettings.h"

#include <cstddef>

namespace Beatclash::Platform {

struct HouseAdCursor {
    std::size_t loads = 0;
    std::size_t shows = 0;

    AdLoadOutcome NextOutcome(const AdFormatScript& script) {
        return script.outcomes.empty() ? AdLoadOutcome::Ok : script.outcomes[loads++ % script.outcomes.size()];
    }
    bool NextDisplayFails(const AdFormatScript& script) {
        return !script.displayFailures.empty() && script.displayFailures[shows++ % script.displayFailures.size()];
    }
};

// A successful load has an ad with the script's fill probability (1 always, 0 never).
inline bool HouseAdFills(const AdFormatScript& script, Random& random) {
    if (script.fill >= 1.0) return true;
    if (script.fill <= 0.0) return false;
    return random.Value() < script.fill;
}

}  // namespace Beatclash::Platform
