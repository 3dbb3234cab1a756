// A battle audio source on the engine's audio: clips by asset path, exact playback time.
// Every clip it has played or preloaded stays with it (the battle's sources live as long as
// its scene), so a sound played again never goes back to the disk.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "gameplay/BattleAudio.h"

namespace Beatclash::GamePlay {

class EngineBattleAudio : public BattleAudio {
 public:
    void SetClip(const std::string& clip) override;
    void Play() override { source_.Play(); }
    void Pause() override { source_.Pause(); }
    void UnPause() override { source_.UnPause(); }
    void Stop() override { source_.Stop(); }
    void SetLoop(bool loop) override { source_.SetLoop(loop); }
    void SetVolume(float volume) override { source_.SetVolume(volume); }
    bool IsPlaying() const override { return source_.IsPlaying(); }
    double Time() const override { return source_.Time(); }
    double ClipLength() const override;
    double PlayOneShot(const std::string& clip) override;
    void Preload(const std::string& clip) override { Loaded(clip); }
    std::optional<double> HeardTime() const override { return source_.HeardTime(); }

    // A clip made in code (a silent stand-in for a chart played without its song audio).
    void SetClip(std::shared_ptr<const Platform::AudioClip> clip) { source_.SetClip(std::move(clip)); }

 private:
    // The clip by name, loaded (and made ready to play) the first time only; null when missing.
    const std::shared_ptr<const Platform::AudioClip>& Loaded(const std::string& clip);

    Platform::AudioSource source_;
    std::map<std::string, std::shared_ptr<const Platform::AudioClip>, std::less<>> clips_;
};

}  // namespace Beatclash::GamePlay
