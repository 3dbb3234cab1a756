// A small skeleton shared by the skeleton runtime tests: a root, an arm with a hand, a head
// slot with two skins, and animations covering every timeline kind and events.
#pragma once

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include <memory>

namespace Beatclash::Platform::Testing {

// Both cases of skin lookup are here: Red carries a head alone, with no offset, while default
// fills all three slots and puts its head at y 50. In swing the hand's stepped key holds the
// offset at 0 until time 0.5, where it jumps to (4, -2). The sing animation states a duration of 2
// although its last keys are at 1, and the null name there means no attachment for the mouth; the
// other animations state no duration.
inline constexpr const char* SKELETON_FIXTURE = R"({
  "name": "fixture",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "y": 0, "rotation": 0},
    {"name": "hand", "parent": "arm", "x": 20, "y": 0, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "head", "bone": "root", "attachment": "head", "color": "#ffffff"},
    {"name": "mouth", "bone": "root", "attachment": "mouth_closed"}
  ],
  "skins": [
    {"name": "Red", "attachments": {
      "head": {"head": {"image": "head_red.svg", "width": 40, "height": 40}}
    }},
    {"name": "default", "attachments": {
      "body": {"body": {"image": "body.svg", "width": 20, "height": 40, "pivot": [0.5, 1]}},
      "head": {"head": {"image": "head.svg", "x": 0, "y": 50, "width": 40, "height": 40}},
      "mouth": {"mouth_closed": {"image": "mouth_closed.svg", "width": 10, "height": 4},
                "mouth_open": {"image": "mouth_open.svg", "width": 10, "height": 8}}
    }}
  ],
  "events": [{"name": "Effect", "int": 3}, {"name": "Step"}],
  "animations": [
    {"name": "swing", "bones": {
      "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
      "hand": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 0.5, "x": 4, "y": -2}],
               "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 3}]}
    }},
    {"name": "sing", "duration": 2, "slots": {
      "mouth": {"attachment": [{"time": 0, "name": "mouth_open"}, {"time": 1, "name": null}]},
      "head": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#00000000"}]}
    }},
    {"name": "beat", "events": [{"time": 0, "name": "Step"}, {"time": 0.25, "name": "Effect"}, {"time": 1, "name": "Step"}]},
    {"name": "eased", "bones": {
      "arm": {"rotate": [{"time": 0, "angle": 0, "curve": [0.42, 0, 1, 1]}, {"time": 1, "angle": 100}]}
    }}
  ]
})";

// EXPECT_TRUE records a failure but lets the function run on, so the check after it keeps an empty
// result from being dereferenced. Callers get null in that case and must test for it. The text is
// parsed anew on each call, so no two calls share a skeleton object.
inline std::shared_ptr<const SkeletonData> LoadFixture() {
    auto result = ParseSkeletonJson(SKELETON_FIXTURE, "skeletons/fixture/");
    EXPECT_TRUE(result.data) << result.error;
    if (!result.data) return nullptr;
    return std::make_shared<const SkeletonData>(std::move(*result.data));
}

}  // namespace Beatclash::Platform::Testing
