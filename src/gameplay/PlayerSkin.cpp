#include "gameplay/PlayerSkin.h"

#include "base/Log.h"
#include "data/CatalogueError.h"
#include "data/DataSkin.h"
#include "persistence/VariableSystem.h"

namespace Beatclash::GamePlay {

std::string ChosenPlayerSkinName() {
    // A broken or missing skin catalogue leaves the character in the skin it has rather than
    // stopping the battle.
    try {
        return Data::DataSkin::GetNameSkin(Data::DataSkin::GetIdSkinUsing());
    } catch (const Data::CatalogueError& error) {
        Platform::LogError(std::string("The player's skin: ") + error.what());
        return {};
    }
}

}  // namespace Beatclash::GamePlay
