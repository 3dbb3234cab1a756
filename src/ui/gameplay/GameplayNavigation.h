// The ways out of the gameplay scene, in one place: to the home scene (the hub, or the song
// list of the mode when `ShowListSong` was set), and the same battle again. Every way out
// clears the medium-rectangle advertisement first and puts the game's time back to normal
// speed, since a pause may have stopped it.
#pragma once

#include <string>

#include "persistence/DataEnums.h"

namespace Beatclash::UI::GamePlayUI {

// "FreeMode" or "StoryMode", as placements and analytics name the mode.
std::string ModeName(Data::NameMode mode);

// Hides the medium rectangle and forgets the panels that keep it up.
void ClearMrec();
void LoadSceneHome();
void ReloadGameplay();

}  // namespace Beatclash::UI::GamePlayUI
