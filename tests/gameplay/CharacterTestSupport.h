// A headless engine and a small character skeleton for the animation wrapper and character
// tests: one bone, a slot with two attachments, a skin, and every animation the battle's
// characters use, with known durations.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonWorldComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Beatclash::GamePlay::Testing {

inline constexpr float IDLE_SECONDS = 1.0f;
inline constexpr float SING_SECONDS = 0.5f;
inline constexpr float IDLE_WIN_SECONDS = 1.2f;
inline constexpr float LOSE_SECONDS = 1.5f;

inline std::shared_ptr<const Platform::SkeletonData> CharacterData() {
    std::string animations;
    const auto add = [&](const std::string& name, float seconds, const std::string& extra = "") {
        if (!animations.empty()) animations += ",";
        animations += R"({"name": ")" + name +
                      R"(", "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": )" +
                      std::to_string(seconds) + R"(, "angle": 10}]}})" + extra + "}";
    };
    add("idle", IDLE_SECONDS);
    for (const char* direction : {"left", "down", "up", "right"}) {
        add(direction, SING_SECONDS);
        add(std::string("miss_") + direction, SING_SECONDS);
    }
    add("win", 0.8f);
    add("lose", LOSE_SECONDS);
    add("idle_win", IDLE_WIN_SECONDS, R"(, "events": [{"time": 0.5, "name": "Cheer"}])");
    const std::string text = R"({"name": "character",
      "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
      "slots": [{"name": "face", "bone": "body", "attachment": "calm"}],
      "skins": [
        {"name": "default", "attachments": {"face": {
          "calm": {"image": "calm.svg", "width": 10, "height": 10},
          "grin": {"image": "grin.svg", "width": 10, "height": 10}}}},
        {"name": "Skin_Gold", "attachments": {"face": {"calm": {"image": "calm_gold.svg", "width": 10, "height": 10}}}}
      ],
      "events": [{"name": "Cheer"}],
      "animations": [)" + animations +
                             "]}";
    auto result = Platform::ParseSkeletonJson(text, "skeletons/character/");
    EXPECT_TRUE(result.data) << result.error;
    return std::make_shared<const Platform::SkeletonData>(std::move(*result.data));
}

// An engine with its clock at 60 frames a second; objects live in its persistent scene.
struct EngineFixture : ::testing::Test {
    Platform::Engine engine{Platform::EngineConfig{}};

    Platform::GameObject& NewObject(const std::string& name) {
        return engine.Scenes().PersistentScene().CreateObject(name);
    }
    // An object with a world skeleton of the test character.
    Platform::GameObject& NewCharacter(const std::string& name) {
        auto& object = NewObject(name);
        auto& skeleton = object.AddComponent<Platform::SkeletonWorldComponent>();
        skeleton.skeletonData = CharacterData();
        skeleton.defaultMix = 0.0f;
        return object;
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame();
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

}  // namespace Beatclash::GamePlay::Testing
