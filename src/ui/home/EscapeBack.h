// Escape as a desktop player expects it: it presses the back (or close) button of the panel
// or pop-up on top, as a click would, and does nothing while that button is disabled (a wheel
// turning, a purchase under way) or while the screen on top keeps the keys for itself. The
// panel on top is the one drawn last: its back button is the first marked button met going
// down the draw order, unless a graphic covering the whole screen (the backdrop of a pop-up
// with no back button) is met first, which keeps Escape from reaching what lies under it.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Beatclash::Platform {
class Button;
class Scene;
class SceneManager;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

// Marks a button as its panel's way back.
class EscapeBack : public Platform::CloneableComponent<EscapeBack> {
 public:
    // While this answers true the panel uses the keys itself and Escape passes it by.
    std::function<bool()> keysTaken;
};

// Watches for Escape; first in the frame, so a screen that closes on its own Escape (the
// calibration while tapping) is not closed twice.
class EscapeBackKey : public Platform::CloneableComponent<EscapeBackKey> {
 public:
    int UpdateOrder() const override { return -1000; }
    void Update() override;
};

void MarkEscapeBack(Platform::Button& button, std::function<bool()> keysTaken = {});
// The back button Escape would press now, or nullptr (none shown, or one covered).
Platform::Button* TopEscapeBack(const Platform::SceneManager& scenes);
// Adds the watcher to `scene`.
void AddEscapeBackKey(Platform::Scene& scene);

}  // namespace Beatclash::UI::HomeUI
