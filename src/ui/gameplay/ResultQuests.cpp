/*
 * Builds four quest lines and keeps their check marks in step with the quest data.
 * BuildResultQuests creates the title, boxes, texts and check pictures and stores pointers to the
 * lines and checks. Update then polls DataQuest and switches each check on or off, so nothing has
 * to notify this component when a quest finishes.
 */
#include "ui/gameplay/ResultQuests.h"

#include "data/DataQuest.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "ui/gameplay/GameplayWidgets.h"
#include "ui/home/ElementQuest.h"

namespace Beatclash::UI::GamePlayUI {

using namespace Platform;
using namespace Widgets;

void ResultQuests::OnCloned(const CloneMap& copies) {
    for (auto* slots : {&lines, &checks}) {
        for (GameObject*& object : *slots) {
            if (!object) continue;
            // Pointers still aimed at the original's objects are swapped for their copies. One
            // with no copy becomes null, which Update skips, so a clone does not drive the
            // original's checks.
            auto found = copies.find(object);
            object = found != copies.end() ? found->second : nullptr;
        }
    }
}

void ResultQuests::Update() {
    for (int i = 0; i < LINES; ++i) {
        GameObject* check = checks[static_cast<std::size_t>(i)];
        if (!check) continue;
        const int idQuest = FIRST_QUEST + i;
        // An id past the end of the quest table counts as not done, and GetFinishQuest is not
        // asked about it.
        const bool done = idQuest < Data::DataQuest::Count() && Data::DataQuest::GetFinishQuest(idQuest);
        if (check->ActiveSelf() != done) check->SetActive(done);
    }
}

ResultQuests& BuildResultQuests(GameObject& parent, Vec2 top, float width, float lineHeight) {
    GameObject& object = Group(parent, "objQuests", top, {width, 0});
    auto& quests = object.AddComponent<ResultQuests>();
    quests.lineHeight = lineHeight;
    Label(object, "txtTitle", Term("Daily Quest"), {0, 0}, {width, lineHeight}, lineHeight * 0.72f, GOLD);
    for (int i = 0; i < ResultQuests::LINES; ++i) {
        const int idQuest = ResultQuests::FIRST_QUEST + i;
        // The title takes offset 0, so with a line height of 36 the lines sit at -36, -72, -108
        // and -144.
        GameObject& line = Group(object, "quest" + std::to_string(idQuest),
                                 {0, -lineHeight * static_cast<float>(i + 1)}, {width, lineHeight});
        const float left = -width * 0.5f;
        const float box = lineHeight - 6;
        Picture(line, "imgSquare", "ui/panels/check_box.svg", {left + 18, 0}, {box, box});
        quests.checks[static_cast<std::size_t>(i)] =
            &Picture(line, "imgCheck", "ui/panels/check.svg", {left + 20, 3}, {box + 4, box + 4}).GetGameObject();
        Text& text = Label(line, "txtQuest", "", {24, 0}, {width - 48, lineHeight}, lineHeight * 0.62f, Color::White(),
                           TextAnchor::MiddleLeft);
        // An id past the table still gets a line, worded for an amount of 1.
        const int amount = idQuest < Data::DataQuest::Count() ? Data::DataQuest::GetAmountFinishQuest(idQuest) : 1;
        const HomeUI::ElementQuest::Words words = HomeUI::ElementQuest::QuestText(idQuest, amount);
        LocalizedText::Of(text).SetTerm(words.term, words.values);
        quests.lines[static_cast<std::size_t>(i)] = &line;
    }
    return quests;
}

}  // namespace Beatclash::UI::GamePlayUI
