// A sprite in the world: centred on its pivot at the object's position, one world unit per
// `pixelsPerUnit` sprite pixels (1 by default, so at the default camera a sprite shows at its
// own pixel size), tinted, flipped, and drawn simple or sliced at a drawn size.
#pragma once

#include <string_view>

#include "base/Color.h"
#include "engine/core/TweenTargets.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace Beatclash::Platform {

class SpriteRenderer : public CloneableComponent<SpriteRenderer, WorldRenderer>,
                       public AlphaTarget,
                       public ColorTarget {
 public:
    enum class DrawMode { Simple, Sliced };

    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other) = default;

    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    bool SetSprite(std::string_view path);  // loads it; false (logged) when missing

    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    DrawMode GetDrawMode() const { return drawMode_; }
    void SetDrawMode(DrawMode mode) { drawMode_ = mode; }
    // The drawn size in world units; {0, 0} (the default) means the sprite's own size.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    // The size it is drawn at: the drawn size, or the sprite's own size in world units.
    Vec2 DrawnSize() const;

    void DrawWorld(DrawContext& context) override;
    std::optional<Rect> DrawnBox(const Matrix2D& view) const override;

    float TweenAlpha() const override { return color_.a; }
    void SetTweenAlpha(float alpha) override { color_.a = alpha; }
    Color TweenColor() const override { return color_; }
    void SetTweenColor(const Color& color) override { color_ = color; }

 private:
    Sprite sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    DrawMode drawMode_ = DrawMode::Simple;
    Vec2 size_{};
};

}  // namespace Beatclash::Platform
