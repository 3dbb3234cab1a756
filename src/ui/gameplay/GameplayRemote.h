// The remote settings the gameplay screens read: when the rate and cross-promotion prompts
// first appear and how often after that, and which optional interstitials are switched on.
// Read afresh at every decision, so a configuration that arrives during the run counts.
#pragma once

namespace Beatclash::UI::GamePlayUI {

struct GameplayRemote {
    int Rate_levelStartShow = 3;
    int Rate_indexShow = 2;
    int Push_levelStartShow = 2;
    int Push_indexShow = 2;
    bool Inter_RestartSongIngame = false;
    bool Inter_BackListSong = false;
    bool Inter_ReplayInLose = false;

    // The values in force: the remote configuration's, or its defaults while none is held.
    static GameplayRemote Current();
};

}  // namespace Beatclash::UI::GamePlayUI
