/*
 * Answers the battle's questions from the game's saved state, options and catalogue. ReadSelection
 * copies the player's choice out of the registry, lets ReadCatalogue fill in the song and opponent
 * records that belong to it, and then applies the optional adjustment. Best scores go to story or
 * free mode according to the selection's mode, and much of the rest forwards straight to the
 * registry, the options or the shared scoring helper. Nothing read is kept here, so each call sees
 * the current values.
 */
#include "gameplay/GameBattleServices.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "data/DataBoss.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/StoryMode.h"
#include "economy/ActionHelper.h"
#include "engine/motion/Vibration.h"
#include "engine/ui/Localization.h"
#include "options/OptionsV2.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"

namespace Beatclash::GamePlay {

void GameBattleServices::ReadCatalogue(BattleSelection& s) {
    using Data::DataSong;
    s.catalogueName = DataSong::GetNameSongByID(s.idSong);
    // The selection is passed in and changed in place, so a song without a chart must clear the
    // old text; otherwise a reused selection would keep the chart of the song before it.
    if (auto chart = DataSong::GetJsonFile(s.idSong, s.typePlay)) {
        s.chartText = *chart;
    } else {
        s.chartText.reset();
    }
    s.musicClip = DataSong::GetSongByID(s.idSong);
    const auto& songs = DataSong::GetListSongConfig();
    // The voices path is read straight from the song list, so the id is checked first: with 10
    // songs, ids 0 to 9 are valid, and -1 or 10 gives an empty path instead of an out-of-range
    // read.
    s.voicesClip = s.idSong >= 0 && s.idSong < static_cast<int>(songs.size())
                       ? songs[static_cast<std::size_t>(s.idSong)].voices
                       : std::string();
    s.timeDelayNote = DataSong::GetTimeDelayNote(s.idSong, s.typePlay);
    s.timeDelayMusic = DataSong::GetTimeDelayMusic(s.idSong, s.typePlay);
    s.isCutNote = DataSong::GetIsCutNote(s.idSong);
    s.offsetCutNote = DataSong::GetOffsetCutNot(s.idSong, s.typePlay);
    s.isCutNoteHorizon = DataSong::GetIsCutNoteHorizon(s.idSong);
    s.offsetHorizon = DataSong::GetOffsetCutNotHorizon(s.idSong, s.typePlay);
    s.typeSong = DataSong::GetTypeSong(s.idSong);

    if (s.typeMode == Data::NameMode::StoryMode) {
        // Only story mode counts the songs of a week, and the first returned entry supplies the
        // count. An empty result gives 0; in other modes weekSongCount keeps the value it came
        // with.
        const auto weeks = Data::StoryMode::GetListSongConfig(s.currentWeek);
        s.weekSongCount = weeks.empty() ? 0 : static_cast<int>(weeks.front().listSongStoryMode.size());
    }

    using Data::DataBoss;
    const auto& bosses = DataBoss::GetListBossConfig();
    // An id outside the list leaves nameBoss as it was. The skeleton, position and icon lookups
    // below still receive the raw id.
    if (s.idBoss >= 0 && s.idBoss < static_cast<int>(bosses.size()))
        s.nameBoss = bosses[static_cast<std::size_t>(s.idBoss)].nameBoss;
    s.enemySkeleton = DataBoss::GetEnemy(s.idBoss);
    const Data::Vector3 at = DataBoss::GetPositionLoadBossInGame(s.idBoss);
    s.enemyPosition = {at.x, at.y};
    s.bossIcon = DataBoss::GetSprite(s.idBoss, Data::TypeSprite::Icon);
    s.bossIconDead = DataBoss::GetSprite(s.idBoss, Data::TypeSprite::IconDie);
}

BattleSelection GameBattleServices::ReadSelection() {
    BattleSelection s;
    s.nameSong = VariableSystem::NameSong();
    s.idTab = VariableSystem::IdTabSelected();
    s.currentSong = VariableSystem::CurrentSong();
    s.currentWeek = VariableSystem::CurrentWeek();
    s.idSong = VariableSystem::IDSong();
    s.typePlay = VariableSystem::TypePlay();
    s.typeMode = VariableSystem::TypeMode();
    s.idBoss = VariableSystem::IdBoss();
    s.visualOffset = OptionsV2::VisualOffset();
    s.inputOffset = OptionsV2::InputOffset();
    // This has to follow the registry reads: the catalogue lookups are keyed by idSong, typePlay,
    // typeMode, currentWeek and idBoss, which must already hold the player's choice.
    ReadCatalogue(s);
    // Running last lets the adjustment override catalogue values as well as registry ones. An
    // adjustment that changes an id has to call ReadCatalogue itself if the dependent fields are
    // to follow.
    if (adjust_) adjust_(s);
    return s;
}

std::string GameBattleServices::OpponentSkeleton(Data::NameBoss nameBoss) { return Data::DataBoss::GetEnemy(nameBoss); }

// The "Volume" record holds per-cent values; a missing or unreadable record keeps the defaults.
BattleServices::Volumes GameBattleServices::ChannelVolumes() {
    Volumes v;
    // The last argument turns parse exceptions off, so broken text yields a discarded value. That
    // is not an object, and the check below then returns the defaults.
    const nlohmann::json record =
        nlohmann::json::parse(CustomPlayerPrefs::GetString(std::string(OptionsV2::VOLUME_KEY), "{}"), nullptr, false);
    if (!record.is_object()) return v;
    auto read = [&](const char* field, float& out) {
        const auto it = record.find(field);
        // Each field is handled alone: 80 becomes 0.8, 150 is clamped to 1.0 and -5 to 0.0, while
        // a missing or non-numeric field leaves its channel's default in place.
        if (it != record.end() && it->is_number()) out = std::clamp(it->get<float>() / 100.0f, 0.0f, 1.0f);
    };
    read("instVol", v.inst);
    read("voicesVol", v.voices);
    read("missVol", v.miss);
    return v;
}

bool GameBattleServices::AutoPlay() { return VariableSystem::AutoPlay(); }
bool GameBattleServices::NoDie() { return VariableSystem::NoDie(); }
bool GameBattleServices::IsVideo() { return VariableSystem::IsVideo(); }
bool GameBattleServices::OnNoteEnemy() { return VariableSystem::OnNoteEnemy(); }
bool GameBattleServices::LiteMode() { return OptionsV2::LiteMode(); }
bool GameBattleServices::Downscroll() { return OptionsV2::Downscroll(); }
bool GameBattleServices::Middlescroll() { return OptionsV2::Middlescroll(); }
bool GameBattleServices::SongDuration() { return OptionsV2::SongDuration(); }
bool GameBattleServices::TimingMarks() { return OptionsV2::TimingMarks(); }
void GameBattleServices::SetSongDuration(bool on) { OptionsV2::SongDuration(on); }
bool GameBattleServices::IsStartNote() { return VariableSystem::IsStartNote(); }
void GameBattleServices::SetIsStartNote(bool value) { VariableSystem::IsStartNote(value); }
int GameBattleServices::MaxScore() { return VariableSystem::MaxScore(); }
void GameBattleServices::SetMaxScore(int value) { VariableSystem::MaxScore(value); }
int GameBattleServices::TotalScore() { return VariableSystem::TotalScore(); }
void GameBattleServices::SetTotalScore(int value) { VariableSystem::TotalScore(value); }
void GameBattleServices::SetTotalCombo(int value) { VariableSystem::TotalCombo(value); }
void GameBattleServices::SetShowListSong(bool value) { VariableSystem::ShowListSong(value); }
float GameBattleServices::CountTimePlay() { return VariableSystem::CountTimePlay(); }

// The results screens read the story song's score under the same key.
void GameBattleServices::SetStoryScoreTmp(const std::string& nameSong, int score) {
    // The key is built from a lower-cased copy, so "MySong" and "mysong" share the entry
    // "mysong_StoryMode_Score_TMP". Changing the case rule or the suffix would cut readers of that
    // key off from the score.
    std::string key = nameSong;
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which plain char can hold for non-ASCII bytes.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    CustomPlayerPrefs::SetInt(key + "_StoryMode_Score_TMP", score);
}

int GameBattleServices::GetBestScore(const BattleSelection& s) {
    // Scores are looked up by position here, week or tab plus song index, while SetBestScore
    // stores them by song name. The selection's indices and nameSong must therefore mean the same
    // song, or a new best would be compared with another song's score.
    return s.typeMode == Data::NameMode::StoryMode
               ? Data::StoryMode::GetScoreSong(s.currentWeek, s.currentSong, s.typePlay)
               : Data::FreeMode::GetScoreSong(s.idTab, s.currentSong, s.typePlay);
}

void GameBattleServices::SetBestScore(const BattleSelection& s, int score) {
    if (s.typeMode == Data::NameMode::StoryMode) {
        Data::StoryMode::SetScoreSong(s.nameSong, score, s.typePlay);
    } else {
        Data::FreeMode::SetScoreSong(s.nameSong, score, s.typePlay);
    }
}

bool GameBattleServices::CheckSongUnlock(const std::string& nameSong) {
    return Data::FreeMode::CheckSongUnlock(nameSong);
}
bool GameBattleServices::CheckWeekUnlock(int week) { return Data::StoryMode::CheckUnlock(week); }
int GameBattleServices::DifficultyBonus(Data::TypePlay t) { return ActionHelper::GetScorePlus(t); }
int GameBattleServices::ScorePlus(Rating rating, int player, Data::TypePlay t) {
    return ActionHelper::GetScorePlus(rating, player, t);
}
float GameBattleServices::SetRatioRating(int totalScore) { return ActionHelper::SetRatioRating(totalScore); }
std::string GameBattleServices::LocalizedDifficulty(Data::TypePlay t) { return ActionHelper::GetLocalizeTypePlay(t); }
std::string GameBattleServices::Localize(const std::string& term) {
    return Platform::Localization::Instance().Translate(term);
}

void GameBattleServices::CheckShowInter(const std::string& where, const std::string& nameSong) {
    ActionHelper::CheckShowInter(where, nameSong, TypeInter::Gameplay);
}

void GameBattleServices::LogStatusWinLose(bool pass, const std::string& time, const std::string& nameSong) {
    ActionHelper::LogStatusWinLose(pass ? LevelPassStatus::Pass : LevelPassStatus::Fail, time, nameSong);
}

}  // namespace Beatclash::GamePlay

namespace Beatclash::GamePlay {

// A hit vibrates the device briefly when the player has vibration on (not in the editor).
void GameBattleServices::Vibrate() {
    // The editor test comes first, so the player's setting is not even read there. A device
    // without a current vibration object is skipped silently.
    if (ActionHelper::IsEditor || !VariableSystem::Vibration()) return;
    if (Platform::Vibration* vibration = Platform::Vibration::Current())
        vibration->Vibrate(VIBRATE_MS, VIBRATE_STRENGTH);
}

}  // namespace Beatclash::GamePlay
