// The list of the maker's other games: a row per downloaded game (its icon, or our own
// placeholder until it arrives, its name and an open button that opens its store page), or a
// short notice when there is none. The rows are refreshed each time the panel is shown, since
// the list may arrive after the hub opened.
#pragma once

#include "ui/home/HomeLinks.h"
#include "ui/home/PanelBase.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Beatclash::Platform {
class GameObject;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class ElementMoreGame;
class ListScroll;

class PanelMoreGames : public Platform::CloneableComponent<PanelMoreGames, PanelBase> {
 public:
    static constexpr const char* PLACEHOLDER_ICON = "ui/home/game_placeholder.svg";
    static constexpr const char* EMPTY_TERM = "No games to show right now";
    static constexpr float ROW_HEIGHT = 150.0f;

    HomeLinks links;
    // "listGames/content": the rows "game0", "game1", … are its children.
    Platform::GameObject* content = nullptr;
    ListScroll* scroll = nullptr;
    Platform::GameObject* txtEmpty = nullptr;

    PanelMoreGames() = default;
    PanelMoreGames(const PanelMoreGames& other) : CloneableComponent(other) {
        content = nullptr;
        scroll = nullptr;
        txtEmpty = nullptr;
        rows_.clear();
    }

    // The panel, hidden, as a child of `parent`.
    static PanelMoreGames& Build(Platform::GameObject& parent, const HomeLinks& links);

    void Show() override;
    // Lays the rows out from the downloaded list: one shown row per game, the rest hidden.
    void Refresh();
    // Opens the store page of the game on row `index`.
    void OnClickOpen(std::size_t index);
    void OnClickClose();

    std::size_t ShownRows() const { return shown_; }

 private:
    ElementMoreGame& RowAt(std::size_t index);

    std::vector<ElementMoreGame*> rows_;
    std::size_t shown_ = 0;
};

}  // namespace Beatclash::UI::HomeUI
