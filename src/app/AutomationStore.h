// Connects automation scripts' store and expectStore steps to the store the game is using.
#pragma once

#include "engine/automation/AutomationScript.h"

namespace Beatclash::App {

// Reads and writes whichever store is attached to the player's saved state at the time.
Platform::AutomationStoreAccess AutomationStoreOfTheGame();

}  // namespace Beatclash::App
