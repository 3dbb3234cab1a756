/*
 * Plays battle sounds by asset path: one-shots come from a cache that loads each path once, while
 * the song clip is loaded afresh and handed to the source.
 */
#include "gameplay/EngineBattleAudio.h"

#include "base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

namespace Beatclash::GamePlay {

const std::shared_ptr<const Platform::AudioClip>& EngineBattleAudio::Loaded(const std::string& clip) {
    if (auto found = clips_.find(clip); found != clips_.end()) return found->second;
    auto loaded = Platform::Resources::LoadAudioClip(clip);
    Platform::AudioSource::Prepare(loaded);
    // A failed load is stored as null too, so a missing sound is looked up once and PlayOneShot
    // then returns 0.0. The returned reference stays valid because map entries don't move.
    return clips_.emplace(clip, std::move(loaded)).first->second;
}

void EngineBattleAudio::SetClip(const std::string& clip) {
    // The song itself is not kept beside the source: a new song lets the old one go.
    auto loaded = Platform::Resources::LoadAudioClip(clip);
    if (!loaded) Platform::LogWarning("Battle audio: no clip '" + clip + "'");
    source_.SetClip(std::move(loaded));
}

double EngineBattleAudio::ClipLength() const { return source_.Clip() ? source_.Clip()->Length() : 0.0; }

double EngineBattleAudio::PlayOneShot(const std::string& clip) {
    const auto& loaded = Loaded(clip);
    if (!loaded) return 0.0;
    source_.PlayOneShot(loaded);
    return loaded->Length();
}

}  // namespace Beatclash::GamePlay
