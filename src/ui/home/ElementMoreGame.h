// One row of the more-games list: the game's icon, its name and its open button.
#pragma once

#include "engine/core/Component.h"
#include "ui/home/WidgetDeclarations.h"

#include <cstddef>
#include <string>

namespace Beatclash::UI::HomeUI {

class ElementMoreGame : public Platform::CloneableComponent<ElementMoreGame> {
 public:
    Platform::Image* imgIcon = nullptr;
    Platform::Text* txtName = nullptr;
    Platform::Button* btnOpen = nullptr;
    std::size_t index = 0;

    ElementMoreGame() = default;
    ElementMoreGame(const ElementMoreGame& other) : CloneableComponent(other) {}

    // A hidden row "game<index>" under `content`, `height` tall, at its place in the list.
    static ElementMoreGame& Build(Platform::GameObject& content, std::size_t index, float height);

    // Shows game `name`: the placeholder picture first, the game's own once it is downloaded.
    void Init(const std::string& name);
};

}  // namespace Beatclash::UI::HomeUI
