/*
 * Assembles the free-mode screen and keeps its tab bar, song lists and once-only actions in step.
 * Build creates the layers in drawing order and LoadElement fills the bar with tabs; Show then
 * resets the guards, prepares the lists and opens the one whose id VariableSystem holds as
 * selected. Show and BeginVideo both advance one token counter, and EndVideo compares against it
 * to tell a current answer from a late one.
 */
#include "ui/home/PopupListSongFreemode.h"

#include "data/FreeMode.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "persistence/VariableSystem.h"
#include "ui/home/ElementTabFreeMode.h"
#include "ui/home/EscapeBack.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/PopupListSong.h"
#include "ui/home/SongPreview.h"
#include "ui/home/TabBarPosition.h"
#include "ui/home/UIHomeManager.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

namespace {

// Comes to 540; the header is then placed at 490 and the tab bar at 365.
constexpr float HEADER_TOP = 1280.0f / 2.0f - 100.0f;  // below the coin-and-heart bar

}  // namespace

PopupListSongFreemode& PopupListSongFreemode::Build(GameObject& parent) {
    GameObject& object = AddFull(parent, "popupListSongFreeMode");
    auto& screen = object.AddComponent<PopupListSongFreemode>();
    AddFull(object, "imgBackground").AddComponent<Image>().SetSprite("ui/home/list_background.svg");

    // The lists first, so the header and the tab bar cover rows scrolled past the top.
    GameObject& lists = object.CreateChild("parentListPopup");
    Place(lists, {0.0f, -185.0f}, {720.0f, 830.0f});
    screen.parentListPopup = &lists;

    Image& header = AddImage(object, "imgHeader", "ui/home/header.svg", {0.0f, HEADER_TOP - 50.0f}, {720.0f, 140.0f});
    LocalizedText::Of(AddText(header.GetGameObject(), "txtTitle", "", {0.0f, 8.0f}, {440.0f, 70.0f}, 50.0f,
                              TextAnchor::MiddleCenter, GOLD))
        .SetTerm("Free mode");
    screen.btnBackHome =
        &AddButton(header.GetGameObject(), "btnBackHome", "ui/home/button_back.svg", {-300.0f, 8.0f}, {96.0f, 96.0f});
    screen.btnBackHome->onClick.AddListener([&screen] { screen.OnClickBackHome(); });
    MarkEscapeBack(*screen.btnBackHome);

    Image& barFrame =
        AddImage(object, "imgTabBar", "ui/home/tab_bar.svg", {0.0f, HEADER_TOP - 175.0f}, {720.0f, 116.0f});
    GameObject& bar = barFrame.GetGameObject().CreateChild("parentList");
    auto& barRect = bar.AddComponent<RectTransform>();
    // Pinned to the frame's left edge and growing rightwards from a left pivot. The width stays 0
    // until LoadElement knows how many tabs there are.
    barRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    barRect.SetPivot({0.0f, 0.5f});
    barRect.SetSizeDelta({0.0f, 0.0f});
    screen.parentList = &bar;

    screen.songPreview = &SongPreview::Build(object);

    // The bottom edge, drawn over rows scrolled past the bottom.
    AddImage(object, "imgFooter", "ui/home/footer.svg", {0.0f, -610.0f}, {720.0f, 60.0f}).SetRaycastTarget(false);
    object.SetActive(false);
    return screen;
}

void PopupListSongFreemode::LoadElement() {
    // Once tabs exist a repeated call does nothing, so the bar never gets a second set.
    if (!listElementTabFreeMode.empty() || !parentList) return;
    const int count = Data::FreeMode::CountSongGeneral();
    for (int id = 0; id < count; ++id) {
        ElementTabFreeMode& tab = ElementTabFreeMode::Build(*parentList, *this, id);
        listElementTabFreeMode.push_back(&tab);
        tab.Init(true);
    }
    // The width is counted in unscaled tab widths; the scale set below then applies to the bar and
    // its tabs together.
    if (RectTransform* rect = parentList->transform.Rect()) {
        rect->SetSizeDelta({TAB_WIDTH * static_cast<float>(count), 0.0f});
    }
    parentList->transform.SetLocalScale(TabBarScale(count));
}

ElementTabFreeMode* PopupListSongFreemode::TabAt(int idTab) const {
    if (idTab < 0 || idTab >= static_cast<int>(listElementTabFreeMode.size())) return nullptr;
    return listElementTabFreeMode[static_cast<std::size_t>(idTab)];
}

void PopupListSongFreemode::Show() {
    launching_ = false;
    videoPending_ = false;
    ++videoToken_;  // an answer to a video asked before this showing no longer counts
    PanelBase::Show();
    // The lists are hidden and reshuffled before the selected one is shown, so the new order is in
    // place by the time it appears. The shuffle returns at once for tabs other than the hot one.
    for (ElementTabFreeMode* tab : listElementTabFreeMode) {
        if (!tab->popupListSong) continue;
        tab->popupListSong->Hide();
        tab->popupListSong->ClearSelection();
        tab->popupListSong->RandomSongInTabHot();
    }
    const int selected = VariableSystem::IdTabSelected();
    // A saved id outside the bar gives nullptr, and then no list is opened.
    if (ElementTabFreeMode* tab = TabAt(selected)) {
        if (tab->popupListSong) tab->popupListSong->Show();
        tab->Init(false);
    }
    InitAnchosPos(static_cast<int>(listElementTabFreeMode.size()));
}

void PopupListSongFreemode::OnClickBackHome() {
    SoundClick();
    if (UIHomeManager::instance) UIHomeManager::instance->ShowPanelHomeUI();
    Hide();
}

// Passes the same switch to the tabs and to the buy and video buttons in their lists; true means
// live. The back button is left alone, so the player can still leave.
void PopupListSongFreemode::OffBtnTab(bool isOn) {
    for (ElementTabFreeMode* tab : listElementTabFreeMode) {
        if (tab->button) tab->button->SetInteractable(isOn);
        if (tab->popupListSong) tab->popupListSong->OffBtnBuy(isOn);
    }
}

// Copies the saved tab ids into the fields and moves the bar to the place TabBarTarget picks for
// them, sliding or jumping as it says. The height is kept as it is.
void PopupListSongFreemode::InitAnchosPos(int count) {
    idTabSelected = VariableSystem::IdTabSelected();
    idTabSelecting = VariableSystem::IdTabSelecting();
    RectTransform* rect = parentList ? parentList->transform.Rect() : nullptr;
    if (!rect) return;
    const TabBarMove move = TabBarTarget(idTabSelected, idTabSelecting, count);
    TweenManager& tweens = Engine::Current().Tweens();
    // A slide still running has to go first, even when the bar is about to jump, or it would go on
    // moving the bar away from the new target.
    tweens.Kill(barTween_);
    barTween_ = {};
    const Vec2 target{TabBarOnScreen(move.x, count), rect->AnchoredPosition().y};
    if (move.animate) {
        barTween_ = tweens.MoveAnchored(*rect, target, TAB_BAR_SLIDE_SECONDS).SetEase(Ease::OutSine);
    } else {
        rect->SetAnchoredPosition(target);
    }
}

// The flag is lowered again in Show, and until then BeginVideo refuses.
void PopupListSongFreemode::MarkLaunching() {
    launching_ = true;
    if (songPreview) songPreview->Stop();
}

// After a true result the caller reads VideoToken() and hands that number back to EndVideo with
// the answer.
bool PopupListSongFreemode::BeginVideo() {
    if (videoPending_ || launching_) return false;
    videoPending_ = true;
    ++videoToken_;
    return true;
}

// A request opened as token 5 is void once Show has raised the counter to 6, so EndVideo(5)
// returns false. A repeated answer fails as well, because the first one cleared videoPending_.
bool PopupListSongFreemode::EndVideo(int token) {
    if (!videoPending_ || token != videoToken_) return false;
    videoPending_ = false;
    return true;
}

}  // namespace Beatclash::UI::HomeUI
