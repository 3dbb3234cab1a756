#include "gameplay/BaseAnimation.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Beatclash::GamePlay {

const std::string* BaseAnimation::Pick(const std::vector<std::string>& names, int index) {
    if (index < 0 || index >= static_cast<int>(names.size())) {
        Platform::LogWarning("No animation for direction " + std::to_string(index));
        return nullptr;
    }
    return &names[static_cast<std::size_t>(index)];
}

void BaseAnimation::After(float delay, std::function<void()> work) {
    if (!Platform::Engine::HasCurrent()) {
        work();
        return;
    }
    Platform::Engine::Current().Tasks().After(delay, std::move(work), &GetGameObject());
}

void BaseAnimation::SetIdle(bool isLoop) { SetAnimation(idle, isLoop); }

float BaseAnimation::SetAction(int indexAction) {
    const std::string* name = Pick(action, indexAction);
    if (!name) return 0.0f;
    SetAnimation(*name, false);
    return GetAnimationDuration(*name);
}

void BaseAnimation::SetAction(int indexAction, bool isLoop) {
    if (const std::string* name = Pick(action, indexAction)) SetAnimation(*name, isLoop);
}

void BaseAnimation::SetAction(int indexAction, bool isLoop, float delay) {
    SetAction(indexAction, action, isLoop, delay, nullptr);
}

void BaseAnimation::SetAction(int indexAction, bool isLoop, float delay, Callback callback) {
    SetAction(indexAction, action, isLoop, delay, std::move(callback));
}

void BaseAnimation::SetAction(int indexAction, const std::vector<std::string>& listAction, bool isLoop, float delay,
                              Callback callback) {
    const std::string* picked = Pick(listAction, indexAction);
    if (!picked) return;
    SetAnim(*picked, isLoop, delay, std::move(callback));
}

float BaseAnimation::SetAnim(std::string_view nameAnim, bool isLoop, float delay) {
    return SetAnim(nameAnim, isLoop, delay, nullptr);
}

float BaseAnimation::SetAnim(std::string_view nameAnim, bool isLoop, float delay, Callback callback) {
    const float duration = GetAnimationDuration(nameAnim);
    std::string name(nameAnim);
    After(delay, [this, name, isLoop, duration, callback = std::move(callback)]() mutable {
        SetAnimation(name, isLoop);
        if (callback) After(duration, std::move(callback));
    });
    return duration;
}

std::string BaseAnimation::GetStringAction(int indexAction) const {
    const std::string* name = Pick(action, indexAction);
    return name ? *name : std::string();
}

}  // namespace Beatclash::GamePlay
