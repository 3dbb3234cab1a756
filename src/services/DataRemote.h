// The settings the maker's server tunes: ad frequency, which placements show interstitials,
// when the rate and cross-promotion prompts appear, the heart refill time and the promoted
// game. A newly made record holds the defaults, which a first launch uses and a member missing
// from a received record keeps.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct DataRemote {
    int Ads_IndexShowAds = 1;          // an interstitial every N gameplay placements
    int Ads_LevelStartAds = 1;         // copied by the ad policy; nothing decides on it
    int Ads_TimeAutoShow = 0;          // seconds between timed interstitials; 0 counts placements
    bool Push_Adr_isOpenShow = false;  // copied by the cross-promotion component
    std::string Push_Adr_linkIcon;     // the promoted game's icon address
    std::string Push_Adr_linkGame;     // the promoted game's store address
    std::string Push_Adr_nameGame;     // the promoted game's name
    int Push_indexShow = 2;            // after the first, the promotion every N-th finished battle
    int Rate_indexShow = 2;            // after the first, the rate prompt every N-th won battle
    bool Push_Ios_isOpenShow = false;
    std::string Push_Ios_linkIcon;
    std::string Push_Ios_linkGame;
    std::string Push_Ios_nameGame;
    int Push_levelStartShow = 2;  // started battles before the first promotion
    int Rate_levelStartShow = 3;  // started battles before the first rate prompt
    float Version_Adr = 1.0f;
    float Version_Ios = 1.0f;
    bool ShowAfterWin = true;
    float TimeGetHeart = 1.0f;  // minutes per refilled heart
    bool Inter_BackListSong = false;
    bool Inter_ReplayInLose = false;
    bool Inter_RestartSongIngame = false;
    int IOS_Ads_IndexShowAds = 1;
    int IOS_Ads_LevelStartAds = 1;
    int IOS_Ads_TimeAutoShow = 0;
    bool IOS_ShowAfterWin = true;
    float IOS_TimeGetHeart = 1.0f;
    bool IOS_Inter_BackListSong = false;
    bool IOS_Inter_ReplayInLose = false;
    int RefreshRateNativeAd = 10;

    // The members as a JSON object, in the order above.
    nlohmann::ordered_json ToJson() const;
    // A record from a JSON object: a missing member keeps its default; a member of the wrong
    // kind or out of range keeps its default too (logged, naming it); values that would break a
    // rule are brought inside it (logged): a heart time of 0 or less reads as 1 minute, a show
    // interval below 1 as 1, a start count or a timer period below 0 as 0.
    static DataRemote FromJson(const nlohmann::ordered_json& object);

    bool operator==(const DataRemote&) const = default;
};
