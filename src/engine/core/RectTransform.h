// Interface layout: an object's rectangle placed by anchors in its parent's rectangle.
// Units are canvas units of the reference canvas (720 x 1280, origin at its centre, y up);
// the canvas is scaled to the window and letterboxed (CanvasFit).
//   size           = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot position = parentMin + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// An object whose parent has no rect lays out in the whole reference canvas around the
// parent's origin. The pivot position is written to the transform's local position, so
// moving the transform moves the anchored position with it.
#pragma once

#include "base/Vec2.h"
#include "engine/core/Component.h"

namespace Beatclash::Platform {

inline constexpr float REFERENCE_CANVAS_WIDTH = 720.0f;
inline constexpr float REFERENCE_CANVAS_HEIGHT = 1280.0f;

struct Rect {
    Vec2 min{};  // lower-left corner
    Vec2 size{};
    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

// How the reference canvas fits a window: a uniform scale and the letterbox offset of the
// canvas's lower-left corner, in window pixels (window y grows downwards).
struct CanvasFit {
    float scale = 1.0f;
    Vec2 offset{};  // window pixels from the window's top-left to the canvas's top-left
    Vec2 windowSize{REFERENCE_CANVAS_WIDTH, REFERENCE_CANVAS_HEIGHT};

    static CanvasFit ForWindow(float width, float height);
    // Window pixel (top-left origin, y down) to canvas units (centre origin, y up) and back.
    Vec2 WindowToCanvas(Vec2 pixel) const;
    Vec2 CanvasToWindow(Vec2 canvas) const;
};

class RectTransform : public CloneableComponent<RectTransform> {
 public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }

    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void SetAnchor(Vec2 anchor) { SetAnchors(anchor, anchor); }
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 sizeDelta);
    // The actual size; with the anchors together it is the size delta.
    Vec2 Size() const;
    void SetSize(Vec2 size);
    // Anchors spread over the whole parent with no margins.
    void Stretch();

    // The rectangle in this object's own space (around its pivot).
    Rect LocalRect() const;
    // The rectangle of the parent it lays out in, in the parent's space.
    Rect ParentRect() const;
    // The four corners in world (canvas) units: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vec2 out[4]) const;
    // The axis-aligned bounds of the world corners.
    Rect WorldRect() const;

    // Recomputes the local position from the layout, and the layouts of the children.
    void ApplyLayout();

 private:
    friend class Transform;
    void SyncFromLocalPosition();  // the transform moved: follow with the anchored position
    void LayoutChildren();
    Vec2 AnchorReference() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace Beatclash::Platform
