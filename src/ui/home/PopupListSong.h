// The song list of one free-mode tab: its rows under one container ("content"), scrolled
// inside the list. The hot tab lists its featured song first and the rest in a new random
// order each time the screen is shown. One row at a time is chosen (tapped, its difficulty
// stepped, or reached with Up/Down): it is lit and its song previews.
#pragma once

#include <string>
#include <vector>

#include "ui/home/PanelBase.h"

namespace Beatclash::Platform {
class GameObject;
}

namespace Beatclash::UI::HomeUI {

class ElementListSong;
class ListScroll;
class PopupListSongFreemode;

class PopupListSong : public Platform::CloneableComponent<PopupListSong, PanelBase> {
 public:
    // The hot tab's featured song (a content setting).
    static constexpr const char* FEATURED_HOT_SONG = "midnight";

    int idPopup = 0;
    std::vector<ElementListSong*> listElementSong;  // in display order
    Platform::GameObject* parentList = nullptr;
    std::vector<int> listIntIDSong;
    int countSong = 0;
    bool isRandomSong = false;
    PopupListSongFreemode* screen = nullptr;
    ListScroll* scroll = nullptr;
    int selectedRow = -1;  // in display order; -1 before any choice

    // A hidden list "listSong<idTab>" under `parent`.
    static PopupListSong& Build(Platform::GameObject& parent, PopupListSongFreemode& screen, int idTab);

    void LoadElement();
    void InitPopupSong();
    void RandomSongInTabHot();
    void OnClickBackHome();
    // Buy and video buttons of every row on or off.
    void OffBtnBuy(bool isOn);
    // Chooses the row at `index` (clamped to the list): lit, scrolled into view, previewed.
    void SelectRow(int index);
    void SelectRow(const ElementListSong& row);
    // No row chosen (the list is shown afresh).
    void ClearSelection();
    void Update() override;

    // The hot tab's order: the featured position first, then the others as `draw` picks them
    // (draw(n) gives an index below n).
    template <class Draw>
    static std::vector<int> HotOrder(int count, int featured, Draw draw) {
        std::vector<int> left;
        for (int i = 0; i < count; ++i) left.push_back(i);
        std::vector<int> order;
        auto take = [&](std::size_t at) {
            order.push_back(left[at]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
        };
        if (count > 0) take(static_cast<std::size_t>(featured >= 0 && featured < count ? featured : 0));
        while (!left.empty()) take(static_cast<std::size_t>(draw(static_cast<int>(left.size()))));
        return order;
    }

 private:
    void LayOut();
};

}  // namespace Beatclash::UI::HomeUI
