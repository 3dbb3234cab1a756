/*
 * Showing and hiding switch the panel's own game object on and off, and the static sound helpers
 * look up the sound manager on each call, so they need no panel.
 */
#include "ui/home/PanelBase.h"

#include "engine/core/GameObject.h"
#include "options/SoundMusicManager.h"

void PanelBase::Show() { GetGameObject().SetActive(true); }

void PanelBase::Hide() { GetGameObject().SetActive(false); }

void PanelBase::SoundClick() {
    if (SoundMusicManager::instance) SoundMusicManager::instance->ClickButton();
}

void PanelBase::SoundClickExit() {
    if (SoundMusicManager::instance) SoundMusicManager::instance->ClickButtonExit();
}

void PanelBase::SoundShowPopup() {
    if (SoundMusicManager::instance) SoundMusicManager::instance->ShowPopup();
}
