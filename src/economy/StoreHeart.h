// The heart counter of the home screen: the balance, the time left to the next heart
// (hidden when full), and heart rewards flying in. Unlike the coin counter it changes the
// balance itself, when its counting ends, so a reward shown by it is added by it.
#pragma once

#include "base/Vec2.h"
#include "economy/CounterCounting.h"
#include "economy/CounterPulse.h"
#include "engine/core/Component.h"
#include "engine/motion/AnimationCurve.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Beatclash::Platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace Beatclash::Platform

class StoreHeart : public Beatclash::Platform::CloneableComponent<StoreHeart> {
 public:
    Beatclash::Platform::Text* txtHeart = nullptr;      // the balance
    Beatclash::Platform::Text* txtCountTime = nullptr;  // "(m : ss)" to the next heart
    Beatclash::Platform::AnimationCurve curve = Beatclash::Platform::AnimationCurve::Linear01();
    float timeInit = 1.0f;
    std::shared_ptr<const Beatclash::Platform::GameObject> coinSpawn;  // flying heart template
    Beatclash::Platform::RectTransform* parentSpawn = nullptr;         // the counter's heart icon
    int amountHeart = 0;
    float timeSpawnHeart = 0.1f;
    float timeMoveHeart = 0.5f;
    int amountHeartSpawn = 10;
    Beatclash::Platform::Vec2 positionSpawn{};
    Beatclash::Platform::Vec2 sizeDeltaOrigin{70.0f, 70.0f};
    Beatclash::Platform::RectTransform* parentSpawnBegin = nullptr;
    std::array<float, 2> rangeRandom{40.0f, 40.0f};
    bool isChaneText = true;
    // Seconds into the counting in progress.
    float timeCurrent = 0.0f;
    int isIncress = 1;

    StoreHeart() = default;
    StoreHeart(const StoreHeart& other);

    // A counter with its heart icon "imgHeart", its label "txtHeart", the countdown
    // "txtCountTime" and a heart template, as a child "storeHeart" of `parent`.
    static StoreHeart& Build(Beatclash::Platform::GameObject& parent);

    void Awake() override;
    void Update() override;
    // A reward still counting when the counter is hidden or destroyed is added at once, so
    // leaving the screen never loses it.
    void OnDisable() override;
    void OnCloned(const Beatclash::Platform::CloneMap& copies) override;

    // Label = the stored balance.
    void InitHeart();
    // Display only, every frame: "0" when out of hearts, the label refreshed when the timer
    // added a heart, and the countdown shown below the cap and hidden at it.
    void CountTimeGetHeart();
    // Counts the label from the balance by `amountHeart` × `isIncress` over `timeInit`, then
    // adds that to the stored balance.
    void SetHeart(int amountHeart, int isIncress);
    // Hearts flying straight from `positionSpawn` into the counter; with `isChangeTextHeart`
    // the number counts up while they fly and the hearts are added at the end.
    void EffectHeart(Beatclash::Platform::Vec2 positionSpawn, Beatclash::Platform::Vec2 sizeDeltaOrigin,
                     int amountHeart, int amountHeartSpawn, float timeMoveHeart, float timeSpawnHeart,
                     bool isChangeTextHeart);

    bool IsCounting() const;

    // "(m : ss)" for `seconds` left: minutes within the hour, seconds with two digits.
    static std::string CountdownText(int seconds);

 private:
    void SetLabel(Beatclash::Platform::Text* label, std::string_view text);
    void ShowNumber(int value);
    // Adds the counting's change to the balance now and ends it; nothing when none runs.
    void SettleCounting();

    CounterCounting counting_;
    bool countingPending_ = false;  // a counting whose change is not yet in the balance
    CounterPulse pulse_;
};
