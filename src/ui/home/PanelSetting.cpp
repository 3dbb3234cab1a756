/*
 * Reads and writes the switches and the language through their stores, keeping no copy of the
 * settings here, and draws the fills from what is stored. A click goes through Toggle, which
 * stores the flipped value and then has Redraw animate it; Init redraws the switches without
 * animation. isChange is one guard shared by all the switches: Toggle lowers it and Redraw raises
 * it again. SelectLanguage serves both the opening of the panel and a pick in the drop-down.
 */
#include "ui/home/PanelSetting.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/core/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "options/SoundMusicManager.h"
#include "persistence/VariableSystem.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

namespace {

// Init draws just the switches listed here. A new one also needs a case in IsOn, FillOf and
// Toggle, and a slot in fills_, which is indexed by the enum's value.
constexpr PanelSetting::Switch ALL_SWITCHES[] = {PanelSetting::Switch::Music, PanelSetting::Switch::Sound,
                                                 PanelSetting::Switch::Vibration, PanelSetting::Switch::OpponentNote};

void SetTerm(Text* text, const char* term) {
    if (text) LocalizedText::Of(*text).SetTerm(term);
}

}  // namespace

bool PanelSetting::IsOn(Switch which) {
    switch (which) {
        case Switch::Music:
            return SoundMusicManager::GetMusic();
        case Switch::Sound:
            return SoundMusicManager::GetSound();
        case Switch::Vibration:
            return VariableSystem::Vibration();
        case Switch::OpponentNote:
            return VariableSystem::OnNoteEnemy();
    }
    return false;
}

int PanelSetting::StoredLanguageIndex() {
    // Before the player has picked one, the list shows the language the game speaks (the
    // desktop's on a first launch) rather than turning it into English.
    if (!VariableSystem::HasIndexLanguageSelected()) {
        const auto& names = Localization::LANGUAGES;
        const auto found = std::find(names.begin(), names.end(), Localization::Instance().CurrentLanguage());
        // A language missing from the table falls back to the first entry; nothing is stored in
        // this branch.
        return found == names.end() ? 0 : static_cast<int>(found - names.begin());
    }
    const int index = VariableSystem::IndexLanguageSelected();
    if (index >= 0 && index < static_cast<int>(Localization::LANGUAGES.size())) return index;
    VariableSystem::IndexLanguageSelected(0);
    return 0;
}

Image* PanelSetting::FillOf(Switch which) const {
    switch (which) {
        case Switch::Music:
            return imgIconMusic;
        case Switch::Sound:
            return imgIconSound;
        case Switch::Vibration:
            return imgIconVibration;
        case Switch::OpponentNote:
            return imgIconOpponentNote;
    }
    return nullptr;
}

void PanelSetting::Show() {
    PanelBase::Show();
    // The button follows the hook at each showing, so openOptions has to be set before Show for
    // the button to respond.
    if (btnOptions) btnOptions->SetInteractable(static_cast<bool>(openOptions));
    SelectLanguage(true);
}

// With isInit the stored index is put into the drop-down; without it the drop-down's own value is
// the pick. Either way the language is set before Init sets the terms of the panel's texts.
void PanelSetting::SelectLanguage(bool isInit) {
    int index = drop ? drop->Value() : 0;
    if (isInit) {
        index = StoredLanguageIndex();
        if (drop) drop->SetValue(index, false);
    }
    // The drop-down's value has not been checked so far, and it indexes the table on the next
    // line.
    if (index < 0 || index >= static_cast<int>(Localization::LANGUAGES.size())) index = 0;
    Localization::Instance().SetLanguage(Localization::LANGUAGES[static_cast<std::size_t>(index)]);
    // Opening the panel is no choice: only a pick (or an index stored before) is kept.
    if (!isInit || VariableSystem::HasIndexLanguageSelected()) VariableSystem::IndexLanguageSelected(index);
    Init();
}

void PanelSetting::Redraw(Switch which, bool animate) {
    Image* fill = FillOf(which);
    if (!fill) {
        // Without a picture no tween will end, so the guard is raised here; otherwise every later
        // Toggle would be dropped.
        if (animate) isChange = true;
        return;
    }
    TweenManager& tweens = Engine::Current().Tweens();
    TweenHandle& running = fills_[static_cast<std::size_t>(which)];
    // A redraw already on its way finishes by itself, and re-arms the guard as it ends.
    if (!animate && tweens.IsActive(running)) return;
    // The old tween goes first, so it cannot keep filling a picture that is about to be emptied or
    // filled anew.
    tweens.Kill(running);
    running = {};
    if (!IsOn(which)) {
        fill->SetFillAmount(0.0f);
        if (animate) isChange = true;  // nothing to wait for
        return;
    }
    if (!animate) {
        fill->SetFillAmount(1.0f);
        return;
    }
    // Toggles are refused until this tween completes, about FILL_SECONDS after the click.
    running = tweens.Fill(*fill, 1.0f, FILL_SECONDS).SetEase(Ease::OutCirc).OnComplete([this] { isChange = true; });
}

void PanelSetting::Init() {
    for (Switch which : ALL_SWITCHES) Redraw(which, false);
    SetTerm(txtLanguage, "LANGUAGE");
    SetTerm(txtSetting, "Setting");
}

// Flips one switch. A click while another switch's fill is still growing is dropped without a
// sound, since the guard is shared.
void PanelSetting::Toggle(Switch which) {
    if (!isChange) return;
    PanelBase::SoundClick();
    isChange = false;
    const bool on = !IsOn(which);
    switch (which) {
        case Switch::Music:
            SoundMusicManager::SetMusic(on);
            // Comes after SetMusic, so the new setting is in place when the manager is called;
            // there may be no manager.
            if (SoundMusicManager::instance) SoundMusicManager::instance->MusicHome(true);
            break;
        case Switch::Sound:
            SoundMusicManager::SetSound(on);
            break;
        case Switch::Vibration:
            VariableSystem::Vibration(on);
            break;
        case Switch::OpponentNote:
            VariableSystem::OnNoteEnemy(on);
            break;
    }
    Redraw(which, true);
}

void PanelSetting::ClickChangeMusic() { Toggle(Switch::Music); }
void PanelSetting::ClickChangeSound() { Toggle(Switch::Sound); }
void PanelSetting::ClickChangeVibration() { Toggle(Switch::Vibration); }
void PanelSetting::ClickChangeOpponentNote() { Toggle(Switch::OpponentNote); }

void PanelSetting::OnClickOptions() {
    if (!openOptions) {
        LogInfo("No options screen to open");
        return;
    }
    PanelBase::SoundClick();
    openOptions();
}

void PanelSetting::OnClickBackHome() {
    PanelBase::SoundClickExit();
    if (links.showHub) links.showHub();
    Hide();
}

}  // namespace Beatclash::UI::HomeUI
