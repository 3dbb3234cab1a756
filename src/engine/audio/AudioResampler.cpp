/*
 * Buffers pushed source frames and hands out 48 kHz frames one fixed segment at a time. The caller
 * pushes while Hungry reports true, then pulls; Pull finds the segment holding next_, has
 * MakeSegment resample it, trims the source behind it and copies the result out. The buffer's
 * first frame has source index base_, so every position is counted from the start of the clip, not
 * of the buffer.
 */
#include "engine/audio/AudioResampler.h"

#include <soxr.h>

#include <algorithm>
#include <numeric>

namespace Beatclash::Platform {

namespace {
// Segments of at least this many output frames (about a third of a second), with at least
// this much source around each for the filter to settle.
constexpr std::int64_t MIN_SEGMENT_OUT = 16384;
constexpr std::int64_t MIN_MARGIN_SOURCE = 2048;
}  // namespace

// Dividing both rates by their gcd gives the smallest step that is whole on both sides, and
// segment and margin are rounded up to whole steps. At 44100 the gcd is 300, so 160 output frames
// match 147 source frames; 103 steps make a segment of 16480 output or 15141 source frames, and 14
// steps a margin of 2058.
AudioResampler::Grid AudioResampler::GridOf(int sourceRate) {
    const std::int64_t g = std::gcd<std::int64_t>(sourceRate, OUTPUT_RATE);
    const std::int64_t stepOut = OUTPUT_RATE / g, stepSource = sourceRate / g;
    const std::int64_t steps = (MIN_SEGMENT_OUT + stepOut - 1) / stepOut;
    const std::int64_t marginSteps = (MIN_MARGIN_SOURCE + stepSource - 1) / stepSource;
    return {steps * stepOut, steps * stepSource, marginSteps * stepSource};
}

AudioResampler::AudioResampler(int sourceRate, std::int64_t firstOutputFrame)
    : rate_(sourceRate),
      grid_(GridOf(sourceRate)),
      next_(firstOutputFrame),
      base_(FirstSourceFrame(sourceRate, firstOutputFrame)) {}

// Has to agree with SegmentSourceStart, since base_ begins here. At 44100, output frame 40000 lies
// in segment 2, so the source starts at 2 * 15141 - 2058 = 28224; in segment 0 the pre-roll is cut
// off at 0.
std::int64_t AudioResampler::FirstSourceFrame(int sourceRate, std::int64_t firstOutputFrame) {
    const Grid grid = GridOf(sourceRate);
    const std::int64_t segment = std::max<std::int64_t>(0, firstOutputFrame) / grid.segmentOut;
    return std::max<std::int64_t>(0, segment * grid.segmentSource - grid.margin);
}

std::int64_t AudioResampler::SegmentSourceStart(std::int64_t segment) const {
    return std::max<std::int64_t>(0, segment * grid_.segmentSource - grid_.margin);
}

std::int64_t AudioResampler::SegmentSourceEnd(std::int64_t segment) const {
    return (segment + 1) * grid_.segmentSource + grid_.margin;
}

void AudioResampler::Push(const float* stereo, int frames) {
    history_.insert(history_.end(), stereo, stereo + 2 * frames);
}

// A segment needs its whole look-ahead first: at 44100, segment 0 waits for 15141 + 2058 = 17199
// source frames. After End nothing more can come, so it is made from what is held.
bool AudioResampler::Hungry() const {
    const std::int64_t segment = next_ / grid_.segmentOut;
    if (segment == madeSegment_ || ended_) return false;
    const std::int64_t held = base_ + static_cast<std::int64_t>(history_.size() / 2);
    return held < SegmentSourceEnd(segment);
}

// Resamples the segment of `next_` from the source around it, on its own.
void AudioResampler::MakeSegment() {
    const std::int64_t segment = next_ / grid_.segmentOut;
    const std::int64_t held = base_ + static_cast<std::int64_t>(history_.size() / 2);
    const std::int64_t from = std::max(SegmentSourceStart(segment), base_);
    const std::int64_t to = std::min(SegmentSourceEnd(segment), held);
    // Starts as silence, so whatever the source does not cover, or a failed resample, needs no
    // further handling.
    segment_.assign(static_cast<std::size_t>(grid_.segmentOut) * 2, 0.0f);
    madeSegment_ = segment;
    if (to <= from) return;
    // The resampled input starts on the grid, so its output frame 0 is a whole output frame.
    const std::int64_t firstOut = from * OUTPUT_RATE / rate_;
    // Skips the output of the pre-roll. For segment 2 at 44100, source frame 28224 is output frame
    // 30720, and the segment starts at 32960, so copying starts 2240 frames in.
    const std::int64_t wantFrom = segment * grid_.segmentOut - firstOut;
    const auto inFrames = static_cast<std::size_t>(to - from);
    const std::size_t outFrames = inFrames * OUTPUT_RATE / static_cast<std::size_t>(rate_) + 16;
    scratch_.resize(outFrames * 2);
    std::size_t done = 0;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_error_t error = soxr_oneshot(rate_, OUTPUT_RATE, 2, history_.data() + (from - base_) * 2, inFrames,
                                            nullptr, scratch_.data(), outFrames, &done, &io, &quality, nullptr);
    if (error) return;  // silence rather than noise
    for (std::int64_t i = 0; i < grid_.segmentOut; ++i) {
        const std::int64_t at = wantFrom + i;
        if (at < 0 || at >= static_cast<std::int64_t>(done)) continue;
        segment_[static_cast<std::size_t>(i) * 2] = scratch_[static_cast<std::size_t>(at) * 2];
        segment_[static_cast<std::size_t>(i) * 2 + 1] = scratch_[static_cast<std::size_t>(at) * 2 + 1];
    }
}

int AudioResampler::Pull(float* out, int frames) {
    int written = 0;
    while (written < frames) {
        const std::int64_t segment = next_ / grid_.segmentOut;
        if (segment != madeSegment_) {
            // A short count means more source is needed. Once End was called this no longer
            // breaks, and Pull fills every request, with silence past the source.
            if (Hungry()) break;
            MakeSegment();
            // The source before the next segment's pre-roll is never read again.
            const std::int64_t keepFrom = std::max(base_, SegmentSourceStart(segment + 1));
            const std::int64_t held = static_cast<std::int64_t>(history_.size() / 2);
            // Limited to what is held, so base_ moves only by frames really erased and stays the
            // index of the first one left.
            const std::int64_t drop = std::min(keepFrom - base_, held);
            if (drop > 0) {
                history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(drop * 2));
                base_ += drop;
            }
        }
        const std::int64_t offset = next_ - segment * grid_.segmentOut;
        // A run stops at the segment's end; the next pass makes the following segment.
        const int run = static_cast<int>(std::min<std::int64_t>(frames - written, grid_.segmentOut - offset));
        std::copy_n(segment_.begin() + static_cast<std::ptrdiff_t>(offset * 2), run * 2, out + written * 2);
        written += run;
        next_ += run;
    }
    return written;
}

}  // namespace Beatclash::Platform
