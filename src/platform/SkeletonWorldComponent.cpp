/*
 * Hosts a skeleton on a world object: Awake builds it, Update passes each frame to the holder, and
 * DrawWorld supplies the view and alpha to Draw.
 */
#include "platform/SkeletonWorldComponent.h"

#include "platform/Transform.h"

namespace Beatclash::Platform {

// Copies settings only; holder_ is built by its own initialiser, so the copy does not share the
// source's playing instance.
SkeletonWorldComponent::SkeletonWorldComponent(const SkeletonWorldComponent& other)
    : CloneableComponent(other),
      skeletonName(other.skeletonName),
      skeletonData(other.skeletonData),
      initialSkin(other.initialSkin),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      pixelsPerUnit(other.pixelsPerUnit),
      defaultMix(other.defaultMix),
      color(other.color) {
    holder_.SetTimeScale(other.GetTimeScale());
}

void SkeletonWorldComponent::Awake() { Initialize(); }

void SkeletonWorldComponent::Update() { holder_.Update(); }

Matrix2D SkeletonWorldComponent::SkeletonToWorld() const {
    return GetTransform().WorldMatrix() * SkeletonHolder::UnitScale(pixelsPerUnit);
}

void SkeletonWorldComponent::DrawWorld(DrawContext& context) { Draw(context.renderer, context.view, context.alpha); }

void SkeletonWorldComponent::Draw(Renderer& renderer, const Matrix2D& worldToPixels, float alpha) {
    // The caller's alpha multiplies the component's own: 0.8 with 0.5 gives 0.4, and colour
    // channels are unchanged.
    const Color tint{color.r, color.g, color.b, color.a * alpha};
    holder_.Draw(renderer, worldToPixels * SkeletonToWorld(), tint);
}

}  // namespace Beatclash::Platform
