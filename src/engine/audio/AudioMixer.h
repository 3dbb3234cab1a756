// Our own mixer, so that every playing sound knows its exact position in samples.
//
// Voices are slots that the main thread sets up (play, pause, stop, volume, loop, seek); the
// changes of one frame are staged and applied together at the next Commit, so sounds started
// in the same frame begin on the same sample and stay in step. Mix runs on the audio device's
// thread (or, headless, on the main thread as the clock advances) and advances every voice by
// exactly the frames it writes. Commit also brings back each voice's position and whether it
// has ended, which is what the main thread reads until the next Commit.
//
// Held clips are read from memory; streamed ones through an AudioStream per playing voice,
// made at Commit on the main thread. A mixer whose output nobody hears (headless) only
// advances positions: it decodes and mixes nothing.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace Beatclash::Platform {

class AudioMixer {
 public:
    static constexpr int SAMPLE_RATE = AudioClip::SAMPLE_RATE;
    static constexpr int CHANNELS = AudioClip::CHANNELS;
    static constexpr int MAX_VOICES = 96;

    using VoiceId = int;  // a slot index; -1 is no voice
    static constexpr VoiceId NO_VOICE = -1;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Main thread. A voice lives until released; a one-shot voice releases itself once its
    // clip has ended (seen at a Commit). NO_VOICE when every slot is taken.
    VoiceId CreateVoice();
    void ReleaseVoice(VoiceId voice);
    VoiceId PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, VoiceId owner = NO_VOICE);

    // Main thread, staged until Commit. Play starts from `startFrame` (0: the beginning).
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, std::int64_t startFrame = 0);
    void Stop(VoiceId voice);                    // also stops the voice's one-shots
    void SetPaused(VoiceId voice, bool paused);  // also pauses the voice's one-shots
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    void Seek(VoiceId voice, std::int64_t frame);
    void SetMasterVolume(float volume);

    // Main thread: what the voice is doing as of the last Commit and the staged changes.
    bool IsPlaying(VoiceId voice) const;  // started, not stopped, not ended; pausing keeps it
    bool IsPaused(VoiceId voice) const;
    std::int64_t Position(VoiceId voice) const;  // frames into the clip
    float Volume(VoiceId voice) const;           // the gain it is mixed at (before the master volume)
    const std::shared_ptr<const AudioClip>& Clip(VoiceId voice) const;
    int ActiveVoiceCount() const;  // voices playing and not paused

    // Main thread, once a frame: applies the staged changes and reads back positions.
    void Commit();

    // Main thread. Whether anything listens to the output: without, Mix is never called and
    // clips are neither decoded nor streamed. A worker fills the streams ahead of Mix;
    // without one Mix decodes what it needs itself.
    void SetSamplesWanted(bool wanted) { samplesWanted_ = wanted; }
    bool SamplesWanted() const { return samplesWanted_; }
    void SetStreamWorker(AudioStreamWorker* worker) { worker_ = worker; }
    // Decodes a held clip now, on the calling thread, if its samples will be needed.
    void Prepare(const AudioClip& clip) const;

    // What a real device reports: frames between a mixed block and the speakers. From then
    // on the positions heard are tracked (a simulated device hears nothing).
    void SetOutputLatencyFrames(std::int64_t frames) {
        latencyFrames_ = frames;
        tracksHearing_ = true;
    }
    std::int64_t OutputLatencyFrames() const { return latencyFrames_; }
    // Main thread: the frame of the voice's clip being heard at `now`, from the last block
    // mixed (its time, the voice's position then) and the output latency. Nothing when the
    // voice is not sounding or its sound has not reached the speakers yet.
    std::optional<double> HeardPosition(VoiceId voice, std::chrono::steady_clock::time_point now) const;

    // Mixing thread: writes `frames` interleaved stereo frames into `out`, advancing the voices.
    // Allocates nothing.
    void Mix(float* out, int frames);
    // The same advance without any output: positions and ends only.
    void Advance(int frames);
    // Frames written by Mix or Advance since the mixer was made.
    std::int64_t FramesMixed() const;

 private:
    // The main thread's view and wishes for one slot.
    struct Control {
        bool allocated = false;
        bool releasing = false;  // freed by the main thread, not yet by Commit
        bool oneShot = false;
        VoiceId owner = NO_VOICE;
        std::shared_ptr<const AudioClip> clip;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        float volume = 1.0f;
        std::int64_t position = 0;   // last known, or the staged start or seek position
        std::uint32_t restarts = 0;  // bumped by Play, Stop and Seek: the position is staged
        bool dirty = false;
        std::shared_ptr<AudioStream> stream;  // a streamed clip while it plays
        // The voice's position at the start of the last block mixed, and when that was.
        std::optional<std::pair<std::int64_t, std::chrono::steady_clock::time_point>> heard;
    };
    // What the mixing thread works from.
    struct Voice {
        const AudioClip* clip = nullptr;
        const float* samples = nullptr;  // a held clip's
        AudioStream* stream = nullptr;   // a streamed clip's
        std::int64_t blockStart = 0;     // position when the last block began
        bool inBlock = false;            // sounded in the last block
        bool playing = false;
        bool paused = false;
        bool loop = false;
        bool ended = false;
        float volume = 1.0f;
        std::int64_t position = 0;
        std::uint32_t restarts = 0;
    };

    bool Valid(VoiceId voice) const { return voice >= 0 && voice < MAX_VOICES && controls_[voice].allocated; }
    void MarkOneShotsOf(VoiceId owner, bool stop, bool paused);
    void Run(float* out, int frames);  // Mix, or Advance when `out` is null

    std::array<Control, MAX_VOICES> controls_{};
    int slotsInUse_ = 0;  // 1 + the highest slot ever taken
    float masterVolume_ = 1.0f;
    bool samplesWanted_ = true;
    AudioStreamWorker* worker_ = nullptr;
    std::int64_t latencyFrames_ = 0;
    bool tracksHearing_ = false;

    mutable std::mutex mutex_;  // guards the members below
    std::array<Voice, MAX_VOICES> voices_{};
    float mixMasterVolume_ = 1.0f;
    int mixSlots_ = 0;  // the slots the mixing looks at
    std::int64_t framesMixed_ = 0;
    std::chrono::steady_clock::time_point blockAt_;
};

}  // namespace Beatclash::Platform
