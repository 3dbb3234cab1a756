/*
 * Drives the loading panel of the begin scene and the press animation of a button through a real
 * engine, and reads the results from the components themselves. The panel tests share a fixture
 * that has loaded the scene and run one frame before a test body starts. Waits are counted in
 * frames, not slept, so a test asks for seconds and gets the matching number of engine steps. The
 * button test builds its own small scene with a headless display and feeds pointer events into the
 * engine's input.
 */
#include <gtest/gtest.h>

#include "data/NameScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/display/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/home/PanelLoadingStartGame.h"
#include "ui/home/ScaleButtonClick.h"
#include "ui/home/SceneBeginBuilder.h"

using namespace Beatclash::Platform;
using Beatclash::Data::NameScene;
using namespace Beatclash::UI::HomeUI;

namespace {

class LoadingScreen : public ::testing::Test {
 protected:
    // engine_ is declared further down but has its initialiser there, so it is complete before
    // this body uses it.
    LoadingScreen() {
        engine_.Scenes().RegisterScene(NameScene::SceneBegin, "SceneBegin", BuildSceneBegin);
        engine_.Scenes().LoadScene(NameScene::SceneBegin);
        engine_.RunFrame();
    }
    // Rounds to the nearest whole frame at 60 frames a second: 0.2 s gives 12.5, cut to 12 frames.
    // The default engine configuration has to run at that rate for the seconds to be true.
    void RunSeconds(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) engine_.RunFrame();
    }
    Engine engine_{EngineConfig{}};
};

}  // namespace

TEST_F(LoadingScreen, TheBarFillsAlongItsCurveOverTheLoadingTime) {
    auto* fill = engine_.Scenes().Find("SceneBegin/canvas/panelLoadingStartGame/imgBarFrame/imgFill");
    auto* panel = engine_.Scenes().Find("SceneBegin/canvas/panelLoadingStartGame");
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(panel, nullptr);
    Image* image = fill->GetComponent<Image>();
    auto* loading = panel->GetComponent<PanelLoadingStartGame>();
    ASSERT_EQ(loading->imgFill, image);
    EXPECT_EQ(image->GetType(), Image::Type::Filled);
    EXPECT_FLOAT_EQ(loading->timeLoading, 10.0f);

    float previous = image->FillAmount();
    EXPECT_LT(previous, 0.01f);
    for (int second = 1; second <= 10; ++second) {
        RunSeconds(1.0);
        const float now = image->FillAmount();
        EXPECT_GT(now, previous) << "still filling at " << second << " s";
        // At second 3, for example, the fill has to be within 0.01 of the curve at 0.3. The
        // tolerance also covers the frame the fixture has already run.
        EXPECT_NEAR(now, loading->curve.Evaluate(second / 10.0f), 0.01f) << second;
        previous = now;
    }
    EXPECT_NEAR(image->FillAmount(), 1.0f, 0.001f);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f) << "full once the time is up";
}

TEST_F(LoadingScreen, TheLoadingDotsCountUpEveryFifthOfASecond) {
    auto* text = engine_.Scenes().Find("SceneBegin/canvas/panelLoadingStartGame/txtLoading")->GetComponent<Text>();
    engine_.RunFrame();  // the panel starts its tasks in its first frame
    std::vector<std::string> seen{text->GetText()};
    for (int step = 0; step < 4; ++step) {
        RunSeconds(0.2);
        seen.push_back(text->GetText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"LOADING.", "LOADING..", "LOADING...", "LOADING.", "LOADING.."}));

    // Hiding the panel stops both tasks.
    auto* panel =
        engine_.Scenes().Find("SceneBegin/canvas/panelLoadingStartGame")->GetComponent<PanelLoadingStartGame>();
    panel->Hide();
    const std::string before = text->GetText();
    // A second holds five steps of the three-text cycle, which cannot end on the text it began
    // with, so a task still running would show.
    RunSeconds(1.0);
    EXPECT_EQ(text->GetText(), before);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
}

TEST(ScaleButtonClickTest, APressShrinksTheButtonAndTheReleaseRestoresIt) {
    Engine engine{EngineConfig{}};
    auto display = Display::Create(engine, {.headless = true});
    Button* button = nullptr;
    engine.Scenes().RegisterScene(0, "Test", [&](Scene& scene) {
        GameObject& canvas = scene.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>().Stretch();
        GameObject& object = canvas.CreateChild("btnPlay");
        object.AddComponent<RectTransform>().SetSizeDelta({200, 100});
        object.AddComponent<Image>();
        object.AddComponent<ScaleButtonClick>();  // before the button: it finds it when woken
        button = &object.AddComponent<Button>();
    });
    engine.Scenes().LoadScene(0);
    engine.RunFrame();
    Transform& transform = button->GetTransform();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    };

    engine.GetInput().PushPointer(MOUSE_POINTER, PointerPhase::Down, {360, 640}, 0);
    frames(1);
    // Four frames after the press are about 0.067 s, inside the tenth of a second the shrinking
    // takes.
    frames(3);
    EXPECT_LT(transform.LocalScale().x, 1.0f);
    EXPECT_GT(transform.LocalScale().x, 0.9f) << "on its way down";
    frames(6);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 0.9f) << "held at 0.9 after a tenth of a second";
    EXPECT_FLOAT_EQ(transform.LocalScale().y, 0.9f);

    engine.GetInput().PushPointer(MOUSE_POINTER, PointerPhase::Up, {360, 640}, 0);
    frames(8);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f);

    button->SetInteractable(false);
    // The same press as before, so only the interactable flag can make the difference.
    engine.GetInput().PushPointer(MOUSE_POINTER, PointerPhase::Down, {360, 640}, 0);
    frames(8);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f) << "a disabled button does not react";
}
