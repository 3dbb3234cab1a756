#include "ui/gameplay/GameplayRemote.h"

namespace Beatclash::UI::GamePlayUI {

// No remote configuration record is held by this build yet: the defaults are in force.
GameplayRemote GameplayRemote::Current() { return GameplayRemote{}; }

}  // namespace Beatclash::UI::GamePlayUI
