#include "platform/AudioSystem.h"

#include "platform/Engine.h"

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

void AudioSystem::AfterClock(double realSeconds) {
    mixer_->Commit();
    device_->FollowClock(realSeconds);
    mixer_->Commit();
}

}  // namespace Beatclash::Platform
