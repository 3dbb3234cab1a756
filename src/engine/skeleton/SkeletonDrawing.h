// Draws a posed skeleton through the renderer: each visible attachment is one textured quad,
// its picture rasterised at the size it is drawn.
#pragma once

#include "base/Color.h"
#include "base/Matrix2D.h"
#include "engine/skeleton/Skeleton.h"

#include <vector>

namespace Beatclash::Platform {

class Renderer;

// `skeletonToPixels` maps skeleton space (y up) to output pixels (y down). `scratch` keeps
// its storage between frames so drawing allocates nothing once warmed up.
void DrawSkeleton(Renderer& renderer, const Skeleton& skeleton, const Matrix2D& skeletonToPixels, Color tint,
                  std::vector<SkeletonQuad>& scratch);

}  // namespace Beatclash::Platform
