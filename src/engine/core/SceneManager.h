// Loads scenes by name or build position, keeps persistent objects across loads, and runs the
// per-frame calls of every live component in a stable order.
//
// Loads are carried out at the end of the frame that asked for them (after drawing), so a
// frame never sees half a scene: the old scene is destroyed, the builder makes the new one,
// and it wakes (Awake, OnEnable) at once; Start runs before the first Update next frame.
// A background load builds the scene at the end of the asking frame and then waits, with its
// progress at 0.9, until allowSceneActivation is true.
// With an activation gate (windowed), a scene that would replace the one on screen is built
// first and goes live only when the gate agrees, asked at the end of each frame: meanwhile the
// old scene keeps running and drawing, so the new one's pictures can be made before it shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Scene.h"

namespace Beatclash::Platform {

using SceneBuilder = std::function<void(Scene&)>;

// A background scene load.
struct AsyncOperation {
    bool allowSceneActivation = true;
    float progress = 0.0f;  // 0.9 once built and waiting; 1 when activated
    bool isDone = false;
};

class SceneManager {
 public:
    static constexpr const char* PERSISTENT_SCENE_NAME = "Persistent";

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The app registers one builder per scene at its build position. A game names its scenes
    // with an enumeration whose values are the build positions; the engine knows no names.
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    template <typename SceneEnum>
    requires std::is_enum_v<SceneEnum>
    void RegisterScene(SceneEnum scene, std::string name, SceneBuilder builder) {
        RegisterScene(static_cast<int>(scene), std::move(name), std::move(builder));
    }
    // The name registered at a build position, or "" when none.
    std::string SceneNameAt(int buildIndex) const;
    int BuildIndexOf(std::string_view name) const;  // -1 when unknown

    // Each returns false (and logs) when no such scene is registered.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    template <typename SceneEnum>
    requires std::is_enum_v<SceneEnum>
    bool LoadScene(SceneEnum scene) { return LoadScene(static_cast<int>(scene)); }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    template <typename SceneEnum>
    requires std::is_enum_v<SceneEnum> std::shared_ptr<AsyncOperation> LoadSceneAsync(SceneEnum scene) {
        return LoadSceneAsync(static_cast<int>(scene));
    }
    // Loads the active scene again from its builder.
    bool ReloadScene();

    Scene* ActiveScene() const { return active_.get(); }
    // How many scenes have become active so far: changes at every load, reloads included.
    std::uint64_t ActivationCount() const { return activations_; }
    Scene& PersistentScene() const { return *persistent_; }
    // Moves a root object (or the root of the object's tree) into the persistent scene, where
    // it survives every load.
    void DontDestroyOnLoad(GameObject& object);

    // "SceneName/Root/Child": the first part names a loaded scene (the active one, the
    // persistent one, or one waiting for activation).
    GameObject* Find(std::string_view path) const;
    // Every loaded scene in the order Find searches them: the active one, the persistent one,
    // then one built and waiting for activation (absent ones are left out).
    std::vector<Scene*> LoadedScenes() const;

    // Runs every time an object is destroyed, before its memory goes (timed tasks and tweens
    // end with their object through this).
    int AddDestroyListener(std::function<void(GameObject&)> listener);
    void RemoveDestroyListener(int handle);

    // Frame steps, called by the engine.
    void RunUpdates();  // Start where due, then Update, then LateUpdate
    // Deferred destroys, then scene loads; `loadScenes` false (the run is ending) keeps a load
    // asked for waiting, since no frame would show the scene.
    void EndOfFrame(bool loadScenes = true);
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);

    // Asked at the end of each frame whether a built scene may replace the scene on screen.
    // A scene is held at most MAX_HOLD_FRAMES frames, and never when nothing is on screen.
    using ActivationGate = std::function<bool(const Scene& built)>;
    void SetActivationGate(ActivationGate gate) { gate_ = std::move(gate); }
    static constexpr int MAX_HOLD_FRAMES = 30;

    // Destroys every scene now (the engine's shutdown).
    void UnloadAll();

 private:
    friend class GameObject;
    friend class Scene;

    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> operation;  // null for a plain load
        std::unique_ptr<Scene> built;               // a background load waiting for activation
        int heldFrames = 0;                         // frames the activation gate held it
    };

    void Register(Component& component);
    void Unregister(Component& component);
    void MergePending();
    void QueueDestroy(GameObject& object);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);  // notifications, listeners, unlink and free
    void NotifyDestroyTree(GameObject& object);
    void UnloadScene(std::unique_ptr<Scene>& scene);
    std::unique_ptr<Scene> Build(int buildIndex);
    void Activate(std::unique_ptr<Scene> scene);
    void ForEachLive(const std::function<void(Component&)>& fn);

    std::vector<Entry> entries_;  // by build index
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<PendingLoad> pending_;

    std::vector<Component*> updateList_;
    std::vector<Component*> pendingRegistrations_;
    bool updateListHasHoles_ = false;
    // Filtered from the update list, in its order, whenever it changes: the components still to
    // start, and those with an Update or a LateUpdate of their own. A frame walks these only.
    // Components leave the update list only outside the loops (destroys wait for the end of the
    // frame), and the filtered lists are rebuilt before the next loops.
    std::vector<Component*> startList_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::uint64_t sequenceCounter_ = 0;

    std::vector<GameObject*> destroyQueue_;
    std::vector<std::pair<int, std::function<void(GameObject&)>>> destroyListeners_;
    int nextListenerHandle_ = 1;
    std::uint64_t activations_ = 0;
    ActivationGate gate_;
};

}  // namespace Beatclash::Platform
