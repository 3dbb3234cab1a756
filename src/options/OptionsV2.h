// The gameplay options: the battle's display switches and the channel volumes as values for
// the whole process, the two timing offsets, and the options screen that loads, edits and
// saves them. The game loads the stored records when it starts (LoadStoredOptions), so a
// battle sees what the player chose; the battle reads them each time it needs them.
#pragma once

#include "base/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {
class Button;
class GameObject;
class Slider;
class TextField;
class Toggle;
}  // namespace Beatclash::Platform

class OptionsV2 : public Beatclash::Platform::CloneableComponent<OptionsV2> {
 public:
    static constexpr std::string_view MISC_OPTIONS_KEY = "MiscOptions";
    static constexpr std::string_view VOLUME_KEY = "Volume";
    static constexpr std::string_view INPUT_OFFSET_KEY = "Input Offset";
    static constexpr std::string_view VISUAL_OFFSET_KEY = "Visual Offset";
    // The early/late marks of the battle: stored on their own (1 on, 0 off), on when unset.
    static constexpr std::string_view TIMING_MARKS_KEY = "TimingMarks";

    // ---- Switches of the whole process ----
    static bool LiteMode() { return _liteMode; }
    static void LiteMode(bool value) { _liteMode = value; }
    static bool Downscroll() { return _downscroll; }
    static void Downscroll(bool value) { _downscroll = value; }
    static bool Middlescroll() { return _middlescroll; }
    static void Middlescroll(bool value) { _middlescroll = value; }
    static bool DebugMode() { return _debugMode; }
    static void DebugMode(bool value) { _debugMode = value; }
    static bool GhostTapping() { return _ghostTapping; }
    static void GhostTapping(bool value) { _ghostTapping = value; }
    static bool DesperateMode() { return _desperateMode; }
    // Turning it on turns lite mode on too; turning it off leaves lite mode as it is.
    static void DesperateMode(bool value);
    static bool TimingMarks();
    static void TimingMarks(bool value);  // stored at once
    static bool SongDuration() { return _songDuration; }
    static void SongDuration(bool value) { _songDuration = value; }

    // Channel volumes, 0-1: the slider's per cent divided by 100.
    static inline float instVolume = 0.0f;
    static inline float voicesVolume = 0.0f;
    static inline float missVolume = 0.0f;
    static inline float menuVolume = 0.0f;
    static inline float miscVolume = 0.0f;

    // The live options screen.
    static inline Beatclash::Platform::SingletonSlot<OptionsV2> instance;

    // Timing offsets (ms) the player's input handling reads when a battle starts; the
    // calibration screen writes them.
    static float InputOffset();
    static float VisualOffset();

    // Stores the volumes (in per cent) and the switches as their records and flushes the store.
    static void SaveVolume();
    static void SaveMisc();

    // Reads the stored switches and volumes into the process-wide values, as a new options
    // screen does, without any screen: the game calls it when it starts.
    static void LoadStoredOptions();

    // Back to the state before any screen loaded (tests).
    static void ResetProcessValues();

    // ---- The screen, set up by its builder ----
    std::vector<Beatclash::Platform::GameObject*> allWindows;
    std::vector<Beatclash::Platform::Button*> allTabs;
    Beatclash::Platform::Color selectedTabColor = Beatclash::Platform::Color::White();
    Beatclash::Platform::Color unselectedTabColor = Beatclash::Platform::Color{0.7f, 0.7f, 0.7f, 1.0f};

    Beatclash::Platform::Toggle* liteModeToggle = nullptr;
    Beatclash::Platform::Toggle* downscrollToggle = nullptr;
    Beatclash::Platform::Toggle* middleScrollToggle = nullptr;
    Beatclash::Platform::Toggle* debugModeToggle = nullptr;
    Beatclash::Platform::Toggle* ghostTappingToggle = nullptr;
    Beatclash::Platform::Toggle* desperateModeToggle = nullptr;
    Beatclash::Platform::Toggle* songDurationToggle = nullptr;
    Beatclash::Platform::Toggle* timingMarksToggle = nullptr;

    Beatclash::Platform::Slider* instVolSlider = nullptr;
    Beatclash::Platform::TextField* instVolField = nullptr;
    Beatclash::Platform::Slider* voicesVolSlider = nullptr;
    Beatclash::Platform::TextField* voicesVolField = nullptr;
    Beatclash::Platform::Slider* missVolSlider = nullptr;
    Beatclash::Platform::TextField* missVolField = nullptr;
    Beatclash::Platform::Slider* menuVolSlider = nullptr;
    Beatclash::Platform::TextField* menuVolField = nullptr;
    Beatclash::Platform::Slider* miscVolSlider = nullptr;
    Beatclash::Platform::TextField* miscVolField = nullptr;

    OptionsV2() = default;
    OptionsV2(const OptionsV2& other) = default;

    // Creating the screen: loads the switches, then the volumes, then hooks the handlers (so
    // loading fires none), then becomes the live screen.
    void Awake() override { Initialize(); }
    void OnDisable() override;
    void OnDestroy() override { instance.Release(this); }
    void Initialize();

    // Hides every window, then shows `window`.
    void ChangeOptionsWindow(Beatclash::Platform::GameObject* window);
    // Gives every tab the unselected colour, then `tab` the selected one.
    void ChangeOptionsTab(Beatclash::Platform::Button* tab);
    // Switching desperate mode on switches the lite-mode toggle on, with its notification.
    void DesperateModeToggle(bool value);

    // A slider moved: the same channel's field shows the value, the volume follows it.
    void OnInstSliderChange(float value);
    void OnVoicesSliderChange(float value);
    void OnMissSliderChange(float value);
    void OnMenuSliderChange(float value);
    void OnMiscSliderChange(float value);
    // A field's edit ended: a number sets the volume and moves the slider; other text changes
    // nothing.
    void OnInstFieldChange(const std::string& text);
    void OnVoicesFieldChange(const std::string& text);
    void OnMissFieldChange(const std::string& text);
    void OnMenuFieldChange(const std::string& text);
    void OnMiscFieldChange(const std::string& text);

    // Opens the timing calibration: the screen the game sets here, or else the scene
    // "Calibration" of an outside tool (logged and ignored when the game has none).
    void OpenOffset();
    std::function<void()> openCalibration;
    // Scenes of outside tools; loading one that the game does not have is logged and ignored.
    void LoadEditor(int type);

    // The per-cent text a field shows for a slider value: the shortest text that reads back to
    // the same number ("75", "40.5"), with a point for the decimals on every machine.
    static std::string FormatPercent(float value);
    // A field's text as a number; nothing for text that is not one (or is not finite).
    static std::optional<float> ParsePercent(std::string_view text);

 private:
    static inline bool _liteMode = false;
    static inline bool _downscroll = false;
    static inline bool _middlescroll = false;
    static inline bool _debugMode = false;
    static inline bool _ghostTapping = false;
    static inline bool _desperateMode = false;
    static inline bool _songDuration = false;

    void LoadMisc();
    void LoadVolumes();
    void HookHandlers();
    void SliderChanged(Beatclash::Platform::TextField* field, float& volume, float value);
    void FieldChanged(Beatclash::Platform::Slider* slider, float& volume, const std::string& text);
};
