// Tweens: animate a value from a start to an end over a duration, with an ease, a delay,
// loops and callbacks. Our own manager over the easing curves.
//
//   tweens.Scale(button.transform, 1.2f, 0.3f).SetEase(Ease::OutBounce).SetDelay(2.0f)
//         .OnComplete([] { ... });
//   TweenHandle h = tweens.Value(0.0f, 1.0f, 10.0f, [&](float v) { fill = v; });
//   tweens.Kill(h);
//
// A tween reads its start value when it starts (after its delay) unless From() gave one;
// From() also shows that value at once. A new tween shows its start value in the frame it
// was made and advances from the next. Game-time tweens advance with the scaled frame time
// and so stand still while the time scale is 0; SetRealTime() makes one ignore the scale.
// Tweens of an object end when it is destroyed. Rotations interpolate the angle itself, so
// 720 degrees is two turns.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <type_traits>
#include <vector>

#include "base/Color.h"
#include "base/Vec2.h"
#include "engine/core/Ease.h"
#include "engine/core/TimedTasks.h"
#include "engine/core/TweenTargets.h"

namespace Beatclash::Platform {

class Camera;
class GameObject;
class RectTransform;
class Transform;
class TweenManager;

enum class LoopType { Restart, Yoyo };

struct TweenHandle {
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

// Sets up a tween just made; every call returns the same reference for chaining. Calls on
// a tween that has ended do nothing.
class TweenRef {
 public:
    TweenRef(TweenManager& manager, TweenHandle handle) : manager_(&manager), handle_(handle) {}

    TweenRef& SetEase(Ease ease);
    TweenRef& SetDelay(float seconds);
    // `loops` plays in all (1 is the default; -1 for ever).
    TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenRef& SetRealTime(bool realTime = true);
    TweenRef& From(float value);
    TweenRef& From(Vec2 value);
    TweenRef& From(const Color& value);
    TweenRef& OnComplete(std::function<void()> action);
    // Called after every change of the value, with the eased progress (0..1).
    TweenRef& OnUpdate(std::function<void(float)> action);
    TweenRef& Pause();

    TweenHandle Handle() const { return handle_; }
    operator TweenHandle() const { return handle_; }

 private:
    TweenManager* manager_;
    TweenHandle handle_;
};

class TweenManager {
 public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Transforms (world position and rotation, or local ones).
    TweenRef Move(Transform& target, Vec2 to, float duration);
    TweenRef MoveLocal(Transform& target, Vec2 to, float duration);
    TweenRef Scale(Transform& target, Vec2 to, float duration);
    TweenRef Scale(Transform& target, float to, float duration) { return Scale(target, Vec2{to, to}, duration); }
    TweenRef Rotate(Transform& target, float toDegrees, float duration);
    TweenRef RotateLocal(Transform& target, float toDegrees, float duration);
    // Interface layout.
    TweenRef MoveAnchored(RectTransform& target, Vec2 to, float duration);
    TweenRef Size(RectTransform& target, Vec2 toSizeDelta, float duration);
    // Camera zoom.
    TweenRef OrthoSize(Camera& target, float to, float duration);
    // Drawing components through their tween interfaces; `owner` is the object they sit on.
    TweenRef Fade(AlphaTarget& target, GameObject& owner, float to, float duration);
    TweenRef ColorTo(ColorTarget& target, GameObject& owner, const Color& to, float duration);
    TweenRef Fill(FillTarget& target, GameObject& owner, float to, float duration);
    // The same for a component that implements the interface: tweens.Fade(image, 0, 0.3f).
    template <class T>
    TweenRef Fade(T& component, float to, float duration) {
        return Fade(static_cast<AlphaTarget&>(component), component.GetGameObject(), to, duration);
    }
    template <class T>
    TweenRef ColorTo(T& component, const Color& to, float duration) {
        return ColorTo(static_cast<ColorTarget&>(component), component.GetGameObject(), to, duration);
    }
    template <class T>
    TweenRef Fill(T& component, float to, float duration) {
        return Fill(static_cast<FillTarget&>(component), component.GetGameObject(), to, duration);
    }
    // A plain number: `onValue` gets the current value every frame. With an owner the tween
    // ends with that object.
    TweenRef Value(float from, float to, float duration, std::function<void(float)> onValue,
                   GameObject* owner = nullptr);

    bool Kill(TweenHandle handle, bool complete = false);  // complete: jump to the end and call OnComplete
    // Every tween of a transform, rect transform, camera or drawing component.
    template <class T>
    void KillTarget(const T& target) {
        KillIdentity(Identity(&target));
    }
    void KillOwnedBy(const GameObject& owner);
    void KillAll();
    bool Pause(TweenHandle handle);
    bool Play(TweenHandle handle);
    void PauseAll();
    void PlayAll();
    bool IsActive(TweenHandle handle) const;
    bool IsPlaying(TweenHandle handle) const;
    std::size_t ActiveCount() const { return activeCount_; }

    // Engine step: advances every tween by the frame's game or real delta.
    void Update(double gameDelta, double realDelta);

 private:
    friend class TweenRef;

    enum class Kind : std::uint8_t {
        Position,
        LocalPosition,
        Scale,
        Rotation,
        LocalRotation,
        AnchoredPosition,
        SizeDelta,
        OrthoSize,
        Alpha,
        Colour,
        FillAmount,
        Value,
    };
    struct Tween {
        std::uint32_t generation = 0;
        bool alive = false;
        bool playing = true;
        bool fresh = true;     // made this frame: shows its start value, advances from the next
        bool started = false;  // delay over and start value known
        bool fromSet = false;
        bool realTime = false;
        Kind kind = Kind::Value;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int channels = 1;
        int loops = 1;
        int completedLoops = 0;
        float from[4]{};
        float to[4]{};
        float duration = 0.0f;
        float delayLeft = 0.0f;
        float elapsed = 0.0f;
        void* target = nullptr;
        const void* identity = nullptr;
        GameObject* owner = nullptr;
        std::function<void()> onComplete;
        std::function<void(float)> onUpdate;
        std::function<void(float)> onValue;
    };

    // The address of the whole object, whichever of its interfaces is at hand.
    template <class T>
    static const void* Identity(const T* p) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(p);
        } else {
            return p;
        }
    }
    void KillIdentity(const void* identity);
    TweenRef Make(Kind kind, void* target, const void* identity, GameObject* owner, const float* to, int channels,
                  float duration);
    Tween* Find(TweenHandle handle);
    const Tween* Find(TweenHandle handle) const;
    void Read(const Tween& tween, float* out) const;
    void Apply(Tween& tween, float easedShare);
    // Advances one tween; returns true when it has just completed.
    bool Advance(Tween& tween, float delta);
    void Release(std::uint32_t slot);

    // A deque keeps every tween where it is while callbacks add more.
    std::deque<Tween> tweens_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t activeCount_ = 0;
};

}  // namespace Beatclash::Platform
