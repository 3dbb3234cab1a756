// A slider: a value between a minimum and a maximum set by pressing or dragging along it
// (left to right, or bottom to top). Its fill rect stretches to the value and its handle
// rect moves to it; onValueChanged reports each change.
#pragma once

#include "engine/core/UiEvent.h"
#include "engine/ui/Selectable.h"

namespace Beatclash::Platform {

class RectTransform;

class Slider : public CloneableComponent<Slider, Selectable> {
 public:
    enum class Direction { LeftToRight, BottomToTop };

    Slider() = default;
    Slider(const Slider& other) = default;

    float Value() const { return value_; }
    void SetValue(float value, bool notify = true);
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction) {
        direction_ = direction;
        UpdateVisuals();
    }
    // The value as a share of the range, 0 to 1.
    float NormalizedValue() const;
    void SetNormalizedValue(float share, bool notify = true);

    // The fill's anchors span from the start to the value; the handle's anchors sit at it.
    void SetFillRect(RectTransform* fill) {
        fill_ = fill;
        UpdateVisuals();
    }
    void SetHandleRect(RectTransform* handle) {
        handle_ = handle;
        UpdateVisuals();
    }

    UiEvent<float> onValueChanged;

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnCloned(const CloneMap& copies) override;

 private:
    float Clamped(float value) const;
    void SetFromPointer(Vec2 canvasPoint);
    void UpdateVisuals();

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    RectTransform* fill_ = nullptr;
    RectTransform* handle_ = nullptr;
};

}  // namespace Beatclash::Platform
