#include "engine/skeleton/SkeletonDrawing.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Beatclash::Platform {

void DrawSkeleton(Renderer& renderer, const Skeleton& skeleton, const Matrix2D& skeletonToPixels, Color tint,
                  std::vector<SkeletonQuad>& scratch) {
    skeleton.ComputeQuads(scratch);
    for (const SkeletonQuad& quad : scratch) {
        const Vec2 topLeft = skeletonToPixels.Multiply({quad.corners[0][0], quad.corners[0][1]});
        const Vec2 topRight = skeletonToPixels.Multiply({quad.corners[1][0], quad.corners[1][1]});
        const Vec2 bottomLeft = skeletonToPixels.Multiply({quad.corners[3][0], quad.corners[3][1]});
        const Vec2 across = topRight - topLeft, down = bottomLeft - topLeft;
        const float width = std::hypot(across.x, across.y), height = std::hypot(down.x, down.y);
        if (width < 0.5f && height < 0.5f) continue;
        const RegionAttachment& part = *quad.attachment;
        // The whole picture is rasterised at the size that draws its region this large.
        const Texture* texture =
            renderer.Textures().Get(part.image, width / (part.u1 - part.u0), height / (part.v1 - part.v0));
        if (!texture) continue;
        const Color color{quad.color.r * tint.r, quad.color.g * tint.g, quad.color.b * tint.b, quad.color.a * tint.a};
        // The unit square's (1,0) goes to the top-right corner, (0,1) to the bottom-left. A
        // mirrored picture (a flipped skeleton) is drawn from its top-right corner with the
        // texture flipped instead, so the quad itself is never a reflection: SDL's software
        // renderer draws reflected quads turned a quarter with their texture transposed.
        if (across.x * down.y - across.y * down.x < 0.0f) {
            const Matrix2D unitToPixels{-across.x, -across.y, down.x, down.y, topRight.x, topRight.y};
            renderer.DrawQuad(texture, UvRect{part.u1, part.v0, part.u0, part.v1}, unitToPixels, color);
        } else {
            const Matrix2D unitToPixels{across.x, across.y, down.x, down.y, topLeft.x, topLeft.y};
            renderer.DrawQuad(texture, UvRect{part.u0, part.v0, part.u1, part.v1}, unitToPixels, color);
        }
    }
}

}  // namespace Beatclash::Platform
