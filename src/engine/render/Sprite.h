// A sprite: a picture from the assets (PNG or SVG), or a rectangle of one, with the pivot,
// pixels-per-unit and slicing border that say how it is drawn. Sprites are plain values;
// the renderer's texture cache loads and rasterises the picture when it is first drawn.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Vec2.h"
#include "engine/render/Texture.h"

namespace Beatclash::Platform {

// Widths of the edges that keep their size when a sprite is drawn sliced, in sprite pixels.
struct SpriteBorder {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    std::string path;        // asset path, e.g. "ui/loading/bar_fill.svg"
    Vec2 pictureSize{};      // the whole picture's natural size in pixels
    Vec2 regionOrigin{};     // top-left of the sprite's rectangle in the picture (pixels, y down)
    Vec2 regionSize{};       // the sprite's own size in pixels
    Vec2 pivot{0.5f, 0.5f};  // from the rectangle's lower-left corner, 0 to 1 (y up)
    float pixelsPerUnit =
        1.0f;  // sprite pixels per world unit (the default camera shows a world unit as a canvas pixel)
    SpriteBorder border{};

    bool IsValid() const { return !path.empty() && regionSize.x > 0 && regionSize.y > 0; }
    Vec2 Size() const { return regionSize; }
    bool IsSvg() const;
    // The sprite's rectangle in the picture's normalised texture coordinates.
    UvRect Uv() const;

    // The whole picture at `path`, sized from its file header (PNG) or root element (SVG).
    // Nothing (logged) when the file is missing or is not a picture it can size.
    static std::optional<Sprite> Load(std::string_view path);
    // A sprite of a rectangle of this one's picture (pixels from the picture's top-left).
    Sprite Region(Vec2 origin, Vec2 size) const;

    bool operator==(const Sprite&) const = default;
};

// The natural size of a picture from its bytes: PNG header, or the SVG root's width and
// height (falling back to its viewBox). Nothing when the bytes are neither.
std::optional<Vec2> PictureSizeFromBytes(std::string_view bytes, bool svg);

}  // namespace Beatclash::Platform
