// Automation steps against a live interface: clicks go through the same pointer routing as a
// player's, and texts are read from the screen's own components.
#include <gtest/gtest.h>

#include "data/NameScene.h"
#include "engine/automation/AutomationScript.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"

namespace Beatclash::Platform {
namespace {

// Builds a scene with two overlapping buttons and a label, plays short JSON scripts against it,
// and checks the exit code, the recorded clicks and the failure message. The constructor loads the
// scene and runs one frame, so the buttons exist before a test body touches them. Run() then
// parses a script, attaches it and steps the engine until it quits. Both buttons append their
// names to one click list, which shows who really got a press.
class AutomationRoutingTest : public ::testing::Test {
 protected:
    AutomationRoutingTest() {
        engine.Scenes().RegisterScene(Data::NameScene::SceneHome, "SceneHome", [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>().Stretch();
            under = &AddButton(canvas, "btnUnder", {0, 0});
            over = &AddButton(canvas, "btnOver", {50, 0});  // later sibling: drawn on top, half covering
            // The label is the last sibling and also covers the canvas centre, so the click tests
            // rely on a text letting the press through to a button.
            GameObject& label = canvas.CreateChild("txtCoins");
            label.AddComponent<RectTransform>().SetSizeDelta({200, 50});
            label.AddComponent<Text>().SetText("250");
        });
        engine.Scenes().LoadScene(Data::NameScene::SceneHome);
        engine.RunFrame();
    }
    Button& AddButton(GameObject& canvas, const char* name, Vec2 at) {
        GameObject& object = canvas.CreateChild(name);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta({200, 100});
        rect.SetAnchoredPosition(at);
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        // Only the pointer is captured, so name must outlive the button; the callers pass string
        // literals.
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    int Run(const char* json) {
        std::string error;
        script = AutomationScript::Parse(json, error);
        EXPECT_TRUE(script) << error;
        // EXPECT_TRUE does not leave the function, so this guard keeps an empty script from being
        // used; -1 differs from the 0 and 1 the tests expect.
        if (!script) return -1;
        script->Attach(engine);
        // The frame cap ends the loop even when a script never makes the engine quit.
        for (int frame = 0; frame < 600 && !engine.IsQuitting(); ++frame) engine.RunFrame();
        return engine.ExitCode();
    }

    std::vector<std::string> clicks;
    Engine engine;
    PointerRouter router{engine};
    std::optional<AutomationScript> script;
    Button* under = nullptr;
    Button* over = nullptr;
};

TEST_F(AutomationRoutingTest, AClickReachesTheTopmostButtonAtTheObjectsCentre) {
    // btnUnder's centre (0, 0) lies under btnOver, which spans -50..150: the press lands there.
    EXPECT_EQ(Run(R"({"steps": [{"click": "SceneHome/canvas/btnUnder"}, {"click": "SceneHome/canvas/btnOver"}]})"), 0);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnOver", "btnOver"}));
}

TEST_F(AutomationRoutingTest, ClickingAHiddenObjectFails) {
    over->GetGameObject().SetActive(false);
    EXPECT_EQ(Run(R"({"steps": [{"click": "SceneHome/canvas/btnUnder"}, {"click": "SceneHome/canvas/btnOver"}]})"), 1);
    // One entry shows that step 1 pressed btnUnder and that step 2 pressed nothing before it
    // failed.
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnUnder"})) << "uncovered, the lower button takes the click";
    EXPECT_NE(script->FailureMessage().find("step 2 failed"), std::string::npos) << script->FailureMessage();
    EXPECT_NE(script->FailureMessage().find("hidden"), std::string::npos) << script->FailureMessage();
}

TEST_F(AutomationRoutingTest, TextsAreReadFromTheScreen) {
    EXPECT_EQ(Run(R"({"steps": [{"expectText": {"path": "SceneHome/canvas/txtCoins", "equals": "250"}}]})"), 0);
}

TEST_F(AutomationRoutingTest, AWrongTextFailsNamingWhatIsShown) {
    EXPECT_EQ(Run(R"({"steps": [{"expectText": {"path": "SceneHome/canvas/txtCoins", "equals": "300"}}]})"), 1);
    EXPECT_NE(script->FailureMessage().find(R"(the text is "250")"), std::string::npos) << script->FailureMessage();
}

}  // namespace
}  // namespace Beatclash::Platform
