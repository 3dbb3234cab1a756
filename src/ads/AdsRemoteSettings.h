// The remote settings the ad policy reads, from their two access points: the stored
// configuration (the period and the count of the interstitial rule, copied when the policy
// reads its settings) and the configuration current in this run (the three placement
// switches, read at every decision), and the notification that a download was accepted.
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

    static bool InterBackListSong();
    static bool InterReplayInLose();
    static bool InterRestartSongIngame();

    // Returns a handle for Unsubscribe.
    static int SubscribeConfigLoaded(std::function<void()> callback);
    static void Unsubscribe(int handle);
    // Runs the subscribers: a downloaded configuration has been accepted and stored.
    static void NotifyConfigLoaded();
};
