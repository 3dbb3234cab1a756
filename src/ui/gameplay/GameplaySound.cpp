/*
 * Each function looks the sound manager up again and forwards to one call on it, or does nothing
 * when the lookup gives null.
 */
#include "ui/gameplay/GameplaySound.h"

#include "options/SoundMusicManager.h"

namespace Beatclash::UI::GamePlayUI::Sound {

namespace {
// No pointer is kept between sounds, so a change of manager during the run is picked up.
SoundMusicManager* Manager() { return SoundMusicManager::instance.Get(); }
}  // namespace

void Click() {
    if (auto* m = Manager()) m->ClickButton();
}
void ClickExit() {
    if (auto* m = Manager()) m->ClickButtonExit();
}
void ClickPlayFree() {
    if (auto* m = Manager()) m->ClickButtonPlayFree();
}
void ShowPopup() {
    if (auto* m = Manager()) m->ShowPopup();
}
void CountDown() {
    if (auto* m = Manager()) m->CountDown();
}
void Total() {
    if (auto* m = Manager()) m->Total();
}
void MusicGameOver() {
    if (auto* m = Manager()) m->MusicGameOver();
}
void MusicHome(bool isPlay) {
    if (auto* m = Manager()) m->MusicHome(isPlay);
}

}  // namespace Beatclash::UI::GamePlayUI::Sound
