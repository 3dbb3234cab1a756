// One channel of sound: a clip with play, one-shot, pause, resume, stop, loop and volume, and
// its playback time in seconds counted from the samples actually mixed. Changes made in one
// frame reach the mixer together, so sources started in the same frame stay in step to the
// sample (the battle plays its instrumental and voices this way).
//
// A component, so it can sit on a scene object and be copied with its template; it also
// works as a plain member of another component. Disabling its object stops it.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <memory>
#include <optional>

namespace Beatclash::Platform {

class AudioSystem;

class AudioSource : public CloneableComponent<AudioSource> {
 public:
    // Plays through `system`, or through the AudioSystem current when it first plays.
    explicit AudioSource(AudioSystem* system = nullptr);
    ~AudioSource() override;
    AudioSource(const AudioSource& other);  // the settings, not the playback
    AudioSource& operator=(const AudioSource&) = delete;

    // Starts the clip whenever the object becomes active (off unless set).
    bool playOnAwake = false;
    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    // From the start (or restarts).
    void Play();
    // The clip once, at this source's volume times `volumeScale`, beside whatever it plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    // Stops the clip and the one-shots; the time goes back to 0.
    void Stop();

    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0 to 1

    // Playing and not paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip, from the frames mixed (exact at 48 kHz). Stop sets it to 0; a clip
    // that played to its end stays at its length until the next Play; a time set while
    // stopped reads back as set.
    double Time() const;
    // Seeks while playing or paused; otherwise sets where the next Play starts.
    void SetTime(double seconds);
    std::int64_t TimeSamples() const;
    // Seconds into the clip of what the speakers play this instant: the mixed position less
    // what is still on its way (the device's latency). Nothing with a simulated device, or
    // while the sound has not reached the speakers.
    std::optional<double> HeardTime() const;

    // Gets a clip ready to play at once: a short clip is decoded now, when sound is heard,
    // so its first play never decodes on the frame it starts.
    static void Prepare(const std::shared_ptr<const AudioClip>& clip);

 private:
    AudioMixer::VoiceId Voice();

    AudioSystem* system_;
    std::shared_ptr<AudioMixer> mixer_;  // set with the voice
    AudioMixer::VoiceId voice_ = AudioMixer::NO_VOICE;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    std::optional<std::int64_t> startFrame_;  // where the next Play starts, set while stopped
};

}  // namespace Beatclash::Platform
