// What the pause key does until the gameplay screens bring their pause panel: it stops the
// game's time and the battle (clocks and music), and pressed again resumes both. Only a
// battle that has started can be paused.
#pragma once

namespace Beatclash::Platform {
class Clock;
}

namespace Beatclash::GamePlay {

class Song;

void ToggleBattlePause(Song& song, Platform::Clock& clock);

}  // namespace Beatclash::GamePlay
