/*
 * Copies the seven remote settings the gameplay interface uses into a small value of its own.
 */
#include "ui/gameplay/GameplayRemote.h"

#include "services/RemoteConfig.h"

namespace Beatclash::UI::GamePlayUI {

GameplayRemote GameplayRemote::Current() {
    // The reference may point at the live holder, which a later download overwrites; the returned
    // copy keeps its values until Current is called again.
    const DataRemote& remote = RemoteConfig::Current();
    GameplayRemote values;
    values.Rate_levelStartShow = remote.Rate_levelStartShow;
    values.Rate_indexShow = remote.Rate_indexShow;
    values.Push_levelStartShow = remote.Push_levelStartShow;
    values.Push_indexShow = remote.Push_indexShow;
    values.Inter_RestartSongIngame = remote.Inter_RestartSongIngame;
    values.Inter_BackListSong = remote.Inter_BackListSong;
    values.Inter_ReplayInLose = remote.Inter_ReplayInLose;
    return values;
}

}  // namespace Beatclash::UI::GamePlayUI
