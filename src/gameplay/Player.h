// The player controller: turns lane presses (keys, lane buttons, automatic play) into hits
// and misses. A pressed lane looks every frame at the first note of its list; a note is
// hittable while it overlaps its receptor's hit area.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace Beatclash::GamePlay {

class NoteObject;
class Song;

// What the controller sees of the four lane keys this frame (any of a lane's keys or
// gamepad buttons, or a replay's presses).
struct LaneKeys {
    std::array<bool, 4> held{};
    std::array<bool, 4> wentDown{};
    std::array<bool, 4> wentUp{};
    // When each lane went down, on the song clock (ms); nothing when unknown.
    std::array<std::optional<double>, 4> downAtMs{};
};

// The effects the controller triggers on screen: tap sparks, hold effects and highlights.
struct PlayerEffects {
    std::array<int, 4> tapBursts{};       // particle bursts played per lane
    std::array<int, 4> holdEffects{};     // hold effects created per lane
    std::array<bool, 4> holdHighlight{};  // the lane buttons' hold highlights
    int holdEffectsDestroyed = 0;
};

class Player : public Platform::CloneableComponent<Player> {
 public:
    static inline Platform::SingletonSlot<Player> instance;
    static inline bool twoPlayers = false;
    static inline bool playAsEnemy = false;
    static inline float visualOffset = 0.0f;  // ms
    // ms a live press (key or touch) comes after the player meant it; it is rated that much
    // earlier. Replays carry the times they mean, so they are rated as written.
    static inline float inputOffset = 0.0f;

    // The input scan runs after the notes have moved.
    static constexpr int UPDATE_ORDER = 300;
    int UpdateOrder() const override { return UPDATE_ORDER; }

    Player();
    // A copy carries no play state: it starts as a fresh controller.
    Player(const Player& other);
    ~Player() override;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    // `atSongClockMs`: when the press happened; the note it hits is rated at that moment.
    void ClickDown(int index, std::optional<double> atSongClockMs = std::nullopt);
    void ClickUp(int index);
    // A lane going down or up at its own time on the song clock (nothing when unknown: then
    // it counts at the frame's time). Events are played in time order with the notes' own
    // events inside the frame, so a tap shorter than a frame is a press and a release.
    void QueueLaneEvent(int lane, bool down, std::optional<double> atSongClockMs);
    // Plays the queued events before `songClockMs` and the notes' misses, hit-area changes
    // and the opponent's notes between them, each at its own time.
    void PlayEventsBefore(double songClockMs);
    void Hit();
    void SetDefaultNote();
    void ResetArrClick(int type);
    void CallBackWhenClickNote();
    void SpawnEffect();

    // The keys of this frame; the engine's input (or a replay) fills it before the scan.
    LaneKeys keys;

    std::vector<NoteObject*> player1DummyNotes;
    Song* song = nullptr;
    NoteObject* note = nullptr;
    std::array<int, 4> arrNoteClick{-1, -1, -1, -1};
    std::array<bool, 4> isClick{};
    int typeClick = -1;
    std::array<bool, 4> isMissHit{};
    bool isDestroyPsNote = true;
    int indexTypeNote = 0;
    bool holdEffectAlive = false;  // the last hold effect (`_ps`) exists
    PlayerEffects effects;

 private:
    void ShowPressedFromFirst(int lane);
    void ShowHoldHighlights(bool show);
    void ShowArmedHoldHighlights(bool show);
    void AutoPlayLane(int lane);
    // Every lane looks at its first note, as the frame's scan does.
    void ScanLanes(bool withAutoPlay);
    bool Judging() const;
    void ApplyLaneEvent(int lane, bool down, std::optional<double> atSongClockMs);

    struct LaneEvent {
        double atMs = 0.0;
        int lane = 0;
        bool down = false;
        bool timed = false;
    };
    // Room for far more lane events than any frame holds; past it an event applies at once.
    static constexpr std::size_t MAX_QUEUED = 128;
    static constexpr std::size_t MAX_STEPS = 2 * MAX_QUEUED;
    std::array<LaneEvent, MAX_QUEUED> queue_{};
    std::size_t queued_ = 0;
    std::array<double, MAX_STEPS> steps_{};
    // The song clock the last frame was judged to.
    std::optional<double> judgedToMs_;

    std::vector<std::unique_ptr<NoteObject>> dummyRecords_;
    // Each lane's press of this frame, until the lane's scan has judged it.
    std::array<std::optional<double>, 4> pressedAtMs_{};
};

}  // namespace Beatclash::GamePlay
