/*
 * Keeps the display switches and channel volumes in static values, reads and writes them as two
 * JSON records, and ties the screen's widgets to them. Loading runs from the store through a
 * record to the static value and then to the widget, which is set without notifying. An edit runs
 * the other way: a widget's listener changes the static value, and a save writes it out. Switches
 * are saved at each change, while a slider's move stays in memory until a field's edit ends or the
 * live screen is disabled. Both saves rebuild the whole record from the static values, so loading
 * has to come first or the stored choices are overwritten.
 */
#include "options/OptionsV2.h"

#include "base/JsonRecord.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "options/MiscOptions.h"
#include "options/VolumeProperties.h"
#include "persistence/CustomPlayerPrefs.h"

#include <charconv>
#include <cmath>

using Beatclash::Platform::Slider;
using Beatclash::Platform::TextField;
using Beatclash::Platform::Toggle;

namespace {

// Sliders, fields and the stored record count from 0 to 100, the static volumes from 0 to 1; this
// is the factor between them.
constexpr float PERCENT = 100.0f;

// A volume back in per cent. Dividing by 100 and multiplying again does not give the slider's
// number back exactly in floats (0.3 × 100 is 30.000002), so the stored value is rounded to
// four decimals: a default volume saves as the default record.
float ToPercent(float volume) {
    // The cast comes first so that the whole product runs in double: 0.3f gives 30.0000012, times
    // 10000 is 300000.012, which rounds to 300000 and divides back to 30.
    return static_cast<float>(std::round(static_cast<double>(volume) * PERCENT * 10000.0) / 10000.0);
}

// The stored record, or the default one when the key is missing or its text does not read.
template <typename Record>
Record LoadRecord(std::string_view key) {
    // A missing key yields the default record's own text, so it takes the same path through the
    // parser as a stored one; value_or then covers text that fails to parse.
    const std::string text = CustomPlayerPrefs::GetString(key, Beatclash::Platform::RecordToText(Record{}));
    return Beatclash::Platform::ParseRecord<Record>(text, key).value_or(Record{});
}

void ShowToggle(Toggle* toggle, bool on) {
    if (toggle != nullptr) toggle->SetIsOn(on, false);
}

// The setter must run before SaveMisc, which reads the static values rather than the toggle. The
// listener captures just the function pointer, so it does not depend on a screen object.
void BindToggle(Toggle* toggle, void (*setter)(bool)) {
    if (toggle == nullptr) return;
    toggle->onValueChanged.AddListener([setter](bool on) {
        setter(on);
        OptionsV2::SaveMisc();
    });
}

// The range is set before the value, so that the value is not held to whatever range the slider
// had before. The volume comes from `percent` and not from the slider, so it is set even when both
// widgets are null.
void ShowVolume(Slider* slider, TextField* field, float& volume, float percent) {
    if (slider != nullptr) {
        slider->SetRange(0.0f, PERCENT);
        slider->SetValue(percent, false);
    }
    if (field != nullptr) field->SetText(OptionsV2::FormatPercent(percent), false);
    volume = percent / PERCENT;
}

}  // namespace

// Writes the lite-mode flag only; moving the lite-mode toggle on the screen is left to
// DesperateModeToggle.
void OptionsV2::DesperateMode(bool value) {
    _desperateMode = value;
    if (value) _liteMode = true;
}

// Read from the store at each call, with no static copy, so SaveMisc and ResetProcessValues do not
// touch it.
bool OptionsV2::TimingMarks() { return CustomPlayerPrefs::GetInt(TIMING_MARKS_KEY, 1) != 0; }
void OptionsV2::TimingMarks(bool value) { CustomPlayerPrefs::SetInt(TIMING_MARKS_KEY, value ? 1 : 0, true); }

float OptionsV2::InputOffset() { return CustomPlayerPrefs::GetFloat(INPUT_OFFSET_KEY, 0.0f); }
float OptionsV2::VisualOffset() { return CustomPlayerPrefs::GetFloat(VISUAL_OFFSET_KEY, 0.0f); }

void OptionsV2::SaveVolume() {
    VolumeProperties volumes;
    volumes.instVol = ToPercent(instVolume);
    volumes.voicesVol = ToPercent(voicesVolume);
    volumes.menuVol = ToPercent(menuVolume);
    volumes.missVol = ToPercent(missVolume);
    volumes.miscVol = ToPercent(miscVolume);
    CustomPlayerPrefs::SetString(VOLUME_KEY, Beatclash::Platform::RecordToText(volumes), true);
}

void OptionsV2::SaveMisc() {
    MiscOptions misc;
    misc.enableDownscroll = _downscroll;
    misc.enableMiddlescroll = _middlescroll;
    misc.enableSongDuration = _songDuration;
    misc.enableLiteMode = _liteMode;
    misc.enableDesperateMode = _desperateMode;
    misc.enableDebugMode = _debugMode;
    misc.enableGhostTapping = _ghostTapping;
    CustomPlayerPrefs::SetString(MISC_OPTIONS_KEY, Beatclash::Platform::RecordToText(misc), true);
}

// Changes memory only. The volumes become 0, not the record's defaults, until the next load.
void OptionsV2::ResetProcessValues() {
    _liteMode = _downscroll = _middlescroll = _debugMode = _ghostTapping = _desperateMode = _songDuration = false;
    instVolume = voicesVolume = missVolume = menuVolume = miscVolume = 0.0f;
}

// The local object's widget pointers are all null, so the Show helpers skip them and just the
// static values change. Initialize is not called, so no handler is hooked and the live screen's
// slot is left alone.
void OptionsV2::LoadStoredOptions() {
    OptionsV2 noScreen;
    noScreen.LoadMisc();
    noScreen.LoadVolumes();
}

void OptionsV2::Initialize() {
    LoadMisc();
    LoadVolumes();
    HookHandlers();
    instance.Claim(this);
}

void OptionsV2::LoadMisc() {
    const MiscOptions misc = LoadRecord<MiscOptions>(MISC_OPTIONS_KEY);
    Downscroll(misc.enableDownscroll);
    Middlescroll(misc.enableMiddlescroll);
    // Has to come before DesperateMode: a record with lite mode false and desperate mode true ends
    // with both on, while the opposite order would switch lite mode off again.
    LiteMode(misc.enableLiteMode);
    DesperateMode(misc.enableDesperateMode);  // a stored desperate mode forces lite mode on
    SongDuration(misc.enableSongDuration);
    DebugMode(misc.enableDebugMode);
    GhostTapping(misc.enableGhostTapping);

    // The toggles show the static values, not the record, so a lite mode forced on by desperate
    // mode appears as on.
    ShowToggle(liteModeToggle, LiteMode());
    ShowToggle(downscrollToggle, Downscroll());
    ShowToggle(middleScrollToggle, Middlescroll());
    ShowToggle(debugModeToggle, DebugMode());
    ShowToggle(ghostTappingToggle, GhostTapping());
    ShowToggle(desperateModeToggle, DesperateMode());
    ShowToggle(songDurationToggle, SongDuration());
    ShowToggle(timingMarksToggle, TimingMarks());
}

void OptionsV2::LoadVolumes() {
    const VolumeProperties volumes = LoadRecord<VolumeProperties>(VOLUME_KEY);
    ShowVolume(instVolSlider, instVolField, instVolume, volumes.instVol);
    ShowVolume(voicesVolSlider, voicesVolField, voicesVolume, volumes.voicesVol);
    ShowVolume(missVolSlider, missVolField, missVolume, volumes.missVol);
    ShowVolume(menuVolSlider, menuVolField, menuVolume, volumes.menuVol);
    ShowVolume(miscVolSlider, miscVolField, miscVolume, volumes.miscVol);
}

void OptionsV2::HookHandlers() {
    // Getter and setter share a name; BindToggle's parameter type, a function taking a bool, is
    // what selects the setter here.
    BindToggle(liteModeToggle, &OptionsV2::LiteMode);
    BindToggle(downscrollToggle, &OptionsV2::Downscroll);
    BindToggle(middleScrollToggle, &OptionsV2::Middlescroll);
    BindToggle(debugModeToggle, &OptionsV2::DebugMode);
    BindToggle(ghostTappingToggle, &OptionsV2::GhostTapping);
    BindToggle(songDurationToggle, &OptionsV2::SongDuration);
    // Needs no SaveMisc: this setter stores its own key, which is not part of the switches'
    // record.
    if (timingMarksToggle != nullptr) timingMarksToggle->onValueChanged.AddListener([](bool on) { TimingMarks(on); });
    if (desperateModeToggle != nullptr) {
        // The flag is set first, so that if moving the lite-mode toggle makes its listener save,
        // that record already holds desperate mode. The last SaveMisc covers switching off and a
        // screen without a lite-mode toggle.
        desperateModeToggle->onValueChanged.AddListener([this](bool on) {
            DesperateMode(on);
            DesperateModeToggle(on);
            SaveMisc();
        });
    }

    const struct {
        Slider* slider;
        TextField* field;
        void (OptionsV2::*onSlider)(float);
        void (OptionsV2::*onField)(const std::string&);
    } channels[] = {
        {instVolSlider, instVolField, &OptionsV2::OnInstSliderChange, &OptionsV2::OnInstFieldChange},
        {voicesVolSlider, voicesVolField, &OptionsV2::OnVoicesSliderChange, &OptionsV2::OnVoicesFieldChange},
        {missVolSlider, missVolField, &OptionsV2::OnMissSliderChange, &OptionsV2::OnMissFieldChange},
        {menuVolSlider, menuVolField, &OptionsV2::OnMenuSliderChange, &OptionsV2::OnMenuFieldChange},
        {miscVolSlider, miscVolField, &OptionsV2::OnMiscSliderChange, &OptionsV2::OnMiscFieldChange},
    };
    for (const auto& channel : channels) {
        if (channel.slider != nullptr) {
            // The handler is copied into the capture because `channels` is gone once this method
            // returns, while the listener stays.
            channel.slider->onValueChanged.AddListener(
                [this, handler = channel.onSlider](float value) { (this->*handler)(value); });
        }
        if (channel.field != nullptr) {
            // The handler goes first so that the save sees the new volume. The save also runs
            // after rejected text, and then writes the volumes as they were.
            channel.field->onEndEdit.AddListener([this, handler = channel.onField](const std::string& text) {
                (this->*handler)(text);
                SaveVolume();
            });
        }
    }
}

// Closing the screen keeps what the sliders were moved to.
void OptionsV2::OnDisable() {
    // A screen that does not hold the slot writes nothing when it is disabled.
    if (instance.Get() == this) SaveVolume();
}

// Hiding comes first because `window` may itself be in the list; shown earlier, it would be hidden
// again. A null window leaves all of them hidden.
void OptionsV2::ChangeOptionsWindow(Beatclash::Platform::GameObject* window) {
    for (auto* each : allWindows) {
        if (each != nullptr) each->SetActive(false);
    }
    if (window != nullptr) window->SetActive(true);
}

void OptionsV2::ChangeOptionsTab(Beatclash::Platform::Button* tab) {
    for (auto* each : allTabs) {
        if (each != nullptr) each->normalColor = unselectedTabColor;
    }
    if (tab != nullptr) tab->normalColor = selectedTabColor;
}

void OptionsV2::DesperateModeToggle(bool value) {
    if (!value) return;
    // Notifying lets the toggle's own listener store the change. The direct call after it sets
    // lite mode even when there is no toggle.
    if (liteModeToggle != nullptr) liteModeToggle->SetIsOn(true, true);
    LiteMode(true);
}

void OptionsV2::SliderChanged(TextField* field, float& volume, float value) {
    if (field != nullptr) field->SetText(FormatPercent(value), false);
    volume = value / PERCENT;
}

void OptionsV2::FieldChanged(Slider* slider, float& volume, const std::string& text) {
    const std::optional<float> number = ParsePercent(text);
    if (!number) return;
    // Set directly so that the volume follows the text even without a slider; with one, its report
    // passes through SliderChanged and sets field and volume again.
    volume = *number / PERCENT;
    // Moving the slider reports the move like a drag would, so a number beyond the slider's
    // range ends at the range's end in the slider, the field and the volume alike.
    if (slider != nullptr) slider->SetValue(*number, true);
}

void OptionsV2::OnInstSliderChange(float value) { SliderChanged(instVolField, instVolume, value); }
void OptionsV2::OnVoicesSliderChange(float value) { SliderChanged(voicesVolField, voicesVolume, value); }
void OptionsV2::OnMissSliderChange(float value) { SliderChanged(missVolField, missVolume, value); }
void OptionsV2::OnMenuSliderChange(float value) { SliderChanged(menuVolField, menuVolume, value); }
void OptionsV2::OnMiscSliderChange(float value) { SliderChanged(miscVolField, miscVolume, value); }

void OptionsV2::OnInstFieldChange(const std::string& text) { FieldChanged(instVolSlider, instVolume, text); }
void OptionsV2::OnVoicesFieldChange(const std::string& text) { FieldChanged(voicesVolSlider, voicesVolume, text); }
void OptionsV2::OnMissFieldChange(const std::string& text) { FieldChanged(missVolSlider, missVolume, text); }
void OptionsV2::OnMenuFieldChange(const std::string& text) { FieldChanged(menuVolSlider, menuVolume, text); }
void OptionsV2::OnMiscFieldChange(const std::string& text) { FieldChanged(miscVolSlider, miscVolume, text); }

void OptionsV2::OpenOffset() {
    // A callback set by the game replaces the scene load entirely.
    if (openCalibration) {
        openCalibration();
        return;
    }
    if (Beatclash::Platform::Engine::HasCurrent())
        Beatclash::Platform::Engine::Current().Scenes().LoadScene("Calibration");
}

void OptionsV2::LoadEditor(int type) {
    // Types other than 1 and 2 give a null name and load nothing.
    const char* scene = type == 1 ? "SceneEditor" : type == 2 ? "CharacterCreator" : nullptr;
    if (scene != nullptr && Beatclash::Platform::Engine::HasCurrent()) {
        Beatclash::Platform::Engine::Current().Scenes().LoadScene(scene);
    }
}

std::string OptionsV2::FormatPercent(float value) {
    // The shortest text of a float fits easily in 32 characters. to_chars writes no terminating
    // zero, so the string is built from the range up to `end`.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc{}) return "0";
    return std::string(text, end);
}

std::optional<float> OptionsV2::ParsePercent(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars accepts neither leading blanks nor a plus sign, so both are removed first: "
    // +40.5 " reads as 40.5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "40%" would pass as 40 without the
    // check on `end`. It also reads "inf" and "nan", which isfinite turns away.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}
