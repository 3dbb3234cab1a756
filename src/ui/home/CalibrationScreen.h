// The timing calibration screen. First a steady click track plays at 100 beats a minute and
// the player taps along (any key, or the tap button): each tap is measured from the nearest
// click at the key event's own time, and the median distance, outliers dropped, is the input
// offset. Then an arrow flashes on every click and the player moves it earlier or later (the
// two buttons, or the left and right keys) until flash and click feel together: that shift
// is the visual offset. Saving stores both under "Input Offset" and "Visual Offset", which
// the next battle reads. The sound output latency the device reports is shown beside them and
// taken off the input offset, since the battle's clock follows the music as heard.
#pragma once

#include "engine/core/Component.h"
#include "options/TapCalibration.h"

#include <functional>
#include <memory>
#include <optional>

namespace Beatclash::Platform {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class CalibrationScreen : public Platform::CloneableComponent<CalibrationScreen> {
 public:
    enum class Step { Tapping, Visual };

    static constexpr double LEAD_IN_MS = 1000.0;   // silence before the first click
    static constexpr int TRACK_BEATS = 64;         // clicks in the track (then it loops)
    static constexpr float VISUAL_STEP_MS = 5.0f;  // one press of earlier / later
    static constexpr float VISUAL_LIMIT_MS = 300.0f;
    static constexpr double FLASH_MS = 120.0;

    Platform::Text* txtStep = nullptr;
    Platform::Text* txtInputOffset = nullptr;
    Platform::Text* txtVisualOffset = nullptr;
    Platform::Text* txtLatency = nullptr;
    Platform::Text* txtMessage = nullptr;
    Platform::Image* imgArrow = nullptr;
    Platform::GameObject* tapControls = nullptr;
    Platform::GameObject* visualControls = nullptr;
    Platform::AudioSource* clickTrack = nullptr;
    std::function<void()> onBack;

    CalibrationScreen() = default;
    CalibrationScreen(const CalibrationScreen& other) = default;

    // Opens on the tapping step with the click track starting.
    void Show();
    void Hide();
    void Update() override;
    void OnDisable() override;

    // A tap at a key or pointer event's time (real milliseconds of the clock).
    void Tap(double timeMs);
    void GoToVisualStep();
    void BackToTapping();
    void MoveVisual(float deltaMs);
    // Stores the measured input offset (when there is one) and the visual offset.
    void Save();
    void OnClickBack();

    Step CurrentStep() const { return step_; }
    TapOffsetResult InputResult() const { return taps_ ? taps_->Result() : TapOffsetResult{}; }
    // The input offset to store: how late the taps came, less the sound device's latency.
    std::optional<float> InputOffsetMs() const;
    float VisualOffsetMs() const { return visualOffsetMs_; }
    // When the first click of the track sounds (real milliseconds of the clock).
    double FirstBeatMs() const { return taps_ ? taps_->FirstBeatMs() : 0.0; }
    // Whether the screen handles Escape itself (while it listens to taps).
    bool TakesEscape() const { return taps_.has_value(); }

    // The latency of the sound output, as the device reports it (milliseconds); nothing
    // without a sound device.
    static std::optional<double> ReportedOutputLatencyMs();
    // The click track: a short click on every beat after the lead-in.
    static std::shared_ptr<const Platform::AudioClip> MakeClickTrack(double bpm, int beats, double leadInMs);

 private:
    void StartTrack();
    void Refresh();

    Step step_ = Step::Tapping;
    std::optional<TapCalibration> taps_;
    float visualOffsetMs_ = 0.0f;
    std::shared_ptr<const Platform::AudioClip> clip_;
};

CalibrationScreen& BuildCalibrationScreen(Platform::GameObject& parent, std::function<void()> onBack);

}  // namespace Beatclash::UI::HomeUI
