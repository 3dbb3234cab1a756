/*
 * Draws a sprite or a plain colour in the graphic's rectangle. Draw settles the colour, the
 * rectangle and the texture in turn, leaving early when there is nothing to show, and then hands
 * over to SpriteDrawing according to the image type.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Beatclash::Platform {

bool Image::SetSprite(std::string_view path) {
    auto loaded = Sprite::Load(path);
    // A failed load also drops the sprite shown before.
    sprite_ = loaded.value_or(Sprite{});
    return loaded.has_value();
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
    // clamp lets NaN through, since its comparisons with NaN are false; NaN is the one value
    // unequal to itself.
    if (!(fillAmount_ == fillAmount_)) fillAmount_ = 0.0f;  // NaN
}

void Image::SetNativeSize() {
    RectTransform* rect = GetTransform().Rect();
    if (rect && sprite_.IsValid()) rect->SetSize(sprite_.Size());
}

Rect Image::DrawnRect() const {
    Rect rect = LocalRect();
    if (!preserveAspect_ || !sprite_.IsValid() || type_ == Type::Sliced) return rect;
    // The largest rectangle of the sprite's proportions that fits, centred.
    const float aspect = sprite_.regionSize.x / sprite_.regionSize.y;
    Vec2 size = rect.size;
    // A 200 by 100 sprite has aspect 2: in a 300 by 100 rectangle the width is cut to 200, in a
    // 100 by 100 one the height is cut to 50.
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    return {rect.Center() - size * 0.5f, size};
}

void Image::Draw(DrawContext& context) {
    const Color color = DrawColor(context);
    if (color.a <= 0.0f) return;
    const Rect rect = DrawnRect();
    if (rect.size.x == 0.0f || rect.size.y == 0.0f) return;
    const Matrix2D toPixels = ToPixels(context);
    const Texture* texture = nullptr;
    if (sprite_.IsValid()) {
        texture = type_ == Type::Sliced ? SpriteDrawing::TextureForPixelScale(context.renderer, sprite_, toPixels, 1.0f)
                                        : SpriteDrawing::TextureFor(context.renderer, sprite_, toPixels, rect.size);
        // Checked only for a valid sprite: without one the null texture goes on to the drawing
        // calls, which is how a plain colour is drawn.
        if (!texture) return;  // a picture that cannot load draws nothing rather than a block
    }
    const UvRect uv = sprite_.IsValid() ? sprite_.Uv() : UvRect{};
    switch (type_) {
        case Type::Sliced:
            // Slicing needs borders, so a sliced image without a sprite or with a zero border is
            // drawn whole.
            if (sprite_.IsValid() && !sprite_.border.IsZero()) {
                SpriteDrawing::DrawSliced(context.renderer, texture, sprite_, toPixels, rect, 1.0f, color);
            } else {
                SpriteDrawing::DrawSimple(context.renderer, texture, uv, toPixels, rect, color);
            }
            break;
        case Type::Filled:
            SpriteDrawing::DrawFilled(context.renderer, texture, uv, toPixels, rect, color, fillMethod_, fillOrigin_,
                                      fillAmount_, fillClockwise_);
            break;
        case Type::Simple:
            SpriteDrawing::DrawSimple(context.renderer, texture, uv, toPixels, rect, color);
            break;
    }
}

}  // namespace Beatclash::Platform
