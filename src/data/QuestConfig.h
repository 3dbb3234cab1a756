// One daily quest: how many times its task is to be done, and its title (a localisation
// term that is also part of its progress key).
#pragma once

#include "data/CatalogueReader.h"

#include <string>

namespace Beatclash::Data {

struct QuestConfig {
    int idQuest = 0;
    int amountQuest = 1;
    std::string strQuest;
};

void ReadQuestConfig(const CatalogueReader& reader, QuestConfig& quest);

}  // namespace Beatclash::Data
