// The remote settings the ad policy reads: the period and the count of the interstitial rule,
// from the stored configuration when the policy reads its settings, and the notification that
// a download was accepted. (The three placement switches are read by the screens that own
// those placements, from the configuration current in this run.)
#pragma once

#include <functional>

struct AdsPolicySettings {
    int timeAutoShowAds = 0;  // seconds; 0 or less counts placements instead
    int indexShowAds = 1;     // an interstitial at every N-th gameplay placement
};

class AdsRemoteSettings {
 public:
    AdsRemoteSettings() = delete;

    // The build's platform decides which pair of settings is read.
    static AdsPolicySettings Stored();

    // Returns a handle for Unsubscribe.
    static int SubscribeConfigLoaded(std::function<void()> callback);
    static void Unsubscribe(int handle);
    // Runs the subscribers: a downloaded configuration has been accepted and stored.
    static void NotifyConfigLoaded();
};
