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
using Piece = LocalizedText::Piece;

void ElementQuest::OnCloned(const CloneMap& copies) {
    Repoint(imgCheck, copies);
    Repoint(imgSquare, copies);
    Repoint(txtQuest, copies);
    Repoint(txtCount, copies);
}

std::vector<Piece> ElementQuest::QuestText(int idQuest, int amount) {
    const Piece count{" " + std::to_string(amount) + " ", false};
    switch (idQuest) {
        case 0:
            return {{"Log in", true}};
        case 1:
            return {{"Spin lucky wheel", true}, count, {"time", true}};
        case 2:
            return {{"Win", true}, count, {"song in any level", true}};
        case 3:
            return {{"Play", true}, count, {"song in normal level", true}};
        case 4:
            return {{"Play", true}, count, {"song in hard level", true}};
        case 5:
            return {{"Fight a boss in story mode", true}};
        default:
            return {};
    }
}

std::string ElementQuest::CountText(int done, int target) {
    return std::to_string(std::clamp(done, 0, std::max(0, target))) + " / " + std::to_string(target);
}

void ElementQuest::Init() {
    if (Data::DataQuest::GetFinishQuest(idQuest))
        QuestFinish();
    else
        QuestUnFinish();
    const int amount = idQuest < Data::DataQuest::Count() ? Data::DataQuest::GetAmountFinishQuest(idQuest) : 1;
    if (txtCount) {
        const bool counts = idQuest == Data::DataQuest::QUEST_SPIN_WHEEL && idQuest < Data::DataQuest::Count();
        txtCount->GetGameObject().SetActive(counts);
        if (counts) txtCount->SetText(CountText(Data::DataQuest::GetAmountQuest(idQuest), amount));
    }
    if (!txtQuest) return;
    LocalizedText::Of(*txtQuest).SetPieces(QuestText(idQuest, amount));
}

void ElementQuest::QuestFinish() {
    if (imgCheck) imgCheck->GetGameObject().SetActive(true);
}

void ElementQuest::QuestUnFinish() {
    if (imgCheck) imgCheck->GetGameObject().SetActive(false);
}

}  // namespace Beatclash::UI::HomeUI
