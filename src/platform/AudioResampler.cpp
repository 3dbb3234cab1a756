/*
 * Resamples stereo by cubic interpolation over a sliding window of source frames. Push adds to the
 * end of the window; Pull turns it into output until Hungry reports that the next frame's
 * neighbours are not all held, then drops what it has passed. Source positions are counted from
 * the start of the source, and base_ ties the window to them.
 */
#include "platform/AudioResampler.h"

#include <algorithm>

namespace Beatclash::Platform {

AudioResampler::AudioResampler(int sourceRate, std::int64_t firstOutputFrame)
    : rate_(sourceRate), next_(firstOutputFrame), base_(FirstSourceFrame(sourceRate, firstOutputFrame)) {}

std::int64_t AudioResampler::FirstSourceFrame(int sourceRate, std::int64_t firstOutputFrame) {
    // One frame before the first position, for the interpolation.
    return std::max<std::int64_t>(0, firstOutputFrame * sourceRate / OUTPUT_RATE - 1);
}

std::int64_t AudioResampler::SourceIndexOf(std::int64_t outputFrame) const { return outputFrame * rate_ / OUTPUT_RATE; }

void AudioResampler::Push(const float* stereo, int frames) {
    history_.insert(history_.end(), stereo, stereo + 2 * frames);
}

// The curve needs source frames i - 1 to i + 2. For output frame 0 that means 3 pushed frames are
// enough and 2 are not. After End this is false for good, so Pull fills the whole request.
bool AudioResampler::Hungry() const {
    const std::int64_t held = base_ + static_cast<std::int64_t>(history_.size() / 2);
    return !ended_ && SourceIndexOf(next_) + 2 >= held;
}

float AudioResampler::Source(std::int64_t index, int channel) const {
    const std::int64_t at = index - base_;
    // At the very start i - 1 is -1, which reads as silence.
    if (index < 0 || at < 0 || at >= static_cast<std::int64_t>(history_.size() / 2)) return 0.0f;
    return history_[static_cast<std::size_t>(at * 2 + channel)];
}

int AudioResampler::Pull(float* out, int frames) {
    int written = 0;
    while (written < frames && !Hungry()) {
        const std::int64_t i = SourceIndexOf(next_);
        // At 24000 Hz, output frame 3 gives 72000: index 1, t 0.5. At t = 0 the result is x0
        // itself.
        const float t = static_cast<float>(next_ * rate_ % OUTPUT_RATE) / OUTPUT_RATE;
        for (int channel = 0; channel < 2; ++channel) {
            const float xm1 = Source(i - 1, channel), x0 = Source(i, channel);
            const float x1 = Source(i + 1, channel), x2 = Source(i + 2, channel);
            const float c1 = 0.5f * (x1 - xm1);
            const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
            const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
            out[written * 2 + channel] = ((c3 * t + c2) * t + c1) * t + x0;
        }
        ++written;
        ++next_;
    }
    // Forget what no later frame reaches back to, a block at a time.
    // Past the end of a source that ended early the output runs on beyond what is held:
    // never drop more than that.
    const std::int64_t held = static_cast<std::int64_t>(history_.size() / 2);
    const std::int64_t keepFrom = SourceIndexOf(next_) - 1;
    // Erasing shifts the rest of the vector, so it waits until more than 8192 frames can go.
    if (keepFrom - base_ > 8192) {
        const std::int64_t drop = std::min(keepFrom - base_, held);
        history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(drop * 2));
        base_ += drop;
    }
    return written;
}

}  // namespace Beatclash::Platform
