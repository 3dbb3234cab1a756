// The playing skeleton both skeleton components hold: built on first use from its owner's
// settings, remembered when the build fails, advanced on the engine's game clock by a time
// scale, and drawn through a reused quad buffer.
#pragma once

#include "base/Color.h"
#include "base/Matrix2D.h"
#include "engine/skeleton/SkeletonInstance.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {

class Renderer;

class SkeletonHolder {
 public:
    // The owner's settings, read at each build so a change is picked up by the next one.
    struct Settings {
        const std::string& name;                          // a skeleton's name, or its file's asset path
        const std::shared_ptr<const SkeletonData>& data;  // used instead of the name when set
        const std::string& skin;
        const std::string& animation;
        const bool& loop;
        const float& mix;
    };

    explicit SkeletonHolder(Settings settings) : settings_(settings) {}
    // Bound to its owner's settings, so it is never copied along with them.
    SkeletonHolder(const SkeletonHolder&) = delete;
    SkeletonHolder& operator=(const SkeletonHolder&) = delete;

    // Builds the skeleton unless it is built; with `rebuild`, builds afresh, and the old
    // instance lives on until the next Update (a rebuild may be asked from inside the old
    // state's own event delivery). False when the skeleton cannot load.
    bool Initialize(bool rebuild = false);
    bool IsValid() const { return instance_ != nullptr; }

    // Null when the skeleton cannot be loaded. Built on first access.
    Skeleton* GetSkeleton();
    SkeletonAnimationState* GetAnimationState();
    SkeletonInstance* GetInstance();
    // The animation playing on track 0, or empty.
    std::string_view CurrentAnimationName();
    float GetTimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Poses the skeleton from its tracks at once.
    void Refresh();

    // Lets go of a replaced instance, then advances by the game clock's frame time.
    void Update();
    // Draws the built skeleton (nothing before it is built) through `skeletonToPixels`.
    void Draw(Renderer& renderer, const Matrix2D& skeletonToPixels, Color tint);

    // Skeleton space to the object's space: scaled down by `pixelsPerUnit` (1 when not positive).
    static Matrix2D UnitScale(float pixelsPerUnit);

 private:
    Settings settings_;
    std::unique_ptr<SkeletonInstance> instance_;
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
