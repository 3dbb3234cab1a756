/*
 * Keeps a source's settings and forwards its playback to a voice in the shared mixer. Settings
 * live here as well as in the voice, so they can be changed before a voice exists and are handed
 * over when Voice creates one. Play and PlayOneShot create the voice; the other calls leave the
 * mixer alone while there is none. A start position set while stopped waits in startFrame_ until
 * Play uses it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Beatclash::Platform {

AudioSource::AudioSource(AudioSystem* system) : system_(system) {}

// The copy gets no voice, mixer or pending start position, so it takes a voice of its own when it
// first plays and the two never release the same one.
AudioSource::AudioSource(const AudioSource& other)
    : CloneableComponent<AudioSource>(other),
      playOnAwake(other.playOnAwake),
      system_(other.system_),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_) {}

AudioSource::~AudioSource() {
    if (mixer_ && voice_ != AudioMixer::NO_VOICE) mixer_->ReleaseVoice(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// The voice is taken on first use, from the system current then, and kept for life.
AudioMixer::VoiceId AudioSource::Voice() {
    if (voice_ != AudioMixer::NO_VOICE) return voice_;
    AudioSystem* system = system_ ? system_ : AudioSystem::Current();
    if (!system) return AudioMixer::NO_VOICE;
    mixer_ = system->SharedMixer();
    voice_ = mixer_->CreateVoice();
    mixer_->SetVolume(voice_, volume_);
    mixer_->SetLoop(voice_, loop_);
    return voice_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    // A pending start position was chosen for, and limited to the length of, the old clip.
    startFrame_.reset();
    if (voice_ != AudioMixer::NO_VOICE) mixer_->Stop(voice_);
}

void AudioSource::Play() {
    auto voice = Voice();
    if (voice != AudioMixer::NO_VOICE) mixer_->Play(voice, clip_, startFrame_.value_or(0));
    startFrame_.reset();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    auto voice = Voice();
    // The product is worked out at the call: volume 0.5 with scale 0.5 passes 0.25.
    if (voice != AudioMixer::NO_VOICE) mixer_->PlayOneShot(std::move(clip), volume_ * volumeScale, voice);
}

void AudioSource::Pause() {
    if (voice_ != AudioMixer::NO_VOICE) mixer_->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (voice_ != AudioMixer::NO_VOICE) mixer_->SetPaused(voice_, false);
}

void AudioSource::Stop() {
    startFrame_.reset();
    if (voice_ != AudioMixer::NO_VOICE) mixer_->Stop(voice_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_ != AudioMixer::NO_VOICE) mixer_->SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != AudioMixer::NO_VOICE) mixer_->SetVolume(voice_, volume_);
}

bool AudioSource::IsPlaying() const {
    return voice_ != AudioMixer::NO_VOICE && mixer_->IsPlaying(voice_) && !mixer_->IsPaused(voice_);
}

bool AudioSource::IsPaused() const { return voice_ != AudioMixer::NO_VOICE && mixer_->IsPaused(voice_); }

double AudioSource::Time() const { return static_cast<double>(TimeSamples()) / AudioMixer::SAMPLE_RATE; }

std::int64_t AudioSource::TimeSamples() const {
    // A position still waiting for Play wins over the mixer's, so a time set while stopped can be
    // read back.
    if (startFrame_) return *startFrame_;
    return voice_ != AudioMixer::NO_VOICE ? mixer_->Position(voice_) : 0;
}

std::optional<double> AudioSource::HeardTime() const {
    if (voice_ == AudioMixer::NO_VOICE || !IsPlaying()) return std::nullopt;
    auto frame = mixer_->HeardPosition(voice_, std::chrono::steady_clock::now());
    if (!frame) return std::nullopt;
    return *frame / AudioMixer::SAMPLE_RATE;
}

// Static, so it goes by the current system, even for sources that were given another one.
void AudioSource::Prepare(const std::shared_ptr<const AudioClip>& clip) {
    AudioSystem* system = AudioSystem::Current();
    if (clip && system) system->Mixer().Prepare(*clip);
}

void AudioSource::SetTime(double seconds) {
    // Negative times become 0 and the rest round to the nearest frame; with a clip set, the result
    // is then capped at its length.
    auto frame = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) * AudioMixer::SAMPLE_RATE));
    if (clip_) frame = std::min(frame, clip_->Frames());
    // Playing (or paused): seek. Otherwise the next Play starts there.
    if (voice_ != AudioMixer::NO_VOICE && mixer_->IsPlaying(voice_))
        mixer_->Seek(voice_, frame);
    else
        startFrame_ = frame;
}

}  // namespace Beatclash::Platform
