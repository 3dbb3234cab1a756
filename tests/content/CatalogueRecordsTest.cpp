// The game's catalogue records, read by the game's own catalogue classes: what they hold,
// that every file they name exists, and that the thinning settings leave every arrow alone.
#include "chart/KRTSong.h"
#include "data/CatalogueJson.h"
#include "data/DataBoss.h"
#include "data/DataQuest.h"
#include "data/DataSkin.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/StoryMode.h"
#include "platform/AssetRoots.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

namespace Beatclash::Data {
namespace {

// A blank path counts as missing before the resolver is asked, so a record with an empty field
// fails the same way as one with a misspelt file name.
bool Exists(const std::string& path) { return !path.empty() && Platform::ResolveAsset(path).has_value(); }

// Works on its own copy of the text. The lambda takes unsigned char because std::tolower is
// undefined for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Gives a null value when the file cannot be read and, with exceptions switched off in the parser,
// a discarded value when the text is malformed. Neither is an object, so a caller's is_object()
// assertion catches both; make that check before indexing the result.
nlohmann::json LoadRecord(const std::string& relative) {
    auto text = Platform::ReadAssetFile(relative);
    if (!text) return nullptr;
    return nlohmann::json::parse(*text, nullptr, false);
}

// Times are in milliseconds. A length of 0 marks a tap and anything above it a hold; the direction
// is 0 to 3 on either side, so only `player` tells the two sides' lanes apart.
struct Arrow {
    double time, length;
    bool player;
    int direction;
};

struct LoadedChart {
    std::vector<Arrow> arrows;  // by time
    double speed = 1;
};

// An unreadable file gives an empty chart at speed 1, not a failure. A test that only loops over
// the arrows would pass on it, so existence has to be asserted elsewhere.
LoadedChart LoadChart(const std::string& path) {
    LoadedChart chart;
    auto text = Platform::ReadAssetFile(path);
    if (!text) return chart;
    KRTSong song(*text);
    chart.speed = song.Speed();
    for (const auto& section : song.Sections) {
        for (const auto& note : section->Notes) {
            // Lanes 0 to 3 belong to the player in a must-hit section and to the opponent
            // otherwise; lanes from 4 up are the reverse. Lane 6 in a section that is not must-hit
            // gives false == false, so it is the player's, with direction 6 % 4 = 2.
            int lane = static_cast<int>(note->Type);
            chart.arrows.push_back(
                {note->Time.ToDouble(), note->Length.ToDouble(), (lane < 4) == section->MustHitSection(), lane % 4});
        }
    }
    // The order the game spawns them in: by time, in chart order at one time.
    std::stable_sort(chart.arrows.begin(), chart.arrows.end(),
                     [](const Arrow& a, const Arrow& b) { return a.time < b.time; });
    return chart;
}

const TypePlay DIFFICULTIES[] = {TypePlay::Easy, TypePlay::Normal, TypePlay::Hard};

TEST(CatalogueRecords, SongsNameTheirChartsAndRenderedAudio) {
    const auto& songs = DataSong::GetListSongConfig();
    // Stops the test here if the list is short, because front() on an empty list is undefined.
    ASSERT_GE(songs.size(), 16u);
    EXPECT_EQ(songs.front().nameSong, "tutorial");
    std::set<std::string> names;
    for (const SongConfig& song : songs) {
        // insert() reports false in `second` when the name is already in the set, which is how a
        // duplicate song shows up.
        EXPECT_TRUE(names.insert(song.nameSong).second) << song.nameSong;
        EXPECT_EQ(song.nameSong, Lower(song.nameSong)) << "names are the save keys: keep them lower case";
        for (const std::string* path : {&song.jsonEasy, &song.jsonNormal, &song.jsonHard, &song.song, &song.voices}) {
            EXPECT_TRUE(Exists(*path)) << song.nameSong << ": " << *path;
        }
        // Equal delays: the music starts with the song clock, so chart time is audio time.
        EXPECT_FLOAT_EQ(song.timeDelayNoteEazy, song.timeDelayMusicEazy) << song.nameSong;
        EXPECT_FLOAT_EQ(song.timeDelayNoteNormal, song.timeDelayMusicNormal) << song.nameSong;
        EXPECT_FLOAT_EQ(song.timeDelayNoteHard, song.timeDelayMusicHard) << song.nameSong;
        EXPECT_GT(song.timeDelayNoteNormal, 0.0f) << song.nameSong;
    }
    EXPECT_TRUE(names.count("midnight"));
    for (const auto& picture : DataSong::Asset().listRatingSong) EXPECT_TRUE(Exists(picture)) << picture;
}

TEST(CatalogueRecords, ThinningSettingsStayWithinTheirLimits) {
    int modSongs = 0;
    for (const SongConfig& song : DataSong::GetListSongConfig()) {
        // These windows are in milliseconds, the unit that the thinning test below compares with
        // the gaps between arrows. Zero is allowed.
        for (int window : {song.offsetCutNoteEasy, song.offsetCutNoteNormal, song.offsetCutNoteHard}) {
            EXPECT_GE(window, 0) << song.nameSong;
            EXPECT_LE(window, 120) << song.nameSong;
        }
        // The rule runs one way: cleanup requires a modded song, but a modded song may have it
        // off.
        if (song.isCutNoteHorizon) {
            EXPECT_EQ(song.typeSong, TypeSong::Mod) << song.nameSong << ": cleanup on a normal song";
        }
        modSongs += song.typeSong == TypeSong::Mod;
    }
    EXPECT_GE(modSongs, 3);
}

// The game cuts a new tap when an arrow spawned before it (a head or a piece of a hold) lies no
// more than the window before it, or after it; it never cuts a hold. A modded song's cleanup
// removes a player tap closer than its distance to one of the three taps before it. Neither
// may ever fire on our charts: every arrow is a sung note. A chord, a tap written before the
// hold beside it, keeps both.
TEST(CatalogueRecords, ThinningNeverRemovesAnArrowOfOurCharts) {
    const auto& songs = DataSong::GetListSongConfig();
    int chords = 0;
    // The id doubles as the index into the song list. The settings read from songs[id] and those
    // fetched by id must describe one song, or the chart would be held to another song's window.
    for (int id = 0; id < static_cast<int>(songs.size()); ++id) {
        const SongConfig& song = songs[id];
        for (TypePlay difficulty : DIFFICULTIES) {
            const LoadedChart chart = LoadChart(DataSong::GetJsonFilePath(id, difficulty));
            // The first arrow is read just below to start the running end time, so an empty chart
            // must end the test here.
            ASSERT_FALSE(chart.arrows.empty()) << song.nameSong;
            const int window = DataSong::GetOffsetCutNot(id, difficulty);
            // Keeps the furthest end of all arrows so far, not just the end of the previous one,
            // since a long hold can outlast arrows that start after it. With a hold at 1000
            // lasting 600, a tap at 1650 has a gap of 50: it passes a window of 40 but fails one
            // of 50, as the comparison is strict.
            double latestEnd = chart.arrows[0].time + chart.arrows[0].length;
            for (std::size_t i = 1; i < chart.arrows.size() && song.isCutNote; ++i) {
                const Arrow& arrow = chart.arrows[i];
                // Only taps are measured, which is what lets a chord through. For a tap and a 400
                // ms hold both at 2000, the tap is compared with what ended earlier, then the hold
                // goes unmeasured and moves the end to 2400. Written the other way round, the tap
                // would see a gap of -400 and fail.
                if (arrow.length <= 0) {
                    EXPECT_GT(arrow.time - latestEnd, window)
                        << song.nameSong << " " << static_cast<int>(difficulty) << " at " << arrow.time;
                }
                // Counts neighbours at exactly the same time, so that the final check can prove
                // the chord case was met. Songs with cutting switched off never enter this loop
                // and add nothing.
                chords += arrow.time == chart.arrows[i - 1].time;
                latestEnd = std::max(latestEnd, arrow.time + arrow.length);
            }
            // A new player hold within 300 ms of an earlier one in the same lane deletes it.
            std::map<int, double> lastHold;
            for (const Arrow& arrow : chart.arrows) {
                if (!arrow.player || arrow.length <= 0) continue;
                if (lastHold.count(arrow.direction)) {
                    EXPECT_GT(arrow.time - lastHold[arrow.direction], 300.0);
                }
                // Stores the start of the hold, so the distance runs from start to start whatever
                // the lengths. Starts at 1000 and 1300 in one lane fail; 1000 and 1301 pass.
                lastHold[arrow.direction] = arrow.time;
            }
            if (!song.isCutNoteHorizon) continue;
            // This distance is in world units, not milliseconds, so the time gaps below are
            // converted with the chart's speed before they are compared. At speed 2, taps 150 ms
            // apart lie 150 * 2 * 0.005 = 1.5 units apart.
            const double reach = DataSong::GetOffsetCutNotHorizon(id, difficulty);
            std::vector<double> player;
            // Holds are dropped first, so the three taps looked back at are the last three taps
            // even when holds stand between them.
            for (const Arrow& arrow : chart.arrows) {
                if (arrow.player && arrow.length <= 0) player.push_back(arrow.time);
            }
            for (std::size_t a = 1; a < player.size(); ++a) {
                // The index is unsigned, so a - 3 would wrap round to a huge number for the second
                // and third taps. Tap 2 is compared with taps 0 and 1, tap 5 with 2, 3 and 4.
                for (std::size_t b = a >= 3 ? a - 3 : 0; b < a; ++b) {
                    // Arrows move 0.005 world units per millisecond at speed 1.
                    EXPECT_GT((player[a] - player[b]) * chart.speed * 0.005, reach)
                        << song.nameSong << " at " << player[a];
                }
            }
        }
    }
    EXPECT_GT(chords, 0) << "the check never met a chord";
}

TEST(CatalogueRecords, FreeModeOpensElevenSongsAndSellsTheRestForCoins) {
    const auto& tabs = FreeMode::GetListSongGeneral();
    ASSERT_GE(tabs.size(), 3u);
    // The tab's name is lowered before the comparison, so its capitals are free to change.
    EXPECT_TRUE(std::any_of(tabs.begin(), tabs.end(), [](const auto& tab) { return Lower(tab.nameTab) == "hot"; }));
    const auto& open = FreeMode::GetListStringSongOpenBegin();
    ASSERT_EQ(open.size(), 11u);
    EXPECT_EQ(open.front(), "tutorial");

    // What a perfect Normal win pays on average over the open songs: a quarter of 11 points a note.
    double coinsPerWin = 0;
    for (const std::string& name : open) {
        int id = DataSong::GetIdByNameSong(name);
        // Going from name to id and back proves that the lookup found this very song; an id that
        // belongs to another song gives a different name.
        ASSERT_EQ(DataSong::GetNameSongByID(id), name) << name << " is open but not a song";
        int notes = 0;
        for (const Arrow& arrow : LoadChart(DataSong::GetJsonFilePath(id, TypePlay::Normal)).arrows)
            notes += arrow.player;
        // Each song adds its share of the average. With 11 open songs, a chart of 200 player
        // arrows pays 200 * 11 / 4.0 = 550 and adds 50. A hold counts as one note, and dividing by
        // 4.0 keeps the fraction.
        coinsPerWin += notes * 11 / 4.0 / open.size();
    }
    std::set<std::string> listed;
    for (const auto& tab : tabs) {
        EXPECT_FALSE(tab.listModeContain.empty()) << tab.nameTab;
        for (const FreeModeConfig& song : tab.listModeContain) {
            listed.insert(song.nameSong);
            // Open songs must cost nothing and all others something, so the shop price and the
            // list of open songs have to be changed together.
            bool isOpen = std::find(open.begin(), open.end(), Lower(song.nameSong)) != open.end();
            if (isOpen) {
                EXPECT_EQ(song.costSong, 0) << song.nameSong;
            } else {
                EXPECT_GT(song.costSong, 0) << song.nameSong << " can be neither played nor bought";
                // The ceiling follows the charts: if the open songs average 550 coins, no price
                // may pass 5500. Removing player arrows from an open song's Normal chart lowers it
                // for every song on sale.
                EXPECT_LE(song.costSong, 10 * coinsPerWin) << song.nameSong << " costs more than ten good wins pay";
            }
            const SongConfig& config = DataSong::GetListSongConfig()[DataSong::GetIdByNameSong(song.nameSong)];
            EXPECT_EQ(config.nameSong, song.nameSong);
            // The type and the cleanup flag are kept in both the free mode record and the song
            // record, so a change to one needs the same change in the other.
            EXPECT_EQ(song.typeSong, config.typeSong) << song.nameSong;
            EXPECT_EQ(song.isCutNoteHorizon, config.isCutNoteHorizon) << song.nameSong;
        }
    }
    // The loop above proves that listed songs are in the catalogue; this one proves the converse,
    // that no catalogue song is left out of the tabs.
    for (const SongConfig& song : DataSong::GetListSongConfig())
        EXPECT_TRUE(listed.count(song.nameSong)) << song.nameSong;
    EXPECT_EQ(FreeMode::Count(), DataSong::Count());
}

TEST(CatalogueRecords, StoryWeeksOfThreeSongsWithOneModdedWeek) {
    const auto weeks = StoryMode::GetListSongConfig();
    ASSERT_GE(weeks.size(), 4u);
    int modWeeks = 0;
    std::set<NameBoss> known;
    for (const BossConfig& boss : DataBoss::GetListBossConfig()) known.insert(boss.nameBoss);
    for (const StoryModeConfig& week : weeks) {
        EXPECT_EQ(week.listSongStoryMode.size(), 3u) << "week " << week.idWeek;
        EXPECT_EQ(week.listNameBoss.size(), week.listSongStoryMode.size()) << "week " << week.idWeek;
        // Song and opponent are paired by position, so reordering one list of a week means
        // reordering the other.
        for (std::size_t i = 0; i < week.listSongStoryMode.size(); ++i) {
            const std::string& name = week.listSongStoryMode[i].nameSong;
            int id = DataSong::GetIdByNameSong(name);
            EXPECT_EQ(DataSong::GetNameSongByID(id), name) << "week " << week.idWeek;
            // Compares two yes-or-no answers, so a modded song in a normal week fails just as a
            // normal song in the modded week does.
            EXPECT_EQ(DataSong::GetTypeSong(id) == TypeSong::Mod, week.typeSong == TypeSong::Mod) << name;
            EXPECT_TRUE(known.count(week.listNameBoss[i])) << "week " << week.idWeek;
        }
        if (week.typeSong == TypeSong::Mod) {
            ++modWeeks;
            // Every opponent of a modded week has its own stage.
            for (NameBoss boss : week.listNameBoss) {
                // The file name is built from the boss's catalogue name, so renaming a boss also
                // means renaming this picture.
                std::string background =
                    "art/backgrounds/BG_" + DataBoss::GetNameBossByID(DataBoss::GetIDByNameBoss(boss)) + ".svg";
                EXPECT_TRUE(Exists(background)) << background;
            }
        }
    }
    EXPECT_EQ(modWeeks, 1);
}

TEST(CatalogueRecords, OpponentsHaveNamesPicturesCharactersAndPlaces) {
    const auto& bosses = DataBoss::GetListBossConfig();
    ASSERT_GE(bosses.size(), 6u);
    std::set<NameBoss> roster;
    std::set<std::string> displayNames;
    for (const BossConfig& boss : bosses) {
        EXPECT_TRUE(roster.insert(boss.nameBoss).second) << boss.nameBossShow << ": roster id used twice";
        EXPECT_TRUE(displayNames.insert(boss.nameBossShow).second) << boss.nameBossShow;
        EXPECT_FALSE(boss.nameBossShow.empty());
        for (const std::string* picture : {&boss.sprBodyBoss, &boss.sprIcon, &boss.sprIconDie}) {
            EXPECT_TRUE(Exists(*picture)) << boss.nameBossShow << ": " << *picture;
        }
        for (const Vector3* scale :
             {&boss.scaleInListSongFreeMode, &boss.scaleInListSongStoryMode, &boss.scaleLoadInWinStoryMode}) {
            EXPECT_GT(scale->x, 0) << boss.nameBossShow;
            EXPECT_GT(scale->y, 0) << boss.nameBossShow;
        }
        // The catalogue name serves as both folder and file name: a boss named "x" must point to
        // skeletons/x/x.json.
        const std::string name = DataBoss::GetNameBossByID(boss.idBoss);
        EXPECT_EQ(boss.objEnemy, "skeletons/" + name + "/" + name + ".json");
        EXPECT_EQ(boss.skeletonBoss, boss.objEnemy);
    }
    // Everyone the menus can pick is in the catalogue, and everyone in it plays somewhere.
    std::set<NameBoss> used;
    for (const auto& tab : FreeMode::GetListSongGeneral()) {
        for (const auto& song : tab.listModeContain) used.insert(song.nameBoss);
    }
    for (const auto& week : StoryMode::GetListSongConfig())
        used.insert(week.listNameBoss.begin(), week.listNameBoss.end());
    // Comparing whole sets fails in both directions, for an opponent used but not in the catalogue
    // and for one that is never used. Repeated appearances do not matter.
    EXPECT_EQ(used, roster);
}

// The test above compares the skeleton path only as text; this one looks for the file itself.
TEST(CatalogueRecords, OpponentSkeletonsExist) {
    for (const BossConfig& boss : DataBoss::GetListBossConfig()) EXPECT_TRUE(Exists(boss.objEnemy)) << boss.objEnemy;
}

TEST(CatalogueRecords, TheShopSellsSkinsAfterTheFreeCoinItem) {
    const auto& items = DataSkin::GetListSkinConfig();
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(items[0].typeElement, TypeElement::Coin);
    EXPECT_GT(items[0].valueCoin, 0);
    EXPECT_TRUE(Exists(items[0].sprCoin)) << items[0].sprCoin;
    EXPECT_EQ(items[1].costSkin, 0) << "a new player wears skin 1 and owns it";
    std::set<std::string> names;
    for (std::size_t i = 1; i < items.size(); ++i) {
        const SkinConfig& skin = items[i];
        EXPECT_EQ(skin.typeElement, TypeElement::Skin) << skin.nameSkin;
        EXPECT_TRUE(names.insert(skin.nameSkin).second) << skin.nameSkin;
        EXPECT_TRUE(Exists(skin.sprSkin)) << skin.sprSkin;
        EXPECT_TRUE(Exists(skin.iconSkin)) << skin.iconSkin;
        // Skin 1 has no skin before it to compare with. As it costs 0 and prices must rise
        // strictly, every later skin has a price above zero.
        if (i > 1) {
            EXPECT_GT(skin.costSkin, items[i - 1].costSkin) << "prices rise along the shop";
        }
    }
    // The skin names are the skins of the player's skeleton.
    auto player = LoadRecord("skeletons/boy/boy.json");
    ASSERT_TRUE(player.is_object()) << "the player's skeleton is missing";
    std::set<std::string> skeletonSkins;
    for (const auto& skin : player["skins"]) skeletonSkins.insert(skin["name"].get<std::string>());
    // Checked one way only: the skeleton may hold skins that the shop does not sell.
    for (const auto& name : names) EXPECT_TRUE(skeletonSkins.count(name)) << name << " is not a skin of the player";
}

TEST(CatalogueRecords, QuestsZeroToFiveAreTheDailyTasks) {
    const auto& quests = DataQuest::GetListQuest();
    ASSERT_EQ(quests.size(), 6u);
    // Two quests share the title "Play", so the title cannot identify a quest; the id can, and it
    // must equal the position in the list.
    const char* titles[] = {"Log in", "Spin lucky wheel", "Win", "Play", "Play", "Fight a boss in story mode"};
    for (int id = 0; id < 6; ++id) {
        EXPECT_EQ(quests[id].idQuest, id);
        EXPECT_EQ(quests[id].strQuest, titles[id]);
        // Only the wheel quest counts towards a target; the others finish on one result.
        EXPECT_EQ(quests[id].amountQuest > 1, id == 1) << id;
    }
}

TEST(CatalogueRecords, WheelAndDailyGiftPayCoinsAndHearts) {
    auto wheel = LoadRecord("SourceData/DataGame/LuckyWheel.json");
    ASSERT_TRUE(wheel.is_object());
    ASSERT_EQ(wheel["listElementLucky"].size(), 8u);
    double weights = 0;
    std::set<std::string> kinds;
    for (const auto& segment : wheel["listElementLucky"]) {
        std::string kind = segment["typeGift"];
        kinds.insert(kind);
        EXPECT_TRUE(kind == "None" || kind == "Coin" || kind == "Heart") << kind;
        // Ties value to kind both ways: a "None" segment may not carry a positive value, and a
        // coin or heart segment must.
        EXPECT_EQ(segment["valueGift"].get<int>() > 0, kind != "None") << kind;
        EXPECT_GT(segment["rateGift"].get<double>(), 0);
        weights += segment["rateGift"].get<double>();
    }
    // Set equality demands at least one segment of each kind among the eight, the losing one
    // included.
    EXPECT_EQ(kinds, (std::set<std::string>{"None", "Coin", "Heart"}));
    const auto& curve = wheel["curve"];
    ASSERT_GE(curve.size(), 2u);
    EXPECT_EQ(curve.front(), nlohmann::json::array({0, 0}));
    EXPECT_EQ(curve.back(), nlohmann::json::array({1, 1}));
    for (std::size_t i = 1; i < curve.size(); ++i) {
        // The first coordinate must rise strictly, so no two points share it, while the second may
        // stay level but never fall. Together with the fixed ends, this keeps the curve between 0
        // and 1.
        EXPECT_GT(curve[i][0].get<double>(), curve[i - 1][0].get<double>());
        EXPECT_GE(curve[i][1].get<double>(), curve[i - 1][1].get<double>());
    }
    // The weights need no particular total, as long as it is positive.
    EXPECT_GT(weights, 0);

    auto gift = LoadRecord("SourceData/DataGame/DailyGift.json");
    ASSERT_TRUE(gift.is_object());
    ASSERT_EQ(gift["listElementDailyGifts"].size(), 7u);
    for (const auto& card : gift["listElementDailyGifts"]) {
        std::string kind = card["typeGift"];
        EXPECT_TRUE(kind == "Coin" || kind == "Heart") << kind;
        EXPECT_GT(card["valueGift"].get<int>(), 0);
    }
}

// What `beatclash --catalogue` prints: every song with three charts and its real audio length.
TEST(CatalogueRecords, TheCatalogueListingShowsEverySongWithItsAudio) {
    const nlohmann::ordered_json listing = CatalogueToJson();
    ASSERT_GE(listing["songs"].size(), 16u);
    for (const auto& song : listing["songs"]) {
        const std::string name = song["name"];
        // Must come before the conversion to double below, which throws on a value that is not a
        // number.
        ASSERT_TRUE(song["lengthSeconds"].is_number()) << name << ": its audio is missing or does not decode";
        const double seconds = song["lengthSeconds"];
        EXPECT_GE(seconds, 60.0) << name;
        EXPECT_LE(seconds, 160.0) << name;
        ASSERT_EQ(song["charts"].size(), 3u) << name;
        // Starting from 0 makes even the easy chart need at least one player note. Each harder
        // chart must then beat the one before: 80, 140, 200 passes, 80, 80, 200 does not.
        int previous = 0;
        for (const char* difficulty : {"easy", "normal", "hard"}) {
            int player = song["charts"][difficulty]["playerNotes"];
            EXPECT_GT(player, previous) << name << " " << difficulty;
            previous = player;
        }
        // No arrow lies beyond the end of the audio the game plays.
        int id = DataSong::GetIdByNameSong(name);
        for (TypePlay difficulty : DIFFICULTIES) {
            for (const Arrow& arrow : LoadChart(DataSong::GetJsonFilePath(id, difficulty)).arrows) {
                // The listing gives seconds and the charts milliseconds. In a 90 second song every
                // arrow, including the tail of a hold, must end before 90000.
                EXPECT_LT(arrow.time + arrow.length, seconds * 1000.0) << name;
            }
        }
    }
    EXPECT_GE(listing["weeks"].size(), 4u);
    EXPECT_GE(listing["tabs"].size(), 3u);
    EXPECT_GE(listing["opponents"].size(), 6u);
    EXPECT_GE(listing["skins"].size(), 5u);
    EXPECT_EQ(listing["quests"].size(), 6u);
    EXPECT_EQ(listing["openFromStart"].size(), 11u);
}

}  // namespace
}  // namespace Beatclash::Data
