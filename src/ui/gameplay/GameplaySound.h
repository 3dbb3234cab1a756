// The interface sounds of the gameplay screens, through the run's sound manager. A run
// without one (a battle started from the command line) plays them silently.
#pragma once

namespace Beatclash::UI::GamePlayUI::Sound {

void Click();
void ClickExit();
void ClickPlayFree();
void ShowPopup();
void CountDown();
void Total();
void MusicGameOver();
void MusicHome(bool isPlay);

}  // namespace Beatclash::UI::GamePlayUI::Sound
