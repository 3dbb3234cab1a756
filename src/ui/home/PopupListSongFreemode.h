// The free-mode screen: a horizontal bar of tabs ("parentList") and, in "parentListPopup",
// one song list per tab, the selected tab's shown. A start of a battle or of a video acts
// once until the screen is shown again, so a double tap never takes two hearts.
#pragma once

#include <vector>

#include "engine/core/TweenManager.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/PanelBase.h"

namespace Beatclash::Platform {
class Button;
class GameObject;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class ElementTabFreeMode;
class SongPreview;

class PopupListSongFreemode : public Platform::CloneableComponent<PopupListSongFreemode, PanelBase> {
 public:
    std::vector<ElementTabFreeMode*> listElementTabFreeMode;
    Platform::GameObject* parentList = nullptr;
    Platform::GameObject* parentListPopup = nullptr;
    Platform::Button* btnBackHome = nullptr;
    int idTabSelected = 0;
    int idTabSelecting = 0;
    SongPreview* songPreview = nullptr;  // the chosen row's song

    PopupListSongFreemode() = default;
    PopupListSongFreemode(const PopupListSongFreemode& other) : CloneableComponent(other) { barTween_ = {}; }

    // The hidden screen "popupListSongFreeMode" filling `parent`.
    static PopupListSongFreemode& Build(Platform::GameObject& parent);

    void LoadElement();
    void Show() override;
    void OnClickBackHome();
    void OffBtnTab(bool isOn);
    void InitAnchosPos(int count);
    ElementTabFreeMode* TabAt(int idTab) const;

    // The once-only rules of the screen's actions.
    bool IsLaunching() const { return launching_; }
    // A battle is on its way: the preview stops.
    void MarkLaunching();
    // False while a video is awaited or a battle is starting; else opens a new video request.
    bool BeginVideo();
    int VideoToken() const { return videoToken_; }
    // The answer to request `token`: true once for the request still awaited.
    bool EndVideo(int token);
    // Expires with the screen, for answers that arrive after the scene is gone.
    std::weak_ptr<const int> Life() const { return alive_.Watch(); }

 private:
    Platform::TweenHandle barTween_{};
    bool launching_ = false;
    bool videoPending_ = false;
    int videoToken_ = 0;
    AliveFlag alive_;
};

}  // namespace Beatclash::UI::HomeUI
