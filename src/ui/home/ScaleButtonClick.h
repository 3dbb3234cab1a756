// Press feedback for a button: while held it shrinks to 0.9 of its size, and springs back
// to full size when released. Sits on the button's own object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TweenManager.h"

namespace Beatclash::Platform {
class Button;
}

class ScaleButtonClick : public Beatclash::Platform::CloneableComponent<ScaleButtonClick> {
 public:
    static constexpr float PRESSED_SCALE = 0.9f;
    static constexpr float DURATION = 0.1f;

    ScaleButtonClick() = default;
    // A copy listens to its own button, not the template's.
    ScaleButtonClick(const ScaleButtonClick& other) : CloneableComponent(other) {}

    void Awake() override { Listen(); }
    void OnEnable() override { Listen(); }
    void OnDestroy() override;

 private:
    // Starts listening to the button on this object, once (it may be added after this).
    void Listen();
    void ScaleTo(float from, float to);

    Beatclash::Platform::Button* button_ = nullptr;
    int downListener_ = 0;
    int upListener_ = 0;
    Beatclash::Platform::TweenHandle tween_{};
};
