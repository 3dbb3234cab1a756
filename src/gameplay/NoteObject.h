// One arrow on screen: a tap note, the head of a held note, or one piece of a hold's tail.
// It places itself from the song clock every frame, lets the opponent's notes play themselves
// at the judgement line and reports the player's notes that pass it unplayed as misses.
#pragma once

#include <optional>
#include <span>

#include "engine/core/Component.h"

namespace Beatclash::GamePlay {

class Song;

// Which picture a note shows; the renderer maps it, with the lane, to the battle's art.
enum class NoteImage {
    Arrow,
    Hold,
    HoldEnd,  // the player's
    HoldClick,
    HoldEndClick,  // the player's hold while pressed
    EnemyArrow,
    EnemyHold,
    EnemyHoldEnd,  // the opponent's
};

class NoteObject : public Platform::CloneableComponent<NoteObject> {
 public:
    // Notes move after the battle's play loop and before the input scan.
    static constexpr int UPDATE_ORDER = 200;
    int UpdateOrder() const override { return UPDATE_ORDER; }

    float ScrollSpeed() const { return _scrollSpeed * 100.0f; }
    void SetScrollSpeed(float value) { _scrollSpeed = value / 100.0f; }

    float _scrollSpeed = 0.0f;
    float strumTime = 0.0f;  // ms on the song clock
    Song* _song = nullptr;
    bool mustHit = false;   // the player's note
    bool susNote = false;   // a hold piece
    int type = 0;           // lane: 0 left, 1 down, 2 up, 3 right
    bool dummyNote = true;  // does not move; every generated note clears it
    bool lastSusNote = false;
    int layer = 0;             // 1 in the player's sections, else 2: where the camera looks
    bool isBeginNote = false;  // a head with hold pieces
    float sizeY = 0.0f;        // drawn height of a hold end
    bool isRemoveNote = true;  // not yet counted as missed
    bool isChange = false;     // showing the pressed picture
    float aspect = 0.5625f;
    bool isDestroyNote = false;  // a player note inside its receptor's hit area

    NoteImage image = NoteImage::Arrow;
    bool imageVisible = true;  // opponent notes may be hidden
    bool flipY = false;
    float drawWidth = 0.0f, drawHeight = 0.0f;  // a last piece's sliced size
    int sortingOrder = 0;

    // Kept by the battle: true while the note is filed in one of its side's lane lists.
    bool inLaneList = false;

    float Height() const;
    void SetHeight(float height);
    // Where the note stands (or stood) at a time on the song clock, as its Update places it.
    float HeightAt(double songClockMs) const;

    // The song-clock time at which the note stands at `height`; nothing for a note that
    // does not move.
    std::optional<double> TimeAtHeight(float height) const;
    // The same for several heights at once (`out` as long as `heights`), the song's placement
    // read once: the battle asks this of every note on the lanes each frame.
    void TimesAtHeights(std::span<const float> heights, std::span<std::optional<double>> out) const;

    void OnEnable() override;
    void Update() override;
    // Places the note where it stands at `songClockMs` and judges it there, as Update does at
    // the frame's time: the battle calls it at the times of the events inside a frame.
    void JudgeAt(double songClockMs);

    void GenerateHold(bool isLastSusNote);
    void HackOffNoteEnemy();
    void ChangeSpriteClick(bool pressed);

    // Hit-area events of the trigger step; only the player's notes care.
    void OnTriggerEnter();
    void OnTriggerStay();
    void OnTriggerExit();

 private:
    // A player's note past the miss line is missed; an opponent's note at the line plays.
    void JudgePlaced();
    bool activatedOnce_ = false;
};

}  // namespace Beatclash::GamePlay
