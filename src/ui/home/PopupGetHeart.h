// The heart pop-up: a rewarded video gives `valueHeart` hearts. Opened from the home hub,
// from the battle's screens and from the not-enough pop-up; both scenes build it with
// BuildPopupGetHeart under their own interface.
#pragma once

#include <string>

#include "ui/home/HomeLayout.h"
#include "ui/home/PanelBase.h"

class StoreHeart;

namespace Beatclash::Platform {
class GameObject;
class Image;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class PopupGetHeart : public Platform::CloneableComponent<PopupGetHeart, PanelBase> {
 public:
    static constexpr const char* PLACEMENT = "GetHeart_InHome";
    static constexpr const char* REWARD_NAME = "Reward_GetHeart_InHome";

    int valueHeart = 1;
    Platform::Text* txtValueHeart_Inbutton = nullptr;
    Platform::Text* txtContent = nullptr;
    Platform::Image* imgPlayer = nullptr;
    std::string sprPlayer = "art/icons/player_sad.svg";
    StoreHeart* heart = nullptr;  // the scene's heart display, refreshed after a reward

    void Show() override;
    // Asks for one video; a second tap while it is under way asks for nothing.
    void OnClickWatch();
    // The video's answer: a complete one adds the hearts and closes the pop-up.
    void GetHeart(bool isComplete);
    void OnClickBack();
    void OnCloned(const Platform::CloneMap& copies) override;

    // The message for a balance: both lines when out of hearts, else only the second.
    static std::string ContentFor(int heartBalance);

 private:
    // Each showing opens one request window; answers meant for an earlier one are ignored.
    int showing_ = 0;
    bool requestOpen_ = false;
    AliveFlag alive_;
};

// A hidden heart pop-up "popupGetHeart" filling `parent`, with "btnWatch" and "btnBack";
// `heart` is the scene's heart display (or nullptr).
PopupGetHeart& BuildPopupGetHeart(Platform::GameObject& parent, StoreHeart* heart);

}  // namespace Beatclash::UI::HomeUI
