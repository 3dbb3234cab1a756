// A skeleton drawn inside the interface (menus, shop previews, locks): placed by its object's
// rect on the canvas, with a starting animation and an initial skin that re-initialising
// starts over from. Plays on the engine's game clock.
#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/DrawContext.h"
#include "platform/Graphic.h"
#include "platform/Matrix2D.h"
#include "platform/SkeletonInstance.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {

class Renderer;

class SkeletonInterfaceComponent : public CloneableComponent<SkeletonInterfaceComponent, Graphic> {
public:
    std::string skeletonName;       // a skeleton's name, or the asset path of its file
    std::shared_ptr<const SkeletonData> skeletonData;  // used instead of the name when set
    std::string startingAnimation;  // played, on track 0, whenever the component is (re)built
    bool startingLoop = true;
    std::string initialSkinName;    // worn whenever the component is (re)built; empty: default
    float pixelsPerUnit = 1.0f;     // skeleton units per canvas unit
    float defaultMix = 0.0f;

    // Tinted by the graphic's colour; catches no presses unless told to.
    SkeletonInterfaceComponent() { SetRaycastTarget(false); }
    SkeletonInterfaceComponent(const SkeletonInterfaceComponent& other);

    // Builds the skeleton from the settings; with `overwrite`, throws away the current pose,
    // tracks and event listeners and builds afresh. False when the skeleton cannot load.
    bool Initialize(bool overwrite = false);
    bool IsValid() const { return instance_ != nullptr; }

    Skeleton* GetSkeleton();
    SkeletonAnimationState* GetAnimationState();
    std::string_view CurrentAnimationName();
    float GetTimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Poses the skeleton from its tracks at once.
    void Refresh();

    void Awake() override;
    void Update() override;

    // Drawn with the canvas's other graphics, in hierarchy order.
    void Draw(DrawContext& context) override;
    // Draws through `canvasToPixels` (the canvas fit of the window or offscreen picture).
    void DrawThrough(Renderer& renderer, const Matrix2D& canvasToPixels, Color tint);
    Matrix2D SkeletonToCanvas() const;

private:
    std::unique_ptr<SkeletonInstance> instance_;
    // A rebuild may be asked from inside the old state's own event delivery, so the old
    // instance lives on until the next frame.
    std::unique_ptr<SkeletonInstance> replaced_;
    // What the last failed build was given, so a missing file is not looked up every frame
    // while new settings are tried at once.
    std::string failedName_;
    std::shared_ptr<const SkeletonData> failedData_;
    bool failed_ = false;
    float timeScale_ = 1.0f;
    std::vector<SkeletonQuad> quads_;
};

}  // namespace Beatclash::Platform
