/*
 * Branches on the song's own pause flag first, so a paused battle can resume whatever its other
 * flags say.
 */
#include "gameplay/BattlePauseHook.h"

#include "gameplay/Song.h"
#include "platform/Clock.h"

namespace Beatclash::GamePlay {

void ToggleBattlePause(Song& song, Platform::Clock& clock) {
    if (song.isPause) {
        clock.SetTimeScale(1.0);
        song.ResumeSong();
    } else if (song.songStarted && !song.isDead) {
        clock.SetTimeScale(0.0);
        song.PauseSong();
    }
}

}  // namespace Beatclash::GamePlay
