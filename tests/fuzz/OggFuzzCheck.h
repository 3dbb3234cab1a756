// What must hold for any bytes opened as a sound: opening either fails (logged) or gives a
// clip whose decoder delivers exactly its length in frames, from the start and from any
// point inside, with every sample finite. A clip longer than a bound is checked up to it, so
// that one input never takes long.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::OggFuzz {

inline constexpr std::int64_t CHECKED_FRAMES = 1 << 20;

// Frames the decoder delivers from `start`, up to CHECKED_FRAMES; -1 on a sample that is not finite.
inline std::int64_t DecodedFrom(const Platform::AudioClip& clip, std::int64_t start) {
    auto decoder = clip.OpenDecoder(start);
    std::vector<float> block(2 * 4096);
    std::int64_t frames = 0;
    while (frames < CHECKED_FRAMES) {
        const int got = decoder->Read(block.data(), 4096);
        if (got == 0) break;
        for (int i = 0; i < 2 * got; ++i) {
            if (!std::isfinite(block[static_cast<std::size_t>(i)])) return -1;
        }
        frames += got;
    }
    return frames;
}

// Returns false when a property is broken; bytes that do not open are fine.
inline bool CheckSoundInput(std::string_view bytes) {
    const auto clip = Platform::AudioClip::Open(std::make_shared<const std::string>(bytes), "fuzz");
    if (!clip) return true;
    if (clip->Frames() < 0) return false;
    for (const std::int64_t start : {std::int64_t{0}, clip->Frames() / 3}) {
        const std::int64_t want = std::min(clip->Frames() - start, CHECKED_FRAMES);
        if (DecodedFrom(*clip, start) != want) return false;
    }
    return true;
}

}  // namespace Beatclash::OggFuzz
