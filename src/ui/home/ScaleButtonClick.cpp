/*
 * Links the press and release events of a button to short scale tweens. Listening is tried on
 * waking and on each enabling until a button is found, after which further tries do nothing.
 */
#include "ui/home/ScaleButtonClick.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

using namespace Beatclash::Platform;

void ScaleButtonClick::Listen() {
    if (button_) return;
    button_ = GetGameObject().GetComponent<Button>();
    if (!button_) return;
    downListener_ = button_->onPointerDown.AddListener([this] {
        if (button_->IsInteractable()) ScaleTo(1.0f, PRESSED_SCALE);
    });
    // Not tied to being interactable, so a button disabled while held still springs back.
    upListener_ = button_->onPointerUp.AddListener([this] { ScaleTo(PRESSED_SCALE, 1.0f); });
}

void ScaleButtonClick::OnDestroy() {
    if (!button_) return;
    button_->onPointerDown.RemoveListener(downListener_);
    button_->onPointerUp.RemoveListener(upListener_);
    button_ = nullptr;
}

void ScaleButtonClick::ScaleTo(float from, float to) {
    TweenManager& tweens = Engine::Current().Tweens();
    // Ends the running tween first, or two of them would write the same scale.
    tweens.Kill(tween_);
    tween_ = tweens.Scale(GetTransform(), to, DURATION).From(Vec2{from, from}).SetEase(Ease::OutFlash);
}
