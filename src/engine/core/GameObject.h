// A named scene object: a transform, components, and children it owns. Every object is
// reachable by the path of names from its scene root, e.g. "panelHomeUI/btnLuckyWheel".
// Objects belong to a scene (Scene::CreateObject, CreateChild) or are free-standing templates
// (GameObject::CreateTemplate) that are copied into scenes with Instantiate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Beatclash::Platform {

class Scene;
class SceneManager;

class GameObject {
 public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A free-standing object outside every scene: never live, used as a template to copy.
    static std::unique_ptr<GameObject> CreateTemplate(std::string name);

    // A deep copy of `source` (its components, children and their settings) as the last child
    // of `parent`. The copy keeps the names; components repoint references inside the copied
    // tree through OnCloned. In a live scene the copy wakes at once.
    static GameObject& Instantiate(const GameObject& source, GameObject& parent);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    std::uint64_t Id() const { return id_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform transform;

    // Hierarchy.
    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    GameObject& CreateChild(std::string name);
    // Moves this object under `parent` (nullptr: to its scene's root), last among siblings.
    // keepWorldPosition solves the local position so the object stays where it was.
    void SetParent(GameObject* parent, bool keepWorldPosition = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsDescendantOf(const GameObject& ancestor) const;

    // A descendant by its path of names ("a/b/c"); the first match at each level; nullptr when
    // there is none. An empty path is this object.
    GameObject* Find(std::string_view path) const;
    // "SceneName/Root/.../Name"; templates start with their root's name.
    std::string Path() const;

    Scene* GetScene() const { return scene_; }
    // True when its scene is activated; only live objects get notifications and updates.
    bool IsLive() const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        static_cast<Component&>(ref).hasUpdate_ = OverridesUpdate<T>();
        static_cast<Component&>(ref).hasLateUpdate_ = OverridesLateUpdate<T>();
        AttachComponent(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
        }
    }
    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (const auto& child : children_) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (auto* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Destroys the object and its children at the end of this frame: OnDisable, OnDestroy,
    // and its timed tasks and tweens end. A free-standing template is dropped by its owner.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending_; }

 private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;

    GameObject(std::string name, Scene* scene);

    void AttachComponent(std::unique_ptr<Component> component);
    // Brings notifications up to date with the active state: Awake, OnEnable, OnDisable.
    void SyncTree();
    void SyncComponent(Component& component);
    void RefreshActiveInHierarchy();
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<GameObject> DetachFromParent();
    std::unique_ptr<GameObject> CloneTree(Scene* scene, CloneMap& copies) const;
    // A copied tree just placed under its parent: its components learn their copies, its
    // layout is applied, and it wakes as its active state says.
    void SettleCopy(const CloneMap& copies);
    void CollectComponents(std::vector<Component*>& out) const;
    SceneManager* Manager() const;

    std::string name_;
    std::string tag_;
    std::uint64_t id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Beatclash::Platform
