/*
 * Shows the stored coin balance on a label and animates gains: the number counts up, icon copies
 * fly into the counter's icon and the counter pulses. The balance is read here and not written,
 * and SetCoin expects it to include the change already, since it works the starting number back
 * from it. EffectCoin counts and flies at the same time, while SpawnCoinRandomPosition counts
 * after the icons have flown. Both store their arguments in fields that later callbacks read, so a
 * new call changes what pending callbacks see.
 */
#include "economy/StoreCoin.h"

#include "economy/CounterCounting.h"
#include "economy/CounterLayout.h"
#include "economy/CounterPulse.h"
#include "economy/IconFlight.h"
#include "economy/SaturatingMath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "options/SoundMusicManager.h"
#include "persistence/VariableSystem.h"

#include <string>
#include <utility>

using namespace Beatclash::Platform;

// The running count, its pending callback, the pulse and the alive token are left out, so a copy
// does not take over the source's animation or call its callback. A new field that copies should
// share must be added to this list.
StoreCoin::StoreCoin(const StoreCoin& other)
    : CloneableComponent(other),
      txtCoin(other.txtCoin),
      curve(other.curve),
      timeInit(other.timeInit),
      coinSpawn(other.coinSpawn),
      parentSpawn(other.parentSpawn),
      amountCoin(other.amountCoin),
      timeSpawnCoin(other.timeSpawnCoin),
      timeMoveCoin(other.timeMoveCoin),
      amountCoinSpawn(other.amountCoinSpawn),
      positionSpawn(other.positionSpawn),
      sizeDeltaOrigin(other.sizeDeltaOrigin),
      parentSpawnBegin(other.parentSpawnBegin),
      rangeRandom(other.rangeRandom),
      isChaneText(other.isChaneText),
      storeCoin(other.storeCoin),
      isIncress(other.isIncress) {}

StoreCoin& StoreCoin::Build(GameObject& parent) {
    CounterLayout layout = CounterLayout::Build(parent, "storeCoin", "imgCoin", "txtCoin", CounterLayout::COIN_ICON);
    auto& counter = layout.root->AddComponent<StoreCoin>();
    counter.txtCoin = layout.label;
    counter.parentSpawn = layout.icon;
    counter.parentSpawnBegin = layout.rootRect;
    counter.coinSpawn = CounterLayout::FlyingIcon("coinSpawn", CounterLayout::COIN_ICON);
    return counter;
}

void StoreCoin::OnEnable() { InitCoin(); }

// The copy constructor takes over the source's pointers; without this step a copied counter would
// write to the source's label and send icons to the source's icon.
void StoreCoin::OnCloned(const CloneMap& copies) {
    CounterLayout::Repoint(txtCoin, copies);
    CounterLayout::Repoint(parentSpawn, copies);
    CounterLayout::Repoint(parentSpawnBegin, copies);
}

void StoreCoin::ShowNumber(int value) {
    if (txtCoin) txtCoin->SetText(std::to_string(value));
}

void StoreCoin::InitCoin() { ShowNumber(VariableSystem::StoreCoin()); }

bool StoreCoin::IsCounting() const { return counting_.IsRunning(); }

void StoreCoin::SetCoin(int amount, int increase, std::function<void()> callback) {
    // A count still running is cut short and its callback is called now, so the earlier caller
    // still gets its answer. The exchange empties the field before the call, so that callback
    // cannot run a second time.
    if (IsCounting()) {
        counting_.Stop();
        if (auto replaced = std::exchange(countingDone_, {})) replaced();
    }
    amountCoin = amount;
    isIncress = increase;
    // The number to count from. With 150 stored and a gain of 50 (increase 1) it is 150 - 50 =
    // 100; with increase -1 it is 150 + 50 = 200. The product is taken in 64 bits so it cannot
    // overflow before it is saturated.
    storeCoin =
        SaturatingSubtract(VariableSystem::StoreCoin(), SaturateToInt32(static_cast<std::int64_t>(amount) * increase));
    countingDone_ = std::move(callback);
    counting_.Start(
        GetGameObject(), {curve, timeInit, amountCoin, isIncress}, [this] { return storeCoin; },
        [this](int value) { ShowNumber(value); }, [this] { FinishCounting(); });
}

void StoreCoin::FinishCounting() {
    // The callback runs before the label is refreshed, so the label shows the balance as the
    // callback left it.
    if (auto done = std::exchange(countingDone_, {})) done();
    InitCoin();
}

void StoreCoin::SetSoundAddCoin() {
    if (SoundMusicManager::instance) SoundMusicManager::instance->AddCoin();
}

void StoreCoin::EffectCoin(Vec2 position, Vec2 size, int amount, int iconCount, float moveTime, float interval,
                           bool isChangeTextCoin) {
    positionSpawn = position;
    sizeDeltaOrigin = size;
    amountCoin = amount;
    amountCoinSpawn = iconCount;
    timeMoveCoin = moveTime;
    timeSpawnCoin = interval;
    if (isChangeTextCoin) {
        // The count lasts as long as the icons take to set off: 10 icons 0.1 s apart give 1 s.
        timeInit = timeSpawnCoin * static_cast<float>(amountCoinSpawn);
        SetCoin(amountCoin, +1);
    }
    pulse_.FlyInto(
        GetGameObject(), 0.1f,
        {coinSpawn.get(), parentSpawn, positionSpawn, sizeDeltaOrigin, amountCoinSpawn, timeMoveCoin, timeSpawnCoin});
}

void StoreCoin::SpawnCoinRandomPosition(Vec2 position, RectTransform* startParent, std::array<float, 2> range,
                                        Vec2 size, int amount, int iconCount, float moveTime, float interval,
                                        bool countText, std::function<void()> callbackComplete) {
    positionSpawn = position;
    parentSpawnBegin = startParent;
    rangeRandom = range;
    sizeDeltaOrigin = size;
    amountCoin = amount;
    amountCoinSpawn = iconCount;
    timeMoveCoin = moveTime;
    timeSpawnCoin = interval;
    isChaneText = countText;
    timeInit = timeSpawnCoin * static_cast<float>(amountCoinSpawn);
    GameObject& owner = GetGameObject();
    TimedTasks& tasks = Engine::Current().Tasks();
    // The coin sound as the first coins arrive home.
    tasks.After(
        timeInit + timeMoveCoin * 0.5f, [this] { SetSoundAddCoin(); }, &owner);

    IconFlight::Scattered flight;
    flight.icon = coinSpawn.get();
    flight.startParent = parentSpawnBegin;
    flight.target = parentSpawn;
    flight.from = positionSpawn;
    flight.rangeBelow = rangeRandom[0];
    flight.rangeAbove = rangeRandom[1];
    flight.size = sizeDeltaOrigin;
    flight.count = amountCoinSpawn;
    flight.moveTime = timeMoveCoin;
    flight.interval = timeSpawnCoin;
    // A tick for each coin, unless they come too fast to tell apart.
    if (timeSpawnCoin >= 0.1f) {
        flight.onEachIcon = [] {
            if (SoundMusicManager::instance) SoundMusicManager::instance->Total();
        };
    }
    flight.targetAlive = alive_;
    // With 10 icons, interval 0.1 and move time 1, icons set off from 0 to 0.9 s and this callback
    // runs at 1 s. The first coin is home at 1.5 s, the last at 2.4 s; the pulse and the count
    // start at 2 s, and the pulse stops at 3 s.
    IconFlight::FlyScattered(owner, flight, [this, &owner, callbackComplete = std::move(callbackComplete)]() mutable {
        TimedTasks& later = Engine::Current().Tasks();
        later.After(
            timeMoveCoin,
            [this, &owner, callbackComplete = std::move(callbackComplete)]() mutable {
                pulse_.Start(GetTransform(), 0.2f);
                if (isChaneText) SetCoin(amountCoin, +1, std::move(callbackComplete));
                Engine::Current().Tasks().After(
                    timeInit,
                    [this] {
                        // Stop comes second because it also restores the scale, which another
                        // tween on this transform could otherwise move again.
                        Engine::Current().Tweens().KillTarget(GetTransform());
                        pulse_.Stop(GetTransform());
                    },
                    &owner);
            },
            &owner);
    });
}
