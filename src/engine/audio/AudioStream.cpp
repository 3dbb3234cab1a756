/*
 * Passes decoded frames from a filling thread to the mixer through a ring. written_ and read_
 * count frames since the stream began and never wrap; a frame's slot is its count modulo the
 * capacity, and the difference is what is ready. Only the filling side stores written_ and only
 * MixInto stores read_, which is why mixing needs no lock. AudioStreamWorker repeats the filling
 * for each stream still in use.
 */
#include "engine/audio/AudioStream.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace Beatclash::Platform {

AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip, std::int64_t startFrame, bool loop)
    : clip_(std::move(clip)),
      ring_(static_cast<std::size_t>(CAPACITY_FRAMES) * AudioClip::CHANNELS),
      loop_(loop),
      decoder_(clip_->OpenDecoder(startFrame)),
      scratch_(static_cast<std::size_t>(BLOCK_FRAMES) * AudioClip::CHANNELS) {}

int AudioStream::Decode(float* out, int frames) {
    // The second attempt reads from the decoder reopened for a loop. Two are enough, and the bound
    // keeps a clip that yields nothing from looping here forever.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (ended_) return 0;
        const int got = decoder_->Read(out, frames);
        if (got > 0) return got;
        if (!loop_.load(std::memory_order_relaxed) || clip_->Frames() == 0) {
            ended_ = true;
            return 0;
        }
        decoder_ = clip_->OpenDecoder(0);  // a loop goes on from the start
    }
    return 0;
}

void AudioStream::FillAhead(int frames) {
    std::lock_guard lock(fill_);
    // Asking for more than the ring holds would overwrite frames not mixed yet.
    frames = std::min(frames, CAPACITY_FRAMES);
    for (;;) {
        const std::int64_t written = written_.load(std::memory_order_relaxed);
        // Pairs with the release in MixInto: slots count as free only after the mixer has finished
        // reading them.
        const std::int64_t read = read_.load(std::memory_order_acquire);
        if (written < read) {
            // The mixer went past frames that were not ready: decode them and let them go.
            const int got =
                Decode(scratch_.data(), static_cast<int>(std::min<std::int64_t>(BLOCK_FRAMES, read - written)));
            if (got == 0) return;
            written_.store(written + got, std::memory_order_release);
            continue;
        }
        const std::int64_t ahead = written - read;
        if (ahead >= frames) return;
        const auto slot = static_cast<int>(written % CAPACITY_FRAMES);
        // The block must also stop at the ring's end, as Decode writes one contiguous run. With
        // written at 32000, 768 slots remain before 32768; the next pass goes on at slot 0.
        const int room =
            static_cast<int>(std::min<std::int64_t>({BLOCK_FRAMES, frames - ahead, CAPACITY_FRAMES - slot}));
        const int got = Decode(ring_.data() + static_cast<std::size_t>(slot) * AudioClip::CHANNELS, room);
        if (got == 0) return;
        // Published after the samples are in place, and by the count really decoded, so the mixer
        // never reads a slot still being filled.
        written_.store(written + got, std::memory_order_release);
    }
}

void AudioStream::MixInto(float* out, int frames, float gain) {
    const std::int64_t read = read_.load(std::memory_order_relaxed);
    const std::int64_t written = written_.load(std::memory_order_acquire);
    // Negative when the mixer has already run past the decoder, hence the clamp to 0.
    const auto ready = static_cast<int>(std::clamp<std::int64_t>(written - read, 0, frames));
    for (int done = 0; done < ready;) {
        const auto slot = static_cast<int>((read + done) % CAPACITY_FRAMES);
        const int run = std::min(ready - done, CAPACITY_FRAMES - slot);
        const float* in = ring_.data() + static_cast<std::size_t>(slot) * AudioClip::CHANNELS;
        float* to = out + static_cast<std::size_t>(done) * AudioClip::CHANNELS;
        for (int i = 0; i < run * AudioClip::CHANNELS; ++i) to[i] += in[i] * gain;
        done += run;
    }
    // Moves on by the full request even if less was ready. With 300 of 480 frames ready, 300 are
    // mixed, and FillAhead later discards the 180 that came late.
    read_.store(read + frames, std::memory_order_release);
}

std::int64_t AudioStream::Ready() const {
    return std::max<std::int64_t>(0, written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
}

// thread_ is the last member declared, so the mutex, list and flag exist before Run starts using
// them.
AudioStreamWorker::AudioStreamWorker() : thread_([this] { Run(); }) {}

AudioStreamWorker::~AudioStreamWorker() {
    {
        // Set under the mutex, so Run cannot check the flag, miss the wake-up and then sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AudioStreamWorker::Add(const std::shared_ptr<AudioStream>& stream) {
    {
        std::lock_guard lock(mutex_);
        streams_.push_back(stream);
    }
    wake_.notify_all();
}

void AudioStreamWorker::Run() {
    std::vector<std::shared_ptr<AudioStream>> live;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        live.clear();
        std::erase_if(streams_, [](const auto& stream) { return stream.expired(); });
        for (const auto& stream : streams_) {
            if (auto held = stream.lock()) live.push_back(std::move(held));
        }
        // Decoding runs unlocked so that Add does not wait for it; the shared pointers in live
        // keep the streams alive meanwhile.
        lock.unlock();
        for (const auto& stream : live) stream->FillAhead(AudioStream::CAPACITY_FRAMES);
        live.clear();  // a stream its voice dropped goes here, off the mixing thread
        lock.lock();
        // A block of the device is about 10 ms; the ring holds far more, so a few ms is plenty.
        wake_.wait_for(lock, std::chrono::milliseconds(4), [this] { return stopping_; });
    }
}

}  // namespace Beatclash::Platform
