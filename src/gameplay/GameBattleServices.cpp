#include "gameplay/GameBattleServices.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"

namespace Beatclash::GamePlay {

namespace {
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
std::string ModeName(Data::NameMode mode) { return mode == Data::NameMode::StoryMode ? "StoryMode" : "FreeMode"; }
std::string DifficultyName(Data::TypePlay t) {
    switch (t) {
        case Data::TypePlay::Normal: return "Normal";
        case Data::TypePlay::Hard: return "Hard";
        default: return "Easy";
    }
}
// The best score of a song at a difficulty in the current mode.
std::string ScoreKey(const std::string& nameSong, Data::TypePlay t) {
    return Lower(nameSong) + "_" + DifficultyName(t) + "_" + ModeName(VariableSystem::TypeMode()) + "_Score";
}
}  // namespace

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
    s.visualOffset = CustomPlayerPrefs::GetFloat("Visual Offset", 0.0f);
    if (record_) record_(s);
    return s;
}

// The "Volume" record holds per-cent values; a missing or unreadable record keeps the defaults.
BattleServices::Volumes GameBattleServices::ChannelVolumes() {
    Volumes v;
    const nlohmann::json record = nlohmann::json::parse(CustomPlayerPrefs::GetString("Volume", "{}"), nullptr, false);
    if (!record.is_object()) return v;
    auto read = [&](const char* field, float& out) {
        const auto it = record.find(field);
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
bool GameBattleServices::IsStartNote() { return VariableSystem::IsStartNote(); }
void GameBattleServices::SetIsStartNote(bool value) { VariableSystem::IsStartNote(value); }
int GameBattleServices::MaxScore() { return VariableSystem::MaxScore(); }
void GameBattleServices::SetMaxScore(int value) { VariableSystem::MaxScore(value); }
int GameBattleServices::TotalScore() { return VariableSystem::TotalScore(); }
void GameBattleServices::SetTotalScore(int value) { VariableSystem::TotalScore(value); }
void GameBattleServices::SetTotalCombo(int value) { VariableSystem::TotalCombo(value); }
void GameBattleServices::SetShowListSong(bool value) { VariableSystem::ShowListSong(value); }
float GameBattleServices::CountTimePlay() { return VariableSystem::CountTimePlay(); }

void GameBattleServices::SetStoryScoreTmp(const std::string& nameSong, int score) {
    CustomPlayerPrefs::SetInt(Lower(nameSong) + "_StoryMode_Score_TMP", score);
}

int GameBattleServices::GetBestScore(const BattleSelection& s) {
    return CustomPlayerPrefs::GetInt(ScoreKey(s.nameSong, s.typePlay), 0);
}

void GameBattleServices::SetBestScore(const BattleSelection& s, int score) {
    CustomPlayerPrefs::SetInt(ScoreKey(s.nameSong, s.typePlay), score);
}

bool GameBattleServices::CheckSongUnlock(const std::string& nameSong) {
    const std::string key = Lower(nameSong) + "_FreeMode_IsUnLock";
    if (songOpen && songOpen(Lower(nameSong))) CustomPlayerPrefs::SetInt(key, 1);
    return CustomPlayerPrefs::GetInt(key, 0) == 1;
}

bool GameBattleServices::CheckWeekUnlock(int week) { return weekOpen ? weekOpen(week) : true; }

int GameBattleServices::DifficultyBonus(Data::TypePlay t) {
    switch (t) {
        case Data::TypePlay::Normal: return 1;
        case Data::TypePlay::Hard: return 2;
        default: return 0;
    }
}

int GameBattleServices::ScorePlus(Rating rating, int player, Data::TypePlay t) {
    const int h = DifficultyBonus(t);
    switch (rating) {
        case Rating::Sick: return 10 + h;
        case Rating::Good: return (player == 1 ? 7 : 5) + h;
        case Rating::Bad: return 1 + h;
        default: return 0;
    }
}

float GameBattleServices::SetRatioRating(int totalScore) {
    const Data::TypePlay t = VariableSystem::TypePlay();
    const int perfect = VariableSystem::MaxScore() * (10 + DifficultyBonus(t));
    float ratio = 0.0f;
    if (VariableSystem::TypeMode() == Data::NameMode::FreeMode) {
        ratio = static_cast<float>(totalScore) / static_cast<float>(perfect) * 100.0f;
        const std::string key = "RatioRatingSong" + Lower(VariableSystem::NameSong()) + "FreeMode" + DifficultyName(t);
        if (ratio > CustomPlayerPrefs::GetFloat(key, 0.0f)) CustomPlayerPrefs::SetFloat(key, std::min(ratio, 100.0f));
    }
    VariableSystem::RatioRatingTMP(ratio);
    VariableSystem::MaxScore(0);
    return ratio;
}

std::string GameBattleServices::LocalizedDifficulty(Data::TypePlay t) {
    switch (t) {
        case Data::TypePlay::Normal: return "NORMAL";
        case Data::TypePlay::Hard: return "HARD";
        default: return "EAZY";
    }
}

}  // namespace Beatclash::GamePlay
