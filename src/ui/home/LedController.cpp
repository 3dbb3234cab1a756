/*
 * Keeps a decorative light swinging and its lamp changing colour through a chain of tweens, where
 * the end of each turn starts the next. One type setting picks either the image or the sprite set
 * of targets and limits.
 */
#include "ui/home/LedController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "ui/home/HomeLayout.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

Color LedController::RandomLampColour() {
    Random& random = Engine::Current().GetRandom();
    // The upper bound is exclusive, so a channel runs from 1/255 to 254/255 and is never fully off
    // or full.
    auto channel = [&random] { return static_cast<float>(random.Range(1, 255)) / 255.0f; };
    const float r = channel();
    const float g = channel();
    const float b = channel();
    return {r, g, b, 1.0f};
}

void LedController::Start() { Turn(); }

void LedController::Turn() {
    const bool image = typeObject == TypeObject::Image;
    GameObject* led =
        image ? (imgLed ? &imgLed->GetGameObject() : nullptr) : (sprLed ? &sprLed->GetGameObject() : nullptr);
    // With no light to turn, no tween is started, so the chain ends here and the lamp does not
    // fade either.
    if (!led) return;
    Random& random = Engine::Current().GetRandom();
    const float low = image ? angleBegin : angleBeginSpr;
    const float high = image ? angleEnd : angleEndSpr;
    angle = random.Range(low, high);
    TweenManager& tweens = Engine::Current().Tweens();
    // The duration is fixed, so a wide swing moves faster than a narrow one. The completion
    // callback is what keeps the motion going.
    tweens.RotateLocal(led->transform, angle, TURN_SECONDS).SetEase(Ease::Linear).OnComplete([this] { Turn(); });
    // The lamp is optional and shares the turn's duration, so both finish together.
    if (image && imgLamp) tweens.ColorTo(*imgLamp, RandomLampColour(), TURN_SECONDS).SetEase(Ease::Linear);
    if (!image && sprLamp) tweens.ColorTo(*sprLamp, RandomLampColour(), TURN_SECONDS).SetEase(Ease::Linear);
}

// Redirects the copied pointers through the clone map, so that a cloned light drives its own parts
// rather than the original's.
void LedController::OnCloned(const CloneMap& copies) {
    Repoint(imgLed, copies);
    Repoint(imgLamp, copies);
    Repoint(sprLed, copies);
    Repoint(sprLamp, copies);
}

}  // namespace Beatclash::UI::HomeUI
