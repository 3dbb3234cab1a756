// A token that says whether a scene object still exists, for answers that arrive after a
// download: the component on the object clears the token when the object is destroyed.
#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace Beatclash::Platform {
class GameObject;
}

class ObjectLife : public Beatclash::Platform::CloneableComponent<ObjectLife> {
 public:
    ObjectLife() = default;
    ObjectLife(const ObjectLife& other) : CloneableComponent(other) {}

    // The token of `object` (adding the component on first use): true while it exists.
    static std::weak_ptr<bool> Of(Beatclash::Platform::GameObject& object);
    static bool Alive(const std::weak_ptr<bool>& token) { return !token.expired(); }

    void OnDestroy() override { alive_.reset(); }

 private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
