// The game's sound: one mixer and the device it plays through, made once per run. Headless
// (or when no sound device opens) the device is simulated and follows the clock exactly.
// The engine calls AfterClock once a frame, right after the clock advances.
#pragma once

#include "platform/AudioDevice.h"
#include "platform/AudioMixer.h"

#include <memory>

namespace Beatclash::Platform {

class AudioSystem {
public:
    enum class Output { Simulated, Speakers };

    explicit AudioSystem(Output output = Output::Simulated);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The sound of this run: the most recently made system still alive; nullptr before one is
    // made (sources then stay silent).
    static AudioSystem* Current();

    AudioMixer& Mixer() { return mixer_; }
    AudioDevice& Device() { return *device_; }
    // The simulated device, or nullptr when sound goes to the speakers.
    SimulatedAudioDevice* Simulated();

    // Applies the sources' changes of the last frame together, lets a simulated device consume
    // the frames up to `realSeconds`, and reads the positions back for this frame.
    void AfterClock(double realSeconds);

private:
    AudioMixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    AudioSystem* previous_ = nullptr;
};

}  // namespace Beatclash::Platform
