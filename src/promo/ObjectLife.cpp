/*
 * Gives each object one shared ObjectLife, so repeated requests return the same token.
 */
#include "promo/ObjectLife.h"

#include "engine/core/GameObject.h"

std::weak_ptr<bool> ObjectLife::Of(Beatclash::Platform::GameObject& object) {
    ObjectLife* life = object.GetComponent<ObjectLife>();
    if (life == nullptr) life = &object.AddComponent<ObjectLife>();
    return life->alive_;
}
