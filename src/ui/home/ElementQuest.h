// One daily quest line: its text, built from translated terms and the quest's target, and a
// check mark when the quest is done today. A quest that counts (the wheel's spins) shows how far
// it has come ("1 / 3").
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LocalizedText.h"
#include "ui/home/WidgetDeclarations.h"

#include <vector>

namespace Beatclash::UI::HomeUI {

class ElementQuest : public Platform::CloneableComponent<ElementQuest> {
 public:
    int idQuest = 0;
    Platform::Image* imgCheck = nullptr;
    Platform::Image* imgSquare = nullptr;
    Platform::Text* txtQuest = nullptr;
    Platform::Text* txtCount = nullptr;  // shown only for a quest that counts

    ElementQuest() = default;
    ElementQuest(const ElementQuest& other) = default;
    void OnCloned(const Platform::CloneMap& copies) override;

    void Init();
    void QuestFinish();
    void QuestUnFinish();

    // A quest's sentence: a term whose "{0}" is the target amount.
    struct Words {
        std::string term;  // empty for an id without a fixed meaning
        std::vector<std::string> values;
        bool empty() const { return term.empty(); }
    };
    // The sentence of a quest for its id and target amount.
    static Words QuestText(int idQuest, int amount);
    // "done / target", the count held at the target once reached.
    static std::string CountText(int done, int target);
};

}  // namespace Beatclash::UI::HomeUI
