// One tab of the free-mode bar ("tab0", "tab1", ...): its name, its frame and highlight (the
// hot tab with its flame and a pulsing name), and the song list it owns.
#pragma once

#include <string>

#include "base/Color.h"
#include "engine/core/TweenManager.h"
#include "ui/home/PanelBase.h"
#include "ui/home/WidgetDeclarations.h"

namespace Beatclash::UI::HomeUI {

class PopupListSong;
class PopupListSongFreemode;

class ElementTabFreeMode : public Platform::CloneableComponent<ElementTabFreeMode, PanelBase> {
 public:
    int idTab = 0;
    Platform::Text* txtNameTab = nullptr;
    Platform::Image* imgFrame = nullptr;
    Platform::Image* imgHighLight = nullptr;
    Platform::SkeletonInterfaceComponent* skeletonFire = nullptr;
    Platform::Button* button = nullptr;
    std::string sprChoose = "ui/home/tab_choose.svg";
    std::string sprNormal = "ui/home/tab_normal.svg";
    std::string sprHot = "ui/home/tab_hot.svg";
    std::string sprHotChoose = "ui/home/tab_hot_choose.svg";
    std::string sprFrameHot = "ui/home/tab_frame_hot.svg";
    Platform::Color colorTabHot = Platform::Color::FromHex(0xff7a3d);
    PopupListSong* popupListSong = nullptr;
    PopupListSongFreemode* screen = nullptr;

    ElementTabFreeMode() = default;
    ElementTabFreeMode(const ElementTabFreeMode& other) : CloneableComponent(other) { pulse_ = {}; }

    // A tab "tab<idTab>" at its place in the bar.
    static ElementTabFreeMode& Build(Platform::GameObject& bar, PopupListSongFreemode& screen, int idTab);

    // Styles the tab; with `isInitBegin` makes and fills its list, else refreshes it.
    void Init(bool isInitBegin);
    void OnClickTab();
    void ShowTab();

 private:
    Platform::TweenHandle pulse_{};
};

}  // namespace Beatclash::UI::HomeUI
