/*
 * When cloned, looks up girlAnim again through the map of copies.
 */
#include "gameplay/GirlBackground.h"

#include "gameplay/ClonedComponent.h"

namespace Beatclash::GamePlay {

void GirlBackground::OnCloned(const Platform::CloneMap& copies) { girlAnim = ClonedComponent(girlAnim, copies); }

}  // namespace Beatclash::GamePlay
