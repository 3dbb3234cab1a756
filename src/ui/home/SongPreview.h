// The free-mode list's preview: 12 s of the chosen song from its chorus (instrumental and
// voices in step), faded in and out, while the menu music ducks under it and comes back
// as the preview fades. It stops with the list (its object is under the list's screen) and
// when a battle starts. Nothing plays while the music setting is off.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace Beatclash::Platform {
class AudioSource;
class GameObject;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::HomeUI {

class SongPreview : public Platform::CloneableComponent<SongPreview> {
 public:
    static constexpr double LENGTH = 12.0;        // seconds of song heard
    static constexpr double FADE_IN = 1.0;        // seconds to full loudness
    static constexpr double FADE_OUT = 2.0;       // seconds from full to silence at the end
    static constexpr float DUCKED_MUSIC = 0.25f;  // the menu music's gain under a full preview

    Platform::AudioSource* sourceInst = nullptr;
    Platform::AudioSource* sourceVoices = nullptr;

    SongPreview() = default;
    SongPreview(const SongPreview& other) : CloneableComponent(other) {}

    // "songPreview" with its two channels under `parent`.
    static SongPreview& Build(Platform::GameObject& parent);

    // Starts the preview of the catalogue's song (a preview of it already playing carries on).
    void Play(const std::string& nameSong);
    // Silences the preview at once and gives the menu music back its full gain.
    void Stop();

    // The song being previewed ("" when none) and the preview's gain now (0 to 1).
    const std::string& PlayingSong() const { return song_; }
    float Gain() const { return gain_; }

    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

    // The preview's gain `elapsed` seconds in: up over FADE_IN, down over the last FADE_OUT.
    static float Envelope(double elapsed);

 private:
    void SetGain(float gain);

    std::string song_;
    double from_ = 0.0;  // the chorus's start in the song, seconds
    float gain_ = 0.0f;
};

}  // namespace Beatclash::UI::HomeUI
