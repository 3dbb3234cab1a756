/*
 * Presents one daily quest: Init reads progress and target from DataQuest, sets the check mark and
 * the counter, then writes the sentence chosen by QuestText. Finished or not, the sentence is the
 * same; only the check mark differs.
 */
#include "ui/home/ElementQuest.h"

#include "data/DataQuest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/home/HomeLayout.h"

#include <algorithm>
#include <string>

namespace Beatclash::UI::HomeUI {

using namespace Platform;

// Redirects a copy's pointers to its own widgets, so that filling it doesn't change the line it
// was copied from.
void ElementQuest::OnCloned(const CloneMap& copies) {
    Repoint(imgCheck, copies);
    Repoint(imgSquare, copies);
    Repoint(txtQuest, copies);
    Repoint(txtCount, copies);
}

ElementQuest::Words ElementQuest::QuestText(int idQuest, int amount) {
    // The count is a placeholder of the quest's sentence, so each language puts it where its
    // grammar wants it.
    const std::vector<std::string> count{std::to_string(amount)};
    switch (idQuest) {
        case 0:
            // This quest and the boss fight have no number in their sentence, so they pass no
            // values and ignore the amount.
            return {"Log in", {}};
        case 1:
            return {"Spin the lucky wheel {0} times", count};
        case 2:
            return {"Win {0} song on any difficulty", count};
        case 3:
            return {"Play {0} song on Normal", count};
        case 4:
            return {"Play {0} song on Hard", count};
        case 5:
            return {"Fight a boss in story mode", {}};
        default:
            // An unknown id gives an empty term, which Init passes on as it is.
            return {};
    }
}

std::string ElementQuest::CountText(int done, int target) {
    // Progress 5 of 3 reads "3 / 3" and a negative count reads 0. The inner max keeps the upper
    // bound from falling below zero, since std::clamp is undefined when its bounds are reversed.
    return std::to_string(std::clamp(done, 0, std::max(0, target))) + " / " + std::to_string(target);
}

void ElementQuest::Init() {
    if (Data::DataQuest::GetFinishQuest(idQuest))
        QuestFinish();
    else
        QuestUnFinish();
    // Ids beyond the quest table have no target to read, so they count as 1.
    const int amount = idQuest < Data::DataQuest::Count() ? Data::DataQuest::GetAmountFinishQuest(idQuest) : 1;
    if (txtCount) {
        // Only the wheel quest has a running count; the counter is hidden for the others.
        const bool counts = idQuest == Data::DataQuest::QUEST_SPIN_WHEEL && idQuest < Data::DataQuest::Count();
        txtCount->GetGameObject().SetActive(counts);
        if (counts) txtCount->SetText(CountText(Data::DataQuest::GetAmountQuest(idQuest), amount));
    }
    if (!txtQuest) return;
    const Words words = QuestText(idQuest, amount);
    LocalizedText::Of(*txtQuest).SetTerm(words.term, words.values);
}

void ElementQuest::QuestFinish() {
    if (imgCheck) imgCheck->GetGameObject().SetActive(true);
}

void ElementQuest::QuestUnFinish() {
    if (imgCheck) imgCheck->GetGameObject().SetActive(false);
}

}  // namespace Beatclash::UI::HomeUI
