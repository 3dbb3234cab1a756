/*
 * Creates, copies and looks up the root objects a scene owns. Roots are held by pointer, so the
 * references returned by CreateObject and Instantiate stay valid when the list grows.
 */
#include "engine/core/Scene.h"

#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"

namespace Beatclash::Platform {

Scene::Scene(SceneManager& manager, std::string name, int buildIndex)
    : manager_(&manager), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
    GameObject& ref = *object;
    roots_.push_back(std::move(object));
    return ref;
}

GameObject& Scene::Instantiate(const GameObject& source) {
    CloneMap copies;
    std::unique_ptr<GameObject> copy = source.CloneTree(this, copies);
    GameObject& ref = *copy;
    roots_.push_back(std::move(copy));
    // The copy is settled only after it has joined roots_, so the scene already owns it when
    // SettleCopy works through the map of copies.
    ref.SettleCopy(copies);
    return ref;
}

GameObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : roots_) {
        // The first root with the name decides the result; a later root of the same name is not
        // tried, even when the rest of the path is missing here.
        if (root->Name() == rootName) return root->Find(rest);
    }
    return nullptr;
}

}  // namespace Beatclash::Platform
