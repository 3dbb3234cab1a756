// An orthographic camera: what part of the world is drawn. The orthographic size is half the
// visible height in world units; the default 640 shows world units as reference-canvas
// pixels. World objects are drawn through the enabled cameras in depth order, the
// interface on top.
#pragma once

#include <cstdint>

#include "base/Color.h"
#include "base/Vec2.h"
#include "engine/core/Component.h"

namespace Beatclash::Platform {

class Camera : public CloneableComponent<Camera> {
 public:
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size > 0.0f ? size : orthographicSize_; }
    // Width over height of the view; the drawing code sets it from the viewport.
    float Aspect() const { return aspect_; }
    void SetAspect(float aspect) {
        if (aspect > 0.0f) aspect_ = aspect;
    }
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
    bool ClearsBackground() const { return clearsBackground_; }
    void SetClearsBackground(bool clears) { clearsBackground_ = clears; }
    // The world renderer layers it draws, one bit per layer (every layer by default).
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool Sees(int layer) const { return (cullingMask_ >> layer) & 1u; }
    // A mirrored camera shows the world upside down: what is higher in the world is lower on
    // screen. It mirrors where things are, not the pictures: sprites still stand upright.
    bool MirrorsY() const { return mirrorsY_; }
    void SetMirrorsY(bool mirrors) { mirrorsY_ = mirrors; }

    // The visible world height and width.
    Vec2 ViewSize() const { return {orthographicSize_ * 2.0f * aspect_, orthographicSize_ * 2.0f}; }
    // A world point to viewport fractions (0..1 across, 0..1 up) and back; the camera's
    // rotation is not applied (the game never turns its cameras).
    Vec2 WorldToViewport(Vec2 world) const;
    Vec2 ViewportToWorld(Vec2 viewport) const;

 private:
    float orthographicSize_ = 640.0f;
    float aspect_ = 720.0f / 1280.0f;
    int depth_ = 0;
    Color backgroundColor_ = Color::FromHex(0x221b45);
    bool clearsBackground_ = true;
    std::uint32_t cullingMask_ = 0xffffffffu;
    bool mirrorsY_ = false;
};

}  // namespace Beatclash::Platform
