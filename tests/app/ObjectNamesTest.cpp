// Object names: an object that stands for a field of a scene's manager carries the field's
// name, and every other object of the home and battle scenes is named in lower camel case.
// The fields are read from the managers' headers, so a field added there without a line
// below fails here until its object is checked too.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "app/SceneWiring.h"
#include "data/DataSong.h"
#include "data/NameScene.h"
#include "economy/StoreCoin.h"
#include "economy/StoreHeart.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "gameplay/Song.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/Store.h"
#include "ui/gameplay/PanelLose.h"
#include "ui/gameplay/PanelPause.h"
#include "ui/gameplay/PanelPush.h"
#include "ui/gameplay/PanelWin.h"
#include "ui/gameplay/PopupNotEnough.h"
#include "ui/gameplay/UIGameplayManager.h"
#include "ui/home/ObjectCurrency.h"
#include "ui/home/PanelBase.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PopupGetHeart.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/PopupListSongStoryMode.h"
#include "ui/home/PopupNoNetwork.h"
#include "ui/home/UIHomeManager.h"

using namespace Beatclash;
using Platform::GameObject;

namespace {

namespace fs = std::filesystem;

const GameObject* ObjectOf(const GameObject* object) { return object; }
template <class C>
const GameObject* ObjectOf(const C* component) {
    return component ? &component->GetGameObject() : nullptr;
}

// The pointer fields a manager's header declares ("Type* name = nullptr;"), and its vectors
// of pointers ("std::vector<Type*> name;").
std::set<std::string> PointerFieldsOf(const std::string& header) {
    std::ifstream in(fs::path(BEATCLASH_SOURCE_DIR) / header);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    std::set<std::string> fields;
    static const std::regex pointer(R"(\n\s+[\w:]+\*\s+(\w+)\s*=\s*nullptr;)");
    static const std::regex vector(R"(\n\s+std::vector<[\w:]+\*>\s+(\w+);)");
    for (const std::regex* pattern : {&pointer, &vector}) {
        for (std::sregex_iterator it(source.begin(), source.end(), *pattern), end; it != end; ++it) {
            fields.insert((*it)[1]);
        }
    }
    return fields;
}

// How a field's object is checked: `owner` names the field of another object whose name the
// object carries when the manager only borrows it (empty when the manager owns the name).
template <class Manager>
struct Field {
    // `owner`: the object's name when the field points at a component of another object.
    Field(std::function<const GameObject*(const Manager&)> find, std::string ownerName = "")
        : object(std::move(find)), owner(std::move(ownerName)) {}
    std::function<const GameObject*(const Manager&)> object;
    std::string owner;
};

template <class Manager>
void ExpectEveryFieldNamed(const Manager& manager, const std::string& header,
                           const std::map<std::string, Field<Manager>>& fields) {
    std::set<std::string> listed;
    for (const auto& [name, field] : fields) listed.insert(name);
    EXPECT_EQ(PointerFieldsOf(header), listed) << header << ": every object field has a line in this test";
    for (const auto& [name, field] : fields) {
        const GameObject* object = field.object(manager);
        if (object == nullptr) {
            ADD_FAILURE() << name << " is not set after the scene was built";
            continue;
        }
        EXPECT_EQ(object->Name(), field.owner.empty() ? name : field.owner) << header << ": " << name;
    }
}

class SceneOfTheGame : public ::testing::Test {
 protected:
    SceneOfTheGame()
        : store_(Platform::Store::OpenInMemory()),
          engine_(Platform::EngineConfig{true, 60, 3, std::nullopt}),
          audio_(engine_) {
        CustomPlayerPrefs::AttachStore(*store_);
        App::RegisterScenes(engine_.Scenes(), App::CommandLineOptions{});
    }
    ~SceneOfTheGame() override { CustomPlayerPrefs::DetachStore(); }

    void Load(Data::NameScene scene) {
        engine_.Scenes().LoadScene(scene);
        for (int i = 0; i < 3; ++i) engine_.RunFrame();
    }

    // The object of the active scene that carries the not-enough pop-up.
    const GameObject* HubPopup() {
        for (const auto& root : engine_.Scenes().ActiveScene()->Roots()) {
            if (const auto* popup = root->GetComponentInChildren<UI::PopupNotEnough>(true)) return ObjectOf(popup);
        }
        return nullptr;
    }

    std::unique_ptr<Platform::Store> store_;
    Platform::Engine engine_;
    Platform::AudioSystem audio_;
};

TEST_F(SceneOfTheGame, TheHomeManagersFieldsCarryTheirNames) {
    using namespace UI::HomeUI;
    using M = UIHomeManager;
    Load(Data::NameScene::SceneHome);
    const M* manager = M::instance.Get();
    ASSERT_NE(manager, nullptr);
    const std::map<std::string, Field<M>> fields = {
        {"panelHomeUI", {[](const M& m) { return ObjectOf(m.panelHomeUI); }}},
        {"panelSetting", {[](const M& m) { return ObjectOf(m.panelSetting); }}},
        {"panelDailygift", {[](const M& m) { return ObjectOf(m.panelDailygift); }}},
        {"panelQuest", {[](const M& m) { return ObjectOf(m.panelQuest); }}},
        {"panelLuckyWheel", {[](const M& m) { return ObjectOf(m.panelLuckyWheel); }}},
        {"panelShopSkin", {[](const M& m) { return ObjectOf(m.panelShopSkin); }}},
        {"panelCoinHeart", {[](const M& m) { return ObjectOf(m.panelCoinHeart); }}},
        {"panelHack", {[](const M& m) { return ObjectOf(m.panelHack); }}},
        {"panelRate", {[](const M& m) { return ObjectOf(m.panelRate); }}},
        {"panelMoreGames", {[](const M& m) { return ObjectOf(m.panelMoreGames); }}},
        {"popupListSongFreeMode", {[](const M& m) { return ObjectOf(m.popupListSongFreeMode); }}},
        {"popupListSongStoryMode", {[](const M& m) { return ObjectOf(m.popupListSongStoryMode); }}},
        // The hub opens the not-enough pop-up through `showPopupNotEnough`; the pop-up built
        // over it is the one the field names.
        {"popupNotEnough", {[this](const M& m) { return m.popupNotEnough ? ObjectOf(m.popupNotEnough) : HubPopup(); }}},
        {"popupNoNetwork", {[](const M& m) { return ObjectOf(m.popupNoNetwork); }}},
        {"popupGetHeart", {[](const M& m) { return ObjectOf(m.popupGetHeart); }}},
        {"coin", {[](const M& m) { return ObjectOf(m.coin); }}},
        {"heart", {[](const M& m) { return ObjectOf(m.heart); }}},
        // The currency component sits on the bar itself, the object of `panelCoinHeart`.
        {"objectCurrency", {[](const M& m) { return ObjectOf(m.objectCurrency); }, "panelCoinHeart"}},
        // The coin display's picture, which the manager borrows as the start of coin flights.
        {"parentSpawnCoin", {[](const M& m) { return ObjectOf(m.parentSpawnCoin); }, "imgCoin"}},
    };
    ExpectEveryFieldNamed(*manager, "src/ui/home/UIHomeManager.h", fields);
}

TEST_F(SceneOfTheGame, TheBattleManagersFieldsCarryTheirNames) {
    using namespace UI::GamePlayUI;
    using M = UIGameplayManager;
    VariableSystem::TypeMode(Data::NameMode::FreeMode);
    VariableSystem::NameSong("lanterns");
    VariableSystem::IDSong(Data::DataSong::GetIdByNameSong("lanterns"));
    VariableSystem::TypePlay(Data::TypePlay::Easy);
    Load(Data::NameScene::SceneGameplay);
    const M* manager = M::instance.Get();
    ASSERT_NE(manager, nullptr);
    const std::map<std::string, Field<M>> fields = {
        {"btnPause", {[](const M& m) { return ObjectOf(m.btnPause); }}},
        {"objectCurrency", {[](const M& m) { return ObjectOf(m.objectCurrency); }}},
        {"panelWin", {[](const M& m) { return ObjectOf(m.panelWin); }}},
        {"panelLose", {[](const M& m) { return ObjectOf(m.panelLose); }}},
        {"panelNextSong", {[](const M& m) { return ObjectOf(m.panelNextSong); }}},
        {"panelPause", {[](const M& m) { return ObjectOf(m.panelPause); }}},
        {"panelRate", {[](const M& m) { return ObjectOf(m.panelRate); }}},
        {"panelPush", {[](const M& m) { return ObjectOf(m.panelPush); }}},
        {"popupNoNetwork", {[](const M& m) { return ObjectOf(m.popupNoNetwork); }}},
        {"popupGetHeart", {[](const M& m) { return ObjectOf(m.popupGetHeart); }}},
        {"popupNotEnough", {[](const M& m) { return ObjectOf(m.popupNotEnough); }}},
        // The battle's camera, which the interface borrows to read its aspect.
        {"mainCam", {[](const M& m) { return ObjectOf(m.mainCam); }, "mainCamera"}},
        // The title frame of the battle's display, which carries the display's own name.
        {"objInforSong", {[](const M& m) { return ObjectOf(m.objInforSong); }, "rectFrameSong"}},
        {"PanelInforSong", {[](const M& m) { return ObjectOf(m.PanelInforSong); }}},
        {"txtDifficul", {[](const M& m) { return ObjectOf(m.txtDifficul); }}},
        {"LoadingAdsPanel", {[](const M& m) { return ObjectOf(m.LoadingAdsPanel); }}},
        {"btnHackWin", {[](const M& m) { return ObjectOf(m.btnHackWin); }}},
        {"song", {[](const M& m) { return ObjectOf(m.song); }}},
        // The backgrounds are found by name ("BG_" and an opponent's name): checked below.
        {"arrBg", {[](const M& m) { return m.arrBg.empty() ? nullptr : m.arrBg.front(); }, "BG_0"}},
    };
    ExpectEveryFieldNamed(*manager, "src/ui/gameplay/UIGameplayManager.h", fields);
    for (const GameObject* background : manager->arrBg) {
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->Name().rfind("BG_", 0), 0u) << background->Name();
    }
}

// Every object the game builds, from the objects dump of a real run at the hub and in a
// battle: lower camel case, except the names rules look up ("BG_" and an opponent's name)
// and the manager fields spelt with a capital.
TEST(ObjectNames, EveryObjectOfTheHomeAndTheBattleIsInLowerCamelCase) {
    std::set<std::string> capitalFields;
    for (const char* header : {"src/ui/home/UIHomeManager.h", "src/ui/gameplay/UIGameplayManager.h"}) {
        for (const std::string& field : PointerFieldsOf(header)) {
            if (std::isupper(static_cast<unsigned char>(field[0]))) capitalFields.insert(field);
        }
    }
    struct Run {
        const char* name;
        const char* arguments;
        const char* steps;
    };
    const Run runs[] = {
        {"hub", "", R"({"waitVisible": "SceneHome/**/btnPlayFree", "timeout": 15})"},
        {"battle", "--play lanterns --difficulty easy", R"({"wait": 2})"},
    };
    static const std::regex lowerCamel(R"([a-z][A-Za-z0-9_]*)");
    for (const Run& run : runs) {
        const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "test-output" / "object-names" / run.name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "script.json") << R"({"steps": [)" << run.steps << R"(, {"dump": ")"
                                           << (dir / "objects.json").string() << R"("}, {"quit": true}]})";
        const std::string command = std::string(BEATCLASH_BINARY_DIR) +
                                    "/src/app/beatclash --headless --seed 3 --now 2024-05-01T12:00:00 --data-dir " +
                                    (dir / "data").string() + " " + run.arguments + " --script " +
                                    (dir / "script.json").string() + " > " + (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.name << ": " << command;
        std::ifstream in(dir / "objects.json");
        const nlohmann::json objects = nlohmann::json::parse(in);
        ASSERT_GT(objects.size(), 100u) << run.name;
        std::set<std::string> wrong;
        for (const auto& object : objects) {
            const std::string path = object["path"];
            std::stringstream parts(path);
            std::string part;
            std::getline(parts, part, '/');  // the scene's own name
            while (std::getline(parts, part, '/')) {
                if (std::regex_match(part, lowerCamel) || part.rfind("BG_", 0) == 0 || capitalFields.contains(part))
                    continue;
                wrong.insert(part);
            }
        }
        std::string list;
        for (const std::string& name : wrong) list += " \"" + name + "\"";
        EXPECT_TRUE(wrong.empty()) << run.name << ": not in lower camel case:" << list;
    }
}

}  // namespace
