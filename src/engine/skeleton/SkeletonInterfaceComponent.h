// A skeleton drawn inside the interface (menus, shop previews, locks): placed by its object's
// rect on the canvas, with a starting animation and an initial skin that re-initialising
// starts over from. Plays on the engine's game clock.
#pragma once

#include "base/Color.h"
#include "base/Matrix2D.h"
#include "engine/core/Component.h"
#include "engine/render/DrawContext.h"
#include "engine/skeleton/SkeletonHolder.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

class Renderer;

class SkeletonInterfaceComponent : public CloneableComponent<SkeletonInterfaceComponent, Graphic> {
 public:
    std::string skeletonName;                          // a skeleton's name, or the asset path of its file
    std::shared_ptr<const SkeletonData> skeletonData;  // used instead of the name when set
    std::string startingAnimation;                     // played, on track 0, whenever the component is (re)built
    bool startingLoop = true;
    std::string initialSkinName;  // worn whenever the component is (re)built; empty: default
    float pixelsPerUnit = 1.0f;   // skeleton units per canvas unit
    float defaultMix = 0.0f;

    // Tinted by the graphic's colour; catches no presses unless told to.
    SkeletonInterfaceComponent() { SetRaycastTarget(false); }
    SkeletonInterfaceComponent(const SkeletonInterfaceComponent& other);

    // Builds the skeleton from the settings; with `overwrite`, throws away the current pose,
    // tracks and event listeners and builds afresh. False when the skeleton cannot load.
    bool Initialize(bool overwrite = false) { return holder_.Initialize(overwrite); }
    bool IsValid() const { return holder_.IsValid(); }

    Skeleton* GetSkeleton() { return holder_.GetSkeleton(); }
    SkeletonAnimationState* GetAnimationState() { return holder_.GetAnimationState(); }
    std::string_view CurrentAnimationName() { return holder_.CurrentAnimationName(); }
    float GetTimeScale() const { return holder_.GetTimeScale(); }
    void SetTimeScale(float scale) { holder_.SetTimeScale(scale); }
    // Poses the skeleton from its tracks at once.
    void Refresh() { holder_.Refresh(); }

    void Awake() override;
    void Update() override;

    // Drawn with the canvas's other graphics, in hierarchy order.
    void Draw(DrawContext& context) override;
    // Draws through `canvasToPixels` (the canvas fit of the window or offscreen picture).
    void DrawThrough(Renderer& renderer, const Matrix2D& canvasToPixels, Color tint);
    Matrix2D SkeletonToCanvas() const;

 private:
    // Keeps a replaced instance until the next frame, so a rebuild asked from inside the old
    // state's own event delivery is safe.
    SkeletonHolder holder_{{skeletonName, skeletonData, initialSkinName, startingAnimation, startingLoop, defaultMix}};
};

}  // namespace Beatclash::Platform
