/*
 * Plays the game's music and sound effects through two audio sources, each kind subject to an
 * on/off setting kept in the store. CreateIn builds the object, Awake claims the shared slot and
 * fills in the clips, and Start writes the settings on a first run. Effects go through PlaySound
 * and may overlap, while the home and game-over tracks share one source, so one replaces the
 * other. The settings are read when something is about to play; changing one does not by itself
 * stop what is already playing.
 */
#include "options/SoundMusicManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "persistence/CustomPlayerPrefs.h"

#include <string>

using namespace Beatclash::Platform;

GameObject& SoundMusicManager::CreateIn(Scene& scene) {
    GameObject& object = scene.CreateObject("soundMusicManager");
    auto& music = object.CreateChild("audioSourceMusic").AddComponent<AudioSource>();
    auto& sound = object.CreateChild("audioSourceSound").AddComponent<AudioSource>();
    auto& manager = object.AddComponent<SoundMusicManager>();
    // Awake uses neither source, so it makes no difference whether it runs before these two
    // pointers are set.
    manager.audioSourceMusic = &music;
    manager.audioSourceSound = &sound;
    return object;
}

void SoundMusicManager::Awake() {
    // A manager whose claim fails loads no clips, and Start skips it too.
    if (!instance.ClaimPersistent(this)) return;
    LoadMissingClips();
}

void SoundMusicManager::Start() {
    if (instance.Get() != this) return;
    // A fresh install starts with music and sound on, whatever an earlier build left behind.
    if (IsGameStartedForTheFirstTime()) {
        SetMusic(true);
        SetSound(true);
    }
}

void SoundMusicManager::OnDestroy() { instance.Release(this); }

// A cloned manager starts with pointers to the original's sources. Each is looked up by the object
// that owns it and moved to the source on that object's copy; if the owner was not cloned, the
// pointer becomes null, which the play methods check for.
void SoundMusicManager::OnCloned(const CloneMap& copies) {
    auto repoint = [&copies](AudioSource*& source) {
        if (!source) return;
        auto found = copies.find(&source->GetGameObject());
        source = found != copies.end() ? found->second->GetComponent<AudioSource>() : nullptr;
    };
    repoint(audioSourceMusic);
    repoint(audioSourceSound);
}

void SoundMusicManager::LoadMissingClips() {
    struct Slot {
        Clip* clip;
        std::string_view file;
    };
    // Holds the addresses of the members, so the loop fills them in place; a clip that is already
    // set is kept. File names are joined directly to SOUNDS_FOLDER, with no separator added.
    const Slot slots[] = {
        {&musicHome, "MusicHome"},
        {&musicGameOver, "MusicGameOver"},
        {&audClipClickPlayFree, "ClickPlayFree"},
        {&audClipClickButton, "ClickButton"},
        {&audClipClickExit, "ClickExit"},
        {&audClipRotateLuckyWheel, "RotateLuckyWheel"},
        {&audClipShowPopup, "ShowPopup"},
        {&audClipAddCoin, "AddCoin"},
        {&audClipGiftSkin, "GiftSkin"},
        {&audClipTotal, "Total"},
        {&audClipRating, "Rating"},
        {&audClipCounDown, "CountDown"},
    };
    for (const Slot& slot : slots) {
        // A missing file is logged by the loader and leaves that sound silent.
        if (!*slot.clip) *slot.clip = Resources::LoadAudioClip(std::string(SOUNDS_FOLDER) + std::string(slot.file));
    }
}

bool SoundMusicManager::IsGameStartedForTheFirstTime() {
    // The key's presence is what counts, not its value of 0. Asking also records the start, so a
    // second call returns false even in the same run.
    if (CustomPlayerPrefs::HasKey(GAME_START_FIRST_TIME)) return false;
    CustomPlayerPrefs::SetInt(GAME_START_FIRST_TIME, 0);
    return true;
}

void SoundMusicManager::SetMusic(bool isState) { CustomPlayerPrefs::SetInt(MUSIC, isState ? 1 : 0); }
void SoundMusicManager::SetSound(bool isState) { CustomPlayerPrefs::SetInt(SOUND, isState ? 1 : 0); }
// Unset reads as on; a stored value other than 1 reads as off.
bool SoundMusicManager::GetMusic() { return CustomPlayerPrefs::GetInt(MUSIC, 1) == 1; }
bool SoundMusicManager::GetSound() { return CustomPlayerPrefs::GetInt(SOUND, 1) == 1; }

// Our sound is not placed in space, so the effect plays where it is heard: on the sound
// channel, beside anything it already plays.
void SoundMusicManager::PlaySound(const Clip& _clip, float _volume, bool /*isLoop*/) {
    // Does nothing without a live manager, a source or a loaded clip.
    if (!instance || !audioSourceSound || !_clip) return;
    if (!GetSound()) return;
    audioSourceSound->PlayOneShot(_clip, _volume);
}

// Callers must have checked that audioSourceMusic is not null. Stopping comes before the clip
// check, so a missing file ends the previous track instead of letting it run on.
void SoundMusicManager::PlayMusic(const Clip& clip) {
    audioSourceMusic->SetVolume(1.0f);
    audioSourceMusic->Stop();
    if (!clip) return;  // its file is missing (logged when loading): silence, not a fault
    audioSourceMusic->SetLoop(true);
    audioSourceMusic->SetClip(clip);
    audioSourceMusic->Play();
}

void SoundMusicManager::MusicHome(bool isPlay) {
    if (!audioSourceMusic) return;
    if (isPlay && GetMusic()) {
        PlayMusic(musicHome);
    } else {
        // Also silences the game-over track, since both use this source.
        audioSourceMusic->Stop();
    }
}

void SoundMusicManager::MusicGameOver() {
    if (!audioSourceMusic) return;
    if (!GetMusic()) {
        audioSourceMusic->Stop();
        return;
    }
    PlayMusic(musicGameOver);
}

// The effects below play at full volume; the last argument has no influence, as PlaySound ignores
// it.
void SoundMusicManager::ClickButton() { PlaySound(audClipClickButton, 1.0f, false); }
void SoundMusicManager::ClickButtonPlayFree() { PlaySound(audClipClickPlayFree, 1.0f, false); }
void SoundMusicManager::ClickButtonExit() { PlaySound(audClipClickExit, 1.0f, false); }
void SoundMusicManager::ShowPopup() { PlaySound(audClipShowPopup, 1.0f, false); }
void SoundMusicManager::RotateLuckyWheel() { PlaySound(audClipRotateLuckyWheel, 1.0f, false); }
void SoundMusicManager::AddCoin() { PlaySound(audClipAddCoin, 1.0f, false); }
void SoundMusicManager::GiftSkin() { PlaySound(audClipGiftSkin, 1.0f, false); }
void SoundMusicManager::Total() { PlaySound(audClipTotal, 1.0f, false); }
void SoundMusicManager::CountDown() { PlaySound(audClipCounDown, 1.0f, false); }
