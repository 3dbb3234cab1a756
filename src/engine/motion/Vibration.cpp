/*
 * Turns vibration requests into a short, fading shake of the main camera. Vibrate stores the
 * request, and two hooks around the drawing do the rest: BeforeDraw shifts the camera by
 * ShakeOffset and AfterDraw puts it back. shaken_ links the two hooks and is null on frames where
 * nothing was moved.
 */
#include "engine/motion/Vibration.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Beatclash::Platform {
namespace {

Vibration*& CurrentSlot() {
    static Vibration* current = nullptr;
    return current;
}

// Around the frame drawer's own hook (order 0): moved just before, put back just after.
constexpr int BEFORE_DRAWING = -1000;
constexpr int AFTER_DRAWING = 1000;

}  // namespace

Vibration::Vibration(Engine& engine) : engine_(&engine) {
    beforeHook_ = engine.AddHook(
        FrameHook::Draw, [this] { BeforeDraw(); }, BEFORE_DRAWING);
    afterHook_ = engine.AddHook(
        FrameHook::Draw, [this] { AfterDraw(); }, AFTER_DRAWING);
    previous_ = CurrentSlot();
    CurrentSlot() = this;
}

// Both hooks capture this object and must be removed before it goes, so the engine has to outlive
// it.
Vibration::~Vibration() {
    engine_->RemoveHook(beforeHook_);
    engine_->RemoveHook(afterHook_);
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

Vibration* Vibration::Current() { return CurrentSlot(); }

void Vibration::Vibrate(int milliseconds, int amplitude) {
    Request request{engine_->GetClock().RealTime(), milliseconds, amplitude};
    requests_.push_back(request);
    if (requests_.size() > KEPT_REQUESTS) requests_.pop_front();
    ++total_;
    // A request without length or strength is recorded but does not stop a running shake. A newer
    // one that has both replaces the shake rather than adding to it.
    if (milliseconds > 0 && amplitude > 0) {
        shake_ = request;
        hasShake_ = true;
    }
}

Vec2 Vibration::ShakeOffset(double realTime, float orthographicSize) const {
    if (!hasShake_) return {};
    // A 20 ms request gives 0.02 s and is stretched to 0.06 s.
    const double length = std::max(shake_.milliseconds / 1000.0, SHORTEST_SHAKE_SECONDS);
    const double t = realTime - shake_.realTime;
    if (t < 0.0 || t >= length) return {};
    // Even the weakest request keeps about 0.3 of the full strength; 255 and above give 1.0.
    const float strength = 0.3f + 0.7f * static_cast<float>(std::min(shake_.amplitude, 255)) / 255.0f;
    // The reach falls evenly to zero: at full strength, with a half height of 5, it is 0.06 units
    // at the start and 0.03 halfway through.
    const float reach = strength * STRONGEST_SHAKE * orthographicSize * static_cast<float>(1.0 - t / length);
    // A fixed wobble rather than random numbers: the game's generator is left alone and a
    // recorded run draws the same frames.
    const double turn = 2.0 * std::numbers::pi * t;
    return {reach * static_cast<float>(std::sin(turn * 37.0)), reach * static_cast<float>(std::cos(turn * 29.0))};
}

Camera* Vibration::FindMainCamera() {
    cameras_.clear();
    SceneManager& scenes = engine_->Scenes();
    for (Scene* scene : {scenes.ActiveScene(), &scenes.PersistentScene()}) {
        if (!scene) continue;
        for (const auto& root : scene->Roots()) root->GetComponentsInChildren(cameras_);
    }
    Camera* best = nullptr;
    for (Camera* camera : cameras_) {
        // This comes before the tag test, so a disabled main camera gives way to an enabled one.
        // At equal depth the first found is kept.
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->GetGameObject().Tag() == "MainCamera") return camera;
        if (!best || camera->Depth() < best->Depth()) best = camera;
    }
    return best;
}

void Vibration::BeforeDraw() {
    shaken_ = nullptr;
    if (!hasShake_) return;
    Camera* camera = FindMainCamera();
    if (!camera) return;
    const Vec2 offset = ShakeOffset(engine_->GetClock().RealTime(), camera->OrthographicSize());
    if (offset == Vec2{}) return;
    shaken_ = camera;
    // Saving the position and writing it back restores it exactly, where subtracting the offset
    // could leave a rounding error each frame.
    savedPosition_ = camera->GetTransform().LocalPosition();
    camera->GetTransform().SetLocalPosition(savedPosition_ + offset);
}

void Vibration::AfterDraw() {
    if (shaken_) shaken_->GetTransform().SetLocalPosition(savedPosition_);
    shaken_ = nullptr;
}

}  // namespace Beatclash::Platform
