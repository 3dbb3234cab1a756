// The arithmetic of notes: which side a chart note belongs to, its lane, when it spawns,
// how many hold pieces it has and where it stands on screen at a given song-clock time.
#pragma once

#include <cstdint>

namespace Beatclash::GamePlay::NoteRules {

// A chart note spawns this long before its time.
constexpr double SPAWN_AHEAD_MS = 4000.0;

// Lanes 0-3 belong to the side the section names; lanes above 3 to the other side.
bool IsPlayerNote(bool mustHitSection, double lane);

// Lane modulo 4 rounded to the nearest whole number (ties to even); anything outside
// 1-3 is the left lane.
int Direction(double lane);

// Length of one sixteenth note in ms, and of one beat in seconds, in single precision.
float StepCrochet(double bpm);
float BeatLength(double bpm);

// Beats per second with the remainder dropped: bpm 150 gives 2, not 2.5.
std::int64_t WholeBeatsPerSecond(std::int64_t bpm);

// floor(length / stepCrochet); a hold shorter than one step is a plain tap note.
int HoldPieceCount(double lengthMs, float stepCrochet);

bool IsDue(double timeMs, std::int64_t elapsedMs);

// Height of a note whose image stands on a receptor at `receptorHeight`.
// scrollSpeed is the note's internal speed (minus the chart speed, divided by 100);
// `topHeight` is 8.9 when scrolling down, else 0.
float NoteHeight(float topHeight, float receptorHeight, double elapsedMs, float strumTime, float visualOffset,
                 float scrollSpeed, float speedDifference);

// The receptor row: one height for all four receptors (the judgement line), and where the
// receptors stand across the screen. "Wide" screens have an aspect (width / height) above 0.5.
constexpr float RECEPTOR_HEIGHT = 0.0f;
constexpr float RECEPTOR_HEIGHT_DOWNSCROLL = 4.45f;
constexpr float DOWNSCROLL_TOP = 8.9f;
float ReceptorRowHeight(bool downscroll);
bool IsWide(float aspect);
float ReceptorX(int direction, bool wide);
float ReceptorScale(bool wide);

// A note overlaps its receptor's hit area exactly while it is this close to it.
constexpr float HIT_AREA_HALF_HEIGHT = 1.25f;
bool OverlapsHitArea(float noteHeight, float receptorHeight);

}  // namespace Beatclash::GamePlay::NoteRules
