/*
 * Builds and rearranges the object tree and keeps component notifications in step with it.
 * Ownership runs downward through children_ or the scene's roots_, while parent_ and scene_ are
 * plain back pointers that must be updated whenever an object moves. Operations that change what
 * is active first recompute activeInHierarchy_ for the whole subtree and then run SyncTree, so
 * component callbacks see finished flags. Nothing is notified unless the scene is live, which lets
 * templates share the same code silently. Copying clones the full tree first, links it under its
 * parent, and only then settles and wakes it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Beatclash::Platform {

namespace {
// Incremented before use, so the first object gets id 1; copies draw a new id too.
std::atomic<std::uint64_t> objectCounter{0};
}

GameObject::GameObject(std::string name, Scene* scene)
    : transform(*this), name_(std::move(name)), id_(++objectCounter), scene_(scene) {}

// Implicit destruction runs in reverse order of declaration, which would drop components_ before
// children_; the explicit clears set the opposite order.
GameObject::~GameObject() {
    // Children first, then components, so a component never outlives the object it points at.
    children_.clear();
    components_.clear();
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    // The constructor is private, so std::make_unique could not call it. The null scene is what
    // makes IsLive() false and Manager() null.
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr));
}

SceneManager* GameObject::Manager() const { return scene_ ? scene_->manager_ : nullptr; }

bool GameObject::IsLive() const { return scene_ && scene_->live_; }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    SyncTree();
}

// Works top down, since each child reads its parent's finished flag. A child with activeSelf_ true
// under an inactive parent gets false, and so does everything below it.
void GameObject::RefreshActiveInHierarchy() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

// Compares what the component was last told with what now holds and sends only the difference, so
// repeated calls are harmless. Awake waits until the object is first active in a live scene.
void GameObject::SyncComponent(Component& c) {
    if (c.destroyed_ || !IsLive()) return;
    if (activeInHierarchy_ && !c.awoken_) {
        // Set before the call, so a nested sync started from Awake cannot wake the component
        // twice. The enableNotified_ flag below is set early for the same reason.
        c.awoken_ = true;
        scene_->manager_->Register(c);
        c.Awake();
    }
    // Awake may have switched things off again, so the wish is read afterwards.
    const bool want = c.awoken_ && activeInHierarchy_ && c.enabled_ && !c.destroyed_;
    if (want && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.OnEnable();
    } else if (!want && c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
}

void GameObject::SyncTree() {
    if (!IsLive()) return;
    // Indexes, not iterators: notifications may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) SyncComponent(*components_[i]);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->SyncTree();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    // Stored before it is synced, so Awake can already find it with GetComponent. The reference
    // stays valid because only the owning pointer moves.
    components_.push_back(std::move(component));
    if (auto* rect = dynamic_cast<RectTransform*>(&c)) {
        transform.rect_ = rect;
        rect->ApplyLayout();
    }
    SyncComponent(c);
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene_));
    GameObject& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    // The flag starts out true, which would be wrong under an inactive parent. No SyncTree is
    // needed, as a new child has no components.
    ref.RefreshActiveInHierarchy();
    return ref;
}

// Hands ownership to the caller, who must store the result or the whole subtree is destroyed.
// Needs a parent or a scene; scene_ is left unchanged.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) child->SetSceneRecursive(scene);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // Such a move would make the tree own itself, cut off from any root, and walks up parent_
    // would never end. IsDescendantOf excludes the object itself, hence the separate test.
    if (parent && (parent == this || parent->IsDescendantOf(*this))) {
        LogError("SetParent: '" + name_ + "' cannot move under itself");
        return;
    }
    if (!parent && !scene_) {
        LogError("SetParent: template object '" + name_ + "' has no scene root to move to");
        return;
    }
    if (!parent_ && !scene_) {
        LogError("SetParent: the root of template '" + name_ + "' is owned by its holder");
        return;
    }
    // Read before detaching, because the world values depend on the old chain of parents.
    const Vec2 worldPosition = transform.Position();
    const float worldRotation = transform.Rotation();
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;
    if (parent) {
        parent_ = parent;
        // Must come before SyncTree, which decides by the scene of each object whether to notify.
        SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (keepWorldPosition) {
        transform.SetRotation(worldRotation);
        transform.SetPosition(worldPosition);
    } else if (transform.Rect()) {
        transform.Rect()->ApplyLayout();
    }
    RefreshActiveInHierarchy();
    SyncTree();
}

int GameObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const int from = SiblingIndex();
    // With siblings A, B, C, moving A to INT32_MAX clamps to 2; erasing A leaves B, C, and
    // inserting at 2 gives B, C, A.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

// Takes one name per step without backtracking: if two children are called "a" and only the second
// has "b", "a/b" finds nothing. Empty parts are skipped, so "a//b" equals "a/b". Inactive objects
// are found too.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    if (scene_) path = scene_->Name() + "/" + path;
    return path;
}

void GameObject::Destroy() {
    if (destroyPending_) return;
    SceneManager* manager = Manager();
    if (!manager) {
        LogWarning("Destroy: template object '" + name_ + "' is dropped by its owner, not destroyed");
        return;
    }
    // Marks the object so that further calls return early and it is queued only once.
    destroyPending_ = true;
    manager->QueueDestroy(*this);
}

void GameObject::CollectComponents(std::vector<Component*>& out) const {
    for (const auto& c : components_) out.push_back(c.get());
    for (const auto& child : children_) child->CollectComponents(out);
}

std::unique_ptr<GameObject> GameObject::CloneTree(Scene* scene, CloneMap& copies) const {
    auto copy = std::unique_ptr<GameObject>(new GameObject(name_, scene));
    // Records source to copy for every object in the tree, so OnCloned can translate references.
    copies[this] = copy.get();
    copy->tag_ = tag_;
    copy->activeSelf_ = activeSelf_;
    copy->transform.CopyLocalFrom(transform);
    for (const auto& c : components_) {
        std::unique_ptr<Component> cc = c->Clone();
        // A component whose Clone returns null is left out of the copy.
        if (!cc) continue;
        cc->gameObject_ = copy.get();
        if (auto* rect = dynamic_cast<RectTransform*>(cc.get())) copy->transform.rect_ = rect;
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : children_) {
        auto childCopy = child->CloneTree(scene, copies);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

void GameObject::SettleCopy(const CloneMap& copies) {
    std::vector<Component*> all;
    CollectComponents(all);
    // Every component repoints its references before SyncTree wakes the first one, so no Awake
    // runs while others still refer to the source tree. The list is gathered beforehand, so
    // changes made in OnCloned do not disturb the loop.
    for (Component* c : all) c->OnCloned(copies);
    if (transform.Rect()) transform.Rect()->ApplyLayout();
    RefreshActiveInHierarchy();
    SyncTree();
}

GameObject& GameObject::Instantiate(const GameObject& source, GameObject& parent) {
    CloneMap copies;
    // The clone is complete before it joins parent.children_, so a source that contains the parent
    // does not copy its own new copy.
    std::unique_ptr<GameObject> copy = source.CloneTree(parent.scene_, copies);
    GameObject& ref = *copy;
    copy->parent_ = &parent;
    parent.children_.push_back(std::move(copy));
    ref.SettleCopy(copies);
    return ref;
}

}  // namespace Beatclash::Platform
