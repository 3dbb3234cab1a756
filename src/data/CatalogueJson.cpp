/*
 * Walks the loaded catalogue lists in their own order and turns each into a JSON array, with one
 * helper per top-level key. Songs cost the most, because each one loads its audio clip and builds
 * a full song model for every chart it names. Missing audio only leaves a null length, but a
 * missing or malformed chart ends the whole export with an exception, so no partial document is
 * returned.
 */
#include "data/CatalogueJson.h"

#include "chart/KRTSong.h"
#include "data/CatalogueError.h"
#include "data/DataBoss.h"
#include "data/DataQuest.h"
#include "data/DataSkin.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/StoryMode.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

#include <cmath>

namespace Beatclash::Data {
namespace {

// Seconds of the song's audio to the millisecond; null when the song names no audio or its
// file is missing or does not decode.
nlohmann::ordered_json LengthSeconds(const SongConfig& song) {
    if (song.song.empty()) return nullptr;
    const auto clip = Platform::Resources::LoadAudioClip(song.song);
    if (!clip) return nullptr;
    // Scaling to milliseconds, rounding and scaling back trims the digits: 83.4567 becomes
    // 83456.7, then 83457, then 83.457.
    return std::round(clip->Length() * 1000.0) / 1000.0;
}

// A difficulty with an empty path gets no key, so a song with only a hard chart gives an object
// holding just "hard", and a song without charts gives an empty object.
nlohmann::ordered_json Charts(const SongConfig& song) {
    nlohmann::ordered_json charts = nlohmann::ordered_json::object();
    // The table points at the song's own strings, so it must not outlive the song. Its order is
    // also the key order of the result.
    const std::pair<const char*, const std::string*> difficulties[] = {
        {"easy", &song.jsonEasy}, {"normal", &song.jsonNormal}, {"hard", &song.jsonHard}};
    for (const auto& [name, path] : difficulties) {
        if (path->empty()) continue;
        const auto text = Platform::Resources::LoadText(*path);
        if (!text) throw CatalogueError(*path + ": chart missing (named by song \"" + song.nameSong + "\")");
        const ChartCounts counts = CountChartNotes(*text, *path);
        charts[name] = {
            {"playerNotes", counts.playerNotes}, {"opponentNotes", counts.opponentNotes}, {"holds", counts.holds}};
    }
    return charts;
}

nlohmann::ordered_json Songs() {
    nlohmann::ordered_json songs = nlohmann::ordered_json::array();
    const auto& list = DataSong::GetListSongConfig();
    for (std::size_t id = 0; id < list.size(); ++id) {
        const SongConfig& song = list[id];
        // The id is the position in the list, not a value read from the record as it is for weeks,
        // opponents, skins and quests. A braced list becomes a JSON object only while every
        // element is a pair that starts with a string; one odd element would make it an array.
        songs.push_back({{"id", id},
                         {"name", song.nameSong},
                         {"type", EnumName(song.typeSong)},
                         {"lengthSeconds", LengthSeconds(song)},
                         {"isCutNote", song.isCutNote},
                         {"isCutNoteHorizon", song.isCutNoteHorizon},
                         {"charts", Charts(song)}});
    }
    return songs;
}

nlohmann::ordered_json Tabs() {
    nlohmann::ordered_json tabs = nlohmann::ordered_json::array();
    for (const FreeModeGenerality& tab : FreeMode::GetListSongGeneral()) {
        nlohmann::ordered_json songs = nlohmann::ordered_json::array();
        for (const FreeModeConfig& song : tab.listModeContain) {
            songs.push_back({{"name", song.nameSong}, {"cost", song.costSong}, {"opponent", EnumName(song.nameBoss)}});
        }
        tabs.push_back({{"name", tab.nameTab}, {"songs", songs}});
    }
    return tabs;
}

nlohmann::ordered_json Weeks() {
    nlohmann::ordered_json weeks = nlohmann::ordered_json::array();
    for (const StoryModeConfig& week : StoryMode::Asset().listSongConfig) {
        // Created as an array explicitly, so a week without songs is written as [] and not as
        // null.
        nlohmann::ordered_json songs = nlohmann::ordered_json::array();
        for (const SongInfor& song : week.listSongStoryMode) songs.push_back(song.nameSong);
        nlohmann::ordered_json opponents = nlohmann::ordered_json::array();
        for (NameBoss boss : week.listNameBoss) opponents.push_back(EnumName(boss));
        weeks.push_back(
            {{"id", week.idWeek}, {"type", EnumName(week.typeSong)}, {"songs", songs}, {"opponents", opponents}});
    }
    return weeks;
}

nlohmann::ordered_json Opponents() {
    nlohmann::ordered_json opponents = nlohmann::ordered_json::array();
    for (const BossConfig& boss : DataBoss::GetListBossConfig()) {
        opponents.push_back({{"id", boss.idBoss}, {"name", EnumName(boss.nameBoss)}, {"display", boss.nameBossShow}});
    }
    return opponents;
}

nlohmann::ordered_json Skins() {
    nlohmann::ordered_json skins = nlohmann::ordered_json::array();
    for (const SkinConfig& skin : DataSkin::GetListSkinConfig()) {
        skins.push_back({{"id", skin.idSkin},
                         {"name", skin.nameSkin},
                         {"cost", skin.costSkin},
                         {"type", EnumName(skin.typeGetSkin)}});
    }
    return skins;
}

nlohmann::ordered_json Quests() {
    nlohmann::ordered_json quests = nlohmann::ordered_json::array();
    for (const QuestConfig& quest : DataQuest::GetListQuest()) {
        quests.push_back({{"id", quest.idQuest}, {"amount", quest.amountQuest}, {"title", quest.strQuest}});
    }
    return quests;
}

}  // namespace

ChartCounts CountChartNotes(const std::string& chartText, const std::string& chartPath) {
    ChartCounts counts;
    try {
        const KRTSong chart(chartText);
        for (const auto& section : chart.Sections) {
            for (const auto& note : section->Notes) {
                // Lanes 0-3 belong to the side the section names, higher lanes to the other one.
                const bool firstLanes = static_cast<int>(note->Type) <= 3;
                // Equality covers all four cases. When the section is a must-hit one, lane 2 gives
                // true == true, the player, and lane 5 gives false == true, the opponent;
                // otherwise both results swap.
                const bool player = firstLanes == section->MustHitSection();
                ++(player ? counts.playerNotes : counts.opponentNotes);
                // Any length above zero counts, whichever side owns the note. ChartSummary instead
                // asks for a full sixteenth: at 150 bpm that is 100 ms, so a 40 ms hold counts
                // here but not there.
                if (note->Length > Json::Decimal()) ++counts.holds;
            }
        }
    } catch (const std::exception& error) {
        // The model is given only text and cannot name the file, so the path is put in front here.
        throw CatalogueError(chartPath + ": " + error.what());
    }
    return counts;
}

nlohmann::ordered_json CatalogueToJson() {
    nlohmann::ordered_json catalogue;
    // The order of these assignments is the order of the keys in the output.
    catalogue["songs"] = Songs();
    catalogue["tabs"] = Tabs();
    catalogue["openFromStart"] = FreeMode::GetListStringSongOpenBegin();
    catalogue["weeks"] = Weeks();
    catalogue["opponents"] = Opponents();
    catalogue["skins"] = Skins();
    catalogue["quests"] = Quests();
    return catalogue;
}

}  // namespace Beatclash::Data
