// One loaded scene: a named list of root objects. Scenes are built in code by a builder the
// app registers with the SceneManager; a scene gives its objects no notifications until it is
// activated ("live").
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace Beatclash::Platform {

class SceneManager;

class Scene {
 public:
    Scene(SceneManager& manager, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // The position in the build list; -1 for the persistent scene.
    int BuildIndex() const { return buildIndex_; }
    bool IsLive() const { return live_; }
    SceneManager& Manager() const { return *manager_; }

    GameObject& CreateObject(std::string name);
    // A deep copy of `source` as a new root object of this scene.
    GameObject& Instantiate(const GameObject& source);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // A root by name, then its descendants: "panelHomeUI/btnLuckyWheel".
    GameObject* Find(std::string_view path) const;

 private:
    friend class SceneManager;
    friend class GameObject;

    SceneManager* manager_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Beatclash::Platform
