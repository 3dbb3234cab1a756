#include "economy/GameplayController.h"

#include "data/NameScene.h"
#include "economy/SaturatingMath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/motion/Vibration.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/StoreKey.h"
#include "persistence/VariableSystem.h"

#include <cmath>
#include <cstdio>

using namespace Beatclash::Platform;
using Beatclash::Data::NameScene;

namespace {

// A second made of frame times that rounding left a hair short still counts as a second,
// so sixty frames of 1/60 s always make one tick.
constexpr double TICK_TOLERANCE = 1e-6;

// Seconds of real time this frame: the refill runs on the wall clock, like the last-seen
// time it is credited against, so a pause or a full-screen advertisement (time scale 0)
// costs the player no refill time.
double FrameSeconds() { return Engine::Current().GetClock().UnscaledDeltaTime(); }

// "yyyy-MM-dd HH:mm:ss" into `text`; returns its length.
int FormatInto(char (&text)[32], DateTime time) {
    return std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                         time.Hour(), time.Minute(), time.Second());
}

void WriteIntIfChanged(int current, int wanted, void (*write)(int)) {
    if (current != wanted) write(wanted);
}

}  // namespace

GameObject& GameplayController::CreateIn(Scene& scene) {
    GameObject& object = scene.CreateObject("gameplayController");
    object.AddComponent<GameplayController>();
    return object;
}

void GameplayController::Awake() { instance.ClaimPersistent(this); }

void GameplayController::OnDestroy() { instance.Release(this); }

void GameplayController::Start() {
    if (instance.Get() != this) return;
    // The vibration is made with the engine; a first, barely felt pulse wakes it when the
    // player has it on.
    if (VariableSystem::Vibration()) {
        if (Vibration* vibration = Vibration::Current()) vibration->Vibrate(1, 1);
    }
    const std::string lastSeen = VariableSystem::TimeEndGame();
    if (!lastSeen.empty()) {
        timeHeart = lastSeen;
        timeSpin = lastSeen;
    }
    InitTimeGetHeart();
    InitTimePreeSpin();
}

void GameplayController::Update() {
    if (instance.Get() != this) return;
    CountTimeGetHeart();
    CountTimeGetItem();
}

DateTime GameplayController::LocalNow() { return DateTime::FromLocalTime(Engine::Current().GetClock().LocalNow()); }

std::string GameplayController::FormatLastSeen(DateTime time) {
    char text[32];
    return std::string(text, static_cast<std::size_t>(FormatInto(text, time)));
}

DateTime GameplayController::ParseLastSeen(std::string_view text, DateTime::Reading reading) {
    return DateTime::Parse(text, reading, DateTime::Kind::Local).value_or(DateTime::MinValue());
}

std::int32_t GameplayController::WholeSecondsBetween(DateTime then, DateTime now) {
    const std::int64_t ticks = now.Ticks() - then.Ticks();  // both within 0..MAX_TICKS: no overflow
    return SaturateToInt32(ticks / DateTime::TICKS_PER_SECOND);
}

void GameplayController::WriteLastSeen() {
    char text[32];
    const std::string_view wanted(text, static_cast<std::size_t>(FormatInto(text, LocalNow())));
    StoreKey key("TimeEndGame");
    key.AddSuffix();
    const auto stored = CustomPlayerPrefs::CurrentStore().PeekString(key);
    if (!stored || *stored != wanted) CustomPlayerPrefs::SetString(key, wanted);
}

// The steps below follow one fixed order so the examples a player meets hold exactly:
// closing with 2 hearts and 30 s left and coming back 150 s later (60 s period) gives 4
// hearts with 30 s still to go; 5 s later gives 2 hearts with 25 s; ten minutes fills up.
void GameplayController::InitTimeGetHeart() {
    const double period = VariableSystem::TimeGetHeart();
    std::int32_t elapsed = 0;
    if (!timeHeart.empty()) {
        const DateTime then = ParseLastSeen(timeHeart, DateTime::Reading::Strict);
        const DateTime now = LocalNow();
        // A last-seen time in the future (the clock was put back) credits nothing.
        elapsed = then < now ? WholeSecondsBetween(then, now) : 0;
    }
    if (elapsed < period) {
        VariableSystem::CountTimeGetHeart(SaturatingSubtract(VariableSystem::CountTimeGetHeart(), elapsed));
    }
    const double earned = elapsed / period;
    const int maxHeart = VariableSystem::MaxHeart();
    const int hearts = VariableSystem::StoreHeart();
    if (maxHeart - hearts <= earned) {
        // Hearts above the cap (a reward) are kept.
        if (hearts <= maxHeart) VariableSystem::StoreHeart(maxHeart);
        timeHeart.clear();
        return;
    }
    VariableSystem::StoreHeart(hearts + TruncateToInt32(earned));
    timeHeart.clear();
    if (VariableSystem::StoreHeart() < maxHeart && VariableSystem::CountTimeGetHeart() == 0) {
        VariableSystem::CountTimeGetHeart(TruncateToInt32(period - elapsed));
    }
}

void GameplayController::InitTimePreeSpin() {
    const double period = VariableSystem::TimeGetFreeSpin();
    std::int32_t elapsed = 0;
    if (!timeSpin.empty()) {
        // Not clamped: a last-seen time in the future makes the wait for the next spin longer.
        elapsed = WholeSecondsBetween(ParseLastSeen(timeSpin, DateTime::Reading::Lenient), LocalNow());
    }
    if (elapsed < period) {
        VariableSystem::CountTimeGetSpinFree(SaturatingSubtract(VariableSystem::CountTimeGetSpinFree(), elapsed));
    }
    const double earned = elapsed / period;
    const int maxSpins = VariableSystem::MaxSpinFree();
    const int spins = VariableSystem::AmountFreeSpinLuckyWheel();
    if (earned >= maxSpins - spins) {
        // Spins above the cap drop to it.
        VariableSystem::AmountFreeSpinLuckyWheel(maxSpins);
        timeSpin.clear();
        return;
    }
    // A negative absence (the clock was put back) never takes away spins the player holds.
    if (earned > 0) VariableSystem::AmountFreeSpinLuckyWheel(spins + TruncateToInt32(earned));
    timeSpin.clear();
    if (VariableSystem::AmountFreeSpinLuckyWheel() < maxSpins && VariableSystem::CountTimeGetSpinFree() == 0) {
        VariableSystem::CountTimeGetSpinFree(TruncateToInt32(period - elapsed));
    }
}

void GameplayController::CountTimeGetHeart() {
    WriteLastSeen();
    const int fullCountdown = TruncateToInt32(VariableSystem::TimeGetHeart());
    if (VariableSystem::StoreHeart() >= VariableSystem::MaxHeart()) {
        timeHeart.clear();
        WriteIntIfChanged(VariableSystem::CountTimeGetHeart(), fullCountdown, VariableSystem::CountTimeGetHeart);
        return;
    }
    _timer += FrameSeconds();
    if (_timer + TICK_TOLERANCE < 1.0) return;
    _timer = 0.0;  // what ran past the second is dropped
    int countdown = VariableSystem::CountTimeGetHeart() - 1;
    // The heart arrives on the tick after the countdown showed 0.
    if (countdown < 0) {
        countdown = fullCountdown;
        VariableSystem::StoreHeart(SaturatingAdd(VariableSystem::StoreHeart(), 1));
        CustomPlayerPrefs::SetInt(INIT_HEART, 1);
    }
    VariableSystem::CountTimeGetHeart(countdown);
}

void GameplayController::CountTimeGetItem() {
    const int fullCountdown = TruncateToInt32(VariableSystem::TimeGetFreeSpin());
    if (VariableSystem::AmountFreeSpinLuckyWheel() >= VariableSystem::MaxSpinFree()) {
        timeSpin.clear();
        WriteIntIfChanged(VariableSystem::CountTimeGetSpinFree(), fullCountdown, VariableSystem::CountTimeGetSpinFree);
        return;
    }
    _timer_spin += FrameSeconds();
    if (_timer_spin + TICK_TOLERANCE < 1.0) return;
    _timer_spin = 0.0;
    int countdown = VariableSystem::CountTimeGetSpinFree() - 1;
    if (countdown < 0) {
        countdown = fullCountdown;
        VariableSystem::AmountFreeSpinLuckyWheel(SaturatingAdd(VariableSystem::AmountFreeSpinLuckyWheel(), 1));
    }
    VariableSystem::CountTimeGetSpinFree(countdown);
}

void GameplayController::OnClickBackHome() { Engine::Current().Scenes().LoadScene(NameScene::SceneHome); }
