/*
 * Works out a graphic's final colour and relates its own rectangle to canvas points and output
 * pixels.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace Beatclash::Platform {

Color Graphic::DrawColor(const DrawContext& context) const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a * context.alpha};
}

Rect Graphic::LocalRect() const {
    const RectTransform* rect = GetTransform().Rect();
    return rect ? rect->LocalRect() : Rect{};
}

bool Graphic::Contains(Vec2 canvasPoint) const {
    const Rect rect = LocalRect();
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return false;  // no area: nothing to hit
    // The point is brought into the graphic's own space, so a rotated graphic still needs only a
    // plain rectangle test. The inverse exists only for a non-zero determinant, hence the check
    // first.
    const Matrix2D world = GetTransform().WorldMatrix();
    if (world.Determinant() == 0.0f) return false;  // scaled to nothing
    return rect.Contains(world.Inverse().Multiply(canvasPoint));
}

Matrix2D Graphic::ToPixels(const DrawContext& context) const { return context.view * GetTransform().WorldMatrix(); }

}  // namespace Beatclash::Platform
