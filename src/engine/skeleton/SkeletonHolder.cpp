/*
 * Builds a skeleton instance from the owner's settings when an accessor first needs it, then
 * advances it and draws it. The accessors all go through Initialize, while Update and Draw leave
 * an unbuilt holder alone. In a headless run Update only marks the pose as due, and GetSkeleton
 * and Draw make it before using it.
 */
#include "engine/skeleton/SkeletonHolder.h"

#include "engine/core/Engine.h"
#include "engine/skeleton/SkeletonDrawing.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/skeleton/SkeletonSetup.h"

namespace Beatclash::Platform {

bool SkeletonHolder::Initialize(bool rebuild) {
    if (instance_ && !rebuild) return true;
    const std::string& name = settings_.name;
    const std::shared_ptr<const SkeletonData>& data = settings_.data;
    if (name.empty() && !data) return false;
    // Only a new name or new data lifts a remembered failure; changing the skin or animation alone
    // does not, but a rebuild always tries again.
    if (!rebuild && failed_ && failedName_ == name && failedData_ == data) return false;
    // Moving the old instance out leaves none current, so if the new build fails the holder
    // becomes invalid instead of falling back.
    if (instance_) replaced_ = std::move(instance_);
    instance_ = BuildSkeletonInstance(data ? data : LoadSkeleton(name), settings_.skin, settings_.animation,
                                      settings_.loop, settings_.mix);
    failed_ = instance_ == nullptr;
    failedName_ = failed_ ? name : std::string();
    // Owning the failed data keeps its address taken, so other data cannot be mistaken for it in
    // the comparison above.
    failedData_ = failed_ ? data : nullptr;
    return !failed_;
}

Skeleton* SkeletonHolder::GetSkeleton() {
    if (!Initialize()) return nullptr;
    instance_->PoseIfPending();
    return &instance_->GetSkeleton();
}

SkeletonAnimationState* SkeletonHolder::GetAnimationState() { return Initialize() ? &instance_->GetState() : nullptr; }

// Unlike GetSkeleton, this does not make a pending pose; a caller that reads bones through the
// instance calls PoseIfPending first.
SkeletonInstance* SkeletonHolder::GetInstance() { return Initialize() ? instance_.get() : nullptr; }

std::string_view SkeletonHolder::CurrentAnimationName() {
    auto* state = GetAnimationState();
    const auto* entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->Name() : std::string_view();
}

void SkeletonHolder::Refresh() {
    if (Initialize()) instance_->Pose();
}

void SkeletonHolder::Update() {
    // Comes before the early return so that a replaced instance is released even when the rebuild
    // failed and nothing is current.
    replaced_.reset();
    if (!instance_ || !Engine::HasCurrent()) return;
    const float seconds = static_cast<float>(Engine::Current().GetClock().DeltaTime()) * timeScale_;
    // Headless, frames are seldom drawn: the pose is made only when something draws or reads it.
    if (Engine::Current().IsHeadless()) {
        instance_->AdvanceUnposed(seconds);
    } else {
        instance_->Advance(seconds);
    }
}

void SkeletonHolder::Draw(Renderer& renderer, const Matrix2D& skeletonToPixels, Color tint) {
    if (!instance_) return;
    instance_->PoseIfPending();
    DrawSkeleton(renderer, instance_->GetSkeleton(), skeletonToPixels, tint, quads_);
}

Matrix2D SkeletonHolder::UnitScale(float pixelsPerUnit) {
    // At 100 pixels per unit the scale is 0.01, so the skeleton point (200, 50) lands at (2, 0.5).
    const float scale = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 1.0f;
    return Matrix2D::TRS({0, 0}, 0.0f, {scale, scale});
}

}  // namespace Beatclash::Platform
