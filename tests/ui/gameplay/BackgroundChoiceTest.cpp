// Which random background a battle shows: the run's draw turned by the song, so that with one
// seed (every run's first draw alike) the songs do not all play in the same city.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/gameplay/UIGameplayManager.h"

using Beatclash::UI::GamePlayUI::UIGameplayManager;

TEST(BackgroundChoice, OneDrawGivesTheSongsDifferentCitiesAndEachSongAllThreeOverTheDraws) {
    const char* songs[] = {"sunrise", "lanterns",  "marigold",   "firefly",   "tidewater", "carousel",
                           "parade",  "quickstep", "copperline", "clockwork", "static",    "hailstorm"};
    for (int draw = 0; draw < 3; ++draw) {
        std::set<int> shown;
        for (const char* song : songs) shown.insert(UIGameplayManager::RandomBackgroundIndex(draw, song));
        EXPECT_EQ(shown.size(), 3u) << "draw " << draw << ": twelve songs, three cities";
        for (int index : shown) {
            EXPECT_GE(index, 1);
            EXPECT_LE(index, 3);
        }
    }
    for (const char* song : songs) {
        std::set<int> overDraws;
        for (int draw = 0; draw < 3; ++draw) overDraws.insert(UIGameplayManager::RandomBackgroundIndex(draw, song));
        EXPECT_EQ(overDraws.size(), 3u) << song << ": each draw a different city, so each stays one in three";
    }
    EXPECT_EQ(UIGameplayManager::RandomBackgroundIndex(1, "Lanterns"),
              UIGameplayManager::RandomBackgroundIndex(1, "lanterns"))
        << "the song's name is read in lower case, as the catalogue keys it";
}
