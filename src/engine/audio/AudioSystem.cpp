#include "engine/audio/AudioSystem.h"

#include "base/Log.h"
#include "engine/core/Engine.h"

namespace Beatclash::Platform {
namespace {

AudioSystem*& CurrentSlot() {
    static AudioSystem* current = nullptr;
    return current;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(&engine) {
    Open(engine.IsHeadless() ? Output::Simulated : Output::Speakers);
    // Sound follows real time: a time scale of 0 (a pause, a full-screen ad) does not stop it;
    // the game pauses its sources itself.
    hook_ = engine.AddHook(FrameHook::AfterClock, [this] { AfterClock(engine_->GetClock().RealTime()); });
}

AudioSystem::AudioSystem(Output output) { Open(output); }

void AudioSystem::Open(Output output) {
    if (output == Output::Speakers) {
        // The worker is in place before the device starts pulling.
        worker_ = std::make_unique<AudioStreamWorker>();
        mixer_->SetStreamWorker(worker_.get());
        device_ = SdlAudioDevice::Open(*mixer_);
        if (!device_) {
            mixer_->SetStreamWorker(nullptr);
            worker_.reset();
        }
    }
    if (!device_) device_ = std::make_unique<SimulatedAudioDevice>(*mixer_);
    previous_ = CurrentSlot();
    CurrentSlot() = this;
}

AudioSystem::~AudioSystem() {
    if (engine_) engine_->RemoveHook(hook_);
    // The device stops pulling before anything else goes.
    device_.reset();
    mixer_->SetStreamWorker(nullptr);
    worker_.reset();
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

AudioSystem* AudioSystem::Current() { return CurrentSlot(); }

SimulatedAudioDevice* AudioSystem::Simulated() { return dynamic_cast<SimulatedAudioDevice*>(device_.get()); }

void AudioSystem::OnDeviceRemoved(std::uint32_t deviceId) {
    auto* speakers = dynamic_cast<SdlAudioDevice*>(device_.get());
    if (!speakers || speakers->Id() != deviceId) return;
    LogWarning("No sound: the sound device went away; playing on silently until one comes back");
    // Closing the device stops its thread before the silent one takes over the mixer.
    device_ = std::make_unique<SimulatedAudioDevice>(*mixer_);
    speakersLost_ = true;
    lastTry_.reset();  // the first retry comes a while after the loss
}

void AudioSystem::OnDeviceAdded() {
    if (speakersLost_) ReopenSpeakers();
}

bool AudioSystem::ReopenSpeakers() {
    auto speakers = SdlAudioDevice::Open(*mixer_);
    if (!speakers) return false;
    LogInfo("Sound is back on the default sound device");
    device_ = std::move(speakers);
    speakersLost_ = false;
    return true;
}

void AudioSystem::AfterClock(double realSeconds) {
    if (speakersLost_) {
        if (!lastTry_) lastTry_ = realSeconds;
        if (realSeconds - *lastTry_ >= RETRY_SECONDS) {
            lastTry_ = realSeconds;
            ReopenSpeakers();
        }
    }
    mixer_->Commit();
    device_->FollowClock(realSeconds);
    mixer_->Commit();
}

}  // namespace Beatclash::Platform
