// The battle's view of one audio source: the song, the start sound, the miss sound.
// The game plays them through the engine's audio; the clock decides the playback position,
// so a headless battle ends exactly when its music does.
#pragma once

#include <optional>
#include <string>

namespace Beatclash::GamePlay {

class BattleAudio {
 public:
    virtual ~BattleAudio() = default;
    virtual void SetClip(const std::string& clip) = 0;  // a clip by asset name
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual void Stop() = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual bool IsPlaying() const = 0;
    virtual double Time() const = 0;        // seconds into the clip
    virtual double ClipLength() const = 0;  // seconds; 0 without a clip
    // Plays a clip over whatever is playing; its length in seconds (0 when unknown).
    virtual double PlayOneShot(const std::string& clip) = 0;
    // Loads a clip that PlayOneShot will play, so playing it later reads nothing from disk.
    virtual void Preload(const std::string& clip) { (void)clip; }
    // Seconds into the clip of what is being heard right now; nothing where that is not
    // known (headless, a simulated device), and the battle then runs on its stopwatch alone.
    virtual std::optional<double> HeardTime() const { return std::nullopt; }
};

}  // namespace Beatclash::GamePlay
