// A world picture drawn from a sprite that lives elsewhere (the battle's art table): the
// receptors, rating pop-ups, sparks and backgrounds. Pointing it at another sprite copies
// nothing, so swapping pictures every frame costs nothing.
#pragma once

#include "base/Color.h"
#include "base/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace Beatclash::GamePlay {

// Draws `sprite` centred on its pivot through `world` (the object's world matrix): simple at
// its own size, or sliced at `slicedSize` (local units) when that is given and the sprite has
// a border.
void DrawArtSprite(Platform::DrawContext& context, const Platform::Sprite& sprite, const Platform::Matrix2D& world,
                   Platform::Color color, bool flipX, bool flipY, Platform::Vec2 slicedSize = {});

class ArtSprite : public Platform::CloneableComponent<ArtSprite, Platform::WorldRenderer> {
 public:
    const Platform::Sprite* sprite = nullptr;  // not owned; null draws nothing
    Platform::Color color = Platform::Color::White();
    bool visible = true;
    bool flipX = false;
    bool flipY = false;

    void DrawWorld(Platform::DrawContext& context) override;
    std::optional<Platform::Rect> DrawnBox(const Platform::Matrix2D& view) const override;
};

// The box DrawArtSprite would cover with the same picture, matrix and sliced size.
std::optional<Platform::Rect> ArtSpriteBox(const Platform::Sprite& sprite, const Platform::Matrix2D& viewWorld,
                                           Platform::Vec2 slicedSize = {});

}  // namespace Beatclash::GamePlay
