// Converts stereo frames at any rate to 48 kHz, block by block, with libsoxr (high quality).
// The output is cut into fixed segments on a grid where a whole number of source frames
// meets a whole number of output frames; each segment is resampled on its own from the
// source around it (a pre-roll before and a look-ahead after), so every output frame depends
// only on its position: a clip decoded whole and the same clip streamed from any frame give
// the same samples.
#pragma once

#include <cstdint>
#include <vector>

namespace Beatclash::Platform {

class AudioResampler {
 public:
    static constexpr int OUTPUT_RATE = 48000;

    // Output starts at frame `firstOutputFrame`; the source pushed must start at
    // FirstSourceFrame(rate, firstOutputFrame).
    AudioResampler(int sourceRate, std::int64_t firstOutputFrame);
    static std::int64_t FirstSourceFrame(int sourceRate, std::int64_t firstOutputFrame);

    // Appends source frames (interleaved stereo).
    void Push(const float* stereo, int frames);
    // No more source comes: frames past its end read as silence.
    void End() { ended_ = true; }
    // Writes up to `frames` output frames, as many as the source pushed so far allows.
    int Pull(float* out, int frames);
    // Whether Pull needs more source before it can give another frame.
    bool Hungry() const;

 private:
    struct Grid {
        std::int64_t segmentOut;  // output frames in a segment
        std::int64_t segmentSource;
        std::int64_t margin;  // source frames of pre-roll and of look-ahead
    };
    static Grid GridOf(int sourceRate);
    std::int64_t SegmentSourceStart(std::int64_t segment) const;
    std::int64_t SegmentSourceEnd(std::int64_t segment) const;
    void MakeSegment();

    int rate_;
    Grid grid_;
    std::int64_t next_;  // the next output frame
    std::int64_t base_;  // source index of history_[0]
    std::vector<float> history_;
    std::int64_t madeSegment_ = -1;  // the segment held in segment_
    std::vector<float> segment_;
    std::vector<float> scratch_;
    bool ended_ = false;
};

}  // namespace Beatclash::Platform
