/*
 * Keeps one skeleton instance built from the component's settings, and rebuilds it on request.
 * Awake and the accessors go through Initialize, so whichever comes first builds it and later
 * calls reuse it. Update moves time on, while drawing only paints an instance that already exists.
 */
#include "platform/SkeletonInterfaceComponent.h"

#include "platform/Engine.h"
#include "platform/SkeletonDrawing.h"
#include "platform/SkeletonLibrary.h"
#include "platform/SkeletonSetup.h"
#include "platform/Transform.h"

namespace Beatclash::Platform {

// Copies the settings and the time scale but no instance and no failure record, so the copy builds
// a pose of its own at its first Initialize.
SkeletonInterfaceComponent::SkeletonInterfaceComponent(const SkeletonInterfaceComponent& other)
    : CloneableComponent(other),
      skeletonName(other.skeletonName),
      skeletonData(other.skeletonData),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      initialSkinName(other.initialSkinName),
      pixelsPerUnit(other.pixelsPerUnit),
      defaultMix(other.defaultMix),
      timeScale_(other.timeScale_) {}

bool SkeletonInterfaceComponent::Initialize(bool overwrite) {
    if (instance_ && !overwrite) return true;
    if (skeletonName.empty() && !skeletonData) return false;
    // The same name and data that failed before are not tried again; changing either, or passing
    // `overwrite`, gets past this.
    if (!overwrite && failed_ && failedName_ == skeletonName && failedData_ == skeletonData) return false;
    // The old instance has left by the time the build runs, so a failed rebuild leaves the
    // component with no skeleton.
    if (instance_) replaced_ = std::move(instance_);
    instance_ = BuildSkeletonInstance(skeletonData ? skeletonData : LoadSkeleton(skeletonName), initialSkinName,
                                      startingAnimation, startingLoop, defaultMix);
    failed_ = instance_ == nullptr;
    failedName_ = failed_ ? skeletonName : std::string();
    failedData_ = failed_ ? skeletonData : nullptr;
    return !failed_;
}

Skeleton* SkeletonInterfaceComponent::GetSkeleton() { return Initialize() ? &instance_->GetSkeleton() : nullptr; }

SkeletonAnimationState* SkeletonInterfaceComponent::GetAnimationState() {
    return Initialize() ? &instance_->GetState() : nullptr;
}

std::string_view SkeletonInterfaceComponent::CurrentAnimationName() {
    auto* state = GetAnimationState();
    const auto* entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->Name() : std::string_view();
}

void SkeletonInterfaceComponent::Refresh() {
    if (Initialize()) instance_->Pose();
}

void SkeletonInterfaceComponent::Awake() { Initialize(); }

void SkeletonInterfaceComponent::Update() {
    // Comes before the early return, so the old instance is freed even when the rebuild failed.
    replaced_.reset();
    if (!instance_ || !Engine::HasCurrent()) return;
    instance_->Advance(static_cast<float>(Engine::Current().GetClock().DeltaTime()) * timeScale_);
}

Matrix2D SkeletonInterfaceComponent::SkeletonToCanvas() const {
    // With pixelsPerUnit 100 the scale is 0.01, so 250 skeleton units span 2.5 canvas units; zero
    // or a negative value falls back to 1.
    const float scale = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 1.0f;
    return GetTransform().WorldMatrix() * Matrix2D::TRS({0, 0}, 0.0f, {scale, scale});
}

void SkeletonInterfaceComponent::Draw(DrawContext& context) {
    DrawThrough(context.renderer, context.view, DrawColor(context));
}

void SkeletonInterfaceComponent::DrawThrough(Renderer& renderer, const Matrix2D& canvasToPixels, Color tint) {
    if (!instance_) return;
    DrawSkeleton(renderer, instance_->GetSkeleton(), canvasToPixels * SkeletonToCanvas(), tint, quads_);
}

}  // namespace Beatclash::Platform
