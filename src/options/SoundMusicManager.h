// The menu music, the game-over music and the interface sounds, on one object that lives
// for the whole run. Two stored switches decide what may play: music on/off and sound
// on/off ("SETTING_MUSIC", "SETTING_SOUND", integers 1/0, on when never written). The
// battle's song is played by the battle itself, never here.
//
// The first manager wins and survives scene loads; a manager arriving with a later scene
// destroys its own object, so the music already playing carries on without a break.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

#include <memory>
#include <string_view>

namespace Beatclash::Platform {
class Scene;
class GameObject;
}  // namespace Beatclash::Platform

class SoundMusicManager : public Beatclash::Platform::CloneableComponent<SoundMusicManager> {
 public:
    using Clip = std::shared_ptr<const Beatclash::Platform::AudioClip>;

    static constexpr std::string_view SOUND = "SETTING_SOUND";
    static constexpr std::string_view MUSIC = "SETTING_MUSIC";
    // Present once the game has been started; the value written is 0.
    static constexpr std::string_view GAME_START_FIRST_TIME = "GameStartFirstTime";

    // Where the clips are found under the asset roots (the build makes them).
    static constexpr std::string_view SOUNDS_FOLDER = "Sounds/";

    static inline Beatclash::Platform::SingletonSlot<SoundMusicManager> instance;
    // A manager already holds the slot.
    static bool IsReadly() { return static_cast<bool>(instance); }

    // The manager's object "soundMusicManager" with its two channels "audioSourceMusic" and
    // "audioSourceSound", as a root of `scene`. Its clips load when it wakes.
    static Beatclash::Platform::GameObject& CreateIn(Beatclash::Platform::Scene& scene);

    // Channels: music (looping themes) and sound (the effects).
    Beatclash::Platform::AudioSource* audioSourceMusic = nullptr;
    Beatclash::Platform::AudioSource* audioSourceSound = nullptr;

    Clip musicHome;
    Clip audClipClickPlayFree;
    Clip audClipClickButton;
    Clip audClipClickExit;
    Clip audClipRotateLuckyWheel;
    Clip audClipShowPopup;
    Clip audClipAddCoin;
    Clip audClipGiftSkin;
    Clip musicGameOver;
    Clip audClipTotal;
    Clip audClipRating;
    Clip audClipCounDown;

    SoundMusicManager() = default;
    SoundMusicManager(const SoundMusicManager& other) = default;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Copies keep the clips; their channel pointers are found again on the copied tree.
    void OnCloned(const Beatclash::Platform::CloneMap& copies) override;

    // True on the very first start of the game (and marks it started).
    static bool IsGameStartedForTheFirstTime();

    static void SetMusic(bool isState);
    static void SetSound(bool isState);
    static bool GetMusic();
    static bool GetSound();

    // Plays `_clip` once at `_volume` beside whatever the sound channel plays. Nothing when
    // sound is off or the clip or channel is missing. `isLoop` is accepted for callers that
    // pass it and changes nothing.
    virtual void PlaySound(const Clip& _clip, float _volume, bool isLoop);

    // Menu music from the beginning, looping, when `isPlay` and music is on; otherwise the
    // music stops.
    void MusicHome(bool isPlay);
    // The game-over theme from the beginning, looping, when music is on; otherwise silence.
    void MusicGameOver();

    void ClickButton();
    void ClickButtonPlayFree();
    void ClickButtonExit();
    void ShowPopup();
    void RotateLuckyWheel();
    void AddCoin();
    void GiftSkin();
    void Total();
    void CountDown();

 private:
    // Fills every clip not already set from its file in the sounds folder.
    void LoadMissingClips();
    void PlayMusic(const Clip& clip);
};
