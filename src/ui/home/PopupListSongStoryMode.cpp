/*
 * Runs the story carousel: one page per week, side by side on a strip that slides behind fixed
 * arrows. LoadElement creates the pages in week order; at each Show, InitButton reads their unlock
 * state and new marks again, reorders them and picks the page to open. The arrow buttons and the
 * Left and Right keys share OnClickTransformListSong, which leaves the clamping and the slide to
 * MoveTo. countClick is a position in the current display order, not a week number.
 */
#include "ui/home/PopupListSongStoryMode.h"

#include <algorithm>

#include "data/StoryMode.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "persistence/VariableSystem.h"
#include "ui/home/ElementListSongStoryMode.h"
#include "ui/home/EscapeBack.h"
#include "ui/home/HomeLayout.h"
#include "ui/home/StoryPageOrder.h"
#include "ui/home/UIHomeManager.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

PopupListSongStoryMode& PopupListSongStoryMode::Build(GameObject& parent) {
    GameObject& object = AddFull(parent, "popupListSongStoryMode");
    auto& screen = object.AddComponent<PopupListSongStoryMode>();
    AddFull(object, "imgBackground").AddComponent<Image>().SetSprite("ui/home/story_background.svg");
    GameObject& carousel = object.CreateChild("parentList");
    auto& rect = carousel.AddComponent<RectTransform>();
    // Held at the left edge, halfway up, with a left pivot, so page positions count from the left
    // and moving the strip to a negative x brings later pages into view.
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetSizeDelta({0.0f, 1000.0f});
    rect.SetAnchoredPosition({0.0f, -40.0f});
    screen.parentList = &carousel;

    Image& header = AddImage(object, "imgHeader", "ui/home/header.svg", {0.0f, 570.0f}, {720.0f, 140.0f});
    LocalizedText::Of(AddText(header.GetGameObject(), "txtTitle", "", {0.0f, 8.0f}, {440.0f, 70.0f}, 50.0f,
                              TextAnchor::MiddleCenter, GOLD))
        .SetTerm("Story mode");
    screen.btnBackHome =
        &AddButton(header.GetGameObject(), "btnBackHome", "ui/home/button_back.svg", {-300.0f, 8.0f}, {96.0f, 96.0f});
    screen.btnBackHome->onClick.AddListener([&screen] { screen.OnClickBackHome(); });
    MarkEscapeBack(*screen.btnBackHome);

    screen.btnBack = &AddButton(object, "btnBack", "ui/home/carousel_button.svg", {-318.0f, 0.0f}, {76.0f, 150.0f});
    AddImage(screen.btnBack->GetGameObject(), "imgIcon", "ui/home/arrow_left.svg", {0.0f, 0.0f}, {46.0f, 56.0f})
        .SetRaycastTarget(false);
    screen.btnNext = &AddButton(object, "btnNext", "ui/home/carousel_button.svg", {318.0f, 0.0f}, {76.0f, 150.0f});
    AddImage(screen.btnNext->GetGameObject(), "imgIcon", "ui/home/arrow_right.svg", {0.0f, 0.0f}, {46.0f, 56.0f})
        .SetRaycastTarget(false);
    screen.btnBack->onClick.AddListener([&screen] { screen.OnClickTransformListSong(-1); });
    screen.btnNext->onClick.AddListener([&screen] { screen.OnClickTransformListSong(1); });
    object.SetActive(false);
    return screen;
}

void PopupListSongStoryMode::LoadElement() {
    // Pages are built once; later showings just rearrange them.
    if (!listElementSong.empty() || !parentList) return;
    for (int week = 0; week < Data::StoryMode::Count(); ++week) {
        ElementListSongStoryMode& page = ElementListSongStoryMode::Build(*parentList, *this, week);
        const auto configs = Data::StoryMode::GetListSongConfig(week);
        // The first configuration decides how many songs the week has, and the ids are simply 0 up
        // to that number less one. A week without configurations gets a page with no songs.
        const int songs = configs.empty() ? 0 : static_cast<int>(configs.front().listSongStoryMode.size());
        for (int song = 0; song < songs; ++song) page.idSong.push_back(song);
        page.InitSong(true);
        listElementSong.push_back(&page);
    }
    LayOutPages();
}

void PopupListSongStoryMode::LayOutPages() {
    // Places pages by sibling index, not by their order in listElementSong, so the indexes must be
    // up to date before this runs. Index 0 lands at half a page width and index 2 at two and a
    // half.
    for (const auto& child : parentList->Children()) {
        if (RectTransform* rect = child->transform.Rect()) {
            rect->SetAnchoredPosition(
                {ElementListSongStoryMode::PAGE_WIDTH * (static_cast<float>(child->SiblingIndex()) + 0.5f), 0.0f});
        }
    }
}

void PopupListSongStoryMode::Show() {
    acting_ = false;
    PanelBase::Show();
    InitButton();
}

// Refreshes the pages and puts them in the order ArrangeStoryPages returns, then moves to the page
// it names. The steps depend on each other: sibling indexes first, then the layout that reads
// them, then the move.
void PopupListSongStoryMode::InitButton() {
    const int count = static_cast<int>(listElementSong.size());
    std::vector<bool> unlocked(static_cast<std::size_t>(count));
    std::vector<bool> marked(static_cast<std::size_t>(count));
    // listElementSong is still in the order of the previous showing, so the pages are first filed
    // by week, which is how the arrays passed to ArrangeStoryPages are indexed. A page needs an
    // idWeek from 0 to count - 1 to get a slot and stay in the rebuilt list.
    std::vector<ElementListSongStoryMode*> byWeek(static_cast<std::size_t>(count), nullptr);
    for (ElementListSongStoryMode* page : listElementSong) {
        page->InitScore();
        if (page->idWeek < 0 || page->idWeek >= count) continue;
        byWeek[static_cast<std::size_t>(page->idWeek)] = page;
        unlocked[static_cast<std::size_t>(page->idWeek)] = page->isUnLock;
        marked[static_cast<std::size_t>(page->idWeek)] = page->HasNewMark();
    }
    const StoryPageOrder order = ArrangeStoryPages(unlocked, VariableSystem::GetListIDWeekSort(), marked, countClick);
    // byWeek still holds the pages, so the list can be emptied and refilled. The weeks in the
    // order index byWeek directly and must be below count.
    listElementSong.clear();
    for (int week : order.weeks) {
        ElementListSongStoryMode* page = byWeek[static_cast<std::size_t>(week)];
        if (!page) continue;
        // The list's size before the append is the page's new position: 0 for the first, 1 for the
        // next.
        page->GetGameObject().SetSiblingIndex(static_cast<int>(listElementSong.size()));
        listElementSong.push_back(page);
    }
    LayOutPages();
    // A jump has no click to give a direction, so one is set here: with five pages, a jump to page
    // 4 gives 1 and a jump to page 2 gives -1.
    if (order.jump) typeClick = order.page == count - 1 ? 1 : -1;
    MoveTo(order.page, !order.jump);
    // Done after the move, so the pages are configured with the final order and countClick in
    // place.
    for (ElementListSongStoryMode* page : listElementSong) {
        page->ConfigButton();
        page->CheckUnlockAllSongFirst();
    }
}

void PopupListSongStoryMode::OnClickTransformListSong(int type) {
    const int last = static_cast<int>(listElementSong.size()) - 1;
    // The carousel does not wrap: a step beyond either end just refreshes the arrows, without a
    // sound. With no pages last is -1, and both directions stop here.
    if ((type < 0 && countClick <= 0) || (type > 0 && countClick >= last)) {
        offButtonClick = true;
        RefreshArrows();
        return;
    }
    SoundClick();
    typeClick = type < 0 ? -1 : 1;
    MoveTo(countClick + typeClick, true);
}

void PopupListSongStoryMode::MoveTo(int page, bool animate) {
    const int last = static_cast<int>(listElementSong.size()) - 1;
    // std::clamp needs its low bound not to exceed its high one, so an empty list, where last is
    // -1, is handled apart.
    countClick = last < 0 ? 0 : std::clamp(page, 0, last);
    offButtonClick = countClick == 0 || countClick == last;
    RefreshArrows();
    RectTransform* rect = parentList ? parentList->transform.Rect() : nullptr;
    if (!rect) return;
    TweenManager& tweens = Engine::Current().Tweens();
    // Quick clicks can arrive in mid-slide. The old tween is dropped and the new one starts from
    // wherever the strip is now.
    tweens.Kill(slide_);
    slide_ = {};
    // The target is worked out from anchorPos, not from the strip's present place, so interrupted
    // slides add no drift. Page 2 always means two page widths left of anchorPos.x.
    const Vec2 target{anchorPos.x - static_cast<float>(countClick) * ElementListSongStoryMode::PAGE_WIDTH,
                      rect->AnchoredPosition().y};
    if (animate) {
        slide_ = tweens.MoveAnchored(*rect, target, SLIDE_SECONDS).SetEase(Ease::OutSine);
    } else {
        rect->SetAnchoredPosition(target);
    }
}

void PopupListSongStoryMode::RefreshArrows() {
    const StoryArrows arrows = ArrowsFor(countClick, static_cast<int>(listElementSong.size()));
    auto set = [](Button* button, bool on) {
        if (!button) return;
        button->SetInteractable(on);
        // The icon is looked up as the button's first child, which is where Build puts it. Its
        // colour is kept and just the alpha changes.
        if (GameObject* icon = button->GetGameObject().Child(0)) {
            if (auto* image = icon->GetComponent<Image>()) {
                Color colour = image->GetColor();
                colour.a = on ? 1.0f : DISABLED_ICON_ALPHA;
                image->SetColor(colour);
            }
        }
    };
    set(btnBack, arrows.back);
    set(btnNext, arrows.next);
}

void PopupListSongStoryMode::Update() {
    // The keyboard turns the pages too.
    const Input& input = Engine::Current().GetInput();
    // Keys bypass the arrow buttons and their interactable state, so the end check in
    // OnClickTransformListSong is what stops them on the first and last page.
    if (input.GetKeyDown(Key::Left)) OnClickTransformListSong(-1);
    if (input.GetKeyDown(Key::Right)) OnClickTransformListSong(1);
}

void PopupListSongStoryMode::OnClickBackHome() {
    SoundClickExit();
    if (UIHomeManager::instance) UIHomeManager::instance->ShowPanelHomeUI();
    Hide();
}

// Gives true to the first caller after a Show and false to later ones, so two quick taps start one
// action. Show lowers the flag again.
bool PopupListSongStoryMode::BeginAction() {
    if (acting_) return false;
    acting_ = true;
    return true;
}

}  // namespace Beatclash::UI::HomeUI
