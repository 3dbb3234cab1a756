/*
 * Builds the panel that lists other games and keeps its rows in step with the lists held by
 * CC_PushMoreGames. Build lays out the fixed parts once and leaves the panel inactive with no
 * rows. Each Show then runs Refresh, which fills rows from a pool that only grows, hides the
 * surplus and returns the list to its top. A press on a row carries its position back to
 * CC_PushMoreGames, so row order must match the order of those lists.
 */
#include "ui/home/PanelMoreGames.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "promo/CC_PushMoreGames.h"
#include "ui/home/ElementMoreGame.h"
#include "ui/home/EscapeBack.h"
#include "ui/home/ListScroll.h"
#include "ui/home/PanelWidgets.h"

#include <algorithm>

namespace Beatclash::UI::HomeUI {

using namespace Platform;
using namespace Widgets;

namespace {

constexpr float TITLE_Y = 470.0f;
// Centred at -40 and 820 high, the list spans y from 370 down to -450, which keeps its top 40
// below the title ribbon's lower edge at 410.
constexpr Vec2 LIST_CENTRE{0.0f, -40.0f};
constexpr Vec2 LIST_SIZE{620.0f, 820.0f};

}  // namespace

PanelMoreGames& PanelMoreGames::Build(GameObject& parent, const HomeLinks& links) {
    GameObject& root = parent.CreateChild("panelMoreGames");
    root.AddComponent<RectTransform>().Stretch();
    Backdrop(root);
    Picture(root, "imgFrame", "ui/panels/frame.svg", {0.0f, -20.0f}, {660.0f, 960.0f});
    Picture(root, "imgTitle", "ui/panels/title_ribbon.svg", {0.0f, TITLE_Y}, {520.0f, 120.0f});
    TermLabel(root, "txtTitle", "More games", {0.0f, TITLE_Y + 6.0f}, {460.0f, 80.0f}, 46.0f, GOLD);
    auto& panel = root.AddComponent<PanelMoreGames>();
    panel.links = links;

    // A clear catcher across the list: a drag anywhere between the rows scrolls it.
    GameObject& list = Child(root, "listGames", LIST_CENTRE, LIST_SIZE);
    list.AddComponent<Image>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    GameObject& content = list.CreateChild("content");
    auto& rect = content.AddComponent<RectTransform>();
    // Anchored and pivoted at the top edge, the content takes the list's full width and its rows
    // hang downwards from there. Its own height stays zero; the scroll range comes from
    // contentLength, set in Refresh.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    list.AddComponent<RectMask>();  // rows scrolled past the list's edges vanish there
    auto& scroll = list.AddComponent<ListScroll>();
    scroll.content = &rect;
    scroll.viewportLength = LIST_SIZE.y;
    scroll.keyStep = ROW_HEIGHT;
    panel.content = &content;
    panel.scroll = &scroll;

    Text& empty = Label(root, "txtEmpty", "", LIST_CENTRE, {560.0f, 120.0f}, 34.0f);
    empty.GetGameObject().AddComponent<LocalizedText>().SetTerm(EMPTY_TERM, false);
    empty.GetGameObject().SetActive(false);
    panel.txtEmpty = &empty.GetGameObject();

    MarkEscapeBack(MakeButton(root, "btnClose", "ui/panels/button_close.svg", {292.0f, TITLE_Y}, {84.0f, 84.0f},
                              [&panel] { panel.OnClickClose(); }));
    root.SetActive(false);
    return panel;
}

void PanelMoreGames::Show() {
    PanelBase::Show();
    Refresh();
}

// Creates rows up to the index on first need and reuses them afterwards. The listener is added
// only at creation, so repeated refreshes do not stack up several openings per press.
ElementMoreGame& PanelMoreGames::RowAt(std::size_t index) {
    while (rows_.size() <= index) {
        ElementMoreGame& row = ElementMoreGame::Build(*content, rows_.size(), ROW_HEIGHT);
        const std::size_t at = row.index;
        row.btnOpen->onClick.AddListener([this, at] { OnClickOpen(at); });
        rows_.push_back(&row);
    }
    return *rows_[index];
}

void PanelMoreGames::Refresh() {
    shown_ = 0;
    const CC_PushMoreGames* games = CC_PushMoreGames::current.Get();
    if (games != nullptr && content != nullptr) {
        // A game needs both a link and a name: with 5 links and 3 names, 3 rows show.
        const std::size_t count = std::min(games->linkApp.size(), games->lstNamegames.size());
        for (std::size_t i = 0; i < count; ++i) {
            ElementMoreGame& row = RowAt(i);
            row.GetGameObject().SetActive(true);
            row.Init(games->lstNamegames[i]);
        }
        shown_ = count;
    }
    // Rows left from a longer earlier list are hidden, not destroyed: going from 5 games to 3
    // hides rows 3 and 4. Without a source, every row is hidden and the empty text shows.
    for (std::size_t i = shown_; i < rows_.size(); ++i) rows_[i]->GetGameObject().SetActive(false);
    if (txtEmpty) txtEmpty->SetActive(shown_ == 0);
    if (scroll) {
        scroll->contentLength = static_cast<float>(shown_) * ROW_HEIGHT;
        scroll->ScrollTo(0.0f);
    }
}

void PanelMoreGames::OnClickOpen(std::size_t index) {
    SoundClick();
    // The same guarded path as the hub's icon: https store links only, through the device.
    if (CC_PushMoreGames::current) CC_PushMoreGames::current->OpenGame(index);
}

void PanelMoreGames::OnClickClose() {
    SoundClickExit();
    if (links.showHub) links.showHub();
    Hide();
}

}  // namespace Beatclash::UI::HomeUI
