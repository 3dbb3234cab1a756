// The base of everything attached to a scene object. The engine calls the virtual
// notifications in this order over an object's life:
//   Awake      once, when the object is first live and active (or when added to one)
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first Update
//   Update, LateUpdate   every frame while active and enabled, in a stable order
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, when the object is destroyed (only if Awake ran)
// Objects of a scene that is still being built get no notifications until it activates.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace Beatclash::Platform {

class GameObject;
class Transform;

// Template objects to their copies, for components that refer to other objects of the
// copied tree and must point at the copies instead (see Component::OnCloned).
using CloneMap = std::unordered_map<const GameObject*, GameObject*>;

class Component {
 public:
    Component() = default;
    virtual ~Component() = default;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in its hierarchy, in a live scene.
    bool IsActiveAndEnabled() const { return enableNotified_ && !destroyed_; }

    // Updates run in ascending order of this value, then in the order components woke.
    // The game uses it for the fixed order: battle loop, notes, input scan, camera, panels.
    virtual int UpdateOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The window gained or lost focus; the application was suspended (minimised) or resumed.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // A copy of this component's settings for a copy of its object (templates, pools).
    // Derive from CloneableComponent<T> to get the copy-constructor version.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a whole tree was copied: repoint references into the template tree at the copies.
    virtual void OnCloned(const CloneMap& /*copies*/) {}

    bool HasStarted() const { return started_; }
    // False for a copy not yet attached to an object.
    bool IsAttached() const { return gameObject_ != nullptr; }

 protected:
    // Copies carry settings only; the engine's bookkeeping starts afresh.
    Component(const Component& other)
        : enabled_(other.enabled_), hasUpdate_(other.hasUpdate_), hasLateUpdate_(other.hasLateUpdate_) {}
    Component& operator=(const Component&) = delete;

 private:
    friend class GameObject;
    friend class SceneManager;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet matched it
    bool destroyed_ = false;
    // Whether the class has an Update or LateUpdate of its own (set by AddComponent from the
    // type; a copy keeps its source's): the frame loops pass over the rest.
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    std::int64_t updateSlot_ = -1;  // index in the update list, -1 when pending or absent
    std::uint64_t sequence_ = 0;    // wake order, the tie-breaker of UpdateOrder
};

// Whether T, or a class between it and Component, overrides Update (LateUpdate).
template <class T>
constexpr bool OverridesUpdate() {
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}

// Gives a component a Clone() that copy-constructs it. Use as
//   class NoteObject : public CloneableComponent<NoteObject> { ... };
//   class Button : public CloneableComponent<Button, Selectable> { ... };
template <class Derived, class Base = Component>
class CloneableComponent : public Base {
 public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace Beatclash::Platform
