// The settings panel: music, sound, vibration and opponent-notes switches, each drawn as a
// fill that grows when it is turned on, and the language drop-down, which switches every text
// of the game at once. A button opens the options screen, through a hook its screen sets.
#pragma once

#include "ui/home/HomeLinks.h"
#include "ui/home/PanelBase.h"

#include "engine/core/TweenManager.h"

#include <array>
#include <functional>

namespace Beatclash::Platform {
class Button;
class Dropdown;
class Image;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class PanelSetting : public Platform::CloneableComponent<PanelSetting, PanelBase> {
 public:
    enum class Switch { Music, Sound, Vibration, OpponentNote };
    static constexpr float FILL_SECONDS = 0.5f;

    HomeLinks links;
    Platform::Dropdown* drop = nullptr;
    Platform::Image* imgIconMusic = nullptr;
    Platform::Image* imgIconSound = nullptr;
    Platform::Image* imgIconVibration = nullptr;
    Platform::Image* imgIconOpponentNote = nullptr;
    Platform::Text* txtLanguage = nullptr;
    Platform::Text* txtSetting = nullptr;
    Platform::Button* btnOptions = nullptr;
    // Opens the options screen; the button is inert while nothing is set.
    std::function<void()> openOptions;
    // A switch may be toggled (its redraw has ended).
    bool isChange = true;

    PanelSetting() = default;
    PanelSetting(const PanelSetting& other) = default;

    void Show() override;
    void SelectLanguage(bool isInit);
    void Init();
    void ClickChangeMusic();
    void ClickChangeSound();
    void ClickChangeVibration();
    void ClickChangeOpponentNote();
    void OnClickOptions();
    void OnClickBackHome();

    static bool IsOn(Switch which);
    // The language index stored for the settings, put right (and stored back) as 0, English,
    // when it is outside the table.
    static int StoredLanguageIndex();

 private:
    void Toggle(Switch which);
    void Redraw(Switch which, bool animate);
    Platform::Image* FillOf(Switch which) const;

    std::array<Platform::TweenHandle, 4> fills_{};
};

}  // namespace Beatclash::UI::HomeUI
