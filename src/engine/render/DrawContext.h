// What a drawing component is given when it draws: the renderer and the matrix from world
// (or canvas) units to output pixels, plus the opacity its canvas groups impose.
#pragma once

#include <cmath>

#include "base/Matrix2D.h"

namespace Beatclash::Platform {

class Renderer;

struct DrawContext {
    Renderer& renderer;
    Matrix2D view;       // world units (through a camera) or canvas units to output pixels
    float alpha = 1.0f;  // product of the enclosing canvas groups' alphas
    // The view mirrors the world vertically (a mirrored camera): a picture drawn through it
    // flips itself about its pivot to stand upright (UprightFlip).
    bool mirroredY = false;

    // The local flip that keeps a picture upright through this view.
    Matrix2D UprightFlip() const { return {1.0f, 0.0f, 0.0f, mirroredY ? -1.0f : 1.0f, 0.0f, 0.0f}; }

    // Output pixels per world or canvas unit (the view never rotates or shears).
    float PixelsPerUnit() const { return std::sqrt(view.a * view.a + view.b * view.b); }
};

}  // namespace Beatclash::Platform
