// The lucky wheel's content, loaded from "SourceData/DataGame/LuckyWheel" on first use: the
// eight segments in wheel order (kind, amount and weight of each gift), how long one spin
// turns, how many full turns it makes and the curve of its progress.
#pragma once

#include "data/ResourceAsset.h"
#include "persistence/DataEnums.h"

#include <array>
#include <vector>

namespace Beatclash::Data {

// A curve of [time, value] keys sorted by time at `time`: straight lines between the keys, the
// first key's value before it and the last one's after it; `time` itself without keys.
float CurveProgress(const std::vector<std::array<float, 2>>& curve, float time);

struct LuckyWheelSegment {
    TypeGiftLuckyWheel typeGift = TypeGiftLuckyWheel::None;
    int valueGift = 0;
    float rateGift = 0.0f;  // weight in the draw, never negative
};

struct LuckyWheelAsset {
    float timeRotate = 5.0f;
    float numberCircleRotate = 5.0f;
    // Turn progress over the spin's time, both 0..1, straight lines between the keys.
    std::vector<std::array<float, 2>> curve{{0.0f, 0.0f}, {1.0f, 1.0f}};
    std::vector<LuckyWheelSegment> listElementLucky;

    float Progress(float time) const { return CurveProgress(curve, time); }
};

class DataLuckyWheel {
 public:
    static constexpr std::string_view RESOURCE_PATH = "SourceData/DataGame/LuckyWheel";
    static constexpr int SEGMENT_COUNT = 8;

    DataLuckyWheel() = delete;

    static const LuckyWheelAsset& Asset();
    static void Unload();
};

}  // namespace Beatclash::Data
