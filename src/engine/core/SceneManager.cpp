/*
 * Takes scenes through building, activation, updates and teardown. LoadScene only records a
 * request in pending_; EndOfFrame empties the destroy queue and then builds, holds or activates
 * that request. Components enter through Register and wait until MergePending sorts them into
 * updateList_ and refilters the lists RunUpdates walks. Teardown runs NotifyDestroyTree while the
 * objects still exist, and frees them afterwards.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <unordered_set>

#include "base/Log.h"

namespace Beatclash::Platform {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>(*this, PERSISTENT_SCENE_NAME, -1)) {
    persistent_->live_ = true;
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    if (buildIndex < 0) return;
    // Registering position 3 first leaves blank entries at 0 to 2. They have no builder, so
    // BuildIndexOf and LoadScene pass over them. Registering a position again replaces its entry.
    if (entries_.size() <= static_cast<std::size_t>(buildIndex)) entries_.resize(buildIndex + 1);
    entries_[buildIndex] = {std::move(name), std::move(builder)};
}

std::string SceneManager::SceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= entries_.size()) return {};
    return entries_[buildIndex].name;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // If two positions share a name, the lower one is found.
        if (entries_[i].builder && entries_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        LogError("LoadScene: no scene named '" + std::string(name) + "'");
        return false;
    }
    return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    // SceneNameAt returns an empty name for a position out of range, so this test also guards the
    // index into entries_ after it.
    if (SceneNameAt(buildIndex).empty() || !entries_[buildIndex].builder) {
        LogError("LoadScene: no scene at build position " + std::to_string(buildIndex));
        return false;
    }
    // The newest request replaces an earlier one. A scene already built for the earlier request is
    // unloaded here with the usual notifications, and the operation of that request never reaches
    // isDone.
    if (pending_ && pending_->built) UnloadScene(pending_->built);
    pending_ = std::make_unique<PendingLoad>();
    pending_->buildIndex = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        LogError("LoadSceneAsync: no scene named '" + std::string(name) + "'");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!LoadScene(buildIndex)) return nullptr;
    // LoadScene has just made a fresh pending_, so the operation belongs to this request; its
    // presence is what makes EndOfFrame treat the load as a background one.
    pending_->operation = std::make_shared<AsyncOperation>();
    return pending_->operation;
}

bool SceneManager::ReloadScene() {
    if (!active_) {
        LogError("ReloadScene: no active scene");
        return false;
    }
    return LoadScene(active_->BuildIndex());
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    Scene* from = root->GetScene();
    if (!from || from == persistent_.get()) return;
    std::unique_ptr<GameObject> owned = root->DetachFromParent();
    if (!owned) return;
    // The scene pointers change before SyncTree below, so the tree is synced as part of the live
    // persistent scene and not of the one it left.
    owned->SetSceneRecursive(persistent_.get());
    persistent_->roots_.push_back(std::move(owned));
    root->SyncTree();  // wakes it when it came from a scene still being built
}

GameObject* SceneManager::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view sceneName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (rest.empty()) return nullptr;
    // Order matters when names repeat: while a reload is held, the active scene and the built one
    // share a name, and the active one is searched. A miss inside it ends the search.
    for (const Scene* scene : {active_.get(), persistent_.get(), pending_ ? pending_->built.get() : nullptr}) {
        if (scene && scene->Name() == sceneName) return scene->Find(rest);
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (Scene* scene : {active_.get(), persistent_.get(), pending_ ? pending_->built.get() : nullptr}) {
        if (scene) scenes.push_back(scene);
    }
    return scenes;
}

int SceneManager::AddDestroyListener(std::function<void(GameObject&)> listener) {
    destroyListeners_.emplace_back(nextListenerHandle_, std::move(listener));
    // Handles count up from 1 and are not reused, so removing an old handle again cannot drop a
    // newer listener.
    return nextListenerHandle_++;
}

void SceneManager::RemoveDestroyListener(int handle) {
    std::erase_if(destroyListeners_, [handle](const auto& entry) { return entry.first == handle; });
}

void SceneManager::Register(Component& component) {
    // Registering again gives a new sequence number, which puts the component behind others of the
    // same update order.
    component.sequence_ = ++sequenceCounter_;
    component.updateSlot_ = -1;
    pendingRegistrations_.push_back(&component);
}

void SceneManager::Unregister(Component& component) {
    if (component.updateSlot_ >= 0) {
        // The slot is blanked, not erased, so the updateSlot_ of every other component stays right
        // until MergePending closes the holes. The filtered lists keep the old pointer until then,
        // so a component must not be freed while RunUpdates walks them.
        updateList_[static_cast<std::size_t>(component.updateSlot_)] = nullptr;
        updateListHasHoles_ = true;
    } else {
        std::erase(pendingRegistrations_, &component);
    }
    component.updateSlot_ = -1;
}

void SceneManager::MergePending() {
    if (pendingRegistrations_.empty() && !updateListHasHoles_) return;
    // Holes go first: the sort and the slot numbering below dereference every entry.
    if (updateListHasHoles_) std::erase(updateList_, nullptr);
    updateListHasHoles_ = false;
    const std::size_t firstNew = updateList_.size();
    updateList_.insert(updateList_.end(), pendingRegistrations_.begin(), pendingRegistrations_.end());
    pendingRegistrations_.clear();
    // Lower update order runs first, then earlier registration: order -1 with sequence 9 comes
    // before order 0 with sequence 2. Sequence numbers are distinct, so std::sort gives a single
    // possible result although it is not stable.
    auto before = [](const Component* x, const Component* y) {
        const int ox = x->UpdateOrder(), oy = y->UpdateOrder();
        return ox != oy ? ox < oy : x->sequence_ < y->sequence_;
    };
    // Closing holes keeps the order, so only new entries can call for a sort, and often they
    // already belong at the end.
    if (firstNew < updateList_.size() && !std::is_sorted(updateList_.begin(), updateList_.end(), before)) {
        std::sort(updateList_.begin(), updateList_.end(), before);
    }
    for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = static_cast<std::int64_t>(i);
    startList_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    for (Component* c : updateList_) {
        if (!c->started_) startList_.push_back(c);
        if (c->hasUpdate_) updaters_.push_back(c);
        if (c->hasLateUpdate_) lateUpdaters_.push_back(c);
    }
}

void SceneManager::RunUpdates() {
    MergePending();
    // Components woken during these loops wait in the pending list until next frame, so the
    // list's size is fixed here; destruction is deferred, so no entry goes away meanwhile.
    // Started components leave the start list as they go; the rest wait for their activation.
    const std::size_t starting = startList_.size();
    // Compacts the list in place. If the second of three components starts and the others cannot
    // yet, the first and third move to places 0 and 1 and the list shrinks to 2. The write
    // position never passes the read position.
    std::size_t waiting = 0;
    for (std::size_t i = 0; i < starting; ++i) {
        Component* c = startList_[i];
        if (!c) continue;
        if (!c->started_ && c->IsActiveAndEnabled()) {
            // Set before the call, so the component leaves the start list whatever Start does, and
            // it can get its first Update in this same frame.
            c->started_ = true;
            c->Start();
        }
        if (!c->started_) startList_[waiting++] = c;
    }
    startList_.resize(waiting);
    const std::size_t updating = updaters_.size();
    for (std::size_t i = 0; i < updating; ++i) {
        Component* c = updaters_[i];
        // Checked at the moment of the call: a component switched off earlier in the frame is
        // skipped, and one that has not started gets no Update.
        if (c && c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
    const std::size_t lateUpdating = lateUpdaters_.size();
    for (std::size_t i = 0; i < lateUpdating; ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
    }
}

void SceneManager::ForEachLive(const std::function<void(Component&)>& fn) {
    MergePending();
    // Walks a copy because fn may cause the update list itself to change. Components woken
    // meanwhile miss this call, while those awake but not yet started do receive it.
    const std::vector<Component*> snapshot = updateList_;
    for (Component* c : snapshot) {
        if (c && c->IsActiveAndEnabled()) fn(*c);
    }
}

void SceneManager::BroadcastFocus(bool hasFocus) {
    ForEachLive([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void SceneManager::BroadcastPause(bool paused) {
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void SceneManager::QueueDestroy(GameObject& object) { destroyQueue_.push_back(&object); }

// Tells one object and then its children, depth first. In each object all components are disabled
// before any is destroyed. Flags are set before the callbacks, so a second visit, as when a child
// and its parent are both queued, repeats neither OnDisable nor OnDestroy. Listeners have no such
// flag and can be called again for the same object.
void SceneManager::NotifyDestroyTree(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enableNotified_) {
            c.enableNotified_ = false;
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        c.destroyed_ = true;
        // A component that never woke gets no OnDestroy; this is how a scene built but never
        // activated goes away quietly.
        if (c.awoken_) {
            c.OnDestroy();
            Unregister(c);
        }
    }
    object.destroyPending_ = true;
    // A copy: a listener may remove itself.
    const auto listeners = destroyListeners_;
    for (const auto& [handle, listener] : listeners) listener(object);
    for (std::size_t i = 0; i < object.children_.size(); ++i) NotifyDestroyTree(*object.children_[i]);
}

void SceneManager::DestroyNow(GameObject& object) {
    // Notifications come before the detach, so callbacks still see the object in its place in the
    // tree.
    NotifyDestroyTree(object);
    std::unique_ptr<GameObject> owned = object.DetachFromParent();
    owned.reset();
}

void SceneManager::ProcessDestroyQueue() {
    if (!destroyQueue_.empty()) {
        // First every notification (they may queue more), then free only the top of each
        // destroyed tree: nothing is freed while another queued pointer may still lie inside it.
        std::vector<GameObject*> notified;
        // The size is read again on each pass and entries are reached by index, because a callback
        // that queues another object can reallocate the vector.
        for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
            GameObject* object = destroyQueue_[i];
            NotifyDestroyTree(*object);
            notified.push_back(object);
        }
        destroyQueue_.clear();
        // For a queue of a panel, its button and the panel again, only the panel ends up in tops:
        // the button has a queued ancestor and is freed with it, and the search in tops drops the
        // repeat.
        const std::unordered_set<GameObject*> queued(notified.begin(), notified.end());
        std::vector<GameObject*> tops;
        for (GameObject* object : notified) {
            bool insideAnother = false;
            for (GameObject* p = object->Parent(); p && !insideAnother; p = p->Parent())
                insideAnother = queued.contains(p);
            if (!insideAnother && std::find(tops.begin(), tops.end(), object) == tops.end()) tops.push_back(object);
        }
        for (GameObject* top : tops) {
            std::unique_ptr<GameObject> owned = top->DetachFromParent();
            owned.reset();
        }
    }
}

void SceneManager::EndOfFrame(bool loadScenes) {
    ProcessDestroyQueue();
    if (!pending_ || !loadScenes) return;
    // The gate counts only while there is an active scene to keep showing; the first load goes
    // straight through.
    const bool mayHold = gate_ && active_;
    if (!pending_->operation && !mayHold) {
        const int index = pending_->buildIndex;
        // The request is cleared before any callback runs, so a LoadScene made from OnDestroy or
        // Awake is stored as a new request for a later frame. On this path the old scene is gone
        // before the new one is built.
        pending_.reset();
        UnloadScene(active_);
        Activate(Build(index));
        return;
    }
    // Here the new scene is built beside the old one, once, and later frames come back to the same
    // built scene.
    if (!pending_->built) {
        pending_->built = Build(pending_->buildIndex);
        if (pending_->operation) pending_->operation->progress = 0.9f;
    }
    // Frames spent waiting for this permission do not count towards the gate's limit.
    if (pending_->operation && !pending_->operation->allowSceneActivation) return;
    // The gate can refuse 30 times, with heldFrames going from 0 to 30; on the next frame the
    // limit fails first and the scene activates without asking.
    if (mayHold && pending_->heldFrames < MAX_HOLD_FRAMES && !gate_(*pending_->built)) {
        ++pending_->heldFrames;
        return;
    }
    // Taken out of pending_ before the callbacks below, so that a load they ask for is not
    // overwritten or lost.
    std::unique_ptr<PendingLoad> load = std::move(pending_);
    UnloadScene(active_);
    // Marked done before Activate, so objects waking in the new scene already see a finished
    // operation.
    if (load->operation) {
        load->operation->progress = 1.0f;
        load->operation->isDone = true;
    }
    Activate(std::move(load->built));
}

std::unique_ptr<Scene> SceneManager::Build(int buildIndex) {
    auto scene = std::make_unique<Scene>(*this, entries_[buildIndex].name, buildIndex);
    // The scene is not live yet, so the objects the builder makes stay asleep until Activate.
    entries_[buildIndex].builder(*scene);
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    // The scene becomes active and live, and the count goes up, before any root wakes, so Awake
    // code already finds it through ActiveScene. Roots added while others wake are reached too,
    // since the loop reads the size each time.
    active_ = std::move(scene);
    active_->live_ = true;
    ++activations_;
    std::size_t i = 0;
    while (i < active_->roots_.size()) {
        GameObject* root = active_->roots_[i].get();
        root->RefreshActiveInHierarchy();
        root->SyncTree();
        // A root that moved to the persistent scene as it woke (a persistent singleton) has
        // left the list, and the next root now sits where it was.
        if (i < active_->roots_.size() && active_->roots_[i].get() == root) ++i;
    }
}

void SceneManager::UnloadScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    // All roots are notified before any is freed, so OnDestroy can still reach objects elsewhere
    // in the scene.
    for (std::size_t i = 0; i < scene->roots_.size(); ++i) NotifyDestroyTree(*scene->roots_[i]);
    // Destroys asked for during those notifications die with the scene anyway.
    const Scene* dying = scene.get();
    // Left in the queue, these pointers would dangle after the reset and the next
    // ProcessDestroyQueue would follow them. Objects of other scenes stay queued.
    std::erase_if(destroyQueue_, [dying](const GameObject* o) { return o->GetScene() == dying; });
    scene.reset();
}

void SceneManager::UnloadAll() {
    ProcessDestroyQueue();
    if (pending_) {
        UnloadScene(pending_->built);
        pending_.reset();
    }
    UnloadScene(active_);
    // The persistent scene goes last, so its objects still exist while the other scenes run their
    // OnDestroy.
    UnloadScene(persistent_);
    // A fresh persistent scene keeps PersistentScene valid afterwards. Registered scenes,
    // listeners and the gate are left in place.
    persistent_ = std::make_unique<Scene>(*this, PERSISTENT_SCENE_NAME, -1);
    persistent_->live_ = true;
    updateList_.clear();
    pendingRegistrations_.clear();
    updateListHasHoles_ = false;
    startList_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
}

}  // namespace Beatclash::Platform
