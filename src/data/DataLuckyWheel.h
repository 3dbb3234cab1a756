// The lucky wheel's content, loaded from "SourceData/DataGame/LuckyWheel" on first use: the
// eight segments in wheel order (kind, amount and weight of each gift), how long one spin
// turns, how many full turns it makes and the curve of its progress.
#pragma once

#include "persistence/DataEnums.h"
#include "data/ResourceAsset.h"

#include <array>
#include <vector>

namespace Beatclash::Data {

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

  // The curve at `time` (0..1): the first key's value before it, the last key's after it.
  float Progress(float time) const;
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
