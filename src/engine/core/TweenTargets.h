// What a component offers so tweens can animate it. Drawing components (images, sprite
// renderers, texts, groups) implement the ones that fit; the tween manager holds them by
// these interfaces only.
#pragma once

#include "base/Color.h"

namespace Beatclash::Platform {

// Opacity from 0 to 1 (a fade).
class AlphaTarget {
 public:
    virtual ~AlphaTarget() = default;
    virtual float TweenAlpha() const = 0;
    virtual void SetTweenAlpha(float alpha) = 0;
};

// A tint colour, alpha included.
class ColorTarget {
 public:
    virtual ~ColorTarget() = default;
    virtual Color TweenColor() const = 0;
    virtual void SetTweenColor(const Color& color) = 0;
};

// The filled share of a filled image, from 0 to 1.
class FillTarget {
 public:
    virtual ~FillTarget() = default;
    virtual float TweenFillAmount() const = 0;
    virtual void SetTweenFillAmount(float amount) = 0;
};

}  // namespace Beatclash::Platform
