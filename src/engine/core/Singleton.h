// The one place the game's static `instance` fields live. The first instance to claim a slot
// wins; a later claimant is refused. A persistent singleton also moves to the persistent
// scene, and a later duplicate destroys its own object.
//
//   class UIHomeManager : public CloneableComponent<UIHomeManager> {
//    public:
//     static inline SingletonSlot<UIHomeManager> instance;
//     void Awake() override { instance.Claim(this); }
//     void OnDestroy() override { instance.Release(this); }
//   };
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Beatclash::Platform {

template <class T>
class SingletonSlot {
 public:
    // True when `self` now holds the slot (it was empty, or `self` already held it).
    bool Claim(T* self) {
        if (holder_ && holder_ != self) return false;
        holder_ = self;
        return true;
    }
    // Claims and keeps the object across scene loads; a duplicate destroys its object and
    // returns false.
    bool ClaimPersistent(T* self) {
        if (!Claim(self)) {
            self->GetGameObject().Destroy();
            return false;
        }
        GameObject& object = self->GetGameObject();
        if (Scene* scene = object.GetScene()) scene->Manager().DontDestroyOnLoad(object);
        return true;
    }
    // Empties the slot if `self` holds it (call from OnDestroy).
    void Release(T* self) {
        if (holder_ == self) holder_ = nullptr;
    }

    T* Get() const { return holder_; }
    T* operator->() const { return holder_; }
    explicit operator bool() const { return holder_ != nullptr; }
    bool operator==(std::nullptr_t) const { return holder_ == nullptr; }

 private:
    T* holder_ = nullptr;
};

}  // namespace Beatclash::Platform
