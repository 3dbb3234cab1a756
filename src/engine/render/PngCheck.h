// The check a PNG from outside the game (a downloaded icon) passes before it is decoded: its
// header is read first and bounds the picture's size, then its image data is inflated, without
// keeping the output, up to the size that header allows. A small file whose data inflates to
// hundreds of megabytes is refused after a few megabytes of work instead of being decoded.
// What passes is the picture rebuilt from the chunks a decoder needs (header, palette,
// transparency, data, end), so nothing else in the file reaches the decoder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

struct PngLimits {
    int maxSide = 4096;
    // The decoded picture, four bytes a pixel.
    long long maxPixelBytes = 4LL << 20;
};

struct CheckedPng {
    int width = 0;
    int height = 0;
    std::string bytes;  // the picture with only the chunks it needs
};

struct PngCheckResult {
    std::optional<CheckedPng> png;
    std::string problem;  // why it was refused, for the log; empty when it passed
};

// Checks `bytes` against `limits`. Runs in time proportional to the allowed size, whatever
// the file claims or holds.
PngCheckResult CheckPng(std::string_view bytes, const PngLimits& limits);

// The bytes of the filtered image data a PNG header describes (every row with its filter
// byte, the seven passes of an interlaced picture); 0 for a header that is not valid.
long long PngImageDataBytes(long long width, long long height, int bitDepth, int colourType, bool interlaced);

}  // namespace Beatclash::Platform
