/*
 * Builds and drives one scrolling column of song rows. Build makes the hidden list and its
 * scroller, LoadElement creates a row per song of the tab, and LayOut stacks the rows and tells
 * the scroller their total length. A reshuffle of the hot tab gives new songs to the same row
 * objects instead of building new ones. Taps, arrow keys and calls with a row all end in
 * SelectRow(int), which moves the highlight, the scroll position and the preview together.
 */
#include "ui/home/PopupListSong.h"

#include <algorithm>

#include "data/FreeMode.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "ui/home/ElementListSong.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/ListScroll.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/SongPreview.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

namespace {

// Also the margin above the first row and below the last one.
constexpr float ROW_GAP = 12.0f;

}  // namespace

PopupListSong& PopupListSong::Build(GameObject& parent, PopupListSongFreemode& screen, int idTab) {
    GameObject& object = AddFull(parent, "listSong" + std::to_string(idTab));
    auto& list = object.AddComponent<PopupListSong>();
    list.idPopup = idTab;
    list.screen = &screen;
    // A clear backdrop across the list: a drag anywhere between the rows scrolls it.
    auto& catcher = object.AddComponent<Image>();
    catcher.SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    GameObject& content = object.CreateChild("content");
    auto& rect = content.AddComponent<RectTransform>();
    // Stretched along the list's top edge with the pivot at its own top, so the content hangs down
    // from there and the rows take negative y positions.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    list.parentList = &content;
    object.AddComponent<RectMask>();  // rows scrolled past the list's edges vanish there
    auto& scroll = object.AddComponent<ListScroll>();
    scroll.content = &rect;
    scroll.keyStep = ElementListSong::ROW_HEIGHT + ROW_GAP;
    scroll.keysScroll = false;  // Up and Down move the chosen row, which scrolls into view
    // The scroller reports the tap as a point, which is compared with the rows' world rectangles,
    // so a tap that falls in a gap chooses nothing.
    scroll.onTap = [&list](Vec2 point) {
        for (std::size_t i = 0; i < list.listElementSong.size(); ++i) {
            const RectTransform* rect = list.listElementSong[i]->GetGameObject().transform.Rect();
            if (rect && rect->WorldRect().Contains(point)) list.SelectRow(static_cast<int>(i));
        }
    };
    list.scroll = &scroll;
    object.SetActive(false);
    return list;
}

// Meant to run once per list, since rows are appended and existing ones stay. An idPopup without a
// matching tab builds nothing.
void PopupListSong::LoadElement() {
    const auto& tabs = Data::FreeMode::GetListSongGeneral();
    if (idPopup < 0 || idPopup >= static_cast<int>(tabs.size())) return;
    const auto& tab = tabs[static_cast<std::size_t>(idPopup)];
    countSong = static_cast<int>(tab.listModeContain.size());
    isRandomSong = tab.IsHotTab();
    listIntIDSong.clear();
    for (const auto& song : tab.listModeContain) listIntIDSong.push_back(song.idSong);
    Random& random = Engine::Current().GetRandom();
    for (int position = 0; position < countSong; ++position) {
        ElementListSong& row = ElementListSong::Build(*parentList, *this);
        row.idTab = idPopup;
        // Drawing without repeats: the picked id is erased, so no entry is used twice. With ids
        // {0, 1, 2} a draw of 1 takes id 1 and leaves {0, 2}. The hot tab therefore ends with
        // listIntIDSong empty, while other tabs keep theirs filled.
        if (isRandomSong && !listIntIDSong.empty()) {
            const int at = random.Range(0, static_cast<int>(listIntIDSong.size()));
            row.idSong = listIntIDSong[static_cast<std::size_t>(at)];
            listIntIDSong.erase(listIntIDSong.begin() + at);
        } else {
            row.idSong = tab.listModeContain[static_cast<std::size_t>(position)].idSong;
        }
        row.nameSong = Data::FreeMode::Entry(idPopup, row.idSong).nameSong;
        row.InitSong(false);
        listElementSong.push_back(&row);
    }
    LayOut();
}

void PopupListSong::LayOut() {
    float y = -ROW_GAP;
    for (ElementListSong* row : listElementSong) {
        if (RectTransform* rect = row->GetGameObject().transform.Rect()) rect->SetAnchoredPosition({0.0f, y});
        y -= ElementListSong::ROW_HEIGHT + ROW_GAP;
    }
    if (scroll) {
        // y has gone one step beyond the last row, so three rows give 3 * ROW_HEIGHT + 4 *
        // ROW_GAP.
        scroll->contentLength = -y;
        if (const RectTransform* own = GetGameObject().transform.Rect()) scroll->viewportLength = own->Size().y;
        scroll->ScrollTo(0.0f);
    }
}

void PopupListSong::InitPopupSong() {
    for (ElementListSong* row : listElementSong) row->InitSong(true);
}

// Deals the songs out again over the existing rows, then returns the list to its top. The
// positions from HotOrder are used directly as song ids, so the hot tab's ids have to run from 0
// to countSong - 1. With four songs, featured 2 and draws 1, 1, 0 the order is 2, 1, 3, 0. If the
// featured index is out of range, HotOrder starts with 0.
void PopupListSong::RandomSongInTabHot() {
    if (!isRandomSong) return;
    const int featured = Data::FreeMode::GetIdSongByNameSong(idPopup, FEATURED_HOT_SONG);
    Random& random = Engine::Current().GetRandom();
    const std::vector<int> order = HotOrder(countSong, featured, [&random](int n) { return random.Range(0, n); });
    for (std::size_t i = 0; i < listElementSong.size() && i < order.size(); ++i) {
        ElementListSong& row = *listElementSong[i];
        row.idSong = order[i];
        row.nameSong = Data::FreeMode::Entry(idPopup, row.idSong).nameSong;
        row.InitSong(false);
    }
    LayOut();
}

void PopupListSong::Update() {
    const Input& input = Engine::Current().GetInput();
    // With nothing chosen yet, selectedRow is -1 and both keys start at row 0. At the ends
    // SelectRow clamps the index, so the choice stays put rather than wrapping round.
    if (input.GetKeyDown(Key::Down)) SelectRow(selectedRow + 1);
    if (input.GetKeyDown(Key::Up)) SelectRow(selectedRow < 0 ? 0 : selectedRow - 1);
}

void PopupListSong::ClearSelection() {
    selectedRow = -1;
    for (ElementListSong* row : listElementSong) row->SetChosen(false);
}

void PopupListSong::SelectRow(const ElementListSong& row) {
    for (std::size_t i = 0; i < listElementSong.size(); ++i) {
        if (listElementSong[i] == &row) SelectRow(static_cast<int>(i));
    }
}

void PopupListSong::SelectRow(int index) {
    if (listElementSong.empty()) return;
    selectedRow = std::clamp(index, 0, static_cast<int>(listElementSong.size()) - 1);
    for (std::size_t i = 0; i < listElementSong.size(); ++i) {
        listElementSong[i]->SetChosen(static_cast<int>(i) == selectedRow);
    }
    if (scroll) {
        // The row's top and bottom, measured down from the top of the list.
        const float step = ElementListSong::ROW_HEIGHT + ROW_GAP;
        const float top = ROW_GAP + static_cast<float>(selectedRow) * step;
        const float bottom = top + ElementListSong::ROW_HEIGHT;
        if (top < scroll->Offset()) scroll->ScrollTo(top - ROW_GAP);
        // Scrolls just far enough to show the row and the gap under it. With a viewport of 830 at
        // offset 0, a row bottom at 900 gives 900 + 12 - 830 = 82. A row already in full view
        // leaves the offset alone.
        if (bottom > scroll->Offset() + scroll->viewportLength)
            scroll->ScrollTo(bottom + ROW_GAP - scroll->viewportLength);
    }
    ElementListSong& row = *listElementSong[static_cast<std::size_t>(selectedRow)];
    // The name is read from the row, so after a reshuffle the preview matches the song the row now
    // holds.
    if (screen && screen->songPreview) screen->songPreview->Play(LowerCase(row.nameSong));
}

void PopupListSong::OnClickBackHome() {
    if (screen) screen->OnClickBackHome();
}

// True makes the buttons live and false blocks them, whatever the name suggests. A row may lack
// either button.
void PopupListSong::OffBtnBuy(bool isOn) {
    for (ElementListSong* row : listElementSong) {
        if (row->btnBuy) row->btnBuy->SetInteractable(isOn);
        if (row->btnWatchAds) row->btnWatchAds->SetInteractable(isOn);
    }
}

}  // namespace Beatclash::UI::HomeUI
