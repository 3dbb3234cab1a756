#include "platform/AudioSystem.h"

namespace Beatclash::Platform {
namespace {

AudioSystem*& CurrentSlot() {
    static AudioSystem* current = nullptr;
    return current;
}

}  // namespace

AudioSystem::AudioSystem(Output output) {
    if (output == Output::Speakers) device_ = SdlAudioDevice::Open(mixer_);
    if (!device_) device_ = std::make_unique<SimulatedAudioDevice>(mixer_);
    previous_ = CurrentSlot();
    CurrentSlot() = this;
}

AudioSystem::~AudioSystem() {
    // The device stops pulling before the mixer goes.
    device_.reset();
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

AudioSystem* AudioSystem::Current() { return CurrentSlot(); }

SimulatedAudioDevice* AudioSystem::Simulated() { return dynamic_cast<SimulatedAudioDevice*>(device_.get()); }

void AudioSystem::AfterClock(double realSeconds) {
    mixer_.Commit();
    device_->FollowClock(realSeconds);
    mixer_.Commit();
}

}  // namespace Beatclash::Platform
