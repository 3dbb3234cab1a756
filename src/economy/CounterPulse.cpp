/*
 * Runs a counter's endless shrink-and-grow tween through one stored handle: starting kills the
 * tween in that handle before making the next, and stopping kills it and sets the scale back to 1.
 */
#include "economy/CounterPulse.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "options/SoundMusicManager.h"

using namespace Beatclash::Platform;

void CounterPulse::Start(Transform& counter, float halfPeriod) {
    TweenManager& tweens = Engine::Current().Tweens();
    tweens.Kill(tween_);
    tween_ = tweens.Scale(counter, 0.95f, halfPeriod)
                 .From(Vec2{1.0f, 1.0f})
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo);
}

void CounterPulse::Stop(Transform& counter) {
    Engine::Current().Tweens().Kill(tween_);
    tween_ = {};
    counter.SetLocalScale(1.0f);
}

void CounterPulse::FlyInto(GameObject& counter, float halfPeriod, const IconFlight::Straight& flight) {
    // The pulse starts first because a flight without icons runs the stop callback before
    // FlyStraight returns.
    Start(counter.transform, halfPeriod);
    IconFlight::FlyStraight(counter, flight, [this, &counter] { Stop(counter.transform); });
    if (SoundMusicManager::instance) SoundMusicManager::instance->AddCoin();
}
