// An interface picture: a sprite (or a plain colour without one) over its rect transform's
// rectangle, drawn whole, sliced, or filled in part by a fill amount (progress bars, timers).
#pragma once

#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawing.h"
#include "engine/ui/Graphic.h"

namespace Beatclash::Platform {

class Image : public CloneableComponent<Image, Graphic>, public FillTarget {
 public:
    enum class Type { Simple, Sliced, Filled };

    Image() = default;
    Image(const Image& other) = default;

    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    // Loads the picture at an asset path; a missing one leaves no sprite (logged).
    bool SetSprite(std::string_view path);
    void ClearSprite() { sprite_ = Sprite{}; }

    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int FillOriginIndex() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = static_cast<int>(origin); }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    // Simple and filled images keep the sprite's proportions inside the rectangle.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    // Sizes the rect transform to the sprite's own size in pixels (canvas units).
    void SetNativeSize();

    void Draw(DrawContext& context) override;

    float TweenFillAmount() const override { return fillAmount_; }
    void SetTweenFillAmount(float amount) override { SetFillAmount(amount); }

 private:
    Rect DrawnRect() const;

    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

}  // namespace Beatclash::Platform
