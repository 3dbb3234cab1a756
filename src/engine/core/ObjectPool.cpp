#include "engine/core/ObjectPool.h"

#include "base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cstdlib>

namespace Beatclash::Platform {

ObjectPool::ObjectPool(const GameObject& prototype, GameObject& parent, int initialSize) {
    Init(prototype, parent, initialSize);
}

ObjectPool::~ObjectPool() {
    if (manager_) manager_->RemoveDestroyListener(destroyListener_);
}

void ObjectPool::Init(const GameObject& prototype, GameObject& parent, int initialSize) {
    prototype_ = &prototype;
    parent_ = &parent;
    if (!manager_ && parent.GetScene()) {
        // Copies destroyed by anyone else must not be handed out again.
        manager_ = &parent.GetScene()->Manager();
        destroyListener_ = manager_->AddDestroyListener([this](GameObject& object) { Forget(object); });
    }
    for (int i = 0; i < initialSize; ++i) free_.push_back(&Make());
}

GameObject& ObjectPool::Make() {
    GameObject& copy = GameObject::Instantiate(*prototype_, *parent_);
    copy.SetActive(false);
    all_.push_back(&copy);
    return copy;
}

GameObject& ObjectPool::Get() {
    if (!parent_) {
        // Using a pool whose parent was destroyed is a bug in the caller; fail loudly.
        LogError("Object pool: Get after the pool's parent was destroyed");
        std::abort();
    }
    GameObject* object = nullptr;
    if (free_.empty()) {
        object = &Make();
    } else {
        object = free_.back();
        free_.pop_back();
    }
    object->SetActive(true);
    return *object;
}

void ObjectPool::Release(GameObject& object) {
    if (std::find(all_.begin(), all_.end(), &object) == all_.end()) {
        LogWarning("Object pool: refused to take back " + object.Path() + ", which it did not make");
        return;
    }
    if (std::find(free_.begin(), free_.end(), &object) != free_.end()) return;  // already back
    object.SetActive(false);
    free_.push_back(&object);
}

void ObjectPool::ReleaseAll() {
    for (GameObject* object : all_) object->SetActive(false);
    free_ = all_;
}

void ObjectPool::Forget(GameObject& object) {
    // The listener hears every destroyed object; the parent going takes the whole pool with it.
    if (&object == parent_) {
        parent_ = nullptr;
        all_.clear();
        free_.clear();
        return;
    }
    std::erase(all_, &object);
    std::erase(free_, &object);
}

}  // namespace Beatclash::Platform
