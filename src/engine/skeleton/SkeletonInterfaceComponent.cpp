/*
 * Connects a skeleton holder to the interface component's life: Awake builds, Update advances, and
 * Draw composes the matrices from skeleton space to pixels.
 */
#include "engine/skeleton/SkeletonInterfaceComponent.h"

#include "engine/core/Transform.h"

namespace Beatclash::Platform {

// Copies settings and time scale but not the playing skeleton. The copy's holder is bound to the
// copy's own fields and builds its own instance, starting over from the starting animation.
SkeletonInterfaceComponent::SkeletonInterfaceComponent(const SkeletonInterfaceComponent& other)
    : CloneableComponent(other),
      skeletonName(other.skeletonName),
      skeletonData(other.skeletonData),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      initialSkinName(other.initialSkinName),
      pixelsPerUnit(other.pixelsPerUnit),
      defaultMix(other.defaultMix) {
    holder_.SetTimeScale(other.GetTimeScale());
}

void SkeletonInterfaceComponent::Awake() { Initialize(); }

void SkeletonInterfaceComponent::Update() { holder_.Update(); }

Matrix2D SkeletonInterfaceComponent::SkeletonToCanvas() const {
    // The right-hand matrix acts first: skeleton units are scaled down, then placed by the object.
    return GetTransform().WorldMatrix() * SkeletonHolder::UnitScale(pixelsPerUnit);
}

void SkeletonInterfaceComponent::Draw(DrawContext& context) {
    DrawThrough(context.renderer, context.view, DrawColor(context));
}

void SkeletonInterfaceComponent::DrawThrough(Renderer& renderer, const Matrix2D& canvasToPixels, Color tint) {
    holder_.Draw(renderer, canvasToPixels * SkeletonToCanvas(), tint);
}

}  // namespace Beatclash::Platform
