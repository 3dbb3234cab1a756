/*
 * Converts between world points and viewport fractions with two inverse mappings around the
 * camera's position; an unattached camera counts as centred on the origin.
 */
#include "platform/Camera.h"

#include "platform/Transform.h"

namespace Beatclash::Platform {

Vec2 Camera::WorldToViewport(Vec2 world) const {
    const Vec2 size = ViewSize();
    const Vec2 centre = IsAttached() ? GetTransform().Position() : Vec2{};
    // At the default 720 by 1280 view, x 360 right of centre gives 360 / 720 + 0.5 = 1, the right
    // edge.
    return {(world.x - centre.x) / size.x + 0.5f, (world.y - centre.y) / size.y + 0.5f};
}

Vec2 Camera::ViewportToWorld(Vec2 viewport) const {
    const Vec2 size = ViewSize();
    const Vec2 centre = IsAttached() ? GetTransform().Position() : Vec2{};
    return {centre.x + (viewport.x - 0.5f) * size.x, centre.y + (viewport.y - 0.5f) * size.y};
}

}  // namespace Beatclash::Platform
