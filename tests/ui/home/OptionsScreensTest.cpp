// The options screen and the two it opens, built as the home scene has them: the switches
// and volumes saved as they change, the tabs, calibration from timed key presses, and
// rebinding with refused conflicts.
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "options/KeyBindings.h"
#include "options/OptionsV2.h"
#include "persistence/CustomPlayerPrefs.h"
#include "platform/AssetRoots.h"
#include "platform/Store.h"
#include "ui/home/CalibrationScreen.h"
#include "ui/home/KeyBindingScreen.h"
#include "ui/home/OptionsScreens.h"

#include <gtest/gtest.h>

#include <random>

using namespace Beatclash::Platform;
using namespace Beatclash::UI::HomeUI;

namespace {

// Stored values are read from an in-memory store. A test that needs some has to write them before
// it calls Start(), which builds the screens.
class OptionsScreensTest : public ::testing::Test {
 protected:
    void SetUp() override {
        savedRoots_ = AssetRootList();
        SetAssetRoots({std::filesystem::path(BEATCLASH_SOURCE_DIR) / "assets"});
        store_ = Store::OpenInMemory();
        CustomPlayerPrefs::AttachStore(*store_);
        // The option values are static and outlive a test, so they are reset here and in TearDown.
        // Otherwise the volumes of one test would show up in the next.
        OptionsV2::ResetProcessValues();
    }
    // The order matters. The engine goes first, so the screens are gone before the store they save
    // to is detached. Left to the members, store_ would be destroyed before engine_, as it is
    // declared after it. The asset roots are put back last, once nothing loaded from the test's
    // own roots is left in the cache.
    void TearDown() override {
        engine_.reset();
        OptionsV2::ResetProcessValues();
        CustomPlayerPrefs::DetachStore();
        Resources::ClearCache();
        SetAssetRoots(savedRoots_);
    }
    // The frame rate sets how far apart frames are: 60 gives about 17 ms, 30 about 33 ms.
    void Start(int fps = 60) {
        EngineConfig config;
        config.fps = fps;
        engine_ = std::make_unique<Engine>(config);
        engine_->Scenes().RegisterScene(2, "SceneHome", [this](Scene& scene) {
            scene.CreateObject("mainCamera").AddComponent<Camera>();
            GameObject& canvas = scene.CreateObject("canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>().Stretch();
            // closed counts how often the options screen reports that it was left.
            screens = BuildOptionsScreens(canvas, [this] { ++closed; });
        });
        engine_->Scenes().LoadScene(2);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    GameObject& Find(const std::string& path) {
        GameObject* found = engine_->Scenes().Find("SceneHome/canvas/" + path);
        EXPECT_NE(found, nullptr) << path;
        static std::unique_ptr<GameObject> missing = GameObject::CreateTemplate("missing");
        return found ? *found : *missing;
    }
    // The object at the path has to carry a T, as the pointer is dereferenced directly.
    template <class T>
    T& Get(const std::string& path) {
        return *Find(path).GetComponent<T>();
    }
    std::string TextOf(const std::string& path) { return Get<Text>(path).GetText(); }
    // The engine's clock in milliseconds, the scale on which the key events are stamped.
    double NowMs() const { return engine_->GetClock().RealTime() * 1000.0; }

    OptionsScreens screens;
    int closed = 0;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Store> store_;

 private:
    std::vector<std::filesystem::path> savedRoots_;
};

}  // namespace

TEST_F(OptionsScreensTest, TheScreenShowsTheStoredOptionsAndSavesEachChange) {
    // Only two switches are stored as on. Lite mode is left out on purpose for the check below,
    // and middle scroll so that it starts off.
    store_->SetString("MiscOptions", R"({"enableDownscroll":true,"enableDesperateMode":true})");
    store_->SetString("Volume", R"({"menuVol":40})");
    Start();
    screens.Open();
    Frames(1);
    OptionsV2& options = *screens.options;
    ASSERT_EQ(OptionsV2::instance.Get(), &options);
    for (Toggle* toggle :
         {options.liteModeToggle, options.downscrollToggle, options.middleScrollToggle, options.debugModeToggle,
          options.ghostTappingToggle, options.desperateModeToggle, options.songDurationToggle}) {
        ASSERT_NE(toggle, nullptr);
    }
    EXPECT_TRUE(Get<Toggle>("panelOptions/windowDisplay/downscrollToggle").IsOn());
    EXPECT_TRUE(Get<Toggle>("panelOptions/windowDisplay/liteModeToggle").IsOn()) << "desperate mode forces lite mode";
    EXPECT_FALSE(Get<Toggle>("panelOptions/windowDisplay/middleScrollToggle").IsOn());

    Get<Toggle>("panelOptions/windowDisplay/middleScrollToggle").SetIsOn(true);
    EXPECT_TRUE(OptionsV2::Middlescroll());
    // Looks into the store itself, as the static value alone would not show that the change was
    // written.
    EXPECT_NE(store_->GetString("MiscOptions", "").find("\"enableMiddlescroll\":true"), std::string::npos)
        << "saved as it changed";

    // The volume tab: the stored menu volume shows in its slider and field.
    Get<Button>("panelOptions/tabVolume").Click();
    EXPECT_FALSE(Find("panelOptions/windowDisplay").ActiveSelf());
    EXPECT_TRUE(Find("panelOptions/windowVolume").ActiveSelf());
    EXPECT_EQ(Get<Button>("panelOptions/tabVolume").normalColor, options.selectedTabColor);
    EXPECT_EQ(Get<Button>("panelOptions/tabDisplay").normalColor, options.unselectedTabColor);
    EXPECT_FLOAT_EQ(Get<Slider>("panelOptions/windowVolume/menuVolSlider").Value(), 40.0f);
    EXPECT_EQ(Get<TextField>("panelOptions/windowVolume/menuVolField").GetText(), "40");
    Get<Slider>("panelOptions/windowVolume/miscVolSlider").SetValue(55.0f);
    EXPECT_EQ(Get<TextField>("panelOptions/windowVolume/miscVolField").GetText(), "55");
    // The slider and the field work in percent and the static value in fractions: 55 becomes 0.55.
    EXPECT_FLOAT_EQ(OptionsV2::miscVolume, 0.55f);
    // A drag lands between whole percents; the slider steps to the nearest one.
    Get<Slider>("panelOptions/windowVolume/voicesVolSlider").SetValue(25.9552f);
    EXPECT_FLOAT_EQ(Get<Slider>("panelOptions/windowVolume/voicesVolSlider").Value(), 26.0f);
    EXPECT_EQ(Get<TextField>("panelOptions/windowVolume/voicesVolField").GetText(), "26");
    EXPECT_FLOAT_EQ(OptionsV2::voicesVolume, 0.26f);
    // A number typed beyond the slider's range ends at its end.
    auto& field = Get<TextField>("panelOptions/windowVolume/instVolField");
    field.OnFocusGained();
    // The false keeps the typed text from being taken over at once; it is losing the focus that
    // commits it. 150 is then cut to 100, which gives a volume of 1.
    field.SetText("150", false);
    field.OnFocusLost();
    EXPECT_FLOAT_EQ(Get<Slider>("panelOptions/windowVolume/instVolSlider").Value(), 100.0f);
    EXPECT_FLOAT_EQ(OptionsV2::instVolume, 1.0f);

    Get<Button>("panelOptions/btnBack").Click();
    Frames(1);
    EXPECT_FALSE(screens.panelOptions->ActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_NE(store_->GetString("Volume", "").find("\"miscVol\":55"), std::string::npos) << "volumes saved on leaving";
}

TEST_F(OptionsScreensTest, CalibrationMeasuresTapsByTheirKeyEventTimesAndStoresBothOffsets) {
    // Half the usual frame rate makes frames coarse, so timing taken from frames would be visibly
    // off.
    Start(30);
    screens.Open();
    Frames(1);
    Get<Button>("panelOptions/btnOffset").Click();
    Frames(1);
    EXPECT_FALSE(screens.panelOptions->ActiveSelf());
    CalibrationScreen& calibration = *screens.calibration;
    ASSERT_TRUE(calibration.GetGameObject().ActiveSelf());
    EXPECT_EQ(TextOf("panelCalibration/txtLatency"), "SOUND OUTPUT LATENCY: NO SOUND DEVICE");

    // A player 40 ms late, with jitter, and one tap answering a missed beat.
    std::mt19937 random(17);
    std::normal_distribution<double> jitter(0.0, 3.0);
    const double first = calibration.FirstBeatMs();
    EXPECT_GT(first, NowMs()) << "a lead-in before the first click";
    const double beat = 600.0;
    auto& input = engine_->GetInput();
    for (int k = 0; k < 24; ++k) {
        // Beat 2 is tapped at first + 1200 + 40 ms plus a little jitter. Tap 7 comes 290 ms late,
        // still nearer to its own beat than to the next one 600 ms on, yet far from the other
        // taps.
        const double tap = first + beat * k + 40.0 + (k == 7 ? 250.0 : jitter(random));
        while (NowMs() < tap) Frames(1);
        input.PushKey(Key::Space, true, tap);
        Frames(1);
        input.PushKey(Key::Space, false, NowMs());
    }
    Frames(1);
    const TapOffsetResult result = calibration.InputResult();
    ASSERT_TRUE(result.offsetMs);
    // Frames come every 33 ms here: only the key events' own times give the figure this close.
    EXPECT_NEAR(*result.offsetMs, 40.0, 2.0);
    EXPECT_EQ(result.dropped, 1);
    EXPECT_NE(TextOf("panelCalibration/txtInputOffset").find("23 TAPS, 1 LEFT OUT"), std::string::npos)
        << TextOf("panelCalibration/txtInputOffset");

    Get<Button>("panelCalibration/tapControls/btnNext").Click();
    Frames(1);
    EXPECT_EQ(calibration.CurrentStep(), CalibrationScreen::Step::Visual);
    EXPECT_TRUE(Find("panelCalibration/visualControls").ActiveSelf());
    // Three steps later and one back with the left arrow key leave two steps, +10 ms, so a step is
    // 5 ms.
    for (int i = 0; i < 3; ++i) Get<Button>("panelCalibration/visualControls/btnLater").Click();
    input.PushKey(Key::Left, true, NowMs());
    Frames(1);
    EXPECT_FLOAT_EQ(calibration.VisualOffsetMs(), 10.0f);
    EXPECT_EQ(TextOf("panelCalibration/txtVisualOffset"), "VISUAL OFFSET: +10 ms");
    // The arrow flashes once a beat, for a moment.
    int lit = 0;
    // 60 frames at 30 a second are 2 s, which hold three or four beats of 600 ms. With three or
    // four lit frames for each, the count lies between 9 and 16.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        lit += calibration.imgArrow->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    EXPECT_GE(lit, 3 * 3);
    EXPECT_LE(lit, 4 * 4) << "about four frames of each of the three or four beats in two seconds";

    Get<Button>("panelCalibration/btnSave").Click();
    // The default of -1 would come back if nothing had been stored, and it matches neither offset.
    EXPECT_FLOAT_EQ(store_->GetFloat("Input Offset", -1.0f), *result.offsetMs);
    EXPECT_FLOAT_EQ(store_->GetFloat("Visual Offset", -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(OptionsV2::VisualOffset(), 10.0f) << "what the next battle reads";
    Get<Button>("panelCalibration/btnBack").Click();
    EXPECT_FALSE(calibration.GetGameObject().ActiveSelf());
    EXPECT_TRUE(screens.panelOptions->ActiveSelf());
}

TEST_F(OptionsScreensTest, KeysAreReboundByPressingThemAndConflictsAreRefused) {
    Start();
    screens.Open();
    Frames(1);
    Get<Button>("panelOptions/btnKeyBindings").Click();
    Frames(1);
    KeyBindingScreen& keys = *screens.keyBindings;
    EXPECT_EQ(TextOf("panelKeyBindings/laneLeft/btnKey/txtKey"), "Left");
    EXPECT_EQ(TextOf("panelKeyBindings/laneLeft/btnSecondKey/txtKey"), "D");
    EXPECT_EQ(TextOf("panelKeyBindings/pause/btnKey/txtKey"), "Escape");
    auto& input = engine_->GetInput();
    // A full key stroke, with a frame for the press and one for the release, so that the screen
    // handles each before the next key comes.
    const auto press = [&](Key key) {
        input.PushKey(key, true, NowMs());
        Frames(1);
        input.PushKey(key, false, NowMs());
        Frames(1);
    };

    // The click puts the row into listening, shown by the dots; the next key pressed becomes its
    // key.
    Get<Button>("panelKeyBindings/laneLeft/btnKey").Click();
    EXPECT_EQ(TextOf("panelKeyBindings/laneLeft/btnKey/txtKey"), "...");
    press(Key::A);
    EXPECT_EQ(TextOf("panelKeyBindings/laneLeft/btnKey/txtKey"), "A");
    EXPECT_EQ(KeyBindings::Load().LaneOf(Key::A), 0) << "stored at once";

    Get<Button>("panelKeyBindings/laneDown/btnSecondKey").Click();
    press(Key::A);
    EXPECT_EQ(TextOf("panelKeyBindings/txtMessage"), "A is already the key of the left lane");
    EXPECT_TRUE(keys.Listening()) << "still waiting for another key";
    // Escape does not cancel the listening. It is taken as a candidate like other keys and refused
    // because pausing uses it.
    press(Key::Escape);
    EXPECT_EQ(TextOf("panelKeyBindings/txtMessage"), "Escape is already the key for pausing");
    press(Key::S);
    EXPECT_FALSE(keys.Listening());
    // Lanes count from 0 at the left, so 1 is the down lane. S takes the place of F, which then
    // belongs to no lane.
    EXPECT_EQ(KeyBindings::Load().LaneOf(Key::S), 1);
    EXPECT_EQ(KeyBindings::Load().LaneOf(Key::F), std::nullopt);

    Get<Button>("panelKeyBindings/laneUp/btnClear").Click();
    EXPECT_EQ(TextOf("panelKeyBindings/laneUp/btnSecondKey/txtKey"), "-");
    // J was the up lane's second key by default; clearing frees it in the stored bindings too.
    EXPECT_EQ(KeyBindings::Load().LaneOf(Key::J), std::nullopt);

    Get<Button>("panelKeyBindings/btnDefaults").Click();
    // A default-constructed KeyBindings holds the default keys, so comparing with one covers every
    // binding at once, including the A, S and cleared J from above.
    EXPECT_EQ(KeyBindings::Load(), KeyBindings{});
    Get<Button>("panelKeyBindings/btnBack").Click();
    EXPECT_FALSE(keys.GetGameObject().ActiveSelf());
    EXPECT_TRUE(screens.panelOptions->ActiveSelf());
}
