// Clips the interface below this object to its rectangle: what its children draw shows only
// inside it, and a press outside it does not reach them. A scroll view puts one on its
// viewport so rows scrolled past the edge vanish there instead of drawing over the header.
// Masks nest: a graphic below several shows in what they have in common. The rectangle is the
// axis-aligned bounds of the object's rect transform (a turned mask clips to those bounds).
#pragma once

#include "engine/core/Component.h"

namespace Beatclash::Platform {

class RectMask : public CloneableComponent<RectMask> {};

}  // namespace Beatclash::Platform
