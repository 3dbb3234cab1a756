// Decorative stage lights: the light turns to a random angle between two limits over a
// second, then to another, for ever, while its lamp fades to a random colour with each turn.
// Works on an interface image or on a world sprite.
#pragma once

#include "base/Color.h"
#include "engine/core/Component.h"

namespace Beatclash::Platform {
class Image;
class SpriteRenderer;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

enum class TypeObject { Image = 0, SpriteRenderer = 1 };

class LedController : public Platform::CloneableComponent<LedController> {
 public:
    static constexpr float TURN_SECONDS = 1.0f;

    TypeObject typeObject = TypeObject::Image;
    Platform::Image* imgLed = nullptr;
    Platform::Image* imgLamp = nullptr;
    Platform::SpriteRenderer* sprLed = nullptr;
    Platform::SpriteRenderer* sprLamp = nullptr;
    float angleBegin = -20.0f;
    float angleEnd = 20.0f;
    float angleBeginSpr = -20.0f;
    float angleEndSpr = 20.0f;
    float angle = 0.0f;  // the angle of the turn under way

    void Start() override;
    void OnCloned(const Platform::CloneMap& copies) override;

    // A random opaque colour whose channels are whole numbers 1 to 254 out of 255.
    static Platform::Color RandomLampColour();

 private:
    void Turn();
};

}  // namespace Beatclash::UI::HomeUI
