/*
 * Plain arithmetic on its arguments with no stored state, so the calls need no order. Times arrive
 * as doubles or integers and are narrowed to float before they are compared or scaled.
 */
#include "gameplay/NoteRules.h"

#include <cfenv>
#include <cmath>

namespace Beatclash::GamePlay::NoteRules {

// Lane 5 in a mustHit section is the opponent's; in any other section it is the player's.
bool IsPlayerNote(bool mustHitSection, double lane) { return lane > 3 ? !mustHitSection : mustHitSection; }

int Direction(double lane) {
    // Lane 6 gives 2, while 3.6 rounds to 4 and so ends in lane 0, as do negative lanes and NaN.
    const double d = std::nearbyint(std::fmod(lane, 4.0));  // default rounding: ties to even
    if (d >= 1.0 && d <= 3.0) return static_cast<int>(d);
    return 0;
}

// At bpm 150 a beat lasts 0.4 s and a step 100 ms.
float StepCrochet(double bpm) {
    const float perBeat = 60.0f / static_cast<float>(bpm);
    return perBeat * 1000.0f * 0.25f;
}

float BeatLength(double bpm) { return 60.0f / static_cast<float>(bpm); }

std::int64_t WholeBeatsPerSecond(std::int64_t bpm) { return bpm / 60; }

int HoldPieceCount(double lengthMs, float stepCrochet) {
    // Written as a negated test so that NaN is refused along with zero and negative steps; the
    // test on pieces does the same. A 350 ms hold with 100 ms steps gives 3 pieces.
    if (!(stepCrochet > 0.0f)) return 0;
    const float pieces = std::floor(static_cast<float>(lengthMs) / stepCrochet);
    if (!(pieces > 0.0f)) return 0;
    return static_cast<int>(pieces);
}

bool IsDue(double timeMs, std::int64_t elapsedMs) {
    return static_cast<float>(timeMs) - static_cast<float>(SPAWN_AHEAD_MS) <= static_cast<float>(elapsedMs);
}

float NoteHeight(float topHeight, float receptorHeight, double elapsedMs, float strumTime, float visualOffset,
                 float scrollSpeed, float speedDifference) {
    const float e = static_cast<float>(elapsedMs);
    // With both heights and offsets 0 and scrollSpeed -0.02, a note 1000 ms ahead stands at 10 and
    // reaches 0 at its time. Scrolling down, 8.9 - 4.45 puts it on the receptor at 4.45.
    return topHeight - (receptorHeight + (e - (strumTime + visualOffset)) * (scrollSpeed + speedDifference) * -0.5f);
}

float ReceptorRowHeight(bool downscroll) { return downscroll ? RECEPTOR_HEIGHT_DOWNSCROLL : RECEPTOR_HEIGHT; }

bool IsWide(float aspect) { return aspect > 0.5f; }

float ReceptorX(int direction, bool wide) {
    static constexpr float WIDE[4] = {-2.0f, -0.65f, 0.65f, 2.0f};
    static constexpr float NARROW[4] = {-1.75f, -0.55f, 0.55f, 1.75f};
    if (direction < 0 || direction > 3) direction = 0;
    return wide ? WIDE[direction] : NARROW[direction];
}

float ReceptorScale(bool wide) { return wide ? 0.8f : 0.65f; }

bool OverlapsHitArea(float noteHeight, float receptorHeight) {
    return std::fabs(noteHeight - receptorHeight) <= HIT_AREA_HALF_HEIGHT;
}

}  // namespace Beatclash::GamePlay::NoteRules
