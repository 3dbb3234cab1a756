/*
 * Hands out weak tokens, reusing the object's one ObjectLife so all callers share its lifetime.
 */
#include "promo/ObjectLife.h"

#include "platform/GameObject.h"

std::weak_ptr<bool> ObjectLife::Of(Beatclash::Platform::GameObject& object) {
    ObjectLife* life = object.GetComponent<ObjectLife>();
    if (life == nullptr) life = &object.AddComponent<ObjectLife>();
    return life->alive_;
}
