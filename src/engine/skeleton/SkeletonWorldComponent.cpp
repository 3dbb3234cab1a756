/*
 * Connects a skeleton holder to the component's life cycle and to world drawing. Awake builds the
 * skeleton and Update advances it through the holder, while drawing and measuring both go through
 * the same skeleton-to-world matrix, so the box matches what is drawn.
 */
#include "engine/skeleton/SkeletonWorldComponent.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"

namespace Beatclash::Platform {

// The holder is not copied: its default initializer makes a new one from this object's own
// settings, so a clone does not share the original's playback. Only the time scale is carried
// over.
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
    // The unit scale applies first: at 100 pixels per unit, a point 250 skeleton units out lies
    // 2.5 units out before the object's transform.
    return GetTransform().WorldMatrix() * SkeletonHolder::UnitScale(pixelsPerUnit);
}

std::optional<Rect> SkeletonWorldComponent::DrawnBox(const Matrix2D& view) const {
    // Built on first use like drawing builds it; the pose is the one the last frame drew.
    const Skeleton* skeleton = const_cast<SkeletonHolder&>(holder_).GetSkeleton();
    if (!skeleton || color.a <= 0.0f) return std::nullopt;
    std::vector<SkeletonQuad> quads;
    skeleton->ComputeQuads(quads);
    if (quads.empty()) return std::nullopt;
    const Matrix2D toView = view * SkeletonToWorld();
    // Starts inverted so that the first corner replaces both limits.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const SkeletonQuad& quad : quads) {
        for (const auto& corner : quad.corners) {
            const Vec2 p = toView.Multiply({corner[0], corner[1]});
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    return Rect{lo, hi - lo};
}

void SkeletonWorldComponent::DrawWorld(DrawContext& context) { Draw(context.renderer, context.view, context.alpha); }

void SkeletonWorldComponent::Draw(Renderer& renderer, const Matrix2D& worldToPixels, float alpha) {
    const Color tint{color.r, color.g, color.b, color.a * alpha};
    holder_.Draw(renderer, worldToPixels * SkeletonToWorld(), tint);
}

}  // namespace Beatclash::Platform
