/*
 * Converts between window pixels and canvas units, and turns anchors, pivot, anchored position and
 * size delta into a rectangle and a local position. Sizes are not cached: each request works up
 * the parent chain through ParentRect and LocalRect. Positions go the other way: a setter stores
 * its value, ApplyLayout writes the local position, and LayoutChildren repeats that down the tree.
 * SyncFromLocalPosition reverses the position step after the transform has moved.
 */
#include "engine/core/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Beatclash::Platform {

CanvasFit CanvasFit::ForWindow(float width, float height) {
    CanvasFit fit;
    fit.windowSize = {width, height};
    // A window without area keeps the default scale of 1, which WindowToCanvas can divide by.
    if (width <= 0.0f || height <= 0.0f) return fit;
    // The smaller ratio lets the whole canvas fit. A 1440 x 1280 window gives min(2, 1) = 1, and
    // the offset below becomes (360, 0): a bar on each side.
    fit.scale = std::min(width / REFERENCE_CANVAS_WIDTH, height / REFERENCE_CANVAS_HEIGHT);
    fit.offset = {(width - REFERENCE_CANVAS_WIDTH * fit.scale) * 0.5f,
                  (height - REFERENCE_CANVAS_HEIGHT * fit.scale) * 0.5f};
    return fit;
}

// Removes the letterbox and scale, then moves the origin to the centre and flips y. In a 1440 x
// 1280 window, pixel (360, 0) becomes (-360, 640), the canvas's upper-left corner.
Vec2 CanvasFit::WindowToCanvas(Vec2 pixel) const {
    return {(pixel.x - offset.x) / scale - REFERENCE_CANVAS_WIDTH * 0.5f,
            REFERENCE_CANVAS_HEIGHT * 0.5f - (pixel.y - offset.y) / scale};
}

Vec2 CanvasFit::CanvasToWindow(Vec2 canvas) const {
    return {offset.x + (canvas.x + REFERENCE_CANVAS_WIDTH * 0.5f) * scale,
            offset.y + (REFERENCE_CANVAS_HEIGHT * 0.5f - canvas.y) * scale};
}

RectTransform::RectTransform(const RectTransform& other)
    : CloneableComponent<RectTransform>(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_) {}

Rect RectTransform::ParentRect() const {
    const GameObject* parent = IsAttached() ? GetGameObject().Parent() : nullptr;
    if (parent && parent->transform.Rect()) return parent->transform.Rect()->LocalRect();
    return {{-REFERENCE_CANVAS_WIDTH * 0.5f, -REFERENCE_CANVAS_HEIGHT * 0.5f},
            {REFERENCE_CANVAS_WIDTH, REFERENCE_CANVAS_HEIGHT}};
}

// With anchors 0 and 1 across a 720 wide parent, a size delta of -40 gives a width of 680.
Vec2 RectTransform::Size() const { return (anchorMax_ - anchorMin_).Scaled(ParentRect().size) + sizeDelta_; }

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    return {-pivot_.Scaled(size), size};
}

// The point in the parent's space from which the anchored position is measured. Both anchors at
// (1, 1) in the reference canvas give (360, 640), its upper-right corner.
Vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vec2 fraction = anchorMin_ + (anchorMax_ - anchorMin_).Scaled(pivot_);
    return parent.min + parent.size.Scaled(fraction);
}

void RectTransform::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    ApplyLayout();
}

void RectTransform::SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    sizeDelta_ = sizeDelta;
    // AnchorReference does not use the size delta, so this object's position stands; only the
    // rectangle its children lay out in has changed.
    LayoutChildren();
}

// Solves the Size formula for the delta. Only the delta is kept, so with the anchors apart a later
// change of the parent's size changes this size too.
void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - (anchorMax_ - anchorMin_).Scaled(ParentRect().size)); }

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    ApplyLayout();
}

void RectTransform::WorldCorners(Vec2 out[4]) const {
    const Rect r = LocalRect();
    const Matrix2D world = IsAttached() ? GetTransform().WorldMatrix() : Matrix2D::Identity();
    out[0] = world.Multiply(r.min);
    out[1] = world.Multiply({r.min.x, r.min.y + r.size.y});
    out[2] = world.Multiply(r.Max());
    out[3] = world.Multiply({r.min.x + r.size.x, r.min.y});
}

Rect RectTransform::WorldRect() const {
    Vec2 c[4];
    WorldCorners(c);
    // Under rotation or a negative scale any corner can be the lowest or highest, so all four are
    // compared.
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

void RectTransform::ApplyLayout() {
    if (!IsAttached()) return;
    GetTransform().localPosition_ = AnchorReference() + anchoredPosition_;
    LayoutChildren();
}

void RectTransform::LayoutChildren() {
    if (!IsAttached()) return;
    for (const auto& child : GetGameObject().Children()) {
        // Recursion stops at a child without a rect: objects below it lay out in the reference
        // canvas, which does not change with this one.
        if (RectTransform* rect = child->transform.Rect()) rect->ApplyLayout();
    }
}

// The children need no new layout here, because their parent rectangle depends on size and pivot,
// not on position.
void RectTransform::SyncFromLocalPosition() { anchoredPosition_ = GetTransform().localPosition_ - AnchorReference(); }

}  // namespace Beatclash::Platform
