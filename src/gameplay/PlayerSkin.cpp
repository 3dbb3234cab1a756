#include "gameplay/PlayerSkin.h"

#include "persistence/VariableSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

namespace Beatclash::GamePlay {

std::string ChosenPlayerSkinName() {
    const int id = VariableSystem::IdSkinUsing();
    const auto skins = Platform::Resources::LoadJson("SourceData/DataGame/DataSkins");
    if (!skins || !skins->is_object() || !skins->contains("listSkinConfig")) return {};
    const auto& list = skins->at("listSkinConfig");
    if (!list.is_array() || id < 0 || id >= static_cast<int>(list.size())) {
        Platform::LogWarning("No skin item " + std::to_string(id) + " in the skin catalogue");
        return {};
    }
    const auto& item = list[static_cast<std::size_t>(id)];
    if (!item.is_object() || !item.contains("nameSkin") || !item.at("nameSkin").is_string()) return {};
    return item.at("nameSkin").get<std::string>();
}

}  // namespace Beatclash::GamePlay
