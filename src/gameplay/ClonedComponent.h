// Repoints a component reference at the same component of the copied object after a tree
// was copied; a reference outside the copied tree is kept.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Beatclash::GamePlay {

template <class T>
T* ClonedComponent(T* original, const Platform::CloneMap& copies) {
    if (!original || !original->IsAttached()) return original;
    const auto found = copies.find(&original->GetGameObject());
    if (found == copies.end()) return original;
    return found->second->template GetComponent<T>();
}

}  // namespace Beatclash::GamePlay
