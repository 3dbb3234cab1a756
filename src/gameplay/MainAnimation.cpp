/*
 * Forwards each call to SetAnim with the current `win` or `lose` name, so changing those strings
 * changes what plays; a callback is moved along, not kept here.
 */
#include "gameplay/MainAnimation.h"

namespace Beatclash::GamePlay {

void MainAnimation::SetWin(bool isLoop, float /*delay*/) { SetAnim(win, isLoop, 0.0f); }
void MainAnimation::SetWin(bool isLoop, float /*delay*/, Callback callBack) {
    SetAnim(win, isLoop, 0.0f, std::move(callBack));
}
void MainAnimation::SetLose(bool isLoop, float /*delay*/) { SetAnim(lose, isLoop, 0.0f); }
void MainAnimation::SetLose(bool isLoop, float /*delay*/, Callback callBack) {
    SetAnim(lose, isLoop, 0.0f, std::move(callBack));
}

}  // namespace Beatclash::GamePlay
