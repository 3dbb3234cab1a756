// The coin counter of the home and results screens. The balance itself lives in the store
// and is changed by whoever earns or spends (see CoinRules) before the counter is told;
// the counter only shows the change: it counts its number from the old balance to the new
// one along a curve, and flies coin icons into its own coin icon, pulsing as they land.
#pragma once

#include "base/Vec2.h"
#include "economy/CounterCounting.h"
#include "economy/CounterPulse.h"
#include "engine/core/Component.h"
#include "engine/motion/AnimationCurve.h"

#include <array>
#include <functional>
#include <memory>

namespace Beatclash::Platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace Beatclash::Platform

class StoreCoin : public Beatclash::Platform::CloneableComponent<StoreCoin> {
 public:
    // The displayed number.
    Beatclash::Platform::Text* txtCoin = nullptr;
    // Share of the counting time elapsed (0..1) to share of the change shown (0..1).
    Beatclash::Platform::AnimationCurve curve = Beatclash::Platform::AnimationCurve::Linear01();
    // Counting time in seconds; the effects set it from their icon count and interval.
    float timeInit = 1.0f;
    // Template of a flying coin (shared by copies of the counter).
    std::shared_ptr<const Beatclash::Platform::GameObject> coinSpawn;
    // The counter's own coin icon: flights end there and take its size.
    Beatclash::Platform::RectTransform* parentSpawn = nullptr;
    int amountCoin = 0;
    float timeSpawnCoin = 0.1f;
    float timeMoveCoin = 0.5f;
    int amountCoinSpawn = 10;
    Beatclash::Platform::Vec2 positionSpawn{};
    Beatclash::Platform::Vec2 sizeDeltaOrigin{70.0f, 70.0f};
    // Parent of scattered coins before they fly home.
    Beatclash::Platform::RectTransform* parentSpawnBegin = nullptr;
    std::array<float, 2> rangeRandom{40.0f, 40.0f};
    bool isChaneText = true;
    // The value the counting starts from.
    int storeCoin = 0;
    // +1 while counting a gain, −1 a loss.
    int isIncress = 1;

    StoreCoin() = default;
    StoreCoin(const StoreCoin& other);

    // A counter with its own coin icon "imgCoin", its label "txtCoin" and a coin template, as
    // a child "storeCoin" of `parent` (an interface object).
    static StoreCoin& Build(Beatclash::Platform::GameObject& parent);

    // Shown again (a screen re-shows it): the label is the balance.
    void OnEnable() override;
    void OnCloned(const Beatclash::Platform::CloneMap& copies) override;

    // Label = the stored balance.
    void InitCoin();
    // Counts from the balance before a change of `amountCoin` (`isIncress` +1 for a gain, −1
    // for a loss; the store already holds the new balance) to the balance over `timeInit`;
    // `callback` runs when the counting ends. A new counting replaces one still running,
    // whose callback then runs at once.
    void SetCoin(int amountCoin, int isIncress, std::function<void()> callback = {});
    // Coins flying straight from `positionSpawn` into the counter; with `isChangeTextCoin`
    // the number counts up while they fly.
    void EffectCoin(Beatclash::Platform::Vec2 positionSpawn, Beatclash::Platform::Vec2 sizeDeltaOrigin, int amountCoin,
                    int amountCoinSpawn, float timeMoveCoin, float timeSpawnCoin, bool isChangeTextCoin);
    // Coins bursting out around `positionSpawn` under `parentSpawnBegin`, then flying home;
    // with `isChaneText` the number counts up after they land, and `callbackComplete` runs
    // when it has counted.
    void SpawnCoinRandomPosition(Beatclash::Platform::Vec2 positionSpawn,
                                 Beatclash::Platform::RectTransform* parentSpawnBegin, std::array<float, 2> rangeRandom,
                                 Beatclash::Platform::Vec2 sizeDeltaOrigin, int amountCoin, int amountCoinSpawn,
                                 float timeMoveCoin, float timeSpawnCoin, bool isChaneText,
                                 std::function<void()> callbackComplete = {});
    void SetSoundAddCoin();

    // The counting in progress, if any.
    bool IsCounting() const;

 private:
    void ShowNumber(int value);
    void FinishCounting();

    CounterCounting counting_;
    std::function<void()> countingDone_;
    CounterPulse pulse_;
    // Lives as long as this counter; scattered coins look at it before they land.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
