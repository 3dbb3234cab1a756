// One pending chart note of a battle: spawned once, 4 s before its time.
#pragma once

#include <array>

namespace Beatclash::GamePlay {

class Song;

struct NoteBehaviour {
    bool mustHitSection = false;   // the section's "mustHitSection"
    std::array<double, 3> note{};  // time (ms), lane (0-7), hold length (ms)
    int count = 0;                 // times spawned: 0 until spawned, then 1

    NoteBehaviour() = default;
    NoteBehaviour(bool sectionMustHit, double time, double lane, double length)
        : mustHitSection(sectionMustHit), note{time, lane, length} {}

    // Spawns the note on the battle when its time is within 4 s of the song clock.
    void GenerateNote(Song& song, long long elapsedMs);
};

}  // namespace Beatclash::GamePlay
