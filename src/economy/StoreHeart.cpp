/*
 * Polls the stored hearts every frame to keep a label and a countdown current, and counts rewards
 * up on the label before paying them. EffectHeart stores its parameters and, if the number is to
 * change, goes through SetHeart, which starts counting_. The balance is written only in
 * SettleCounting, which the end of a counting, OnDisable and the next SetHeart all reach.
 * countingPending_ links these paths: it marks a change not yet paid and keeps the per-frame "0"
 * off the label meanwhile.
 */
#include "economy/StoreHeart.h"

#include "economy/CounterCounting.h"
#include "economy/CounterLayout.h"
#include "economy/CounterPulse.h"
#include "economy/GameplayController.h"
#include "economy/SaturatingMath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

using namespace Beatclash::Platform;

namespace {

// The number a label shows; 0 when it shows none.
int LabelNumber(const Text* label) {
    if (!label) return 0;
    const std::string& text = label->GetText();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "12" gives 12, while "12x", an empty label or a value too
    // large for int gives 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// The counting, its pending flag, the pulse and timeCurrent are left at their defaults, so a copy
// made while a reward is counting starts idle and does not pay that reward a second time.
StoreHeart::StoreHeart(const StoreHeart& other)
    : CloneableComponent(other),
      txtHeart(other.txtHeart),
      txtCountTime(other.txtCountTime),
      curve(other.curve),
      timeInit(other.timeInit),
      coinSpawn(other.coinSpawn),
      parentSpawn(other.parentSpawn),
      amountHeart(other.amountHeart),
      timeSpawnHeart(other.timeSpawnHeart),
      timeMoveHeart(other.timeMoveHeart),
      amountHeartSpawn(other.amountHeartSpawn),
      positionSpawn(other.positionSpawn),
      sizeDeltaOrigin(other.sizeDeltaOrigin),
      parentSpawnBegin(other.parentSpawnBegin),
      rangeRandom(other.rangeRandom),
      isChaneText(other.isChaneText),
      isIncress(other.isIncress) {}

StoreHeart& StoreHeart::Build(GameObject& parent) {
    CounterLayout layout =
        CounterLayout::Build(parent, "storeHeart", "imgHeart", "txtHeart", CounterLayout::HEART_ICON);
    auto& counter = layout.root->AddComponent<StoreHeart>();
    counter.txtHeart = layout.label;
    counter.txtCountTime = &CounterLayout::AddSmallLabel(layout, "txtCountTime");
    counter.parentSpawn = layout.icon;
    counter.parentSpawnBegin = layout.rootRect;
    counter.coinSpawn = CounterLayout::FlyingIcon("heartSpawn", CounterLayout::HEART_ICON);
    return counter;
}

void StoreHeart::Awake() { InitHeart(); }

void StoreHeart::OnDisable() { SettleCounting(); }

void StoreHeart::Update() { CountTimeGetHeart(); }

// The copy constructor took over the source's pointers, so each one into the interface goes
// through Repoint here; one left out would keep driving the source's object. The flying template
// is shared and needs no change.
void StoreHeart::OnCloned(const CloneMap& copies) {
    CounterLayout::Repoint(txtHeart, copies);
    CounterLayout::Repoint(txtCountTime, copies);
    CounterLayout::Repoint(parentSpawn, copies);
    CounterLayout::Repoint(parentSpawnBegin, copies);
}

void StoreHeart::SetLabel(Text* label, std::string_view text) {
    // Called every frame, so an unchanged text is not set again; a missing label is ignored.
    if (label && label->GetText() != text) label->SetText(std::string(text));
}

void StoreHeart::ShowNumber(int value) {
    // Room for the longest int, "-2147483648", which takes 11 characters and a terminator.
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", value);
    SetLabel(txtHeart, std::string_view(text, static_cast<std::size_t>(length)));
}

void StoreHeart::InitHeart() { ShowNumber(VariableSystem::StoreHeart()); }

std::string StoreHeart::CountdownText(int seconds) {
    // A countdown the start-up catch-up left below zero is about to bring its heart.
    if (seconds < 0) seconds = 0;
    char text[32];
    // Whole hours drop out: 3725 seconds are 62 minutes and 5 seconds, shown as "(2 : 05)".
    std::snprintf(text, sizeof text, "(%d : %02d)", seconds / 60 % 60, seconds % 60);
    return text;
}

void StoreHeart::CountTimeGetHeart() {
    const int hearts = VariableSystem::StoreHeart();
    // While a reward counts up, the counting owns the number.
    if (!IsCounting() && (hearts <= 0 || LabelNumber(txtHeart) <= 0)) SetLabel(txtHeart, "0");
    // A one-shot request kept in the preferences: 1 asks for the label to be read again from the
    // balance, and it is cleared once served.
    if (CustomPlayerPrefs::GetInt(GameplayController::INIT_HEART, 0) == 1) {
        InitHeart();
        CustomPlayerPrefs::SetInt(GameplayController::INIT_HEART, 0);
    }
    if (!txtCountTime) return;
    GameObject& countdown = txtCountTime->GetGameObject();
    if (hearts >= VariableSystem::MaxHeart()) {
        if (countdown.ActiveSelf()) countdown.SetActive(false);
        return;
    }
    if (!countdown.ActiveSelf()) countdown.SetActive(true);
    SetLabel(txtCountTime, CountdownText(VariableSystem::CountTimeGetHeart()));
}

bool StoreHeart::IsCounting() const { return countingPending_; }

void StoreHeart::SettleCounting() {
    if (!countingPending_) return;
    // Cleared before anything else happens, so a call that led back here would return at once and
    // the change is paid only once.
    countingPending_ = false;
    counting_.Stop();
    // Summed in 64 bits before narrowing, because a balance near 2147483647 plus a reward would
    // overflow int. A balance of 5 with amountHeart 2 and isIncress -1 becomes 3.
    VariableSystem::StoreHeart(SaturateToInt32(static_cast<std::int64_t>(VariableSystem::StoreHeart()) +
                                               static_cast<std::int64_t>(amountHeart) * isIncress));
}

void StoreHeart::SetHeart(int amount, int increase) {
    // A reward still counting is added now rather than lost.
    SettleCounting();
    amountHeart = amount;
    isIncress = increase;
    timeCurrent = 0.0f;
    // Set before Start, so an end callback finds the change still pending however soon it runs.
    countingPending_ = true;
    // Counted from the stored balance, which only takes the reward when the counting ends.
    counting_.Start(
        GetGameObject(), {curve, timeInit, amountHeart, isIncress}, [] { return VariableSystem::StoreHeart(); },
        [this](int value) {
            timeCurrent = static_cast<float>(counting_.Elapsed());
            ShowNumber(value);
        },
        [this] {
            // Pay first, then show: InitHeart reads the stored balance and would otherwise put the
            // old number back.
            SettleCounting();
            InitHeart();
        });
}

void StoreHeart::EffectHeart(Vec2 position, Vec2 size, int amount, int iconCount, float moveTime, float interval,
                             bool isChangeTextHeart) {
    positionSpawn = position;
    sizeDeltaOrigin = size;
    amountHeart = amount;
    amountHeartSpawn = iconCount;
    timeMoveHeart = moveTime;
    timeSpawnHeart = interval;
    if (isChangeTextHeart) {
        // Ten icons at 0.1 s give one second of counting; the flight time of an icon is not part
        // of it. Without isChangeTextHeart the icons fly but neither the label nor the balance
        // changes here.
        timeInit = timeSpawnHeart * static_cast<float>(amountHeartSpawn);
        SetHeart(amountHeart, +1);
    }
    pulse_.FlyInto(GetGameObject(), 0.2f,
                   {coinSpawn.get(), parentSpawn, positionSpawn, sizeDeltaOrigin, amountHeartSpawn, timeMoveHeart,
                    timeSpawnHeart});
}
