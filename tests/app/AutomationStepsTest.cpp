// The automation steps that find objects by pattern, wait for them, list them, and deliver the
// window's notices, run against a small live scene in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "data/NameScene.h"
#include "engine/automation/AutomationPath.h"
#include "engine/automation/AutomationScript.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Beatclash::Platform {
namespace {

// Runs automation scripts against a small scene and checks what they press, wait for, write and
// report. The fixture builds the scene and runs one frame, Run() plays a script to its end, and
// the tests then read the exit code, the failure message and two shared lists. Buttons append to
// the click list, while this recorder, sitting on the canvas, appends focus and pause notices to
// the other. Tests that need something to change during a run schedule a timed task before calling
// Run(). The last test needs no scene, since it only parses.
class NoticeRecorder : public CloneableComponent<NoticeRecorder> {
 public:
    // Not owned, and used without a null check: it must be set before the first notice arrives.
    // The fixture sets it as it adds the component.
    std::vector<std::string>* notices = nullptr;
    void OnApplicationFocus(bool hasFocus) override { notices->push_back(hasFocus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { notices->push_back(paused ? "suspend" : "resume"); }
};

// SceneHome/Canvas/
//   listA (hidden)/content/alpha [button]
//   listB/content/alpha [button], beta [toggle, on], label [text "Coins: 250"]
//   late (hidden, shown by a timed task after one second)
class AutomationStepsTest : public ::testing::Test {
 protected:
    AutomationStepsTest() {
        engine.Scenes().RegisterScene(Data::NameScene::SceneHome, "SceneHome", [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>().Stretch();
            canvas.AddComponent<NoticeRecorder>().notices = &notices;
            // listA and listB hold the same content/alpha path below them. listA is created first
            // but hidden, so a search that ignored visibility would return the wrong alpha.
            GameObject& listA = canvas.CreateChild("listA");
            listA.AddComponent<RectTransform>();
            AddButton(listA.CreateChild("content"), "alpha", "hidden alpha");
            // Only listA's own flag is cleared; its descendants become hidden through the
            // hierarchy, which is what Found() and the dump report.
            listA.SetActive(false);
            GameObject& listB = canvas.CreateChild("listB");
            listB.AddComponent<RectTransform>();
            GameObject& content = listB.CreateChild("content");
            content.AddComponent<RectTransform>();
            AddButton(content, "alpha", "shown alpha");
            GameObject& beta = content.CreateChild("beta");
            auto& betaRect = beta.AddComponent<RectTransform>();
            betaRect.SetSizeDelta({100, 100});
            betaRect.SetAnchoredPosition({0, 300});  // clear of alpha, which a click aims at
            beta.AddComponent<Image>();
            beta.AddComponent<Toggle>().SetIsOn(true, false);
            GameObject& label = content.CreateChild("label");
            label.AddComponent<RectTransform>().SetSizeDelta({300, 50});
            label.AddComponent<Text>().SetText("Coins: 250");
            late = &canvas.CreateChild("late");
            late->AddComponent<RectTransform>();
            // Stays hidden unless a test activates it through the late pointer; the time-out and
            // pattern tests need it hidden.
            late->SetActive(false);
            // A camera at (100, 50) showing twice the default height, and a 40x20 picture
            // at (300, 50) pivoted at its lower-left corner.
            GameObject& camera = scene.CreateObject("Camera");
            camera.transform.SetPosition({100, 50});
            // The size is half the visible height: 2560 world units fill the 1280-pixel frame, so
            // one unit is half a pixel. The dump test's box for the arrow depends on this.
            camera.AddComponent<Camera>().SetOrthographicSize(1280);
            GameObject& stage = scene.CreateObject("stage");
            GameObject& arrow = stage.CreateChild("arrow");
            arrow.transform.SetPosition({300, 50});
            Sprite picture;
            picture.path = "test/arrow.png";
            picture.regionSize = {40, 20};
            picture.pivot = {0, 0};
            arrow.AddComponent<SpriteRenderer>().SetSprite(picture);
        });
        engine.Scenes().LoadScene(Data::NameScene::SceneHome);
        engine.RunFrame();
    }
    // Both buttons are named alpha, so the click list records said instead of the name to tell
    // which copy was pressed.
    void AddButton(GameObject& parent, const char* name, std::string said) {
        parent.AddComponent<RectTransform>();
        GameObject& object = parent.CreateChild(name);
        object.AddComponent<RectTransform>().SetSizeDelta({200, 100});
        object.AddComponent<Image>();
        object.AddComponent<Button>().onClick.AddListener([this, said] { clicks.push_back(said); });
    }
    // Returns -1 for a script that does not parse, otherwise the engine's exit code. The script
    // stays in the member so that a test can read its failure message afterwards. The frame cap
    // bounds a run that never quits, and must leave room for the longest wait a test asks for.
    int Run(const std::string& json) {
        std::string error;
        script = AutomationScript::Parse(json, error);
        EXPECT_TRUE(script) << error;
        if (!script) return -1;
        script->Attach(engine);
        for (int frame = 0; frame < 1200 && !engine.IsQuitting(); ++frame) engine.RunFrame();
        return engine.ExitCode();
    }
    // Folds the match, its visibility in the hierarchy and the no-match case into one string, so
    // each row of the pattern table needs a single comparison.
    std::string Found(const char* pattern) {
        GameObject* object = FindObjectByPattern(engine.Scenes(), pattern);
        return object ? object->Path() + (object->ActiveInHierarchy() ? "" : " (hidden)") : "none";
    }

    std::vector<std::string> clicks;
    // Declared before engine, like clicks, so both lists outlive the engine and the components and
    // listeners that write to them.
    std::vector<std::string> notices;
    Engine engine;
    PointerRouter router{engine};
    std::optional<AutomationScript> script;
    GameObject* late = nullptr;
};

TEST_F(AutomationStepsTest, PatternsFindTheFirstActiveMatchInTreeOrderElseTheFirstMatch) {
    const struct {
        const char* pattern;
        const char* want;
    } cases[] = {
        {"SceneHome/canvas/listB/content/alpha", "SceneHome/canvas/listB/content/alpha"},
        {"SceneHome/canvas/listA/content/alpha", "SceneHome/canvas/listA/content/alpha (hidden)"},
        // listA comes first in tree order but is hidden, so the active copy wins.
        {"SceneHome/canvas/*/content/alpha", "SceneHome/canvas/listB/content/alpha"},
        {"SceneHome/**/alpha", "SceneHome/canvas/listB/content/alpha"},
        {"**/beta", "SceneHome/canvas/listB/content/beta"},
        {"*/canvas/listB", "SceneHome/canvas/listB"},
        // `**` may match no level at all.
        {"SceneHome/**/canvas/**/label", "SceneHome/canvas/listB/content/label"},
        // No active match: the first one.
        {"SceneHome/**/late", "SceneHome/canvas/late (hidden)"},
        {"SceneHome/*/alpha", "none"},
        {"SceneHome/canvas/*/*/*/alpha", "none"},
        {"Elsewhere/**/alpha", "none"},
        {"SceneHome", "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(Found(c.pattern), c.want) << c.pattern;
}

TEST_F(AutomationStepsTest, AWildcardClickPressesTheShownObject) {
    EXPECT_EQ(Run(R"({"steps": [{"click": "SceneHome/**/alpha"}]})"), 0);
    // Exactly one press, on listB's copy: the hidden alpha comes first in the tree but is passed
    // over.
    EXPECT_EQ(clicks, (std::vector<std::string>{"shown alpha"}));
}

// A button scaled to nothing (a pop-up still springing open) cannot be pressed: the click waits
// until it is drawn at a size, and fails when it never is.
TEST_F(AutomationStepsTest, AClickWaitsForItsObjectToBeDrawnAtASize) {
    GameObject& alpha = *engine.Scenes().Find("SceneHome/canvas/listB/content/alpha");
    alpha.transform.SetLocalScale(0.0f);
    // At a scale of 0.05 the 200x100 button is drawn 10x5, small but large enough to press.
    engine.Tasks().After(0.5, [&alpha] { alpha.transform.SetLocalScale(0.05f); });
    const double start = engine.GetClock().RealTime();
    EXPECT_EQ(Run(R"({"steps": [{"click": "SceneHome/**/alpha"}]})"), 0);
    EXPECT_EQ(clicks, (std::vector<std::string>{"shown alpha"}));
    // Without this bound, a press that went through at scale zero would pass the test too.
    EXPECT_GE(engine.GetClock().RealTime() - start, 0.5);
}

// A screenshot shows the frame as it stood at its step: the steps after it wait until it is
// saved, so a key pressed next (Escape closing a screen) cannot change the picture first.
TEST_F(AutomationStepsTest, AScreenshotIsSavedBeforeTheNextStepsRun) {
    std::vector<bool> escapeHeldWhenSaved;
    // Stands in for writing a file: it notes whether Escape is held at the moment of saving, and
    // returning true reports the picture as saved.
    engine.SetScreenshotWriter([&](const std::filesystem::path&) {
        escapeHeldWhenSaved.push_back(engine.GetInput().GetKey(Platform::Key::Escape));
        return true;
    });
    // Escape is pressed and never released, so it is still held when the second picture is taken.
    EXPECT_EQ(Run(R"({"steps": [{"screenshot": "before.png"}, {"key": "Escape", "down": true},
                              {"wait": 0.1}, {"screenshot": "after.png"}]})"),
              0);
    EXPECT_EQ(escapeHeldWhenSaved, (std::vector<bool>{false, true}));
}

TEST_F(AutomationStepsTest, AClickOnAnObjectThatStaysScaledToNothingFails) {
    // The object stays active, so the failure has to name its scale and not call it hidden.
    engine.Scenes().Find("SceneHome/canvas/listB/content/alpha")->transform.SetLocalScale(0.0f);
    EXPECT_EQ(Run(R"({"steps": [{"click": "SceneHome/**/alpha"}]})"), 1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_NE(script->FailureMessage().find("scaled to nothing"), std::string::npos) << script->FailureMessage();
}

TEST_F(AutomationStepsTest, TextsAreCheckedWholeOrInPart) {
    EXPECT_EQ(Run(R"({"steps": [{"expectText": {"path": "SceneHome/**/label", "contains": "250"}},
                              {"expectText": {"path": "SceneHome/**/label", "equals": "Coins: 250"}},
                              {"expectText": {"path": "SceneHome/**/label", "contains": "300"}}]})"),
              1);
    // Step 3 being the one that failed also shows that the partial and the whole match before it
    // passed.
    EXPECT_NE(script->FailureMessage().find("step 3 failed"), std::string::npos) << script->FailureMessage();
    EXPECT_NE(script->FailureMessage().find(R"(the text is "Coins: 250")"), std::string::npos);
}

TEST_F(AutomationStepsTest, WaitVisibleWaitsForTheObjectAndFailsAtItsTimeOut) {
    engine.Tasks().After(1.0, [this] { late->SetActive(true); });
    const double start = engine.GetClock().RealTime();
    EXPECT_EQ(Run(R"({"steps": [{"waitVisible": "SceneHome/canvas/late", "timeout": 3}]})"), 0);
    const double shownAfter = engine.GetClock().RealTime() - start;
    EXPECT_GE(shownAfter, 1.0);
    // Well below the time-out of 3 seconds: the step ends soon after the object appears and does
    // not sit out its limit.
    EXPECT_LT(shownAfter, 1.2);
}

TEST_F(AutomationStepsTest, WaitVisibleFailsWhenTheTimeOutPasses) {
    const double start = engine.GetClock().RealTime();
    // The failed wait must end the run with 1 before the quit step gets its turn.
    EXPECT_EQ(Run(R"({"steps": [{"waitVisible": "SceneHome/canvas/late", "timeout": 0.5}, {"quit": true}]})"), 1);
    EXPECT_NEAR(engine.GetClock().RealTime() - start, 0.5, 0.05);
    EXPECT_NE(script->FailureMessage().find("stayed hidden"), std::string::npos) << script->FailureMessage();
}

TEST_F(AutomationStepsTest, FocusAndSuspendReachTheComponents) {
    EXPECT_EQ(Run(R"({"steps": [{"focus": false}, {"suspend": true}, {"suspend": false}, {"focus": true}]})"), 0);
    // The whole list is compared, so a repeated notice, or one sent before the script began, would
    // fail here too.
    EXPECT_EQ(notices, (std::vector<std::string>{"blur", "suspend", "resume", "focus"}));
}

TEST_F(AutomationStepsTest, TheDumpListsEveryObjectInTreeOrderWithWhatItShows) {
    const std::filesystem::path file = std::filesystem::path(BEATCLASH_BINARY_DIR) / "test-output" / "dump.json";
    std::filesystem::create_directories(file.parent_path());
    // A dump left by an earlier run would otherwise satisfy the checks even if this run wrote
    // nothing.
    std::filesystem::remove(file);
    // The path is pasted into the JSON unescaped, so the build folder's path must hold no quotes
    // or backslashes.
    EXPECT_EQ(Run(R"({"steps": [{"dump": ")" + file.string() + R"("}]})"), 0);
    std::ifstream in(file);
    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // array check below catches.
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(dump.is_array());
    std::vector<std::string> paths;
    for (const auto& entry : dump) paths.push_back(entry["path"]);
    // Parents come before their children and siblings in creation order; hidden objects are listed
    // as well.
    const std::vector<std::string> want{
        "SceneHome/canvas",
        "SceneHome/canvas/listA",
        "SceneHome/canvas/listA/content",
        "SceneHome/canvas/listA/content/alpha",
        "SceneHome/canvas/listB",
        "SceneHome/canvas/listB/content",
        "SceneHome/canvas/listB/content/alpha",
        "SceneHome/canvas/listB/content/beta",
        "SceneHome/canvas/listB/content/label",
        "SceneHome/canvas/late",
        "SceneHome/Camera",
        "SceneHome/stage",
        "SceneHome/stage/arrow",
    };
    // An ASSERT, because the checks below pick entries by position and would read the wrong
    // object, or past the end, if the list differed.
    ASSERT_EQ(paths, want);
    // Boxes are frame pixels from the top-left: the 200x100 button centred on the frame, the
    // toggle 300 canvas units above the centre.
    EXPECT_EQ(dump[0]["rect"], (nlohmann::json{0, 0, 720, 1280}));
    // On the 720x1280 frame the centre is (360, 640), so the left edge is 360 - 100 = 260 and the
    // top 640 - 50 = 590. The button is inactive only through listA, yet still counts as
    // interactable.
    EXPECT_EQ(
        dump[3],
        (nlohmann::json{{"path", want[3]}, {"active", false}, {"interactable", true}, {"rect", {260, 590, 200, 100}}}));
    // The box is 100x100 and 300 units up: left 360 - 50 = 310, top 640 - 300 - 50 = 290. Only the
    // toggle's entry carries "on".
    EXPECT_EQ(dump[7], (nlohmann::json{{"path", want[7]},
                                       {"active", true},
                                       {"interactable", true},
                                       {"on", true},
                                       {"rect", {310, 290, 100, 100}}}));
    // Left is 360 - 150 = 210 and top 640 - 25 = 615. A plain text has no "interactable" key, and
    // comparing the whole entry would expose an extra one.
    EXPECT_EQ(
        dump[8],
        (nlohmann::json{{"path", want[8]}, {"active", true}, {"text", "Coins: 250"}, {"rect", {210, 615, 300, 50}}}));
    // Through the camera one world unit is half a pixel: the picture's lower-left corner is
    // 200 units right of the camera and level with it: 100 pixels right of the frame's centre,
    // its top 10 pixels above the middle row.
    EXPECT_EQ(dump[12]["rect"], (nlohmann::json{460, 630, 20, 10}));
    EXPECT_EQ(dump[10].size(), 2u) << "an object that draws nothing has only its path and state";
}

// A text that is not UTF-8 (one that got past the checks where texts come in) is written
// with U+FFFD: the dump goes on and the run does not abort.
TEST_F(AutomationStepsTest, TheDumpWritesATextThatIsNotUtf8WithTheReplacementCharacter) {
    const std::filesystem::path file = std::filesystem::path(BEATCLASH_BINARY_DIR) / "test-output" / "dump-bad.json";
    // The byte E9 opens a three-byte UTF-8 sequence, but the text ends there, so it is not valid
    // UTF-8.
    FindObjectByPattern(engine.Scenes(), "SceneHome/**/label")->GetComponent<Text>()->SetText("Caf\xE9");
    EXPECT_EQ(Run(R"({"steps": [{"dump": ")" + file.string() + R"("}]})"), 0);
    std::ifstream in(file);
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    // The parser rejects invalid UTF-8, so a raw E9 byte in the file would already fail here.
    ASSERT_TRUE(dump.is_array());
    bool found = false;
    for (const auto& entry : dump) {
        if (entry["path"] == "SceneHome/canvas/listB/content/label") {
            found = true;
            // EF BF BD is U+FFFD in UTF-8: one replacement character for the one bad byte, with
            // the letters before it kept.
            EXPECT_EQ(entry["text"], "Caf\xEF\xBF\xBD");
        }
    }
    // Without the flag, a dump lacking the label would pass, as the loop would compare nothing.
    EXPECT_TRUE(found);
}

// Parse() alone must refuse these, so no engine is needed. Besides wrong types and empty paths,
// the rows cover an unknown extra key, "equals" given together with "contains", and a "wheel"
// without its "dy".
TEST(AutomationStepsParseTest, MalformedNewStepsAreRefusedBeforeTheRun) {
    const struct {
        const char* json;
        const char* why;
    } cases[] = {
        {R"({"steps": [{"waitVisible": ""}]})", "\"waitVisible\" wants a non-empty text"},
        {R"({"steps": [{"waitVisible": "a/b", "timeout": -1}]})", "\"timeout\" wants seconds"},
        {R"({"steps": [{"waitVisible": "a/b", "timeout": 1, "x": 1}]})", "not a known step"},
        {R"({"steps": [{"focus": "yes"}]})", "\"focus\" wants true or false"},
        {R"({"steps": [{"suspend": 1}]})", "\"suspend\" wants true or false"},
        {R"({"steps": [{"dump": 3}]})", "\"dump\" wants a non-empty text"},
        {R"({"steps": [{"expectText": {"path": "a", "contains": 3}}]})", "\"expectText\" wants"},
        {R"({"steps": [{"expectText": {"path": "a", "equals": "x", "contains": "x"}}]})", "\"expectText\" wants"},
        {R"({"steps": [{"wheel": "a/b"}]})", "not a known step"},
        {R"({"steps": [{"wheel": "a/b", "dy": "up"}]})", "\"dy\" wants wheel lines"},
        {R"({"steps": [{"wheel": "", "dy": 1}]})", "\"wheel\" wants a non-empty text"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AutomationScript::Parse(c.json, error)) << c.json;
        // Only a fragment is matched, so the wording around it may change; the full error is
        // printed when the fragment is absent.
        EXPECT_NE(error.find(c.why), std::string::npos) << c.json << " gave: " << error;
    }
}

}  // namespace
}  // namespace Beatclash::Platform
