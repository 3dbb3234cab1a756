/*
 * Holds a number within a range and mirrors it in the anchors of a fill and a handle. Pointer
 * positions become a share from 0 to 1, SetNormalizedValue turns the share into a value, and
 * SetValue limits, stores, draws and announces it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace Beatclash::Platform {

float Slider::Clamped(float value) const {
    // NaN is the one value unequal to itself; it has to go first, as clamp would let it through.
    if (!(value == value)) value = minValue_;  // NaN
    value = std::clamp(value, minValue_, maxValue_);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value, bool notify) {
    value = Clamped(value);
    if (value == value_) return;
    value_ = value;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetRange(float minValue, float maxValue) {
    // Refuses a reversed range, which std::clamp does not allow, and also a NaN bound, since any
    // comparison with NaN is false.
    if (!(maxValue >= minValue)) return;
    minValue_ = minValue;
    maxValue_ = maxValue;
    SetValue(value_);
    // SetValue returns early when the value stays the same, yet its share may differ: 5 is half of
    // 0 to 10 but a quarter of 0 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

float Slider::NormalizedValue() const {
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::SetNormalizedValue(float share, bool notify) {
    SetValue(minValue_ + std::clamp(share, 0.0f, 1.0f) * (maxValue_ - minValue_), notify);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    // A drag goes to the handler that took the press without a new check by the router, so a
    // slider switched off in mid-drag has to stop here.
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::SetFromPointer(Vec2 canvasPoint) {
    const RectTransform* rect = GetTransform().Rect();
    if (!rect) return;
    const Matrix2D world = GetTransform().WorldMatrix();
    // A transform scaled to zero has no inverse.
    if (world.Determinant() == 0.0f) return;
    const Vec2 local = world.Inverse().Multiply(canvasPoint);
    const Rect area = rect->LocalRect();
    // With a left edge at -100 and a width of 200, a local x of 50 gives 150 / 200 = 0.75. Points
    // beyond the ends are clamped later; 0 / 0 on an empty rectangle gives NaN, skipped below.
    const float share = direction_ == Direction::LeftToRight ? (local.x - area.min.x) / area.size.x
                                                             : (local.y - area.min.y) / area.size.y;
    if (share == share) SetNormalizedValue(share);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool across = direction_ == Direction::LeftToRight;
    if (fill_) {
        fill_->SetAnchors({0.0f, 0.0f}, across ? Vec2{t, 1.0f} : Vec2{1.0f, t});
    }
    if (handle_) {
        const Vec2 min = handle_->AnchorMin(), max = handle_->AnchorMax();
        // Both anchors move to t along the slider, while those across it are kept.
        handle_->SetAnchors(across ? Vec2{t, min.y} : Vec2{min.x, t}, across ? Vec2{t, max.y} : Vec2{max.x, t});
    }
}

void Slider::OnCloned(const CloneMap& copies) {
    Selectable::OnCloned(copies);
    auto repoint = [&](RectTransform*& rect) {
        if (!rect) return;
        auto found = copies.find(&rect->GetGameObject());
        rect = found != copies.end() ? found->second->transform.Rect() : nullptr;
    };
    repoint(fill_);
    repoint(handle_);
}

}  // namespace Beatclash::Platform
