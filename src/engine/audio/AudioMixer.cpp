/*
 * Keeps two records per voice slot and reconciles them once a frame. The setters and getters touch
 * only controls_, which belongs to the main thread and needs no lock; Run works only from voices_,
 * under mutex_. Commit takes that lock, copies dirty controls across, reads back positions and
 * ends, and attaches samples or streams. A staged change is therefore not heard before the next
 * Commit, and a freed slot cannot be taken again until Commit has cleared it.
 */
#include "engine/audio/AudioMixer.h"

#include "base/Log.h"

#include <algorithm>
#include <cstring>

namespace Beatclash::Platform {

// Takes the lowest free slot, which keeps slotsInUse_ and the loops over it short: with 0, 1 and 3
// taken it returns 2 and slotsInUse_ stays 4. A releasing slot is passed over because its Voice
// may still point at the clip that resetting the Control would drop.
AudioMixer::VoiceId AudioMixer::CreateVoice() {
    for (VoiceId id = 0; id < MAX_VOICES; ++id) {
        if (controls_[id].allocated || controls_[id].releasing) continue;
        controls_[id] = Control{};
        controls_[id].allocated = true;
        controls_[id].dirty = true;
        slotsInUse_ = std::max(slotsInUse_, id + 1);
        return id;
    }
    LogWarning("Audio: every voice is in use; a sound was dropped");
    return NO_VOICE;
}

void AudioMixer::ReleaseVoice(VoiceId voice) {
    if (!Valid(voice)) return;
    // One-shots know their owner by slot number alone, so they must go too: the next voice given
    // this slot would otherwise own them.
    MarkOneShotsOf(voice, true, false);
    auto& control = controls_[voice];
    // The slot is given back at the next Commit, once the mixing thread has let go of it.
    control.playing = false;
    control.allocated = false;
    control.releasing = true;
    control.dirty = true;
}

AudioMixer::VoiceId AudioMixer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, VoiceId owner) {
    if (!clip) return NO_VOICE;
    VoiceId voice = CreateVoice();
    if (voice == NO_VOICE) return NO_VOICE;
    controls_[voice].oneShot = true;
    // NO_VOICE ties the sound to nobody: MarkOneShotsOf is called with valid ids only, so it never
    // matches.
    controls_[voice].owner = owner;
    SetVolume(voice, volume);
    Play(voice, std::move(clip));
    return voice;
}

void AudioMixer::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, std::int64_t startFrame) {
    if (!Valid(voice)) return;
    auto& control = controls_[voice];
    control.clip = std::move(clip);
    control.playing = control.clip != nullptr;
    control.paused = false;
    control.position = control.clip ? std::clamp<std::int64_t>(startFrame, 0, control.clip->Frames()) : 0;
    // A count that differs from the Voice's tells Commit to take the staged position. Several
    // restarts before one Commit act as one, with the last values.
    ++control.restarts;
    control.dirty = true;
}

// Rewinds but keeps the clip and the slot, except for a one-shot voice, which the next Commit
// frees because it no longer plays.
void AudioMixer::Stop(VoiceId voice) {
    if (!Valid(voice)) return;
    MarkOneShotsOf(voice, true, false);
    auto& control = controls_[voice];
    control.playing = false;
    control.paused = false;
    control.position = 0;
    ++control.restarts;
    control.dirty = true;
}

void AudioMixer::SetPaused(VoiceId voice, bool paused) {
    if (!Valid(voice)) return;
    MarkOneShotsOf(voice, false, paused);
    controls_[voice].paused = paused;
    controls_[voice].dirty = true;
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    if (!Valid(voice)) return;
    controls_[voice].volume = std::clamp(volume, 0.0f, 1.0f);
    controls_[voice].dirty = true;
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    if (!Valid(voice)) return;
    controls_[voice].loop = loop;
    controls_[voice].dirty = true;
}

// Leaves playing and paused alone, so a stopped voice stays stopped at the new position. Without a
// clip the position is 0.
void AudioMixer::Seek(VoiceId voice, std::int64_t frame) {
    if (!Valid(voice)) return;
    auto& control = controls_[voice];
    std::int64_t end = control.clip ? control.clip->Frames() : 0;
    control.position = std::clamp<std::int64_t>(frame, 0, end);
    ++control.restarts;
    control.dirty = true;
}

void AudioMixer::SetMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

bool AudioMixer::IsPlaying(VoiceId voice) const { return Valid(voice) && controls_[voice].playing; }

bool AudioMixer::IsPaused(VoiceId voice) const {
    return Valid(voice) && controls_[voice].playing && controls_[voice].paused;
}

std::int64_t AudioMixer::Position(VoiceId voice) const { return Valid(voice) ? controls_[voice].position : 0; }

float AudioMixer::Volume(VoiceId voice) const { return Valid(voice) ? controls_[voice].volume : 0.0f; }

// The reference is to the slot's own pointer, which a later Play or the freeing of the slot
// changes; copy it to keep the clip.
const std::shared_ptr<const AudioClip>& AudioMixer::Clip(VoiceId voice) const {
    static const std::shared_ptr<const AudioClip> none;
    return Valid(voice) ? controls_[voice].clip : none;
}

int AudioMixer::ActiveVoiceCount() const {
    int count = 0;
    for (const auto& control : controls_) count += control.allocated && control.playing && !control.paused;
    return count;
}

void AudioMixer::MarkOneShotsOf(VoiceId owner, bool stop, bool paused) {
    for (VoiceId id = 0; id < slotsInUse_; ++id) {
        auto& control = controls_[id];
        if (!control.allocated || !control.oneShot || control.owner != owner) continue;
        if (stop) {
            control.playing = false;
            control.allocated = false;  // a stopped one-shot is done with
            control.releasing = true;
        } else {
            control.paused = paused;
        }
        control.dirty = true;
    }
}

// Called ahead of Play, this lets Commit find the samples ready instead of decoding them while it
// holds mutex_.
void AudioMixer::Prepare(const AudioClip& clip) const {
    if (samplesWanted_ && !clip.IsStreamed()) clip.Samples();
}

void AudioMixer::Commit() {
    std::lock_guard lock(mutex_);
    mixMasterVolume_ = masterVolume_;
    mixSlots_ = slotsInUse_;
    // Slots are taken lowest first, so those above the highest ever taken are all idle.
    for (VoiceId id = 0; id < slotsInUse_; ++id) {
        auto& control = controls_[id];
        auto& voice = voices_[id];
        if (control.dirty) {
            // Only a restart may overwrite the mixing position: after a mere volume change
            // control.position is older than voice.position, and copying it would jump the sound
            // back. Clearing ended keeps the end of the previous run from stopping the new one
            // below.
            if (control.restarts != voice.restarts) {
                voice.position = control.position;
                voice.restarts = control.restarts;
                voice.ended = false;
                voice.inBlock = false;
                control.stream.reset();  // a stream plays on from where it began only
            }
            voice.clip = control.allocated ? control.clip.get() : nullptr;
            voice.playing = control.allocated && control.playing;
            voice.paused = control.paused;
            voice.loop = control.loop;
            voice.volume = control.volume;
            control.dirty = false;
        }
        // Read back what the mixing did since the last Commit.
        if (voice.ended) {
            voice.ended = false;
            voice.playing = false;
            control.playing = false;
        }
        if (control.allocated) {
            control.position = voice.position;
            // Falls through to the clearing below, so the slot is free again within this same
            // Commit.
            if (control.oneShot && !control.playing) control.allocated = false;
        }
        if (control.allocated && voice.inBlock && voice.playing && !voice.paused) {
            control.heard.emplace(voice.blockStart, blockAt_);
        } else {
            control.heard.reset();
        }
        // Samples are made ready here, on the main thread, never while mixing.
        voice.samples = nullptr;
        if (control.allocated && control.playing && control.clip && samplesWanted_) {
            if (control.clip->IsStreamed()) {
                if (!control.stream) {
                    control.stream = std::make_shared<AudioStream>(control.clip, voice.position, control.loop);
                    // The first blocks at once, so the sound starts with the next mix.
                    control.stream->FillAhead(2 * AudioStream::BLOCK_FRAMES);
                    if (worker_) worker_->Add(control.stream);
                }
                // Repeated at each Commit because SetLoop may have changed the flag since the
                // stream was made.
                control.stream->SetLoop(control.loop);
            } else {
                voice.samples = control.clip->Samples();
            }
        }
        // A paused voice still counts as playing and keeps its stream, so it resumes without a
        // refill.
        if (!control.allocated || !control.playing || !samplesWanted_) control.stream.reset();
        voice.stream = control.stream.get();
        if (!control.allocated) {
            // Freed slots drop their clip here, on the main thread, never while mixing.
            voice = Voice{};
            control.clip.reset();
            control.stream.reset();
            control.releasing = false;
        }
    }
}

// Extrapolates from the last block. With blockStart 48000, 10 ms elapsed (480 frames) and a
// latency of 512, the result is 47968; with blockStart 0 it would be -32, not yet audible, so
// nothing is returned.
std::optional<double> AudioMixer::HeardPosition(VoiceId voice, std::chrono::steady_clock::time_point now) const {
    if (!Valid(voice) || !controls_[voice].heard || !controls_[voice].clip) return std::nullopt;
    const auto& [blockStart, at] = *controls_[voice].heard;
    const double since = std::chrono::duration<double>(now - at).count();
    const double frame = static_cast<double>(blockStart) + since * SAMPLE_RATE - static_cast<double>(latencyFrames_);
    if (frame < 0.0) return std::nullopt;
    return std::min(frame, static_cast<double>(controls_[voice].clip->Frames()));
}

void AudioMixer::Mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * CHANNELS);
    Run(out, frames);
    // Clamped after all voices are summed: two at 0.8 add up to 1.6 and leave as 1.0.
    for (int i = 0; i < frames * CHANNELS; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(int frames) { Run(nullptr, frames); }

// Fills the block in runs that never cross the clip's end. A looping clip of 1000 frames at
// position 900 gives a 512-frame block 100 frames, wraps, then gives 412; without loop it ends
// after the 100 and the rest stays silent.
void AudioMixer::Run(float* out, int frames) {
    std::lock_guard lock(mutex_);
    framesMixed_ += frames;
    const bool heard = out && tracksHearing_;
    if (heard) blockAt_ = std::chrono::steady_clock::now();
    for (int id = 0; id < mixSlots_; ++id) {
        auto& voice = voices_[id];
        // Cleared before the skip below, so a paused or stopped voice does not keep the mark of an
        // earlier block.
        voice.inBlock = false;
        if (!voice.playing || voice.paused || !voice.clip) continue;
        voice.blockStart = voice.position;
        voice.inBlock = heard;
        const std::int64_t length = voice.clip->Frames();
        const float gain = voice.volume * mixMasterVolume_;
        // Streams are filled here only where no worker fills them (a simulated device).
        if (out && voice.stream && !worker_) voice.stream->FillAhead(frames);
        int written = 0;
        while (written < frames) {
            if (voice.position >= length) {
                // The length test makes an empty looping clip end; wrapping it would never advance
                // written.
                if (voice.loop && length > 0) {
                    voice.position = 0;
                } else {
                    voice.ended = true;
                    voice.playing = false;
                    voice.position = length;
                    break;
                }
            }
            int run = static_cast<int>(std::min<std::int64_t>(frames - written, length - voice.position));
            float* to = out ? out + static_cast<std::size_t>(written) * CHANNELS : nullptr;
            // The stream is not told a position: it keeps its own place, which is why a restart
            // discards it. With neither stream nor samples, as for silence, only the position
            // moves.
            if (to && voice.stream) {
                voice.stream->MixInto(to, run, gain);
            } else if (to && voice.samples) {
                const float* in = voice.samples + voice.position * CHANNELS;
                for (int i = 0; i < run * CHANNELS; ++i) to[i] += in[i] * gain;
            }
            written += run;
            voice.position += run;
        }
        // A clip that ends exactly on a block's last frame is over now, not one block later.
        if (voice.playing && !voice.loop && voice.position >= length) {
            voice.ended = true;
            voice.playing = false;
        }
    }
}

std::int64_t AudioMixer::FramesMixed() const {
    std::lock_guard lock(mutex_);
    return framesMixed_;
}

}  // namespace Beatclash::Platform
