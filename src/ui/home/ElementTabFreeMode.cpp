/*
 * Builds one tab of the free-mode bar, styles it as hot or plain, and switches the song list on
 * show when it is clicked. Two saved ids drive this: IdTabSelected decides which tab is styled as
 * chosen, and IdTabSelecting remembers whose list is showing. A click writes the first, lets
 * ShowTab swap the lists, and only then writes the second. A tab gets its list from Init(true);
 * later Init(false) calls refresh that list and the styling.
 */
#include "ui/home/ElementTabFreeMode.h"

#include "data/FreeMode.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/skeleton/SkeletonInterfaceComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "persistence/VariableSystem.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/PopupListSong.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/TabBarPosition.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

namespace {
constexpr float HOT_PULSE_MOST = 1.5f;
}  // namespace

ElementTabFreeMode& ElementTabFreeMode::Build(GameObject& bar, PopupListSongFreemode& screen, int idTab) {
    GameObject& object = bar.CreateChild("tab" + std::to_string(idTab));
    // Tabs are placed from the left edge of the bar by their centres: tab 2 sits 2.5 tab widths
    // in. Taking 8 units off the width leaves that gap between neighbours.
    Place(object, {TAB_WIDTH * (static_cast<float>(idTab) + 0.5f), 0.0f}, {TAB_WIDTH - 8.0f, 96.0f}, {0.0f, 0.5f});
    auto& tab = object.AddComponent<ElementTabFreeMode>();
    tab.idTab = idTab;
    tab.screen = &screen;
    tab.imgFrame = &object.AddComponent<Image>();
    tab.button = &object.AddComponent<Button>();
    GameObject& fire = object.CreateChild("skeletonFire");
    Place(fire, {0.0f, -40.0f}, {150.0f, 80.0f});
    tab.skeletonFire = &fire.AddComponent<SkeletonInterfaceComponent>();
    tab.skeletonFire->skeletonName = "skeletons/fire/fire.json";
    tab.skeletonFire->startingAnimation = "idle";
    fire.transform.SetLocalScale(1.1f);
    tab.imgHighLight = &AddImage(object, "imgHighLight", "", {0.0f, 0.0f}, {TAB_WIDTH - 8.0f, 96.0f});
    // The highlight covers the whole tab, so it is kept out of raycasts and a press reaches the
    // tab's own image.
    tab.imgHighLight->SetRaycastTarget(false);
    tab.txtNameTab = &AddText(object, "txtNameTab", "", {0.0f, 0.0f}, {TAB_WIDTH - 24.0f, 60.0f}, 34.0f);
    tab.button->onClick.AddListener([&tab] { tab.OnClickTab(); });
    return tab;
}

void ElementTabFreeMode::Init(bool isInitBegin) {
    const auto& tabs = Data::FreeMode::GetListSongGeneral();
    // An id outside the table counts as not hot, which also keeps the lookup below within bounds.
    const bool known = idTab >= 0 && idTab < static_cast<int>(tabs.size());
    const bool hot = known && tabs[static_cast<std::size_t>(idTab)].IsHotTab();
    const bool selected = VariableSystem::IdTabSelected() == idTab;
    if (txtNameTab) LocalizedText::Of(*txtNameTab).SetTerm(Data::FreeMode::GetNameTab(idTab));
    TweenManager& tweens = Engine::Current().Tweens();
    if (hot) {
        if (txtNameTab) {
            txtNameTab->SetColor(Color::White());
            txtNameTab->SetOutline(4.0f, Color::FromHex(0x000000));
            // The name pulses up to HOT_PULSE_MOST times its size: a long one is fitted to
            // the tab at that size, so the pulse never carries it past the tab.
            if (RectTransform* rect = txtNameTab->GetGameObject().transform.Rect())
                rect->SetSizeDelta({(TAB_WIDTH - 24.0f) / HOT_PULSE_MOST, rect->SizeDelta().y});
        }
        if (imgHighLight) {
            imgHighLight->GetGameObject().SetActive(true);
            imgHighLight->SetSprite(selected ? sprHotChoose : sprFrameHot);
        }
        if (imgFrame) {
            imgFrame->SetSprite(sprHot);
            imgFrame->SetColor(colorTabHot);
        }
        if (skeletonFire) skeletonFire->GetGameObject().SetActive(true);
        // Init runs again at each switch of tabs, so a pulse already running is left alone instead
        // of being started over.
        if (txtNameTab && !tweens.IsActive(pulse_)) {
            Transform& name = txtNameTab->GetGameObject().transform;
            pulse_ = tweens.Scale(name, HOT_PULSE_MOST, 0.3f)
                         .From(1.3f)
                         .SetDelay(1.0f)
                         .SetEase(Ease::InBack)
                         .SetLoops(-1, LoopType::Restart);
        }
    } else {
        // Killing the tween leaves the name at whatever scale the pulse had reached, hence the
        // reset to 1 below.
        tweens.Kill(pulse_);
        pulse_ = {};
        if (txtNameTab) {
            txtNameTab->GetGameObject().transform.SetLocalScale(1.0f);
            txtNameTab->SetColor(Color::FromHex(0x000000));
            txtNameTab->SetOutline(4.0f, Color::White());
        }
        if (imgFrame) {
            imgFrame->SetColor(Color::White());
            imgFrame->SetSprite(selected ? sprChoose : sprNormal);
        }
        if (imgHighLight) imgHighLight->GetGameObject().SetActive(false);
        if (skeletonFire) skeletonFire->GetGameObject().SetActive(false);
    }
    // The first pass makes the list, and only when the screen has a parent for it. Later passes
    // refresh it, and a tab without a list is only restyled.
    if (isInitBegin) {
        if (screen && screen->parentListPopup) {
            popupListSong = &PopupListSong::Build(*screen->parentListPopup, *screen, idTab);
            popupListSong->LoadElement();
        }
    } else if (popupListSong) {
        popupListSong->InitPopupSong();
    }
}

void ElementTabFreeMode::OnClickTab() {
    if (VariableSystem::IdTabSelecting() == idTab) return;
    SoundClick();
    // The order matters: Init, called through ShowTab, compares with IdTabSelected to choose
    // sprites, while ShowTab needs the old IdTabSelecting to know which list to hide. Clicking tab
    // 2 while tab 0 shows sets selected to 2, hides list 0, then sets selecting to 2.
    VariableSystem::IdTabSelected(idTab);
    ShowTab();
    VariableSystem::IdTabSelecting(idTab);
}

void ElementTabFreeMode::ShowTab() {
    if (!screen) return;
    if (popupListSong) popupListSong->Show();
    const int previous = VariableSystem::IdTabSelecting();
    if (previous != idTab) {
        if (ElementTabFreeMode* shown = screen->TabAt(previous)) {
            if (shown->popupListSong) shown->popupListSong->Hide();
        }
    }
    // The tabs are all restyled, as the one left loses its chosen look when this one gains it.
    for (ElementTabFreeMode* tab : screen->listElementTabFreeMode) tab->Init(false);
    screen->InitAnchosPos(static_cast<int>(screen->listElementTabFreeMode.size()));
}

}  // namespace Beatclash::UI::HomeUI
