#include "platform/SkeletonWorldComponent.h"

#include "platform/Engine.h"
#include "platform/SkeletonDrawing.h"
#include "platform/SkeletonLibrary.h"
#include "platform/SkeletonSetup.h"
#include "platform/Transform.h"

namespace Beatclash::Platform {

SkeletonWorldComponent::SkeletonWorldComponent(const SkeletonWorldComponent& other)
    : CloneableComponent(other),
      skeletonName(other.skeletonName),
      skeletonData(other.skeletonData),
      initialSkin(other.initialSkin),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      pixelsPerUnit(other.pixelsPerUnit),
      defaultMix(other.defaultMix),
      color(other.color),
      timeScale_(other.timeScale_) {}

bool SkeletonWorldComponent::Initialize() {
    if (instance_) return true;
    if (skeletonName.empty() && !skeletonData) return false;
    if (failed_ && failedName_ == skeletonName && failedData_ == skeletonData) return false;
    instance_ = BuildSkeletonInstance(skeletonData ? skeletonData : LoadSkeleton(skeletonName), initialSkin,
                                      startingAnimation, startingLoop, defaultMix);
    failed_ = instance_ == nullptr;
    failedName_ = failed_ ? skeletonName : std::string();
    failedData_ = failed_ ? skeletonData : nullptr;
    return !failed_;
}

Skeleton* SkeletonWorldComponent::GetSkeleton() {
    return Initialize() ? &instance_->GetSkeleton() : nullptr;
}

SkeletonAnimationState* SkeletonWorldComponent::GetAnimationState() {
    return Initialize() ? &instance_->GetState() : nullptr;
}

SkeletonInstance* SkeletonWorldComponent::GetInstance() { return Initialize() ? instance_.get() : nullptr; }

std::string_view SkeletonWorldComponent::CurrentAnimationName() {
    auto* state = GetAnimationState();
    const auto* entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->Name() : std::string_view();
}

void SkeletonWorldComponent::Refresh() {
    if (Initialize()) instance_->Pose();
}

void SkeletonWorldComponent::Awake() { Initialize(); }

void SkeletonWorldComponent::Update() {
    if (!instance_ || !Engine::HasCurrent()) return;
    instance_->Advance(static_cast<float>(Engine::Current().GetClock().DeltaTime()) * timeScale_);
}

Matrix2D SkeletonWorldComponent::SkeletonToWorld() const {
    const float scale = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 1.0f;
    return GetTransform().WorldMatrix() * Matrix2D::TRS({0, 0}, 0.0f, {scale, scale});
}

void SkeletonWorldComponent::DrawWorld(DrawContext& context) { Draw(context.renderer, context.view, context.alpha); }

void SkeletonWorldComponent::Draw(Renderer& renderer, const Matrix2D& worldToPixels, float alpha) {
    if (!instance_) return;
    const Color tint{color.r, color.g, color.b, color.a * alpha};
    DrawSkeleton(renderer, instance_->GetSkeleton(), worldToPixels * SkeletonToWorld(), tint, quads_);
}

}  // namespace Beatclash::Platform
