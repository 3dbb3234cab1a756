// A strip at the top of the screen that tells the player, once each time it starts, that
// progress cannot be saved and why (a full disk, a read-only data folder, ...). It lives in
// the persistent scene, over every screen, and goes away by itself after a few seconds.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace Beatclash::Platform {
class Store;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::App {

class SaveProblemNotice : public Platform::CloneableComponent<SaveProblemNotice> {
 public:
    static constexpr double SHOWN_SECONDS = 8.0;

    // Builds the notice in `scene` (the persistent one) watching `store`.
    static SaveProblemNotice& CreateIn(Platform::Scene& scene, const Platform::Store& store);

    void Update() override;

 private:
    const Platform::Store* store_ = nullptr;
    Platform::GameObject* strip_ = nullptr;
    Platform::Text* text_ = nullptr;
    std::uint32_t seenSerial_ = 0;
    double hideAt_ = 0.0;
};

}  // namespace Beatclash::App
