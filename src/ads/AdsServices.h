// Makes the advertising objects that live for the whole run, in the persistent scene: the
// loading overlay, the frequency rule, the facade, the mediation adapter, the second network's
// manager and the medium-rectangle registry. The networks must outlive them.
#pragma once

#include "sdk/AdsSdk.h"
#include "sdk/AdsSettings.h"

namespace Beatclash::Platform {
class Scene;
}

void CreateAdsServices(Beatclash::Platform::Scene& persistent, Beatclash::Platform::AdsMediationSdk& mediation,
                       Beatclash::Platform::AdsSecondSdk& second, const Beatclash::Platform::AdsSettings& settings);
