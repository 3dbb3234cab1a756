// The story screen: a carousel with one page per week ("parentList", pages "week0", ...)
// moved a page at a time by the arrows. Weeks just completed come first and the latest still
// new is shown; the arrows follow the page on screen.
#pragma once

#include <vector>

#include "base/Vec2.h"
#include "engine/core/TweenManager.h"
#include "ui/home/PanelBase.h"

namespace Beatclash::Platform {
class Button;
class GameObject;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class ElementListSongStoryMode;

class PopupListSongStoryMode : public Platform::CloneableComponent<PopupListSongStoryMode, PanelBase> {
 public:
    static constexpr float SLIDE_SECONDS = 0.25f;
    static constexpr float DISABLED_ICON_ALPHA = 100.0f / 255.0f;

    std::vector<ElementListSongStoryMode*> listElementSong;
    Platform::GameObject* parentList = nullptr;
    Platform::Button* btnNext = nullptr;
    Platform::Button* btnBack = nullptr;
    Platform::Button* btnBackHome = nullptr;
    int countClick = 0;
    int typeClick = -1;
    bool offButtonClick = true;
    Platform::Vec2 anchorPos{0.0f, 0.0f};

    PopupListSongStoryMode() = default;
    PopupListSongStoryMode(const PopupListSongStoryMode& other) : CloneableComponent(other) { slide_ = {}; }

    // The hidden screen "popupListSongStoryMode" filling `parent`.
    static PopupListSongStoryMode& Build(Platform::GameObject& parent);

    void LoadElement();
    void Show() override;
    void Update() override;
    void InitButton();
    void OnClickTransformListSong(int type);
    void OnClickBackHome();
    // The arrows' state from the page on screen.
    void RefreshArrows();

    // The once-only rule of a start: false once a battle or a video is under way.
    bool BeginAction();
    void EndAction() { acting_ = false; }

 private:
    void MoveTo(int page, bool animate);
    void LayOutPages();
    Platform::TweenHandle slide_{};
    bool acting_ = false;
};

}  // namespace Beatclash::UI::HomeUI
