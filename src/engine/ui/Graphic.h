// The base of everything drawn on the interface canvas (images, texts): a colour with its
// alpha, whether it catches the pointer, and a tint its button applies for pressed and
// disabled looks. Graphics draw only under a Canvas, in hierarchy order: later siblings and
// children cover earlier ones.
#pragma once

#include "base/Color.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TweenTargets.h"
#include "engine/render/DrawContext.h"

namespace Beatclash::Platform {

class Graphic : public Component, public AlphaTarget, public ColorTarget {
 public:
    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    // Whether the graphic catches pointer presses (and so blocks what lies beneath it).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool catches) { raycastTarget_ = catches; }

    // Set by a button for its pressed and disabled looks; multiplies the colour when drawn.
    Color StateTint() const { return stateTint_; }
    void SetStateTint(const Color& tint) { stateTint_ = tint; }

    // The colour drawn: colour, state tint, and the groups' alpha.
    Color DrawColor(const DrawContext& context) const;

    // The rectangle the graphic covers, in its own space; the whole rect transform's
    // rectangle, or an empty one at the origin without a rect transform.
    Rect LocalRect() const;
    // Whether a canvas point lies on the graphic (through rotation and scale).
    virtual bool Contains(Vec2 canvasPoint) const;

    virtual void Draw(DrawContext& context) = 0;

    float TweenAlpha() const override { return color_.a; }
    void SetTweenAlpha(float alpha) override { color_.a = alpha; }
    Color TweenColor() const override { return color_; }
    void SetTweenColor(const Color& color) override { color_ = color; }

 protected:
    Graphic() = default;
    Graphic(const Graphic& other)
        : Component(other), AlphaTarget(), ColorTarget(), color_(other.color_), raycastTarget_(other.raycastTarget_) {}

    // The matrix from this graphic's own space to output pixels.
    Matrix2D ToPixels(const DrawContext& context) const;

 private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Color stateTint_ = Color::White();
};

}  // namespace Beatclash::Platform
