// The name of the skin the player wears: the skin shop item chosen in the saved state.
#pragma once

#include <string>

namespace Beatclash::GamePlay {

// The skin catalogue's `nameSkin` of the item `IdSkinUsing`; empty when the catalogue has no
// such item (the character then keeps the skin it has).
std::string ChosenPlayerSkinName();

}  // namespace Beatclash::GamePlay
