/*
 * Plays an excerpt of a song from its chorus, fading it in and out while the menu music gives way.
 * Play loads the instrumental and, if there is one, the voices, and starts both silent; Update
 * then turns the playing position into a gain for both sources and the menu music. The stored song
 * name marks a preview in progress, and Stop clears it.
 */
#include "ui/home/SongPreview.h"

#include <algorithm>

#include "data/DataSong.h"
#include "data/SongFacts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "options/SoundMusicManager.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

SongPreview& SongPreview::Build(GameObject& parent) {
    GameObject& object = parent.CreateChild("songPreview");
    auto& preview = object.AddComponent<SongPreview>();
    preview.sourceInst = &object.CreateChild("audioSourcePreviewInst").AddComponent<AudioSource>();
    preview.sourceVoices = &object.CreateChild("audioSourcePreviewVoices").AddComponent<AudioSource>();
    return preview;
}

// The lower of two ramps wins, one rising from the start and one falling to the end. Halfway
// through FADE_IN the rising ramp gives 0.5; outside the excerpt the result is 0.
float SongPreview::Envelope(double elapsed) {
    if (elapsed < 0.0 || elapsed >= LENGTH) return 0.0f;
    const double in = std::min(1.0, elapsed / FADE_IN);
    const double out = std::min(1.0, (LENGTH - elapsed) / FADE_OUT);
    return static_cast<float>(std::min(in, out));
}

void SongPreview::Play(const std::string& nameSong) {
    if (nameSong == song_ && sourceInst && sourceInst->IsPlaying()) return;
    // Comes before the checks below, so a request that cannot be played still silences the
    // previous song.
    Stop();
    if (!sourceInst || !SoundMusicManager::GetMusic()) return;
    const int id = Data::DataSong::GetIdByNameSong(nameSong);
    // The name is looked up and turned back again, because an id alone does not show that the name
    // was found.
    if (Data::DataSong::GetNameSongByID(id) != nameSong) return;  // not in the catalogue
    const auto inst = Resources::LoadAudioClip(Data::DataSong::GetSongByID(id));
    if (!inst) return;  // no audio: nothing to preview
    from_ = Data::SongFactsTable::Of(id).chorusStartSeconds;
    song_ = nameSong;
    sourceInst->SetClip(inst);
    sourceInst->SetLoop(false);
    sourceInst->SetTime(from_);
    sourceInst->SetVolume(0.0f);
    sourceInst->Play();
    if (sourceVoices) {
        const std::string voicesPath = Data::DataSong::GetListSongConfig()[static_cast<std::size_t>(id)].voices;
        const auto voices = voicesPath.empty() ? nullptr : Resources::LoadAudioClip(voicesPath);
        if (voices) {
            // Set in the same frame as the instrumental, so both start on the same sample.
            sourceVoices->SetClip(voices);
            sourceVoices->SetLoop(false);
            sourceVoices->SetTime(from_);
            sourceVoices->SetVolume(0.0f);
            sourceVoices->Play();
        }
    }
    SetGain(0.0f);
}

void SongPreview::Stop() {
    if (sourceInst) sourceInst->Stop();
    if (sourceVoices) sourceVoices->Stop();
    // Only a preview in progress resets the gain, so a needless Stop leaves the menu music's
    // volume alone.
    if (!song_.empty()) {
        song_.clear();
        SetGain(0.0f);
    }
}

void SongPreview::Update() {
    if (song_.empty() || !sourceInst) return;
    // The envelope follows the samples actually played, so it stays with what is heard.
    const double elapsed = sourceInst->IsPlaying() ? sourceInst->Time() - from_ : LENGTH;
    if (elapsed >= LENGTH) {
        Stop();
        return;
    }
    SetGain(Envelope(elapsed));
}

void SongPreview::SetGain(float gain) {
    gain_ = gain;
    if (sourceInst) sourceInst->SetVolume(gain);
    if (sourceVoices) sourceVoices->SetVolume(gain);
    // The menu music sinks as the preview rises, and is whole again once it has faded.
    SoundMusicManager* sound = SoundMusicManager::instance.Get();
    // Gain 0 gives the menu music full volume, gain 1 gives DUCKED_MUSIC, and 0.5 lies midway
    // between them.
    if (sound && sound->audioSourceMusic) sound->audioSourceMusic->SetVolume(1.0f - (1.0f - DUCKED_MUSIC) * gain);
}

}  // namespace Beatclash::UI::HomeUI
