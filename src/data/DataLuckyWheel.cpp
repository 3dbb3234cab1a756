/*
 * Loads the wheel's segments and spin settings, and evaluates the curve that turns spin time into
 * progress. ReadAsset puts the curve keys in time order, which CurveProgress relies on for its
 * search. Asset and Unload share the one object held by TheAsset.
 */
#include "data/DataLuckyWheel.h"

#include <algorithm>
#include <string>

namespace Beatclash::Data {
namespace {

void ReadSegment(const CatalogueReader& reader, LuckyWheelSegment& segment) {
    reader.ReadEnum("typeGift", segment.typeGift);
    reader.Read("valueGift", segment.valueGift);
    reader.Read("rateGift", segment.rateGift);
    // A skin gift has no payment on the wheel, and a negative weight would unbalance the draw.
    if (segment.typeGift == TypeGiftLuckyWheel::Skin) reader.Fail("typeGift", "a wheel segment cannot hold a skin");
    // The negated comparison also rejects NaN, which `rateGift < 0.0f` would let through.
    if (!(segment.rateGift >= 0.0f)) reader.Fail("rateGift", "expected a weight of 0 or more");
}

void ReadAsset(const CatalogueReader& reader, LuckyWheelAsset& asset) {
    reader.Read("timeRotate", asset.timeRotate);
    reader.Read("numberCircleRotate", asset.numberCircleRotate);
    reader.Read("curve", asset.curve);
    reader.ReadList("listElementLucky", asset.listElementLucky, ReadSegment);
    if (asset.listElementLucky.size() != DataLuckyWheel::SEGMENT_COUNT) {
        reader.Fail("listElementLucky", "expected " + std::to_string(DataLuckyWheel::SEGMENT_COUNT) + " segments");
    }
    if (!(asset.timeRotate > 0.0f)) reader.Fail("timeRotate", "expected a duration above 0");
    if (asset.curve.empty()) reader.Fail("curve", "expected at least one key");
    // The sort is stable, so two keys at the same time keep their file order and form a jump from
    // the first value to the second.
    std::stable_sort(asset.curve.begin(), asset.curve.end(),
                     [](const std::array<float, 2>& a, const std::array<float, 2>& b) { return a[0] < b[0]; });
}

ResourceAsset<LuckyWheelAsset>& TheAsset() {
    static ResourceAsset<LuckyWheelAsset> asset(std::string(DataLuckyWheel::RESOURCE_PATH), ReadAsset);
    return asset;
}

}  // namespace

float CurveProgress(const std::vector<std::array<float, 2>>& curve, float time) {
    if (curve.empty()) return time;
    if (!(time > curve.front()[0])) return curve.front()[1];
    if (time >= curve.back()[0]) return curve.back()[1];
    // Finds the first key later than `time`. The returns above rule out both ends, so a key before
    // it exists and the divisor stays above 0. With keys {0, 0}, {0.5, 0.8}, {1, 1}, time 0.75
    // gives 0.8 + 0.2 * 0.25 / 0.5 = 0.9.
    const auto next = std::upper_bound(curve.begin(), curve.end(), time,
                                       [](float t, const std::array<float, 2>& key) { return t < key[0]; });
    const auto& a = *(next - 1);
    const auto& b = *next;
    return a[1] + (b[1] - a[1]) * (time - a[0]) / (b[0] - a[0]);
}

const LuckyWheelAsset& DataLuckyWheel::Asset() { return TheAsset().Value(); }
void DataLuckyWheel::Unload() { TheAsset().Unload(); }

}  // namespace Beatclash::Data
