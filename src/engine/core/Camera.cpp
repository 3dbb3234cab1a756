/*
 * Maps points between world units and viewport fractions; both methods use the same view size,
 * centre and mirror flag, so each undoes the other.
 */
#include "engine/core/Camera.h"

#include "engine/core/Transform.h"

namespace Beatclash::Platform {

Vec2 Camera::WorldToViewport(Vec2 world) const {
    const Vec2 size = ViewSize();
    const Vec2 centre = IsAttached() ? GetTransform().Position() : Vec2{};
    const float up = (world.y - centre.y) / size.y;
    // At the default size, a point 320 above the centre gives 320 / 1280 = 0.25, so y is 0.75, or
    // 0.25 when mirrored.
    return {(world.x - centre.x) / size.x + 0.5f, (mirrorsY_ ? -up : up) + 0.5f};
}

Vec2 Camera::ViewportToWorld(Vec2 viewport) const {
    const Vec2 size = ViewSize();
    const Vec2 centre = IsAttached() ? GetTransform().Position() : Vec2{};
    const float up = (viewport.y - 0.5f) * size.y;
    return {centre.x + (viewport.x - 0.5f) * size.x, centre.y + (mirrorsY_ ? -up : up)};
}

}  // namespace Beatclash::Platform
