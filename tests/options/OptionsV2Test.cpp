// The gameplay options: the desperate-mode rule, loading the stored records into the screen,
// the slider and field handlers, saving, windows and tabs.
#include "options/OptionsV2.h"

#include "base/JsonRecord.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "options/MiscOptions.h"
#include "options/VolumeProperties.h"
#include "persistence/CustomPlayerPrefs.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

using namespace Beatclash::Platform;

namespace {

// An options screen built from plain widgets, as the screen's builder will wire it.
struct OptionsScreen {
    // The root owns every widget, and the options reference below is taken from it, so the root
    // has to be declared first.
    std::unique_ptr<GameObject> root = GameObject::CreateTemplate("Options");
    OptionsV2& options = root->AddComponent<OptionsV2>();

    template <class T>
    T* Widget(const std::string& name) {
        // Each widget gets a child object of its own. The returned pointer does not own it and is
        // good for as long as the root lives.
        return &root->CreateChild(name).AddComponent<T>();
    }

    OptionsScreen() {
        options.liteModeToggle = Widget<Toggle>("liteModeToggle");
        options.downscrollToggle = Widget<Toggle>("downscrollToggle");
        options.middleScrollToggle = Widget<Toggle>("middleScrollToggle");
        options.debugModeToggle = Widget<Toggle>("debugModeToggle");
        options.ghostTappingToggle = Widget<Toggle>("ghostTappingToggle");
        options.desperateModeToggle = Widget<Toggle>("desperateModeToggle");
        options.songDurationToggle = Widget<Toggle>("songDurationToggle");
        options.instVolSlider = Widget<Slider>("instVolSlider");
        options.instVolField = Widget<TextField>("instVolField");
        options.voicesVolSlider = Widget<Slider>("voicesVolSlider");
        options.voicesVolField = Widget<TextField>("voicesVolField");
        options.missVolSlider = Widget<Slider>("missVolSlider");
        options.missVolField = Widget<TextField>("missVolField");
        options.menuVolSlider = Widget<Slider>("menuVolSlider");
        options.menuVolField = Widget<TextField>("menuVolField");
        options.miscVolSlider = Widget<Slider>("miscVolSlider");
        options.miscVolField = Widget<TextField>("miscVolField");
    }
    // The live screen is held in a static, so it is released before the root is destroyed;
    // otherwise the static would still refer to a screen that is gone.
    ~OptionsScreen() { OptionsV2::instance.Release(&options); }

    // The player types into a field and leaves it.
    static void Type(TextField* field, const std::string& text) {
        // The order is that of a real edit. Leaving the field is what hands the text over, so
        // callers can check the result straight after.
        field->OnFocusGained();
        field->SetText(text, false);
        field->OnFocusLost();
    }
};

// The option values are static and outlast a test, so they are reset on both sides of each one.
// The store is in memory and new every time.
class OptionsV2Test : public ::testing::Test {
 protected:
    void SetUp() override {
        store = Store::OpenInMemory();
        CustomPlayerPrefs::AttachStore(*store);
        OptionsV2::ResetProcessValues();
    }
    void TearDown() override {
        // The values are reset while the store is still attached, and only then is it detached.
        OptionsV2::ResetProcessValues();
        CustomPlayerPrefs::DetachStore();
    }
    MiscOptions StoredMisc() const {
        // A missing or unreadable record reads as the default options, so a test that expects a
        // flag to be true also proves that something was saved.
        return ParseRecord<MiscOptions>(store->GetString("MiscOptions", "")).value_or(MiscOptions{});
    }
    std::unique_ptr<Store> store;
};

}  // namespace

// The rule works in one direction only. Desperate mode forces lite mode on, but switching it off
// leaves lite mode as it is, and lite mode has to be switched off by itself.
TEST_F(OptionsV2Test, DesperateModeTurnsLiteModeOnButNeverOff) {
    EXPECT_FALSE(OptionsV2::LiteMode());
    OptionsV2::DesperateMode(true);
    EXPECT_TRUE(OptionsV2::LiteMode());
    OptionsV2::DesperateMode(false);
    EXPECT_TRUE(OptionsV2::LiteMode());
    EXPECT_FALSE(OptionsV2::DesperateMode());
    OptionsV2::LiteMode(false);
    // Switching desperate mode off again must not bring lite mode back either.
    OptionsV2::DesperateMode(false);
    EXPECT_FALSE(OptionsV2::LiteMode());
}

// Switches and volumes are copies in memory that stay off and zero until a load, even with a
// record in the store. The two offsets differ: they follow the store directly, so a new value is
// seen without loading.
TEST_F(OptionsV2Test, BeforeAnyScreenLoadsEverySwitchIsOffAndEveryVolumeZero) {
    store->SetString("MiscOptions", R"({"enableDownscroll":true})");
    EXPECT_FALSE(OptionsV2::Downscroll());
    EXPECT_FLOAT_EQ(OptionsV2::instVolume, 0.0f);
    EXPECT_FLOAT_EQ(OptionsV2::InputOffset(), 0.0f);
    store->SetFloat("Input Offset", 12.5f);
    store->SetFloat("Visual Offset", -4.0f);
    EXPECT_FLOAT_EQ(OptionsV2::InputOffset(), 12.5f);
    EXPECT_FLOAT_EQ(OptionsV2::VisualOffset(), -4.0f);
}

TEST_F(OptionsV2Test, LoadingAtStartReadsBothRecordsWithoutAScreen) {
    // Lite mode is left out of this record, so it can only come on through desperate mode.
    store->SetString("MiscOptions",
                     R"({"enableDownscroll":true,"enableDesperateMode":true,"enableSongDuration":true})");
    // Volumes are stored as percentages and used as fractions, so 40 becomes 0.4. The stored 0 is
    // a real value and must not be taken for a missing one, which would give 0.3.
    store->SetString("Volume", R"({"instVol":40,"missVol":0})");
    OptionsV2::LoadStoredOptions();
    EXPECT_TRUE(OptionsV2::Downscroll());
    EXPECT_TRUE(OptionsV2::LiteMode()) << "a stored desperate mode forces lite mode";
    EXPECT_TRUE(OptionsV2::SongDuration());
    EXPECT_FALSE(OptionsV2::Middlescroll());
    EXPECT_FLOAT_EQ(OptionsV2::instVolume, 0.4f);
    EXPECT_FLOAT_EQ(OptionsV2::missVolume, 0.0f);
    EXPECT_FLOAT_EQ(OptionsV2::voicesVolume, 0.75f) << "a member left out keeps its default";
    EXPECT_FALSE(OptionsV2::instance) << "no screen became the live one";
}

// The record contradicts itself, with desperate mode on and lite mode off. Desperate mode wins,
// and the lite toggle has to show the result and not the stored flag.
TEST_F(OptionsV2Test, AStoredDesperateModeLoadsWithLiteModeAndItsToggleOn) {
    store->SetString(
        "MiscOptions",
        R"({"enableDownscroll":true,"enableLiteMode":false,"enableDesperateMode":true,"enableGhostTapping":true})");
    OptionsScreen screen;
    int notifications = 0;
    // Added before Initialize so that it would catch a notification raised by the load. Toggles
    // save when switched, so loading has to set them silently.
    screen.options.liteModeToggle->onValueChanged.AddListener([&](bool) { ++notifications; });
    screen.options.Initialize();

    EXPECT_TRUE(OptionsV2::LiteMode());
    EXPECT_TRUE(OptionsV2::DesperateMode());
    EXPECT_TRUE(OptionsV2::Downscroll());
    EXPECT_TRUE(OptionsV2::GhostTapping());
    EXPECT_FALSE(OptionsV2::Middlescroll());
    EXPECT_TRUE(screen.options.liteModeToggle->IsOn());
    EXPECT_TRUE(screen.options.desperateModeToggle->IsOn());
    EXPECT_FALSE(screen.options.songDurationToggle->IsOn());
    EXPECT_EQ(notifications, 0);  // loading fires no toggle
    // Initialize is also what makes this screen the live one.
    EXPECT_EQ(OptionsV2::instance.Get(), &screen.options);
}

TEST_F(OptionsV2Test, MissingOrUnreadableRecordsLoadTheDefaults) {
    for (const char* stored : {"", "{not json", R"({"instVol":"loud"})"}) {
        // The first pass leaves the store without a record. The third text is valid JSON with a
        // word where a number belongs, and falls back in the same way as broken JSON.
        if (*stored) store->SetString("Volume", stored);
        // A new screen for each pass; its destructor gives up the live instance before the next
        // one is built.
        OptionsScreen screen;
        screen.options.Initialize();
        EXPECT_FLOAT_EQ(OptionsV2::instVolume, 0.75f) << stored;
        EXPECT_FLOAT_EQ(OptionsV2::missVolume, 0.30f) << stored;
        // The widgets work in percent, so the same default is 30 on the slider and in the field
        // but 0.30 as the volume.
        EXPECT_FLOAT_EQ(screen.options.missVolSlider->Value(), 30.0f) << stored;
        EXPECT_EQ(screen.options.missVolField->GetText(), "30") << stored;
    }
}

// A slider and its field update each other, so each must do it without setting off the other's
// handler again. The listener on the field would count such an echo.
TEST_F(OptionsV2Test, MovingASliderShowsItsValueInItsOwnFieldOnly) {
    OptionsScreen screen;
    screen.options.Initialize();
    int fieldEdits = 0;
    screen.options.miscVolField->onEndEdit.AddListener([&](const std::string&) { ++fieldEdits; });

    screen.options.miscVolSlider->SetValue(40.0f);
    EXPECT_EQ(screen.options.miscVolField->GetText(), "40");
    EXPECT_FLOAT_EQ(OptionsV2::miscVolume, 0.4f);
    // A neighbouring pair keeps its default, which shows that each slider is wired to its own
    // field and volume.
    EXPECT_EQ(screen.options.menuVolField->GetText(), "75");
    EXPECT_FLOAT_EQ(OptionsV2::menuVolume, 0.75f);
    EXPECT_EQ(fieldEdits, 0);

    screen.options.voicesVolSlider->SetValue(12.5f);
    // Whole values are shown without decimals, as in "40", but a fraction is kept and not rounded.
    EXPECT_EQ(screen.options.voicesVolField->GetText(), "12.5");
    EXPECT_FLOAT_EQ(OptionsV2::voicesVolume, 0.125f);
}

// A typed number passes from the field to the slider and on to the volume. Text that is not
// entirely a finite number is ignored, and the last good value stays.
TEST_F(OptionsV2Test, TypingANumberMovesTheSliderAndOtherTextChangesNothing) {
    OptionsScreen screen;
    screen.options.Initialize();
    OptionsScreen::Type(screen.options.instVolField, "55");
    EXPECT_FLOAT_EQ(OptionsV2::instVolume, 0.55f);
    EXPECT_FLOAT_EQ(screen.options.instVolSlider->Value(), 55.0f);

    // "12abc" begins with a number, and "nan" and "inf" are accepted by common number parsers, so
    // each needs its own refusal.
    for (const char* text : {"loud", "", "12abc", "nan", "inf"}) {
        OptionsScreen::Type(screen.options.instVolField, text);
        EXPECT_FLOAT_EQ(OptionsV2::instVolume, 0.55f) << text;
        EXPECT_FLOAT_EQ(screen.options.instVolSlider->Value(), 55.0f) << text;
    }

    // Beyond the slider's range the slider stops at its end and reports it back.
    OptionsScreen::Type(screen.options.instVolField, "150");
    // 150 stops at 100, the volume becomes 1.0, and the field is rewritten to "100" so that it
    // does not go on showing a value that is not in use.
    EXPECT_FLOAT_EQ(screen.options.instVolSlider->Value(), 100.0f);
    EXPECT_FLOAT_EQ(OptionsV2::instVolume, 1.0f);
    EXPECT_EQ(screen.options.instVolField->GetText(), "100");
}

// Saves straight after loading with nothing changed, so a value altered on its way from percent to
// fraction and back would show in the record.
TEST_F(OptionsV2Test, SavingTheDefaultVolumesStoresTheDefaultRecord) {
    OptionsScreen screen;
    screen.options.Initialize();
    OptionsV2::SaveVolume();
    const auto saved = ParseRecord<VolumeProperties>(store->GetString("Volume", ""));
    // Stops the test here if the record cannot be read, because the next check dereferences it.
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, VolumeProperties{});
    // The exact text fixes the member names, their order and the percent scale that later loads
    // rely on.
    EXPECT_EQ(store->GetString("Volume", ""),
              R"({"instVol":75.0,"voicesVol":75.0,"menuVol":75.0,"missVol":30.0,"miscVol":75.0})");
}

// Switching a toggle stores the whole record at once, without a separate save, so the store can be
// read right after each change.
TEST_F(OptionsV2Test, SwitchingAToggleSetsItsSwitchAndSavesTheRecord) {
    OptionsScreen screen;
    screen.options.Initialize();
    screen.options.downscrollToggle->SetIsOn(true);
    EXPECT_TRUE(OptionsV2::Downscroll());
    EXPECT_TRUE(StoredMisc().enableDownscroll);

    // Desperate mode switches the lite toggle on, which reports itself too.
    screen.options.desperateModeToggle->SetIsOn(true);
    EXPECT_TRUE(screen.options.liteModeToggle->IsOn());
    EXPECT_TRUE(OptionsV2::LiteMode());
    EXPECT_TRUE(StoredMisc().enableDesperateMode);
    // Both flags must be in the same record: two toggles report from one action, and neither save
    // may overwrite the other's flag with an old value.
    EXPECT_TRUE(StoredMisc().enableLiteMode);

    screen.options.desperateModeToggle->SetIsOn(false);
    EXPECT_TRUE(screen.options.liteModeToggle->IsOn());
    // The one-way rule holds through the toggles too, so the record now has desperate mode off and
    // lite mode on.
    EXPECT_TRUE(OptionsV2::LiteMode());
    EXPECT_FALSE(StoredMisc().enableDesperateMode);

    // A fresh screen reads back what was saved.
    OptionsV2::ResetProcessValues();
    // The values in memory have just been wiped, as at a new start, so what this screen shows can
    // come only from the store.
    OptionsScreen again;
    again.options.Initialize();
    EXPECT_TRUE(OptionsV2::Downscroll());
    // Lite mode comes back from its own stored flag here, since desperate mode was saved as off.
    EXPECT_TRUE(OptionsV2::LiteMode());
    EXPECT_FALSE(OptionsV2::DesperateMode());
}

// Windows and tabs are switched by separate calls, each working through its own list. The lists
// hold plain pointers to children that the root owns.
TEST_F(OptionsV2Test, WindowsAndTabs) {
    OptionsScreen screen;
    auto& gameplay = screen.root->CreateChild("gameplayWindow");
    auto& audio = screen.root->CreateChild("audioWindow");
    screen.options.allWindows = {&gameplay, &audio};
    Button* gameplayTab = screen.Widget<Button>("gameplayTab");
    Button* audioTab = screen.Widget<Button>("audioTab");
    screen.options.allTabs = {gameplayTab, audioTab};
    screen.options.selectedTabColor = Color::FromHex(0xffcc00);
    screen.options.unselectedTabColor = Color::FromHex(0x404040);
    // Copied before the change, to show that selecting a tab recolours only its normal state and
    // leaves the pressed colour alone.
    const Color pressed = audioTab->pressedColor;

    // The chosen window is switched on and the other one in the list off, so a window has to be
    // listed to be hidden.
    screen.options.ChangeOptionsWindow(&audio);
    screen.options.ChangeOptionsTab(audioTab);
    EXPECT_FALSE(gameplay.ActiveSelf());
    EXPECT_TRUE(audio.ActiveSelf());
    EXPECT_EQ(audioTab->normalColor, Color::FromHex(0xffcc00));
    EXPECT_EQ(gameplayTab->normalColor, Color::FromHex(0x404040));
    EXPECT_EQ(audioTab->pressedColor, pressed);
}
