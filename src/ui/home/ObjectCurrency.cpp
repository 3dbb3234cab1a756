/*
 * Every bar adds itself to one shared list when it wakes and leaves it when destroyed, so other
 * code can move a bar through LiveBars without holding a pointer to it. SetPos and ResetPos both
 * go through SetY, which replaces only the height.
 */
#include "ui/home/ObjectCurrency.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

using namespace Beatclash::Platform;

namespace {

std::vector<ObjectCurrency*>& Bars() {
    static std::vector<ObjectCurrency*> bars;
    return bars;
}

}  // namespace

const std::vector<ObjectCurrency*>& ObjectCurrency::LiveBars() { return Bars(); }

void ObjectCurrency::Awake() {
    if (!rectObj) rectObj = GetGameObject().transform.Rect();
    Bars().push_back(this);
}

void ObjectCurrency::OnDestroy() { std::erase(Bars(), this); }

void ObjectCurrency::SetPos() { SetY(posMove); }

void ObjectCurrency::ResetPos() { SetY(posCurrent); }

void ObjectCurrency::SetY(float y) {
    // Looked up again because a move can come before Awake has run.
    if (!rectObj) rectObj = GetGameObject().transform.Rect();
    if (!rectObj) return;
    Vec2 position = rectObj->AnchoredPosition();
    position.y = y;
    rectObj->SetAnchoredPosition(position);
}
