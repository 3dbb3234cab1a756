// The battle: one per gameplay scene. It owns the song clock, the chart's pending notes, the
// lane lists of both sides, health and both sides' statistics, and runs the play loop from
// set-up through the start delays and the song to the win or the death.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Random.h"
#include "economy/Rating.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"
#include "engine/core/TimedTasks.h"
#include "gameplay/BattleAudio.h"
#include "gameplay/BattleServices.h"
#include "gameplay/DelayQueue.h"
#include "gameplay/NoteBehaviour.h"
#include "gameplay/NotePool.h"
#include "gameplay/PlayerStat.h"
#include "gameplay/SongClock.h"

namespace Beatclash::Platform {
class Camera;
class GameObject;
}  // namespace Beatclash::Platform

namespace Beatclash::GamePlay {

class NoteObject;
class CameraMovement;
class RatingPopups;
class Enemy;
class Boy;
class GirlBackground;

// Engine services the battle runs on: one clock, its timed tasks and the seeded generator.
struct BattleEngine {
    Platform::Engine& host;
    Platform::Clock& clock;
    Platform::TimedTasks& tasks;
    Platform::Random& random;

    explicit BattleEngine(Platform::Engine& engine)
        : host(engine), clock(engine.GetClock()), tasks(engine.Tasks()), random(engine.GetRandom()) {}
};

// How a battle ended, for the report and the hand-off.
enum class BattleEnding { None, Win, Dead, LeftLocked };

class Song : public Platform::CloneableComponent<Song> {
 public:
    using Rating = GamePlay::Rating;
    using LaneLists = std::array<std::vector<NoteObject*>, 4>;

    static inline Platform::SingletonSlot<Song> instance;
    static constexpr float MAXHealth = 200.0f;
    // The death camera closes in this far above the player's feet.
    static constexpr float DEAD_CAMERA_RISE = 2.95f;
    // The play loop runs first in every frame.
    static constexpr int UPDATE_ORDER = 100;
    int UpdateOrder() const override { return UPDATE_ORDER; }

    Song(BattleEngine engine, BattleServices& services);
    Song(const Song& other);
    ~Song() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Set-up, once when the battle begins; then the start sound and the start delays.
    void SetUp();
    void SetDataVariable();
    void SetScaleNoteClick();
    void LoadInforSong();
    void LoadCharacter();
    void GenerateSong();
    void SongStart();

    // Note generation.
    void GenNote(const NoteBehaviour& entry);
    void DestroyNoteHold(NoteObject& head);
    void DestroyNoteHorizon(float offset);

    // Judgement. A press is rated with the note's height at the press's own time on the song
    // clock (`atSongClockMs`); without one, at the height of this frame.
    void NoteHit(NoteObject* note, const std::function<void()>& callback, const std::function<void()>& callbackEnemy,
                 const std::function<void(int)>& callbackResetArrNote,
                 std::optional<double> atSongClockMs = std::nullopt);
    void NoteMiss(NoteObject& note);
    // Places and judges every note of both sides at a song-clock time inside the frame
    // (misses, the opponent's notes), then the hit areas at that time.
    void JudgeNotesAt(double songClockMs);
    void UpdateScoringInfo();
    static Rating RateNote(float noteHeight, float lineHeight);

    // Play loop hooks.
    void PauseSong();
    void ResumeSong();
    void Win_Hack();

    // Characters and icons.
    void EnemyPlayAnimation(int type, bool isNoteHold);
    void BoyfriendPlayAnimation(int type, bool isHit);
    void AnimateNote(int player, int type, const std::string& animName, bool isStateAnim);
    void SetSpriteIconBar();
    // The opponents, the player and the background character, by what the battle plays.
    void PlayIdleEnemies();
    void PlayIdleBoy();

    // Lane-list upkeep; every insertion and removal goes through these so a note knows
    // whether it is still filed.
    void AddToLane(LaneLists& side, NoteObject& note);
    bool RemoveFromLane(LaneLists& side, NoteObject& note);
    LaneLists& LanesOf(const NoteObject& note);
    void ReleaseNote(NoteObject& note);
    void DestroyNote(NoteObject& note);

    // Positions the battle reads.
    float JudgementLine() const { return receptorHeight; }
    float ReceptorX(int direction) const { return receptorX[direction < 0 || direction > 3 ? 0 : direction]; }
    // The song clock in ms: the stopwatch, windowed kept on the music as heard (SongClock).
    double SongClockMs() const {
        if (!songClock_.Anchored()) return static_cast<double>(stopwatch.ElapsedMilliseconds());
        return songClock_.Apply(stopwatch.ElapsedMillisecondsExact());
    }
    // The song clock at `realSeconds` of the engine clock's real time: when an input event was.
    double SongClockMsAt(double realSeconds) const {
        return songClock_.Apply(stopwatch.ElapsedMillisecondsAt(realSeconds));
    }
    const SongClock& GetSongClock() const { return songClock_; }
    // Where the music ends on the song clock (chart time): 0 without music.
    double SongEndMs() const;

    BattleEngine& Engine() { return engine_; }
    BattleServices& Services() { return *services_; }

    // Audio.
    std::unique_ptr<BattleAudio> soundSource;
    std::vector<std::unique_ptr<BattleAudio>> musicSources;
    std::unique_ptr<BattleAudio> oopsSource;
    std::string startSound;
    std::vector<std::string> noteMissClip;
    std::string musicClip;
    std::string deadNoise, deadConfirm;
    std::optional<std::string> inputChart;

    // Flags and clocks.
    bool songSetupDone = false;
    bool songStarted = false;
    bool isPause = false;
    // The pause menu's 3-2-1 before play goes on: the battle's PAUSED label stands down.
    bool resumeCounting = false;
    bool isDead = false;
    bool respawning = false;
    bool isHackWin = false;
    Platform::Stopwatch stopwatch;
    std::unique_ptr<Platform::Stopwatch> beatStopwatch;
    float stepCrochet = 0.0f;
    float beatsPerSecond = 0.0f;
    int currentBeat = 0;
    float chartSpeed = 1.0f;
    std::int64_t chartBpm = 0;

    // Notes.
    LaneLists player1NotesObjects;
    LaneLists player2NotesObjects;
    std::vector<NoteBehaviour> _noteBehaviours;
    std::array<NotePool, 4> headPools;  // left, down, up, right
    NotePool holdNotesPool;
    float notesOffset = 1.0f;
    float noteDelay = 0.0f;
    float speedDifference = 0.0f;

    // Receptors: one row, the left receptor's height is the judgement line.
    float receptorHeight = 0.0f;
    std::array<float, 4> receptorX{-2.0f, -0.65f, 0.65f, 2.0f};
    float receptorScale = 0.8f;
    std::array<bool, 4> receptorPressed{};

    // Scoring.
    PlayerStat playerOneStats;
    PlayerStat playerTwoStats;
    float health = 100.0f;
    float ratingLayerTimer = 0.0f;
    float _ratingLayerDefaultTime = 2.2f;
    int _currentRatingLayer = 0;
    std::string scoreText, missText;
    RatingPopups* ratingPopups = nullptr;
    std::shared_ptr<RatingPopups> ratingPopupsOwner;  // the scene's pop-ups, kept with the battle

    // Characters and camera.
    std::vector<Enemy*> listEnemy;
    Boy* boy = nullptr;
    GirlBackground* girlBackground = nullptr;
    Platform::GameObject* stage = nullptr;  // where the opponents are created
    float enemyIdleTimer = 0.3f;
    float _currentEnemyIdleTimer = 0.0f;
    float boyfriendIdleTimer = 0.3f;
    float _currentBoyfriendIdleTimer = 0.0f;
    float _bfRandomDanceTimer = 0.0f;
    float _enemyRandomDanceTimer = 0.0f;
    bool isActionNoteEnemyHit = false;
    bool isActionNotePlayerHit = false;
    CameraMovement* cameraMovement = nullptr;
    Platform::Camera* mainCamera = nullptr;
    Platform::Camera* gamePlayCamera = nullptr;
    Platform::Camera* deadCamera = nullptr;
    float beatZoomTime = 0.25f;
    float _defaultZoom = 5.0f;
    float defaultGameZoom = 5.0f;
    bool _portraitsZooming = false;
    bool _cameraZooming = false;
    Platform::TaskHandle IE_MoveCam;

    // Heads-up display.
    float playerBarFill = 0.5f, enemyBarFill = 0.5f;
    float boyfriendIconX = 40.0f, enemyIconX = -40.0f;
    float iconPulseScale = 1.0f;
    enum class PlayerIcon { Normal, Dead, AfterWeekHappy, AfterWeekSad };
    enum class BossIcon { Normal, Dead };
    PlayerIcon boyfriendIcon = PlayerIcon::Normal;
    BossIcon enemyIcon = BossIcon::Normal;
    std::string songDurationText;
    std::string txtNameSong, txtDifficul;
    bool battleCanvasEnabled = false;
    bool songInformationShown = false;  // the title, difficulty and time left
    bool healthBarShown = true;
    bool gamePlayCameraEnabled = true;
    bool deadCameraEnabled = false;

    // Selection (copied at set-up).
    BattleSelection selection;

    // The ending, once reached.
    BattleEnding ending = BattleEnding::None;
    std::function<void(BattleEnding)> onEnded;         // the hand-off has been reached
    std::function<void(NoteObject&)> onNoteDestroyed;  // a note left play for good
    std::function<void()> onReceptorsPlaced;           // the receptor row was laid out
    std::function<void()> onSelectionRead;             // the set-up has read the selection
    // Called each frame after the due notes spawned and before the notes move to the frame's
    // time: the player controller plays the frame's presses and releases there, in time order.
    std::function<void(double songClockMs)> playEventsBefore;
    // Every rating given, with the note's height it was rated by and the song clock of that height.
    // Set when this battle's score became the stored best (the results show "NEW BEST").
    bool bestScoreRose = false;
    std::function<void(const NoteObject&, Rating, float height, double atSongClockMs)> onNoteRated;
    bool setupFailed = false;  // the chart could not be read: the battle never starts
    float gameCameraSize = 5.0f;
    float ratioStored = 0.0f;
    double endSongClockMs = 0.0;  // the song clock when the win or the death began

 private:
    void PlayLoop();
    void FollowTheMusic();
    void UpdateHitAreas();
    void TimedStep();
    void Beat();
    void UpdateHealthAndBars();
    void StartDeath();
    void DeathHandOff();
    void ScheduleEndCheck();
    void EndCheck();
    void WinSequence();
    void LogInforWin();
    void LogInforLose();
    void RandomDances(float deltaTime);
    void IdleReturns(float deltaTime);
    void ClearLanesAndPools();
    void CameraToggleStep();
    void EndBattle(BattleEnding how);
    void EnableGamePlayCamera(bool enabled);
    void EnableDeadCamera(bool enabled);
    void MoveDeadCameraToPlayer();
    bool IsAfterWeekSong() const;
    static std::string FloatTextOf(float value);

    BattleEngine engine_;
    BattleServices* services_;
    SongClock songClock_;
    double startSoundLength_ = 0.0;
    std::string scoreLabel_ = "SCORE", missLabel_ = "MISS";
    std::vector<NoteObject*> horizonScratch_;
    std::vector<NoteObject*> judgeScratch_;
    // The entries by the time they come due; those before `nextDue_` have spawned.
    std::vector<float> dueAt_;
    std::vector<std::size_t> dueOrder_;
    std::size_t nextDue_ = 0;
    std::vector<std::size_t> dueNow_;  // this frame's, in chart order
    long shownRemaining_ = -1;
    DelayQueue endChecks_, playerIconResets_, enemyIconResets_;
    Pulse iconPulse_, gameCameraPulse_, mainCameraPulse_;
    Platform::TaskHandle stepTask_;
    int hitAreaHook_ = 0;
    bool winSequenceDone_ = false;
};

}  // namespace Beatclash::GamePlay
