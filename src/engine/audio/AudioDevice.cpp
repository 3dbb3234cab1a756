/*
 * Moves mixed frames out of an AudioMixer at one of two paces: the clock's real time, or the
 * callbacks of SDL's audio thread. FollowClock turns elapsed seconds into a frame target and works
 * up to it in blocks, while Pull fills whatever buffer SDL hands over. Both devices borrow the
 * mixer by raw pointer, so it has to outlive them.
 */
#include "engine/audio/AudioDevice.h"

#include "base/Log.h"

#include <SDL.h>

#include <cmath>

namespace Beatclash::Platform {

SimulatedAudioDevice::SimulatedAudioDevice(AudioMixer& mixer)
    : mixer_(&mixer), block_(static_cast<std::size_t>(BUFFER_FRAMES) * AudioMixer::CHANNELS) {
    mixer_->SetSamplesWanted(false);
}

void SimulatedAudioDevice::SetListener(std::function<void(std::span<const float>)> listener) {
    listener_ = std::move(listener);
    // An empty function compares equal to null, so clearing the listener also stops samples being
    // made.
    mixer_->SetSamplesWanted(listener_ != nullptr);
}

void SimulatedAudioDevice::FollowClock(double realSeconds) {
    if (!started_) {
        started_ = true;
        startSeconds_ = realSeconds;
    }
    auto target = static_cast<std::int64_t>(std::llround((realSeconds - startSeconds_) * AudioMixer::SAMPLE_RATE));
    // A step of 1/60 s asks for 800 frames, taken as blocks of 512 and 288. A time that has not
    // moved forward consumes nothing.
    while (consumed_ < target) {
        int frames = static_cast<int>(std::min<std::int64_t>(BUFFER_FRAMES, target - consumed_));
        if (listener_) {
            mixer_->Mix(block_.data(), frames);
            listener_(std::span<const float>(block_.data(), static_cast<std::size_t>(frames) * AudioMixer::CHANNELS));
        } else {
            mixer_->Advance(frames);  // nobody listens: positions only
        }
        consumed_ += frames;
    }
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
    SDL_AudioSpec want{};
    want.freq = AudioMixer::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::CHANNELS;
    want.samples = BUFFER_FRAMES;
    want.callback = &SdlAudioDevice::Pull;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always
    // runs at 48 kHz stereo float in blocks of at most 512 frames.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->device_ == 0) {
        LogWarning(std::string("No sound: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer.SetSamplesWanted(true);
    // One block is mixed ahead of the one playing: that is the wait before a sample is heard.
    mixer.SetOutputLatencyFrames(have.samples > 0 ? have.samples : BUFFER_FRAMES);
    // SDL opens a device paused, so Pull first runs after this line, with the mixer already set
    // up.
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing ends the callbacks, so Pull cannot run on a destroyed device.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pull(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A frame is two floats, 8 bytes: a 4096-byte buffer holds 512 frames.
    int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::CHANNELS);
    device->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace Beatclash::Platform
