// A skeleton drawn in the world (the battle's characters): plays its animations on the
// engine's game clock, so headless runs animate frame for frame alike and a time scale of 0
// (a full-screen advertisement) freezes it.
#pragma once

#include "base/Color.h"
#include "base/Matrix2D.h"
#include "engine/core/Component.h"
#include "engine/render/DrawContext.h"
#include "engine/render/WorldRenderer.h"
#include "engine/skeleton/SkeletonHolder.h"

#include <memory>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

class Renderer;

class SkeletonWorldComponent : public CloneableComponent<SkeletonWorldComponent, WorldRenderer> {
 public:
    // Settings, read when the skeleton is first built.
    std::string skeletonName;                          // a skeleton's name, or the asset path of its file
    std::shared_ptr<const SkeletonData> skeletonData;  // used instead of the name when set
    std::string initialSkin;                           // empty: the default skin
    std::string startingAnimation;                     // empty: the set-up pose
    bool startingLoop = true;
    float pixelsPerUnit = 100.0f;  // skeleton units per world unit
    float defaultMix = 0.08f;      // cross-fade between animations on a track, seconds
    Color color = Color::White();

    SkeletonWorldComponent() = default;
    SkeletonWorldComponent(const SkeletonWorldComponent& other);

    // Builds the skeleton now if it has not been built (normally on first use). False when
    // the skeleton file cannot be loaded.
    bool Initialize() { return holder_.Initialize(); }
    bool IsValid() const { return holder_.IsValid(); }

    // Null until built, or when the skeleton cannot be loaded. Built on first access.
    Skeleton* GetSkeleton() { return holder_.GetSkeleton(); }
    SkeletonAnimationState* GetAnimationState() { return holder_.GetAnimationState(); }
    SkeletonInstance* GetInstance() { return holder_.GetInstance(); }

    // The animation playing on track 0, or empty.
    std::string_view CurrentAnimationName() { return holder_.CurrentAnimationName(); }
    float GetTimeScale() const { return holder_.GetTimeScale(); }
    void SetTimeScale(float scale) { holder_.SetTimeScale(scale); }

    // Poses the skeleton from its tracks at once, without waiting for the next frame.
    void Refresh() { holder_.Refresh(); }

    void Awake() override;
    void Update() override;

    // Drawn by the cameras with the other world renderers.
    void DrawWorld(DrawContext& context) override;
    // The box of the attachments it shows in its current pose.
    std::optional<Rect> DrawnBox(const Matrix2D& view) const override;
    // Draws the skeleton through `worldToPixels` (a camera's view), faded by `alpha`.
    void Draw(Renderer& renderer, const Matrix2D& worldToPixels, float alpha = 1.0f);
    // Skeleton space to world: the object's transform, scaled down by pixelsPerUnit.
    Matrix2D SkeletonToWorld() const;

 private:
    SkeletonHolder holder_{{skeletonName, skeletonData, initialSkin, startingAnimation, startingLoop, defaultMix}};
};

}  // namespace Beatclash::Platform
