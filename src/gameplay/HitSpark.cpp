/*
 * Runs one timed burst on its object: Play restarts the clock, Update scales and fades the sprite,
 * and Stop hides it.
 */
#include "gameplay/HitSpark.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/ArtSprite.h"
#include "gameplay/ClonedComponent.h"

namespace Beatclash::GamePlay {

void HitSpark::OnCloned(const Platform::CloneMap& copies) { sprite = ClonedComponent(sprite, copies); }

void HitSpark::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    if (sprite) sprite->visible = true;
    GetTransform().SetLocalScale(BURST_START_SCALE);
}

void HitSpark::Stop() {
    playing_ = false;
    if (sprite) sprite->visible = false;
}

void HitSpark::Update() {
    if (!playing_) return;
    elapsed_ += static_cast<float>(Platform::Engine::Current().GetClock().DeltaTime());
    // A length of zero or less counts as finished at once, which also avoids dividing by zero.
    const float t = seconds > 0.0f ? elapsed_ / seconds : 1.0f;
    if (t >= 1.0f) {
        Stop();
        return;
    }
    // Grows fast, then slows: t = 0.5 gives 0.75, so the scale is 0.8 + 0.6 * 0.75 = 1.25.
    const float eased = t * (2.0f - t);
    GetTransform().SetLocalScale(BURST_START_SCALE + (BURST_END_SCALE - BURST_START_SCALE) * eased);
    if (sprite) sprite->color.a = 1.0f - t * t;
}

}  // namespace Beatclash::GamePlay
