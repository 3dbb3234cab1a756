// Setting a battle up and starting it: the selection, the receptor row, the texts, the
// chart's pending notes, the start sound and the two start delays.
#include <algorithm>
#include <cctype>
#include <exception>

#include "base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonWorldComponent.h"
#include "engine/ui/Localization.h"
#include "gameplay/BattleCharacters.h"
#include "gameplay/BattleChart.h"
#include "gameplay/Boy.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/Enemy.h"
#include "gameplay/GirlBackground.h"
#include "gameplay/NoteObject.h"
#include "gameplay/NoteRules.h"
#include "gameplay/Player.h"
#include "gameplay/Song.h"
#include "gameplay/SongDurationText.h"

namespace Beatclash::GamePlay {

namespace {
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The skin the cast of the after-the-week songs wears, and the player's own name for it.
constexpr const char* AFTER_THE_WEEK_SKIN = "Skin_AfterTheWeek";
constexpr const char* AFTER_THE_WEEK_PLAYER_SKIN = "AfterTheWeek";
// The opponent's special skin in "midnight".
constexpr const char* MIDNIGHT_OPPONENT_SKIN = "Skin_AfterTheWeek";

// Wears `skin`; a skeleton that only knows it under the skin prefix wears that one.
void WearSkin(SetupAnimation& animation, const std::string& skin) {
    const Platform::Skeleton* skeleton = animation.mySkeleton;
    if (skeleton && !skeleton->Data().FindSkin(skin) && skeleton->Data().FindSkin("Skin_" + skin)) {
        animation.SetSkin("Skin_" + skin);
        return;
    }
    animation.SetSkin(skin);
}
}  // namespace

Song::Song(BattleEngine engine, BattleServices& services)
    : stopwatch(engine.clock), engine_(engine), services_(&services) {}

// A battle is never copied from a template; a copy starts as a fresh battle on the same
// engine and services.
Song::Song(const Song& other)
    : CloneableComponent<Song>(other),
      stopwatch(other.engine_.clock),
      engine_(other.engine_),
      services_(other.services_) {}

Song::~Song() = default;

void Song::Awake() {
    instance.Claim(this);
    // The hit areas are resolved in the trigger step, from where the notes stood at the end
    // of the last frame.
    hitAreaHook_ = engine_.host.AddHook(Platform::FrameHook::TriggerAreas, [this] {
        if (GetGameObject().ActiveInHierarchy()) UpdateHitAreas();
    });
}

void Song::Start() { SetUp(); }

void Song::OnDestroy() {
    if (engine_.tasks.IsRunning(stepTask_)) engine_.tasks.Stop(stepTask_);
    if (hitAreaHook_) engine_.host.RemoveHook(hitAreaHook_);
    instance.Release(this);
}

bool Song::IsAfterWeekSong() const { return selection.nameSong == "tutorial" || selection.nameSong == "midnight"; }

void Song::SetUp() {
    services_->SetIsStartNote(false);
    SetDataVariable();
    if (onSelectionRead) onSelectionRead();
    // The icons: the opponent's own, the player's happy portrait for the two after-the-week songs.
    enemyIcon = BossIcon::Normal;
    boyfriendIcon = IsAfterWeekSong() ? PlayerIcon::AfterWeekHappy : PlayerIcon::Normal;
    SetScaleNoteClick();
    LoadInforSong();
    LoadCharacter();
    services_->SetPlayButtonsInteractable(false);
    services_->ShowSongInformation(true);
    songInformationShown = true;
    musicClip = selection.musicClip;
    const BattleServices::Volumes volumes = services_->ChannelVolumes();
    if (musicSources.size() > 0) musicSources[0]->SetVolume(volumes.inst);
    if (musicSources.size() > 1) musicSources[1]->SetVolume(volumes.voices);
    if (oopsSource) oopsSource->SetVolume(volumes.miss);
    inputChart = selection.chartText;
    battleCanvasEnabled = true;
    if (gamePlayCamera) _defaultZoom = gamePlayCamera->OrthographicSize();
    scoreLabel_ = Platform::Localization::ToUpper(services_->Localize("Score"));
    missLabel_ = Platform::Localization::ToUpper(services_->Localize("MISS"));
    UpdateScoringInfo();
    services_->SetSongDuration(true);
    Player::twoPlayers = false;
    Player::playAsEnemy = false;
    _currentRatingLayer = 0;
    currentBeat = 0;
    // The step routine runs the battle's due checks, icon resets and pulses in the timed
    // step of every frame.
    stepTask_ = engine_.tasks.EachFrame(
        [this] {
            TimedStep();
            return true;
        },
        &GetGameObject());
    GenerateSong();
}

void Song::SetDataVariable() {
    selection = services_->ReadSelection();
    receptorHeight = NoteRules::ReceptorRowHeight(services_->Downscroll());
}

void Song::SetScaleNoteClick() {
    const bool wide = NoteRules::IsWide(services_->AspectCamera());
    receptorScale = NoteRules::ReceptorScale(wide);
    for (int d = 0; d < 4; ++d) receptorX[static_cast<std::size_t>(d)] = NoteRules::ReceptorX(d, wide);
    if (onReceptorsPlaced) onReceptorsPlaced();
}

void Song::LoadInforSong() {
    txtNameSong = Upper(selection.nameSong);
    txtDifficul = Platform::Localization::ToUpper(services_->LocalizedDifficulty(selection.typePlay));
}

void Song::LoadCharacter() {
    const std::string lower = Lower(selection.nameSong);
    const bool freeMode = selection.typeMode == Data::NameMode::FreeMode;
    const bool midnight = freeMode && lower == "midnight";
    const bool tutorial = freeMode && lower == "tutorial";
    if (stage) {
        const std::string skin = midnight ? MIDNIGHT_OPPONENT_SKIN : tutorial ? AFTER_THE_WEEK_SKIN : "";
        Enemy& first =
            MakeOpponent(*stage, "enemy", selection.enemySkeleton, selection.nameBoss, selection.enemyPosition, skin);
        listEnemy.push_back(&first);
        if (midnight) {
            const Platform::Vec2 at = selection.enemyPosition + Platform::Vec2{-0.5f, -0.5f};
            Enemy& second = MakeOpponent(*stage, "enemy2", services_->OpponentSkeleton(Data::NameBoss::Boss02),
                                         Data::NameBoss::Boss02, at);
            SetCharacterSortingOrder(second.GetGameObject(), SECOND_ENEMY_SORTING_ORDER);
            listEnemy.push_back(&second);
        }
    }
    if (midnight) {
        if (girlBackground && girlBackground->girlAnim) WearSkin(*girlBackground->girlAnim, AFTER_THE_WEEK_SKIN);
        if (boy && boy->boyAnimation) WearSkin(*boy->boyAnimation, AFTER_THE_WEEK_PLAYER_SKIN);
    }
    if (tutorial) {
        if (girlBackground) girlBackground->GetGameObject().Destroy();
        girlBackground = nullptr;
        if (boy && boy->boyAnimation) WearSkin(*boy->boyAnimation, AFTER_THE_WEEK_PLAYER_SKIN);
    }
    if (cameraMovement && !listEnemy.empty()) cameraMovement->playerTwo = &listEnemy.front()->GetTransform();
}

void Song::GenerateSong() {
    health = 100.0f;
    BattleChart chart;
    if (!inputChart) {
        Platform::LogError("Error with song data");
        return;
    }
    try {
        chart = ReadBattleChart(*inputChart);
    } catch (const std::exception& error) {
        Platform::LogError(error.what());
        setupFailed = true;
        return;
    }
    chartBpm = chart.bpm;
    chartSpeed = chart.speed;
    beatsPerSecond = NoteRules::BeatLength(static_cast<double>(chart.bpm));
    stepCrochet = NoteRules::StepCrochet(static_cast<double>(chart.bpm));

    ClearLanesAndPools();
    _noteBehaviours = std::move(chart.notes);
    // When each entry comes due (its time less the spawn lead, as the due test computes it),
    // and the entries in that order, ties in chart order.
    dueAt_.clear();
    dueOrder_.clear();
    for (std::size_t i = 0; i < _noteBehaviours.size(); ++i) {
        dueAt_.push_back(static_cast<float>(_noteBehaviours[i].note[0]) -
                         static_cast<float>(NoteRules::SPAWN_AHEAD_MS));
        dueOrder_.push_back(i);
    }
    std::stable_sort(dueOrder_.begin(), dueOrder_.end(),
                     [this](std::size_t a, std::size_t b) { return dueAt_[a] < dueAt_[b]; });
    nextDue_ = 0;
    dueNow_.clear();
    dueNow_.reserve(_noteBehaviours.size());

    songSetupDone = false;
    songStarted = false;
    stopwatch = Platform::Stopwatch(engine_.clock);
    if (isDead) {
        isDead = false;
        respawning = false;
        EnableDeadCamera(false);
    }
    // The song's clip is set from here, so until the music starts the time left reads the
    // whole song (it read 0:00 through the start delays, like a song that had ended).
    if (!musicSources.empty() && !musicClip.empty()) musicSources[0]->SetClip(musicClip);
    if (services_->SongDuration() && !musicSources.empty()) {
        songDurationText = FormatRemainingTime(musicSources[0]->ClipLength() - musicSources[0]->Time(), ":");
    }
    if (!musicSources.empty()) {
        musicSources[0]->SetLoop(false);
        musicSources[0]->Stop();
    }
    // Every sound the battle may play later is loaded now, never on the frame it plays.
    if (oopsSource) {
        for (const auto& clip : noteMissClip) oopsSource->Preload(clip);
    }
    if (!musicSources.empty()) {
        musicSources[0]->Preload(deadNoise);
        musicSources[0]->Preload(deadConfirm);
    }
    startSoundLength_ = soundSource ? soundSource->PlayOneShot(startSound) : 0.0;
    engine_.tasks.After(
        startSoundLength_, [this] { SongStart(); }, &GetGameObject());
}

void Song::SongStart() {
    stopwatch.Start();
    if (!services_->IsStartNote()) {
        IE_MoveCam = engine_.tasks.Every(
            2.0,
            [this] {
                if (services_->IsStartNote()) {
                    engine_.tasks.Stop(IE_MoveCam);
                    return;
                }
                if (cameraMovement) cameraMovement->focusOnPlayerOne = !cameraMovement->focusOnPlayerOne;
            },
            &GetGameObject());
    }
    if (!musicSources.empty() && !musicClip.empty()) musicSources[0]->SetClip(musicClip);
    // The voices ride along on the second source, started and stopped with the song.
    if (musicSources.size() > 1 && !selection.voicesClip.empty()) musicSources[1]->SetClip(selection.voicesClip);
    services_->SetPlayButtonsInteractable(false);

    const float delayNote = selection.timeDelayNote;
    const float delayMusic = selection.timeDelayMusic;
    engine_.tasks.After(
        delayNote,
        [this, delayNote, delayMusic] {
            beatStopwatch = std::make_unique<Platform::Stopwatch>(engine_.clock);
            beatStopwatch->Start();
            stopwatch.Restart();
            if (delayNote >= delayMusic) {
                songSetupDone = true;
                songStarted = true;
            }
            services_->SetPlayButtonsInteractable(true);
        },
        &GetGameObject());
    engine_.tasks.After(
        delayMusic,
        [this, delayNote, delayMusic] {
            if (delayNote < delayMusic) {
                songSetupDone = true;
                songStarted = true;
            }
            for (auto& source : musicSources) source->Play();
            services_->SetPlayButtonsInteractable(true);
        },
        &GetGameObject());
}

}  // namespace Beatclash::GamePlay
