/*
 * Reaches the owning object for its transform and to report enable changes; a copy not yet
 * attached just records the flag.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace Beatclash::Platform {

Transform& Component::GetTransform() const { return gameObject_->transform; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) gameObject_->SyncComponent(*this);
}

}  // namespace Beatclash::Platform
