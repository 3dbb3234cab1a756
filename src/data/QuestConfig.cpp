/*
 * Copies one daily quest's id, amount and title from its catalogue entry into the struct.
 */
#include "data/QuestConfig.h"

namespace Beatclash::Data {

void ReadQuestConfig(const CatalogueReader& reader, QuestConfig& quest) {
    reader.Read("idQuest", quest.idQuest);
    reader.Read("amountQuest", quest.amountQuest);
    reader.Read("strQuest", quest.strQuest);
}

}  // namespace Beatclash::Data
