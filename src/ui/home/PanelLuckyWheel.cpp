#include "ui/home/PanelLuckyWheel.h"

#include "base/Log.h"
#include "data/CatalogueError.h"
#include "data/DataLuckyWheel.h"
#include "data/DataQuest.h"
#include "economy/ActionHelper.h"
#include "economy/RandomByWeight.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "options/SoundMusicManager.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"
#include "ui/home/ElementLuckyWheel.h"
#include "ui/home/GiftPayment.h"
#include "ui/home/PopupGiftLuckyWheel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Beatclash::UI::HomeUI {

using namespace Platform;
using Data::TypeGiftLuckyWheel;

// A copy is a fresh wheel: no spin of its own, its layout still to do.
PanelLuckyWheel::PanelLuckyWheel(const PanelLuckyWheel& other)
    : CloneableComponent(other),
      links(other.links),
      objWheel(other.objWheel),
      popupGiftLuckyWheel(other.popupGiftLuckyWheel),
      btnExit(other.btnExit),
      btnSpin(other.btnSpin),
      btnSpin_1(other.btnSpin_1),
      txtCountTime(other.txtCountTime),
      listElementLucky(other.listElementLucky),
      numberOfGift(other.numberOfGift),
      timeRotate(other.timeRotate),
      numberCircleRotate(other.numberCircleRotate),
      curve(other.curve) {}

void PanelLuckyWheel::LoadContent() {
    try {
        const Data::LuckyWheelAsset& wheel = Data::DataLuckyWheel::Asset();
        timeRotate = wheel.timeRotate;
        numberCircleRotate = wheel.numberCircleRotate;
        curve = wheel.curve;
        // The shorter list sets the limit, so neither index can run past its end; segments beyond
        // it keep the gifts they have.
        const std::size_t count = std::min(wheel.listElementLucky.size(), listElementLucky.size());
        for (std::size_t i = 0; i < count; ++i) {
            ElementLuckyWheel& segment = *listElementLucky[i];
            segment.typeGift = wheel.listElementLucky[i].typeGift;
            segment.valueGift = wheel.listElementLucky[i].valueGift;
            segment.rateGift = wheel.listElementLucky[i].rateGift;
        }
    } catch (const Data::CatalogueError& error) {
        // The wheel keeps the gifts it was built with.
        LogError(std::string("The lucky wheel's content: ") + error.what());
    }
}

void PanelLuckyWheel::Awake() { LayOut(); }

// Both Awake and Show call this, so the wheel is laid out whichever comes first, and laidOut_
// makes the second call do nothing.
void PanelLuckyWheel::LayOut() {
    if (laidOut_) return;
    laidOut_ = true;
    // At least one gift, since the next line divides by the count. Eight gifts give 45 degrees
    // each.
    numberOfGift = std::max(1, numberOfGift);
    angleOfOneGift = CIRCLE / static_cast<float>(numberOfGift);
    for (std::size_t i = 0; i < listElementLucky.size(); ++i) {
        listElementLucky[i]->id = static_cast<int>(i);
        // Segments are placed against the direction of the turn: segment 3 of 8 sits at -135, so a
        // wheel turned to +135 brings it back to 0. SpinFree relies on this sign.
        listElementLucky[i]->GetTransform().SetLocalRotation(-angleOfOneGift * static_cast<float>(i));
    }
}

void PanelLuckyWheel::Show() {
    LayOut();
    PanelBase::Show();
    // Opening the panel again frees a spin press whose video never showed. The stored flag
    // only mirrors the guard; one left by a run that ended mid-spin is stale.
    spinHeld_ = false;
    if (!isSpinning_) VariableSystem::IsClickRotate(false);
    Init();
    if (!isSpinning_) OfferPendingGift();
}

void PanelLuckyWheel::OfferPendingGift() {
    const std::optional<VariableSystem::WheelGift> stored = VariableSystem::PendingGiftLuckyWheel();
    if (!stored) return;
    const auto type = static_cast<TypeGiftLuckyWheel>(stored->type);
    const int segments = static_cast<int>(listElementLucky.size());
    if ((type != TypeGiftLuckyWheel::Coin && type != TypeGiftLuckyWheel::Heart) || stored->value <= 0 ||
        stored->index < 0 || stored->index >= segments || !popupGiftLuckyWheel) {
        LogWarning("The lucky wheel's stored gift is not one it can pay; it is dropped");
        VariableSystem::PendingGiftLuckyWheel(std::nullopt);
        return;
    }
    // The spin that drew this gift was already paid for: the wheel rests on its segment with
    // the gift pop-up open, exactly as when it stopped.
    isSpinning_ = true;
    VariableSystem::IsClickRotate(true);
    SetButtonsInteractable(false);
    drawnGift_ = *stored;
    indexGiftRandom = stored->index;
    if (objWheel) objWheel->transform.SetLocalRotation(angleOfOneGift * static_cast<float>(indexGiftRandom));
    popupGiftLuckyWheel->ShowPopup(type, stored->value, listElementLucky[indexGiftRandom]->indexImage);
}

void PanelLuckyWheel::SetButtonsInteractable(bool on) {
    if (btnExit) btnExit->SetInteractable(on);
    for (Button* button : {btnSpin, btnSpin_1}) {
        if (button) button->SetInteractable(on && !spinHeld_);
    }
}

void PanelLuckyWheel::Init() {
    const int freeSpins = VariableSystem::AmountFreeSpinLuckyWheel();
    // Remembered so that CountTimeFreeSpin calls Init again only when the count differs from what
    // is drawn.
    shownFreeSpins_ = freeSpins;
    // A refill landing mid-spin redraws the wheel but must not free its buttons.
    SetButtonsInteractable(!isSpinning_);
    if (btnSpin && btnSpin->GetGameObject().ChildCount() > 0) {
        // The video icon shows only when the next spin is not free.
        btnSpin->GetGameObject().Children().front()->SetActive(freeSpins <= 0);
    }
    for (ElementLuckyWheel* segment : listElementLucky) segment->Init();
}

// For example, 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds, written "1 : 2 : 05";
// 65 seconds give "1 : 05". Only the seconds are padded.
std::string PanelLuckyWheel::CountdownText(int seconds) {
    if (seconds < 0) seconds = 0;
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    char text[32];
    if (hours != 0)
        std::snprintf(text, sizeof text, "%d : %d : %02d", hours, minutes, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%d : %02d", minutes, seconds % 60);
    return text;
}

void PanelLuckyWheel::Update() { CountTimeFreeSpin(); }

void PanelLuckyWheel::CountTimeFreeSpin() {
    const int freeSpins = VariableSystem::AmountFreeSpinLuckyWheel();
    if (freeSpins != shownFreeSpins_) Init();  // a spin was used or refilled
    if (!txtCountTime) return;
    GameObject& countdown = txtCountTime->GetGameObject();
    // With the free spins at their maximum there is no refill to wait for, so the countdown is
    // hidden.
    if (freeSpins >= VariableSystem::MaxSpinFree()) {
        if (countdown.ActiveSelf()) countdown.SetActive(false);
        return;
    }
    if (!countdown.ActiveSelf()) countdown.SetActive(true);
    // Written once a second, when the countdown moves, not every frame.
    const int seconds = VariableSystem::CountTimeGetSpinFree();
    // An empty text is filled in even if the number has not changed.
    if (seconds == shownCountdown_ && !txtCountTime->GetText().empty()) return;
    shownCountdown_ = seconds;
    txtCountTime->SetText(CountdownText(seconds));
}

void PanelLuckyWheel::OnClickSpin() {
    if (isSpinning_ || spinHeld_) return;
    isSpinning_ = true;
    VariableSystem::IsClickRotate(true);
    SetButtonsInteractable(false);

    // The wheel quest counts presses; it is done on the press that reaches its target.
    if (Data::DataQuest::QUEST_SPIN_WHEEL < Data::DataQuest::Count()) {
        const int quest = Data::DataQuest::QUEST_SPIN_WHEEL;
        Data::DataQuest::SetAmountQuest(quest, 1);
        if (Data::DataQuest::GetAmountQuest(quest) == Data::DataQuest::GetAmountFinishQuest(quest)) {
            Data::DataQuest::SetFinishQuest(quest, true);
        }
    }

    if (VariableSystem::AmountFreeSpinLuckyWheel() > 0) {
        SpinFree(true);
        return;
    }
    const bool shown = RewardedVideo::Show(
        "Lucky_Wheel_Spin", 0,
        [this](bool watched) {
            if (!watched) {
                BackInit();
                return;
            }
            ActionHelper::LogRewardShow("Reward_Spin_Lucky_Wheel", "Home_UI");
            SpinFree(false);
        },
        alive_.Watch());
    if (shown) return;
    // No video was shown, so no answer will come. The wheel does not turn and the exit is
    // live at once; the press stays used (the stored flag set) until the panel is opened again.
    isSpinning_ = false;
    spinHeld_ = true;
    SetButtonsInteractable(true);
}

float PanelLuckyWheel::WheelAngle() const {
    if (!objWheel) return 0.0f;
    // The remainder keeps the sign of the rotation, so -90 stays -90 here and becomes 270 on the
    // next line.
    float angle = std::fmod(objWheel->transform.LocalRotation(), CIRCLE);
    if (angle < 0.0f) angle += CIRCLE;
    return angle;
}

void PanelLuckyWheel::SpinFree(bool usesFreeSpin) {
    if (SoundMusicManager::instance) SoundMusicManager::instance->RotateLuckyWheel();
    SetButtonsInteractable(false);

    startAngle_ = WheelAngle();
    currentTime = 0.0f;
    std::vector<float> weights;
    weights.reserve(listElementLucky.size());
    for (const ElementLuckyWheel* segment : listElementLucky) weights.push_back(segment->rateGift);
    indexGiftRandom = std::max(0, RandomByWeight::SpawnByWeight(weights));
    drawnGift_.reset();
    if (indexGiftRandom < static_cast<int>(listElementLucky.size()) && listElementLucky[indexGiftRandom]->HasGift()) {
        const ElementLuckyWheel& segment = *listElementLucky[indexGiftRandom];
        drawnGift_ = VariableSystem::WheelGift{indexGiftRandom, static_cast<int>(segment.typeGift), segment.valueGift};
    }
    {
        // The spin and the gift it drew are saved together: however the game ends from here
        // on, the gift is offered again at the next opening until it is collected.
        Store::WriteGroup together(CustomPlayerPrefs::CurrentStore());
        if (usesFreeSpin)
            VariableSystem::AmountFreeSpinLuckyWheel(std::max(0, VariableSystem::AmountFreeSpinLuckyWheel() - 1));
        if (drawnGift_) VariableSystem::PendingGiftLuckyWheel(drawnGift_);
    }
    angleWant_ = numberCircleRotate * CIRCLE + angleOfOneGift * static_cast<float>(indexGiftRandom) - startAngle_;

    auto progress = [this](float share) { return Data::CurveProgress(curve, std::clamp(share, 0.0f, 1.0f)); };
    if (objWheel) objWheel->transform.SetLocalRotation(startAngle_);
    Engine::Current().Tasks().EachFrame(
        [this, progress] {
            currentTime += static_cast<float>(Engine::Current().GetClock().DeltaTime());
            const float share = timeRotate > 0.0f ? currentTime / timeRotate : 1.0f;
            if (objWheel) objWheel->transform.SetLocalRotation(startAngle_ + angleWant_ * progress(share));
            if (share < 1.0f) return true;
            ActionHelper::StartAction([this] { WheelStopped(); }, POPUP_DELAY, false, &GetGameObject());
            return false;
        },
        &GetGameObject(), TaskPhase::EndOfFrame);
}

void PanelLuckyWheel::WheelStopped() {
    // An empty list leaves the index at 0, which this check turns into a null segment.
    const ElementLuckyWheel* segment =
        indexGiftRandom < static_cast<int>(listElementLucky.size()) ? listElementLucky[indexGiftRandom] : nullptr;
    // A segment that pays nothing has no pop-up to close: the wheel simply becomes idle again.
    if (!segment || !segment->HasGift() || !popupGiftLuckyWheel) {
        ActionHelper::StartAction([this] { BackInit(); }, IDLE_DELAY, false, &GetGameObject());
        return;
    }
    // Nothing is paid yet and the guard stays up; ShowEffectGift does the paying and schedules the
    // return to idle.
    popupGiftLuckyWheel->ShowPopup(segment->typeGift, segment->valueGift, segment->indexImage);
}

void PanelLuckyWheel::ShowEffectGift(int valueIncres) {
    if (drawnGift_ && indexGiftRandom >= 0 && indexGiftRandom < static_cast<int>(listElementLucky.size())) {
        const ElementLuckyWheel& segment = *listElementLucky[indexGiftRandom];
        const auto type = static_cast<TypeGiftLuckyWheel>(drawnGift_->type);
        const int amount = valueIncres * drawnGift_->value;
        GiftFlight flight;
        if (segment.imgGift) flight.from = segment.imgGift->GetTransform().Position();
        // Paid and crossed off in the same commit, so it is paid exactly once.
        Store::WriteGroup together(CustomPlayerPrefs::CurrentStore());
        if (type == TypeGiftLuckyWheel::Heart)
            PayHearts(amount, links.heart, flight);
        else if (type == TypeGiftLuckyWheel::Coin)
            PayCoins(amount, links.coin, flight);
        VariableSystem::PendingGiftLuckyWheel(std::nullopt);
    }
    drawnGift_.reset();
    ActionHelper::StartAction([this] { BackInit(); }, IDLE_DELAY, false, &GetGameObject());
}

void PanelLuckyWheel::BackInit() {
    // Cleared before Init, which sets the buttons from this flag.
    isSpinning_ = false;
    VariableSystem::IsClickRotate(false);
    Init();
}

void PanelLuckyWheel::OnClickBackHome() {
    // Leaving is refused during a spin, even if the call does not come from the disabled exit
    // button.
    if (isSpinning_) return;
    PanelBase::SoundClickExit();
    Hide();
    if (links.showHub) links.showHub();
}

}  // namespace Beatclash::UI::HomeUI
