// The coin-and-heart bar of a scene: shown and hidden with the panels, and lowered out of
// the way (SetPos) or raised back to its place (ResetPos) by panels that need the top of the
// screen. Every live bar is listed so a panel can reach the bar of whichever scene is loaded.
#pragma once

#include <vector>

#include "ui/home/PanelBase.h"

namespace Beatclash::Platform {
class RectTransform;
}

class ObjectCurrency : public Beatclash::Platform::CloneableComponent<ObjectCurrency, PanelBase> {
 public:
    Beatclash::Platform::RectTransform* rectObj = nullptr;  // the rect on this object when not set
    float posCurrent = -47.5f;
    float posMove = -585.0f;

    ObjectCurrency() = default;
    ObjectCurrency(const ObjectCurrency& other) : CloneableComponent(other) {}

    void Awake() override;
    void OnDestroy() override;

    void SetPos();
    void ResetPos();

    // Every bar of the loaded scenes, in the order they woke.
    static const std::vector<ObjectCurrency*>& LiveBars();

 private:
    void SetY(float y);
};
