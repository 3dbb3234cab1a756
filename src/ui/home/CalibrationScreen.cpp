/*
 * Measures how late the player taps to a steady click, lets them line up a flashing arrow with it,
 * and stores both results. Show and Retap go through BackToTapping, where StartTrack begins a
 * fresh TapCalibration whose first beat lies LEAD_IN_MS ahead. That object is the shared time
 * grid: Update starts the sound by it, Tap measures against it and the arrow flashes on it, so it
 * stays in place through the visual step. Changes of step, taps and adjustments end in Refresh,
 * which rewrites the texts and swaps the controls. BuildCalibrationScreen assembles the screen and
 * wires its buttons to these methods.
 */
#include "ui/home/CalibrationScreen.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "options/OptionsV2.h"
#include "persistence/CustomPlayerPrefs.h"
#include "ui/home/EscapeBack.h"
#include "ui/home/OptionsWidgets.h"
#include "ui/home/PanelWidgets.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace Beatclash::UI::HomeUI {

using namespace Platform;
using namespace Widgets;
using namespace OptionsArt;

namespace {

constexpr const char* ARROW = "ui/options/beat_arrow.svg";
constexpr const char* RING = "ui/options/beat_ring.svg";

double NowMs() { return Engine::Current().GetClock().RealTime() * 1000.0; }

// With sign the value is rounded to whole milliseconds, so 12.4 gives "+12 ms"; without it one
// decimal is kept, so 23.46 gives "23.5 ms".
std::string Milliseconds(double ms, bool sign) {
    char text[32];
    std::snprintf(text, sizeof text, sign ? "%+.0f ms" : "%.1f ms", ms);
    return text;
}

}  // namespace

// One beat is rounded to whole frames and then repeated, so all beats are equally long and a track
// without lead-in loops on the beat. At 100 bpm a beat takes 0.6 times SAMPLE_RATE frames, and 64
// beats last 38.4 seconds. A beat must be no shorter than the 30 ms click, or the last click would
// not fit in the buffer.
std::shared_ptr<const AudioClip> CalibrationScreen::MakeClickTrack(double bpm, int beats, double leadInMs) {
    const auto rate = static_cast<double>(AudioClip::SAMPLE_RATE);
    const auto beatFrames = static_cast<std::size_t>(std::llround(60.0 / bpm * rate));
    const auto leadFrames = static_cast<std::size_t>(std::llround(leadInMs / 1000.0 * rate));
    std::vector<float> samples((leadFrames + beatFrames * static_cast<std::size_t>(beats)) * AudioClip::CHANNELS, 0.0f);
    const auto clickFrames = static_cast<std::size_t>(0.03 * rate);
    for (int beat = 0; beat < beats; ++beat) {
        // The first beat of each bar of four is higher, so the player can count along.
        const double pitch = beat % 4 == 0 ? 1760.0 : 1320.0;
        const std::size_t start = leadFrames + beatFrames * static_cast<std::size_t>(beat);
        for (std::size_t i = 0; i < clickFrames; ++i) {
            const double t = static_cast<double>(i) / rate;
            // By the end of the 30 ms the decay has reached about exp(-4.8), under 1% of the
            // start, so the click fades out rather than being cut off.
            const auto value = static_cast<float>(0.6 * std::exp(-t * 160.0) * std::sin(2.0 * M_PI * pitch * t));
            // Left and right samples alternate, so frame n sits at 2n and 2n + 1; this relies on
            // CHANNELS being 2.
            samples[(start + i) * 2] = value;
            samples[(start + i) * 2 + 1] = value;
        }
    }
    return AudioClip::FromSamples("calibration-clicks", std::move(samples));
}

// Frames become milliseconds: SAMPLE_RATE / 50 frames are 20 ms. A simulated device gives no
// value, just like a missing audio system.
std::optional<double> CalibrationScreen::ReportedOutputLatencyMs() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || audio->Device().IsSimulated()) return std::nullopt;
    return 1000.0 * static_cast<double>(audio->Mixer().OutputLatencyFrames()) / AudioClip::SAMPLE_RATE;
}

void CalibrationScreen::Show() {
    GetGameObject().SetActive(true);
    // The stored offset is loaded here and not in BackToTapping, so a retap keeps an adjustment
    // that has not been saved yet.
    visualOffsetMs_ = OptionsV2::VisualOffset();
    BackToTapping();
}

void CalibrationScreen::Hide() { GetGameObject().SetActive(false); }

void CalibrationScreen::OnDisable() {
    if (clickTrack) clickTrack->Stop();
}

void CalibrationScreen::StartTrack() {
    if (!clip_) clip_ = MakeClickTrack(TapCalibration::DEFAULT_BPM, TRACK_BEATS, 0.0);
    // The track is whole beats long, so looping keeps every click on the same grid; the first
    // click sounds when it starts, after a second's lead-in.
    taps_.emplace(NowMs() + LEAD_IN_MS, TapCalibration::DEFAULT_BPM);
    if (clickTrack) {
        // On a retap the old track may still be playing. Stopping it lets Update find it idle and
        // start it again when the new first beat is due; the clip itself has no lead-in.
        clickTrack->Stop();
        clickTrack->SetClip(clip_);
        clickTrack->SetLoop(true);
    }
}

void CalibrationScreen::BackToTapping() {
    step_ = Step::Tapping;
    StartTrack();
    if (txtMessage) txtMessage->SetText("");
    Refresh();
}

// No minimum of taps is needed to move on. The track and taps_ are left alone because the arrow
// follows the same beats.
void CalibrationScreen::GoToVisualStep() {
    step_ = Step::Visual;
    if (txtMessage) txtMessage->SetText("");
    Refresh();
}

void CalibrationScreen::Tap(double timeMs) {
    // Presses more than half a beat ahead of the first click are ignored. At 100 bpm that is 300
    // ms, so with the first click at 5000 ms the earliest tap counted is at 4700 ms.
    if (step_ != Step::Tapping || !taps_ || timeMs < taps_->FirstBeatMs() - taps_->BeatMs() / 2.0) return;
    taps_->Tap(timeMs);
    Refresh();
}

void CalibrationScreen::MoveVisual(float deltaMs) {
    // A step at the limit is cut short: 298 plus 5 gives 300.
    visualOffsetMs_ = std::clamp(visualOffsetMs_ + deltaMs, -VISUAL_LIMIT_MS, VISUAL_LIMIT_MS);
    Refresh();
}

// A measured 60 ms with 20 ms of device latency gives 40 ms; without a sound device nothing is
// taken off.
std::optional<float> CalibrationScreen::InputOffsetMs() const {
    const TapOffsetResult input = InputResult();
    if (!input.offsetMs) return std::nullopt;
    // The battle's clock already follows the music as it is heard, so the device's share of
    // the lateness is not the player's.
    return *input.offsetMs - static_cast<float>(ReportedOutputLatencyMs().value_or(0.0));
}

void CalibrationScreen::Save() {
    const std::optional<float> inputOffset = InputOffsetMs();
    // Without a measured offset the key is not written, so an input offset stored earlier stays as
    // it was.
    if (inputOffset) CustomPlayerPrefs::SetFloat(OptionsV2::INPUT_OFFSET_KEY, *inputOffset);
    CustomPlayerPrefs::SetFloat(OptionsV2::VISUAL_OFFSET_KEY, visualOffsetMs_, true);
    if (txtMessage) {
        txtMessage->SetText(Localization::Instance().TranslateUpper(
            inputOffset ? "Saved" : "Saved (visual only: tap at least 8 beats)"));
    }
}

void CalibrationScreen::OnClickBack() {
    Hide();
    if (onBack) onBack();
}

void CalibrationScreen::Update() {
    if (!taps_) return;
    const Input& input = Engine::Current().GetInput();
    // Taps use the event's own time, so their precision does not depend on the frame rate. Repeats
    // of a held key are skipped, so one press is one tap.
    for (const KeyEvent& e : input.KeyEvents()) {
        if (!e.down || e.repeat) continue;
        if (e.key == Key::Escape) {
            OnClickBack();
            return;
        }
        if (step_ == Step::Tapping) {
            Tap(e.timeMs);
        } else if (e.key == Key::Left || e.key == Key::Down) {
            MoveVisual(-VISUAL_STEP_MS);
        } else if (e.key == Key::Right || e.key == Key::Up) {
            MoveVisual(VISUAL_STEP_MS);
        }
    }
    const double now = NowMs();
    if (clickTrack && !clickTrack->IsPlaying() && now >= taps_->FirstBeatMs()) clickTrack->Play();
    if (imgArrow) {
        // The arrow shows for a moment from each beat, shifted by the visual offset.
        const double shifted = now - visualOffsetMs_;
        // This is the time since the latest beat on the shifted clock. With beats every 600 ms
        // from 1000 ms and an offset of 50 ms, at 1670 ms the shifted time is 1620, the beat index
        // 1 and its time 1600. That leaves 20 ms, so the arrow is lit until the value reaches
        // FLASH_MS. A positive offset therefore makes the flash later.
        const double since =
            shifted -
            taps_->BeatTime(static_cast<long>(std::floor((shifted - taps_->FirstBeatMs()) / taps_->BeatMs())));
        const bool lit = step_ == Step::Visual && shifted >= taps_->FirstBeatMs() && since >= 0.0 && since < FLASH_MS;
        imgArrow->GetGameObject().SetActive(lit);
    }
}

void CalibrationScreen::Refresh() {
    const TapOffsetResult input = InputResult();
    if (txtStep) {
        txtStep->SetText(Localization::Instance().TranslateUpper(
            step_ == Step::Tapping ? "Tap any key on every click" : "Move the arrow until it flashes with the click"));
    }
    if (txtInputOffset) {
        Localization& words = Localization::Instance();
        std::string text;
        // Until there is an offset, the text counts the taps towards MIN_TAPS; afterwards it
        // mentions dropped taps only when there are some.
        if (const auto offset = InputOffsetMs()) {
            text = input.dropped > 0 ? words.TranslateUpper("Input offset: {0} ({1} taps, {2} left out)",
                                                            {Milliseconds(*offset, true), std::to_string(input.used),
                                                             std::to_string(input.dropped)})
                                     : words.TranslateUpper("Input offset: {0} ({1} taps)",
                                                            {Milliseconds(*offset, true), std::to_string(input.used)});
        } else {
            text = words.TranslateUpper("Input offset: {0} of {1} taps", {std::to_string(taps_ ? taps_->TapCount() : 0),
                                                                          std::to_string(TapCalibration::MIN_TAPS)});
        }
        txtInputOffset->SetText(text);
    }
    if (txtVisualOffset) {
        txtVisualOffset->SetText(
            Localization::Instance().TranslateUpper("Visual offset: {0}", {Milliseconds(visualOffsetMs_, true)}));
    }
    if (txtLatency) {
        const auto latency = ReportedOutputLatencyMs();
        txtLatency->SetText(
            latency ? Localization::Instance().TranslateUpper("Sound output latency (device): {0}, allowed for",
                                                              {Milliseconds(*latency, false)})
                    : Localization::Instance().TranslateUpper("Sound output latency: no sound device"));
    }
    if (tapControls) tapControls->SetActive(step_ == Step::Tapping);
    if (visualControls) visualControls->SetActive(step_ == Step::Visual);
}

// The button handlers keep a reference to the screen component, which lives on the same root as
// the buttons. The root is left inactive, so nothing appears until Show.
CalibrationScreen& BuildCalibrationScreen(GameObject& parent, std::function<void()> onBack) {
    GameObject& root = ScreenRoot(parent, "panelCalibration", "Timing");
    auto& screen = root.AddComponent<CalibrationScreen>();
    screen.onBack = std::move(onBack);
    screen.clickTrack = &root.AddComponent<AudioSource>();
    screen.txtStep = &Label(root, "txtStep", "", {0.0f, 370.0f}, {600.0f, 90.0f}, 28.0f);
    screen.txtStep->SetWrap(true);
    Picture(root, "imgRing", RING, {0.0f, 170.0f}, {220.0f, 220.0f});
    screen.imgArrow = &Picture(root, "imgArrow", ARROW, {0.0f, 170.0f}, {180.0f, 180.0f});
    screen.txtInputOffset = &Label(root, "txtInputOffset", "", {0.0f, 0.0f}, {600.0f, 50.0f}, 28.0f);
    screen.txtVisualOffset = &Label(root, "txtVisualOffset", "", {0.0f, -55.0f}, {600.0f, 50.0f}, 28.0f);
    screen.txtLatency =
        &Label(root, "txtLatency", "", {0.0f, -110.0f}, {600.0f, 50.0f}, 22.0f, Color::FromHex(0xc9c3ee));
    screen.txtMessage = &Label(root, "txtMessage", "", {0.0f, -160.0f}, {600.0f, 50.0f}, 24.0f, GOLD);

    GameObject& tap = Child(root, "tapControls", {0.0f, -260.0f}, {600.0f, 120.0f});
    // The click action is empty because a tap has to count at the moment of the press, which the
    // pointer-down listener handles.
    Button& tapButton = CaptionButton(tap, "btnTap", BUTTON_BLUE, "Tap", {-150.0f, 0.0f}, {260.0f, 100.0f}, {});
    // A press on the button is a tap at the pointer event's own time.
    tapButton.onPointerDown.AddListener([&screen] {
        for (const PointerEvent& e : Engine::Current().GetInput().PointerEvents()) {
            if (e.phase == PointerPhase::Down) screen.Tap(e.timeMs);
        }
    });
    CaptionButton(tap, "btnNext", BUTTON_GREEN, "Next", {150.0f, 0.0f}, {260.0f, 100.0f},
                  [&screen] { screen.GoToVisualStep(); });
    screen.tapControls = &tap;

    GameObject& visual = Child(root, "visualControls", {0.0f, -260.0f}, {600.0f, 120.0f});
    CaptionButton(visual, "btnEarlier", BUTTON_BLUE, "Earlier", {-190.0f, 0.0f}, {200.0f, 100.0f},
                  [&screen] { screen.MoveVisual(-CalibrationScreen::VISUAL_STEP_MS); });
    CaptionButton(visual, "btnLater", BUTTON_BLUE, "Later", {190.0f, 0.0f}, {200.0f, 100.0f},
                  [&screen] { screen.MoveVisual(CalibrationScreen::VISUAL_STEP_MS); });
    CaptionButton(visual, "btnRetap", BUTTON_GRAY, "Retap", {0.0f, 0.0f}, {150.0f, 100.0f},
                  [&screen] { screen.BackToTapping(); });
    screen.visualControls = &visual;

    CaptionButton(root, "btnSave", BUTTON_GREEN, "Save", {-150.0f, -420.0f}, {260.0f, 100.0f},
                  [&screen] { screen.Save(); });
    // While tapping, the screen takes Escape itself.
    MarkEscapeBack(CaptionButton(root, "btnBack", BUTTON_GRAY, "Back", {150.0f, -420.0f}, {260.0f, 100.0f},
                                 [&screen] { screen.OnClickBack(); }),
                   [&screen] { return screen.TakesEscape(); });
    root.SetActive(false);
    return screen;
}

}  // namespace Beatclash::UI::HomeUI
