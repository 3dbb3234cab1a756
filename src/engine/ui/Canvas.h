// The root of an interface: graphics below a canvas are drawn over the world, on the
// 720x1280 reference canvas scaled to the window and letterboxed. Canvases draw in order of
// their sorting order (ties: the active scene's before the persistent scene's, then hierarchy
// order); inside a canvas, in hierarchy order, so later siblings and children cover earlier ones.
#pragma once

#include "engine/core/Component.h"

namespace Beatclash::Platform {

class Canvas : public CloneableComponent<Canvas> {
 public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
    int sortingOrder_ = 0;
};

}  // namespace Beatclash::Platform
