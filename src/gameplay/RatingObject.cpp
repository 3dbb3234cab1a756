/*
 * Drives one pop-up from Begin to Finish on the frame clock. Begin resets the state and takes the
 * object's current height as the base, so the caller must place the object first. Update then
 * derives scale, height and opacity from the elapsed time until Finish deactivates the object.
 */
#include "gameplay/RatingObject.h"

#include <algorithm>

#include "engine/core/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/ArtSprite.h"
#include "gameplay/ClonedComponent.h"

namespace Beatclash::GamePlay {

void RatingObject::OnCloned(const Platform::CloneMap& copies) { sprite = ClonedComponent(sprite, copies); }

void RatingObject::Begin(bool liteMode, bool hidden) {
    showing_ = true;
    lite_ = liteMode || isLiteSprite;
    elapsed_ = 0.0f;
    baseY_ = GetTransform().LocalPosition().y;
    liteTimer = isLiteSprite ? 0.0f : LITE_SECONDS;
    GetTransform().SetLocalScale(1.0f);
    if (sprite) {
        sprite->visible = !hidden && !isLiteSprite;
        sprite->color.a = 1.0f;
    }
    // A lite sprite ends here, inside Begin, so its object is already inactive when the caller
    // gets control back.
    if (isLiteSprite) Finish();
}

// Grow (0.1 s, overshooting), then rise 0.5 over 0.95 s while fading out over its last 0.45 s.
void RatingObject::Update() {
    if (!showing_) return;
    const float dt = static_cast<float>(Platform::Engine::Current().GetClock().DeltaTime());
    if (lite_) {
        if (sprite && sprite->visible) sprite->visible = liteTimer > 0.0f;
        liteTimer -= dt;
        if (liteTimer <= 0.0f) Finish();
        return;
    }
    elapsed_ += dt;
    auto& t = GetTransform();
    const float grow = std::min(elapsed_ / GROW_SECONDS, 1.0f);
    // The scale runs from 1.5 down to 1; OutBack passes its end value on the way, which takes the
    // scale briefly below 1.
    t.SetLocalScale(1.5f - 0.5f * Platform::EvaluateEase(Platform::Ease::OutBack, grow));
    const float rise = std::clamp((elapsed_ - GROW_SECONDS) / RISE_SECONDS, 0.0f, 1.0f);
    t.SetLocalPosition({t.LocalPosition().x, baseY_ + RISE * rise});
    // At 0.825 s this is (0.825 - 0.1 - 0.5) / 0.45 = 0.5, half faded; it reaches 1 at 1.05 s,
    // just as the rise ends.
    const float fade = std::clamp((elapsed_ - GROW_SECONDS - FADE_DELAY) / FADE_SECONDS, 0.0f, 1.0f);
    if (sprite) sprite->color.a = 1.0f - fade;
    if (elapsed_ >= GROW_SECONDS + RISE_SECONDS) Finish();
}

void RatingObject::Finish() {
    showing_ = false;
    if (sprite) sprite->visible = false;
    GetGameObject().SetActive(false);
}

}  // namespace Beatclash::GamePlay
