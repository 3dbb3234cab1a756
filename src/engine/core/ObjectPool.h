// A pool of copies of one template object. Get hands out an inactive copy (making a new one
// when none is free) and activates it; Release takes a copy back by deactivating it; ReleaseAll
// takes back every copy handed out. A copy destroyed while out of the pool is forgotten.
#pragma once

#include "engine/core/GameObject.h"

#include <cstddef>
#include <vector>

namespace Beatclash::Platform {

class ObjectPool {
 public:
    ObjectPool() = default;
    // Copies are made under `parent`; `initialSize` of them at once, inactive.
    ObjectPool(const GameObject& prototype, GameObject& parent, int initialSize = 0);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    void Init(const GameObject& prototype, GameObject& parent, int initialSize = 0);

    GameObject& Get();
    // The component T of a fresh copy (the template must carry one).
    template <class T>
    T& Get() {
        return *Get().GetComponent<T>();
    }
    // Deactivates a copy of this pool; anything else is refused (logged) and left alone.
    void Release(GameObject& object);
    void ReleaseAll();

    std::size_t CountAll() const { return all_.size(); }
    std::size_t CountActive() const { return all_.size() - free_.size(); }
    std::size_t CountInactive() const { return free_.size(); }

 private:
    GameObject& Make();
    void Forget(GameObject& object);

    const GameObject* prototype_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> all_;
    std::vector<GameObject*> free_;
    SceneManager* manager_ = nullptr;
    int destroyListener_ = 0;
};

}  // namespace Beatclash::Platform
