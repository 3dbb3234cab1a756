// The game's sound: one mixer and the device it plays through, made once per run beside the
// engine. Headless (or when no sound device opens) the device is simulated and follows the
// clock exactly. Each frame, right after the clock advances, AfterClock applies the sources'
// changes of the last frame together and reads their positions back.
//
//   Platform::Engine engine(config);
//   Platform::AudioSystem audio(engine);   // after the engine, so it goes first
#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

#include <memory>
#include <optional>

namespace Beatclash::Platform {

class Engine;

class AudioSystem {
 public:
    enum class Output { Simulated, Speakers };

    // Follows `engine`'s clock: simulated when the engine is headless, else the speakers.
    explicit AudioSystem(Engine& engine);
    // Not attached to an engine: the owner calls AfterClock itself (tools, tests).
    explicit AudioSystem(Output output = Output::Simulated);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The sound of this run: the most recently made system still alive; nullptr before one is
    // made (sources then stay silent and never report playing).
    static AudioSystem* Current();

    AudioMixer& Mixer() { return *mixer_; }
    // Sources hold the mixer this way, so one that outlives the system stays harmless.
    const std::shared_ptr<AudioMixer>& SharedMixer() const { return mixer_; }
    AudioDevice& Device() { return *device_; }
    // The simulated device, or nullptr when sound goes to the speakers.
    SimulatedAudioDevice* Simulated();

    // Commits the last frame's changes, lets a simulated device consume the frames up to
    // `realSeconds` of the clock's real time, and reads the positions back for this frame.
    void AfterClock(double realSeconds);

    // The sound device went away (unplugged, its sound server gone): play goes on at once on
    // the silent device, which follows the system clock from where the sound stood, so
    // nothing jumps; the speakers are tried again when an output device appears and every
    // few seconds.
    void OnDeviceRemoved(std::uint32_t deviceId);
    // An output device appeared: after a loss, sound moves back to the (new) default device.
    void OnDeviceAdded();
    static constexpr double RETRY_SECONDS = 2.0;

 private:
    bool ReopenSpeakers();
    void Open(Output output);

    std::shared_ptr<AudioMixer> mixer_ = std::make_shared<AudioMixer>();
    std::unique_ptr<AudioStreamWorker> worker_;  // with the speakers: fills the streams
    std::unique_ptr<AudioDevice> device_;
    Engine* engine_ = nullptr;
    int hook_ = 0;
    AudioSystem* previous_ = nullptr;
    bool speakersLost_ = false;      // the run had speakers and lost them
    std::optional<double> lastTry_;  // real seconds of the loss, or of the last attempt to reopen them
};

}  // namespace Beatclash::Platform
