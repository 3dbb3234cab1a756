#include "gameplay/EngineBattleAudio.h"

#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace Beatclash::GamePlay {

void EngineBattleAudio::SetClip(const std::string& clip) {
    auto loaded = Platform::Resources::LoadAudioClip(clip);
    if (!loaded) Platform::LogWarning("Battle audio: no clip '" + clip + "'");
    source_.SetClip(std::move(loaded));
}

double EngineBattleAudio::ClipLength() const {
    return source_.Clip() ? source_.Clip()->Length() : 0.0;
}

double EngineBattleAudio::PlayOneShot(const std::string& clip) {
    auto loaded = Platform::Resources::LoadAudioClip(clip);
    if (!loaded) return 0.0;
    source_.PlayOneShot(loaded);
    return loaded->Length();
}

}  // namespace Beatclash::GamePlay
