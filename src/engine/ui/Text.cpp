#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteDrawing.h"
#include "engine/ui/Localization.h"

namespace Beatclash::Platform {

Text::Text() : font_(DEFAULT_FONT) { SetRaycastTarget(false); }

// A copy renders its own words: the cache handle is not shared.
Text::Text(const Text& other)
    : CloneableComponent<Text, Graphic>(other),
      TextSource(),
      text_(other.text_),
      font_(other.font_),
      followLanguage_(other.followLanguage_),
      fontSize_(other.fontSize_),
      alignment_(other.alignment_),
      wrap_(other.wrap_),
      shrinkToFit_(other.shrinkToFit_),
      outlineWidth_(other.outlineWidth_),
      outlineColor_(other.outlineColor_) {}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Invalidate();
}

void Text::SetFont(std::string font) {
    followLanguage_ = false;
    if (font == font_) return;
    font_ = std::move(font);
    Invalidate();
}

void Text::SetFontSize(float size) {
    size = std::clamp(size, 1.0f, 400.0f);
    if (size == fontSize_) return;
    fontSize_ = size;
    Invalidate();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Invalidate();
}

void Text::SetShrinkToFit(bool shrink) {
    if (shrink == shrinkToFit_) return;
    shrinkToFit_ = shrink;
    Invalidate();
}

void Text::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    Invalidate();
}

void Text::SetOutline(float width, const Color& color) {
    outlineColor_ = color;
    width = std::max(0.0f, width);
    if (width == outlineWidth_) return;
    outlineWidth_ = width;
    Invalidate();
}

void Text::Draw(DrawContext& context) {
    drawnBlock_.reset();
    if (text_.empty()) return;
    const Color color = DrawColor(context);
    if (color.a <= 0.0f) return;

    // Rendered at the canvas's pixel scale, not the object's own scale: a text that pulses
    // in size stretches its texture instead of rendering again every frame.
    const float unitsToPixels = context.PixelsPerUnit();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * unitsToPixels)));
    const Rect rect = LocalRect();
    const int wrapWidth = wrap_ && rect.size.x > 0 ? static_cast<int>(std::floor(rect.size.x * unitsToPixels)) : 0;
    TextCache& cache = context.renderer.Texts();
    if (followLanguage_ && languageRevision_ != Localization::Instance().Revision()) {
        languageRevision_ = Localization::Instance().Revision();
        Invalidate();
    }
    const RenderedText* rendered = nullptr;
    if (handle_.IsSet() && pixelSize == renderedPixelSize_ && wrapWidth == renderedWrapWidth_) {
        rendered = cache.Get(handle_);
    }
    if (!rendered) {
        const int column = static_cast<int>(alignment_) % 3;
        const std::string languageFont = followLanguage_ ? Localization::Instance().CurrentFont() : std::string();
        const TextStyle style{
            followLanguage_ ? std::string_view(languageFont) : std::string_view(font_), pixelSize,
            static_cast<int>(std::lround(outlineWidth_ * unitsToPixels)), wrapWidth,
            column == 0 ? TextLineAlign::Left : (column == 1 ? TextLineAlign::Center : TextLineAlign::Right)};
        handle_ = cache.Acquire(text_, style);
        renderedPixelSize_ = pixelSize;
        renderedWrapWidth_ = wrapWidth;
        ++cacheLookups_;
        rendered = cache.Get(handle_);
        const int fitWidth = static_cast<int>(std::floor(rect.size.x * unitsToPixels));
        if (shrinkToFit_ && !wrap_ && rendered && fitWidth > 0 && rendered->width > fitWidth) {
            // Glyph widths scale with the size, less a pixel or so of rounding: one step down more.
            TextStyle fitted = style;
            fitted.pixelSize = std::max(1, pixelSize * fitWidth / rendered->width - 1);
            fitted.outlinePixels = style.outlinePixels * fitted.pixelSize / pixelSize;
            handle_ = cache.Acquire(text_, fitted);
            ++cacheLookups_;
            rendered = cache.Get(handle_);
        }
    }
    if (!rendered || !rendered->fill) return;

    // The glyph block in canvas units, placed in the rectangle by the alignment.
    const float toUnits = 1.0f / unitsToPixels;
    const Vec2 block{rendered->width * toUnits, rendered->height * toUnits};
    int column = static_cast<int>(alignment_) % 3;
    const int row = static_cast<int>(alignment_) / 3;
    // Right-to-left words start at the right edge: a text set to start at the left sits
    // against the right one instead, and the other way round.
    if (rendered->rightToLeft && column != 1) column = 2 - column;
    Vec2 min;
    min.x = column == 0 ? rect.min.x : (column == 1 ? rect.Center().x - block.x * 0.5f : rect.Max().x - block.x);
    min.y = row == 0 ? rect.Max().y - block.y : (row == 1 ? rect.Center().y - block.y * 0.5f : rect.min.y);
    // Whole output pixels keep small glyphs crisp when the text is not transformed.
    const Matrix2D toPixels = ToPixels(context);
    if (toPixels.b == 0.0f && toPixels.c == 0.0f) {
        const Vec2 corner = toPixels.Multiply({min.x, min.y + block.y});
        const Vec2 snapped{std::round(corner.x), std::round(corner.y)};
        min.x += (snapped.x - corner.x) / toPixels.a;
        min.y += (snapped.y - corner.y) / toPixels.d;
    }
    const float o = rendered->outline ? rendered->outlinePixels * toUnits : 0.0f;
    drawnBlock_ = Rect{{min.x - o, min.y - o}, {block.x + 2 * o, block.y + 2 * o}};
    if (rendered->outline) {
        const Color outline{outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a * color.a};
        SpriteDrawing::DrawSimple(context.renderer, &*rendered->outline, {}, toPixels,
                                  {{min.x - o, min.y - o}, {block.x + 2 * o, block.y + 2 * o}}, outline);
    }
    SpriteDrawing::DrawSimple(context.renderer, &*rendered->fill, {}, toPixels, {min, block}, color);
}

}  // namespace Beatclash::Platform
