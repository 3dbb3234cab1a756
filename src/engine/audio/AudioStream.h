// A long clip played without decoding it whole: a ring of decoded frames kept filled ahead of
// the mixer, in small blocks. Windowed, the AudioStreamWorker thread fills every playing
// stream; the mixer only copies out of the ring, without locks or allocation. Where no worker
// runs (a simulated device that is listened to), the mixer fills the ring itself as it goes,
// so the output is the same on every run.
#pragma once

#include "engine/audio/AudioClip.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Beatclash::Platform {

class AudioStream {
 public:
    static constexpr int CAPACITY_FRAMES = 1 << 15;  // about 0.68 s ahead of the mixer
    static constexpr int BLOCK_FRAMES = 4096;        // what one fill step decodes at most

    // Plays `clip` from `startFrame`; with `loop`, on from its start again after its end.
    AudioStream(std::shared_ptr<const AudioClip> clip, std::int64_t startFrame, bool loop);
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Filling side: decodes until `frames` frames (at most the capacity) are ready ahead of
    // the mixer, or the clip has ended.
    void FillAhead(int frames);
    // Mixing side: adds the next `frames` frames times `gain` into `out`. Frames not decoded
    // in time are silence, and skipped when they arrive, so the stream never falls behind.
    void MixInto(float* out, int frames, float gain);
    // Frames decoded and not yet mixed.
    std::int64_t Ready() const;
    void SetLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }

 private:
    // Under fill_: the next decoded frames, at most `frames`; 0 at the end of a clip that does not loop.
    int Decode(float* out, int frames);

    std::shared_ptr<const AudioClip> clip_;
    std::vector<float> ring_;
    std::atomic<std::int64_t> written_{0};  // frames decoded into the ring since the start
    std::atomic<std::int64_t> read_{0};     // frames the mixer has taken (or skipped)
    std::atomic<bool> loop_;
    std::mutex fill_;
    std::unique_ptr<AudioDecoder> decoder_;
    std::vector<float> scratch_;  // frames decoded too late, thrown away
    bool ended_ = false;
};

// One thread that keeps every playing stream filled ahead of its mixer.
class AudioStreamWorker {
 public:
    AudioStreamWorker();
    ~AudioStreamWorker();
    AudioStreamWorker(const AudioStreamWorker&) = delete;
    AudioStreamWorker& operator=(const AudioStreamWorker&) = delete;

    // Filled until the last other holder lets go of it.
    void Add(const std::shared_ptr<AudioStream>& stream);

 private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::weak_ptr<AudioStream>> streams_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Beatclash::Platform
