// Where mixed sound goes. The SDL device plays it: its thread pulls blocks of at most 512
// frames from the mixer at 48 kHz. The simulated device (headless, or when no sound device
// opens) plays nothing and consumes frames exactly as the clock's real time advances, so a
// headless run hears the same positions, frame for frame, on every machine; unless something
// listens to it, it only advances positions and decodes nothing.
#pragma once

#include "engine/audio/AudioMixer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Beatclash::Platform {

class AudioDevice {
 public:
    static constexpr int BUFFER_FRAMES = 512;

    virtual ~AudioDevice() = default;
    // Called once a frame after the clock advanced, with the clock's real time in seconds.
    virtual void FollowClock(double realSeconds) = 0;
    virtual bool IsSimulated() const = 0;
};

class SimulatedAudioDevice final : public AudioDevice {
 public:
    explicit SimulatedAudioDevice(AudioMixer& mixer);

    // Mixes every frame between the last call and `realSeconds` (the first call only sets the
    // starting point). Frames are counted from the start, so rounding never accumulates.
    void FollowClock(double realSeconds) override;
    bool IsSimulated() const override { return true; }

    // Sees every mixed block (tests that listen to the output; recording).
    void SetListener(std::function<void(std::span<const float>)> listener);

 private:
    AudioMixer* mixer_;
    bool started_ = false;
    double startSeconds_ = 0.0;
    std::int64_t consumed_ = 0;
    std::vector<float> block_;
    std::function<void(std::span<const float>)> listener_;
};

class SdlAudioDevice final : public AudioDevice {
 public:
    // The default output device, or nothing (logged) when none opens.
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer);
    ~SdlAudioDevice() override;

    void FollowClock(double) override {}
    bool IsSimulated() const override { return false; }
    // SDL's id of the open device, as its removal event names it.
    std::uint32_t Id() const { return device_; }

 private:
    SdlAudioDevice(AudioMixer& mixer) : mixer_(&mixer) {}
    static void Pull(void* self, std::uint8_t* stream, int bytes);

    AudioMixer* mixer_;
    std::uint32_t device_ = 0;
};

}  // namespace Beatclash::Platform
