// A headless battle for tests: the real gameplay scene on a simulated clock, with scripted
// game services, audio that plays on the clock, and lane presses at chosen song-clock times.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/NameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "gameplay/BattleAudio.h"
#include "gameplay/BattleServices.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/NoteObject.h"
#include "gameplay/Player.h"
#include "gameplay/Song.h"

namespace BattleTest {

using namespace Beatclash;
using namespace Beatclash::GamePlay;

// Plays on the clock's real time: a clip of a known length, paused and resumed exactly.
class ClockAudio : public BattleAudio {
 public:
    ClockAudio(const Platform::Clock& clock, double length) : clock_(clock), length_(length) {}
    void SetClip(const std::string& clip) override { clip_ = clip; }
    void Play() override {
        playing_ = true;
        paused_ = false;
        startedAt_ = clock_.RealTime();
        banked_ = 0;
    }
    void Pause() override {
        if (!playing_ || paused_) return;
        banked_ = Time();
        paused_ = true;
    }
    void UnPause() override {
        if (!playing_ || !paused_) return;
        paused_ = false;
        startedAt_ = clock_.RealTime();
    }
    void Stop() override {
        playing_ = false;
        paused_ = false;
        banked_ = 0;
    }
    void SetLoop(bool) override {}
    void SetVolume(float v) override { volume = v; }
    bool IsPlaying() const override { return playing_ && !paused_ && Time() < length_; }
    // With `heardRate` set the source plays on a device clock running that many times the
    // real clock: its position, and its end, come that much sooner.
    double Time() const override {
        if (!playing_) return 0.0;
        if (paused_) return banked_;
        return banked_ + (clock_.RealTime() - startedAt_) * heardRate.value_or(1.0);
    }
    // With `lengthOnceSet`, like the engine's source: a length only once a clip is set.
    double ClipLength() const override { return lengthOnceSet && clip_.empty() ? 0.0 : length_; }
    bool lengthOnceSet = false;
    // A sound device double: with `heardRate` set, the sound is heard `heardLatency` seconds
    // after it plays, on a device clock running `heardRate` times the real clock.
    std::optional<double> HeardTime() const override {
        if (!heardRate || !IsPlaying()) return std::nullopt;
        const double heard = Time() - heardLatency;
        return heard < 0.0 ? std::nullopt : std::optional<double>(heard);
    }
    std::optional<double> heardRate;
    double heardLatency = 0.0;
    double PlayOneShot(const std::string& clip) override {
        oneShots.push_back(clip);
        return clip == "Sounds/BattleStart" ? startSoundLength : 0.0;
    }

    std::vector<std::string> oneShots;
    double startSoundLength = 0.5;
    float volume = 1.0f;

 private:
    const Platform::Clock& clock_;
    double length_;
    std::string clip_;
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0.0;
    // Seconds played before the latest start or resume; while paused it is the whole playing
    // position.
    double banked_ = 0.0;
};

// The game's services as a test scripts them: values to read, and a record of what was written.
class ScriptedServices : public BattleServices {
 public:
    BattleSelection selection;
    bool autoPlay = false, noDie = false, isVideo = false, onNoteEnemy = true;
    bool liteMode = false, downscroll = false, middlescroll = false, songDuration = false;
    bool isStartNote = false;
    int maxScore = 0, totalScore = 0, totalCombo = 0;
    bool showListSong = false;
    std::map<std::string, int> storyScoreTmp;
    int bestScore = 0;
    // SetBestScore only appends here and leaves bestScore alone, so GetBestScore keeps giving the
    // scripted value even after a write.
    std::vector<int> bestScoresWritten;
    bool songUnlocked = true, weekUnlocked = true;
    bool pausePanelShown = false;
    float aspect = 0.5625f;
    std::vector<std::string> handOffs;  // "win", "lose", "next", "home"
    std::vector<std::string> inters;
    std::vector<bool> statusReports;
    // Stays at -1 until SetRatioRating is called, so a test can tell "never rated" from a total of
    // 0.
    int ratioBase = -1;

    Volumes volumes;
    Volumes ChannelVolumes() override { return volumes; }
    BattleSelection ReadSelection() override { return selection; }
    bool AutoPlay() override { return autoPlay; }
    bool NoDie() override { return noDie; }
    bool IsVideo() override { return isVideo; }
    bool OnNoteEnemy() override { return onNoteEnemy; }
    bool LiteMode() override { return liteMode; }
    bool Downscroll() override { return downscroll; }
    bool Middlescroll() override { return middlescroll; }
    bool SongDuration() override { return songDuration; }
    bool timingMarks = true;
    bool TimingMarks() override { return timingMarks; }
    void SetSongDuration(bool on) override { songDuration = on; }
    bool IsStartNote() override { return isStartNote; }
    void SetIsStartNote(bool v) override { isStartNote = v; }
    int MaxScore() override { return maxScore; }
    void SetMaxScore(int v) override { maxScore = v; }
    int TotalScore() override { return totalScore; }
    void SetTotalScore(int v) override { totalScore = v; }
    void SetTotalCombo(int v) override { totalCombo = v; }
    void SetShowListSong(bool v) override { showListSong = v; }
    void SetStoryScoreTmp(const std::string& name, int score) override { storyScoreTmp[name] = score; }
    float CountTimePlay() override { return 12.5f; }
    int GetBestScore(const BattleSelection&) override { return bestScore; }
    void SetBestScore(const BattleSelection&, int score) override { bestScoresWritten.push_back(score); }
    bool CheckSongUnlock(const std::string&) override { return songUnlocked; }
    bool CheckWeekUnlock(int) override { return weekUnlocked; }
    int ScorePlus(Rating rating, int player, Data::TypePlay t) override {
        const int h = DifficultyBonus(t);
        switch (rating) {
            case Rating::Sick:
                return 10 + h;
            case Rating::Good:
                return (player == 1 ? 7 : 5) + h;
            case Rating::Bad:
                return 1 + h;
            default:
                return 0;
        }
    }
    int DifficultyBonus(Data::TypePlay t) override { return static_cast<int>(t); }
    float SetRatioRating(int total) override {
        ratioBase = total;
        const float perfect =
            static_cast<float>(maxScore) * static_cast<float>(10 + DifficultyBonus(selection.typePlay));
        maxScore = 0;
        return static_cast<float>(total) / perfect * 100.0f;
    }
    std::string LocalizedDifficulty(Data::TypePlay t) override { return t == Data::TypePlay::Hard ? "hard" : "normal"; }
    // Terms a test translates; any other term is shown as it stands.
    std::map<std::string, std::string> translations;
    std::string Localize(const std::string& term) override {
        const auto it = translations.find(term);
        return it == translations.end() ? term : it->second;
    }
    float AspectCamera() override { return aspect; }
    bool IsPausePanelShown() override { return pausePanelShown; }
    void SetPlayButtonsInteractable(bool) override {}
    void ShowSongInformation(bool) override {}
    void ShowLoadingAdsPanel(bool) override {}
    void ShowWin() override { handOffs.push_back("win"); }
    void ShowLose() override { handOffs.push_back("lose"); }
    void ShowNextSong() override { handOffs.push_back("next"); }
    void BackHome() override { handOffs.push_back("home"); }
    void CheckShowInter(const std::string& where, const std::string&) override { inters.push_back(where); }
    void LogStatusWinLose(bool pass, const std::string&, const std::string&) override { statusReports.push_back(pass); }
    void Vibrate() override {}
};

// A chart built in code: sections of notes [time, lane, length].
struct ChartSection {
    // True gives the section's notes to the player, false to the opponent.
    bool mustHit = true;
    std::vector<std::array<double, 3>> notes;
};

inline std::string MakeChart(int bpm, float speed, const std::vector<ChartSection>& sections) {
    nlohmann::json notes = nlohmann::json::array();
    for (const auto& s : sections) {
        nlohmann::json entries = nlohmann::json::array();
        // Three numbers in braces become a JSON array, while the name and value pairs below become
        // an object. All three are doubles, so lane 0 is written as 0.0.
        for (const auto& n : s.notes) entries.push_back({n[0], n[1], n[2]});
        notes.push_back({{"mustHitSection", s.mustHit}, {"sectionNotes", entries}, {"lengthInSteps", 16}});
    }
    return nlohmann::json{{"song", {{"song", "test"}, {"bpm", bpm}, {"speed", speed}, {"notes", notes}}}}.dump();
}

class Battle {
 public:
    explicit Battle(const std::string& chart, double musicLength = 10.0, int fps = 1000,
                    std::function<void(ScriptedServices&)> script = {})
        : engine_(Platform::EngineConfig{true, fps, 7, std::nullopt}) {
        services.selection.nameSong = "testsong";
        services.selection.catalogueName = "TestSong";
        services.selection.chartText = chart;
        services.selection.typePlay = Data::TypePlay::Normal;
        if (script) script(services);
        BattleSceneParts parts;
        parts.services = &services;
        parts.makeAudio = [this, musicLength](const std::string& role) {
            auto audio = std::make_unique<ClockAudio>(engine_.GetClock(),
                                                      role == "music" || role == "voices" ? musicLength : 0.0);
            // A selection naming the song's audio: the music source holds no clip (and no
            // length) until the battle sets that clip, as the engine's does.
            audio->lengthOnceSet = role == "music" && !services.selection.musicClip.empty();
            audios[role] = audio.get();
            return audio;
        };
        engine_.Scenes().RegisterScene(
            Data::NameScene::SceneGameplay, "SceneGameplay",
            [this, parts](Platform::Scene& scene) { song = &BuildGameplayScene(scene, engine_, parts); });
        engine_.Scenes().LoadScene(Data::NameScene::SceneGameplay);
        engine_.RunFrame();  // the load happens at the end of the first frame
        song->onEnded = [this](BattleEnding how) { ended = how; };
    }

    Platform::Engine& Engine() { return engine_; }
    // The player comes from a static instance and not from this object's scene, so key presses
    // reach whichever player that instance currently names.
    Player& GetPlayer() { return *Player::instance.Get(); }

    void Frame() {
        engine_.RunFrame();
        // The loading frame run by the constructor is not counted.
        ++frames;
    }
    // Frames until the battle is playing (both start delays have run).
    void UntilPlaying(int limit = 100000) {
        for (int i = 0; i < limit && !(song->songSetupDone && song->songStarted); ++i) Frame();
    }
    // Frames until the song clock reaches `ms` (or the battle ends).
    void UntilClock(double ms, int limit = 1000000) {
        // Stops on the first frame at or past the time, so the overshoot depends on the frame
        // rate. Reaching the limit or the end of the battle also returns, without any error.
        for (int i = 0; i < limit && song->SongClockMs() < ms && ended == BattleEnding::None; ++i) Frame();
    }
    void UntilEnded(int limit = 2000000) {
        // Gives up silently after the limit, which is 2000 simulated seconds at 1000 frames a
        // second, so a test should check `ended` afterwards.
        for (int i = 0; i < limit && ended == BattleEnding::None; ++i) Frame();
    }
    // The next frame sees the lane go down (or up), as a key press would.
    void Press(int lane) { GetPlayer().keys.wentDown[static_cast<std::size_t>(lane)] = true; }
    // Only marks the key as gone up; a hold is a Press, some frames, then this. The lane is used
    // as an index unchecked and must lie within the key array.
    void Release(int lane) { GetPlayer().keys.wentUp[static_cast<std::size_t>(lane)] = true; }

    ScriptedServices services;
    Song* song = nullptr;
    std::map<std::string, ClockAudio*> audios;
    BattleEnding ended = BattleEnding::None;
    long frames = 0;

 private:
    // Declared last so that it is destroyed first: the scene holds a pointer to the services and
    // callbacks into this object, which must still exist while the engine shuts down.
    Platform::Engine engine_;
};

}  // namespace BattleTest
