// Converts stereo frames at any rate to 48 kHz, block by block, with four-point Hermite
// interpolation. Output frame j sits at source position j * rate / 48000 exactly (integer
// arithmetic), so the result does not depend on how the source is cut into blocks: a clip
// decoded whole and the same clip streamed from any frame give the same samples.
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
    std::int64_t SourceIndexOf(std::int64_t outputFrame) const;
    float Source(std::int64_t index, int channel) const;

    int rate_;
    std::int64_t next_;  // the next output frame
    std::int64_t base_;  // source index of history_[0]
    std::vector<float> history_;
    bool ended_ = false;
};

}  // namespace Beatclash::Platform
