/*
 * Plays animations on numbered tracks and writes their result into a Skeleton. Update moves the
 * clocks and cross-fades on, queues the events and completions passed on the way, and then
 * delivers them to the listeners; Apply separately turns the current times into bone and slot
 * values. Later tracks are applied over earlier ones. Finished entries are recycled, but only
 * after queued notifications naming them have been delivered, because listeners may change tracks
 * or listeners while being called.
 */
#include "engine/skeleton/SkeletonAnimationState.h"

#include "base/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Beatclash::Platform {

namespace {

// A single Update never raises more passes than this, so a huge step (a stalled frame, a
// very short looping animation) stays bounded.
constexpr int MAX_PASSES_PER_UPDATE = 64;

float Lerp(float from, float to, float alpha) { return from + (to - from) * alpha; }

}  // namespace

// Maps the ever-growing track time into the animation. With duration 2 and track time 5, a looping
// entry gives 1 and a non-looping one holds at 2. No animation or no length gives 0.
float SkeletonTrackEntry::AnimationTime() const {
    const float duration = animation ? animation->duration : 0.0f;
    if (duration <= 0.0f) return 0.0f;
    if (loop) return std::fmod(trackTime, duration);
    return std::min(trackTime, duration);
}

// A looping entry never counts as complete, though a complete notification is still raised at the
// end of its passes.
bool SkeletonTrackEntry::IsComplete() const { return !loop && animation && trackTime >= animation->duration; }

std::string_view SkeletonTrackEntry::Name() const {
    return animation ? std::string_view(animation->name) : std::string_view();
}

// The data must not be null. The two work buffers get one element per bone here, so Apply can
// cross-fade without allocating.
SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), beforeMix_(data_->bones.size()), touched_(data_->bones.size(), 0) {}

SkeletonAnimationState::~SkeletonAnimationState() = default;

SkeletonTrackEntry* SkeletonAnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    const SkeletonAnimation* animation = data_->FindAnimation(animationName);
    if (!animation) {
        LogWarning("skeleton \"" + data_->name + "\": no animation \"" + std::string(animationName) + "\"");
        return nullptr;
    }
    return SetAnimation(track, animation, loop);
}

// Replaces what the track plays, either at once or through a cross-fade when a default mix is set.
// The returned pointer belongs to the track: once the entry is retired the object is reused for
// another animation, so callers must not keep it beyond that.
SkeletonTrackEntry* SkeletonAnimationState::SetAnimation(int track, const SkeletonAnimation* animation, bool loop) {
    if (!animation || track < 0) return nullptr;
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1);
    // Entries are reused, so changing animations during a battle allocates nothing.
    std::unique_ptr<SkeletonTrackEntry> entry;
    if (!spare_.empty()) {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = SkeletonTrackEntry{};
    } else {
        entry = std::make_unique<SkeletonTrackEntry>();
    }
    entry->animation = animation;
    entry->track = track;
    entry->loop = loop;
    std::unique_ptr<SkeletonTrackEntry>& slot = tracks_[static_cast<std::size_t>(track)];
    if (slot) {
        // Only one cross-fade at a time: what the old entry was fading from stops now.
        if (slot->mixingFrom) Retire(std::move(slot->mixingFrom));
        if (defaultMix_ > 0.0f) {
            entry->mixDuration = defaultMix_;
            // The new entry owns the one it fades from, which leaves the track slot empty for the
            // move below.
            entry->mixingFrom = std::move(slot);
        } else {
            Retire(std::move(slot));
        }
    }
    slot = std::move(entry);
    return slot.get();
}

SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].get();
}

const SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].get();
}

void SkeletonAnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    auto& slot = tracks_[static_cast<std::size_t>(track)];
    if (!slot) return;
    if (slot->mixingFrom) Retire(std::move(slot->mixingFrom));
    Retire(std::move(slot));
}

void SkeletonAnimationState::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

// Takes an entry out of play. Its animation is noted so that the next Apply can undo its slot
// changes, and the entry goes to the spare list, or waits in the retired list while a notification
// may still refer to it.
void SkeletonAnimationState::Retire(std::unique_ptr<SkeletonTrackEntry> entry) {
    if (!entry) return;
    // The list holds each animation once, so many changes between two Apply calls do not repeat
    // the same reset.
    if (std::find(slotsToReset_.begin(), slotsToReset_.end(), entry->animation) == slotsToReset_.end()) {
        slotsToReset_.push_back(entry->animation);
    }
    if (entry->mixingFrom) Retire(std::move(entry->mixingFrom));
    // Queued notifications may still name it; drop it once they have been delivered.
    const bool named =
        std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.entry == entry.get(); });
    if (named || dispatching_ > 0) {
        retired_.push_back(std::move(entry));
    } else {
        spare_.push_back(std::move(entry));
    }
}

// Queues what lies in the span from (included) to to (excluded), so an event on the border of two
// steps is raised once, by the later step.
void SkeletonAnimationState::QueueEvents(SkeletonTrackEntry& entry, float from, float to) {
    const SkeletonAnimation& animation = *entry.animation;
    const float duration = animation.duration;
    if (duration <= 0.0f || !entry.loop) {
        // One pass only, and its end belongs to it. An animation of no length has its one
        // pass on the first step.
        const bool firstStepOfEmpty = duration <= 0.0f && from == 0.0f;
        // A step that starts at or past the end has nothing left to raise, which keeps completion
        // to a single notification.
        if (from >= duration && !firstStepOfEmpty) return;
        const bool reachesEnd = to >= duration;
        for (const auto& key : animation.events) {
            // The last step also takes in events keyed exactly at the end, which the excluded
            // upper bound would lose. With duration 1 and a step from 0.9 to 1.1, an event at 1.0
            // is raised, followed by the completion.
            if (key.time >= from && (key.time < to || (reachesEnd && key.time <= duration))) {
                pending_.push_back({&entry, key.event});
            }
        }
        // An index of -1 marks a completion instead of an event; Dispatch tells them apart by the
        // sign.
        if (reachesEnd) pending_.push_back({&entry, -1});
        return;
    }
    // Looping: an event keyed at t happens at t + k * duration for every pass k. Walk the
    // passes the span touches, in time order (from the one before, whose event keyed at its
    // very end falls on the start of the next).
    const int firstPass = std::max(0, static_cast<int>(std::floor(from / duration)) - 1);
    const int lastPass = std::min(static_cast<int>(std::floor(to / duration)), firstPass + MAX_PASSES_PER_UPDATE);
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        const float passStart = static_cast<float>(pass) * duration;
        // The previous pass completes where this one starts.
        if (pass > 0 && passStart >= from && passStart < to) pending_.push_back({&entry, -1});
        for (const auto& key : animation.events) {
            const float at = passStart + key.time;
            if (at >= from && at < to) pending_.push_back({&entry, key.event});
        }
    }
}

void SkeletonAnimationState::Advance(SkeletonTrackEntry& entry, float delta, bool raiseEvents) {
    const float from = entry.trackTime;
    entry.trackTime += delta * entry.timeScale;
    // A step that does not move time forward, such as one with a zero time scale, raises nothing.
    if (raiseEvents && entry.trackTime > from) QueueEvents(entry, from, entry.trackTime);
}

void SkeletonAnimationState::Update(float deltaSeconds) {
    // A negative step counts as zero.
    const float delta = std::max(0.0f, deltaSeconds) * timeScale_;
    for (auto& slot : tracks_) {
        if (!slot) continue;
        if (slot->mixingFrom) {
            // The entry being faded out keeps moving but raises nothing any more.
            Advance(*slot->mixingFrom, delta, false);
            // The fade runs on the state's clock, not scaled by the entry's own timeScale, so a
            // slowed animation still fades in over the set duration.
            slot->mixTime += delta;
            if (slot->mixTime >= slot->mixDuration) Retire(std::move(slot->mixingFrom));
        }
        Advance(*slot, delta, true);
    }
    // Delivered only after all tracks have moved, so a listener that changes tracks cannot disturb
    // the loop above.
    Dispatch();
}

void SkeletonAnimationState::Dispatch() {
    if (dispatching_ > 0) return;  // a listener called Update: the outer loop delivers
    ++dispatching_;
    // Goes by index and copies the item, because a listener that calls Update appends to this
    // queue and may move its storage. The size is read again each time, so those additions are
    // delivered in this same loop.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Pending pending = pending_[i];
        // Listeners added during delivery see only later notifications.
        const std::size_t count = listeners_.size();
        for (std::size_t l = 0; l < count && l < listeners_.size(); ++l) {
            if (pending.event >= 0) {
                if (listeners_[l].onEvent) {
                    const auto& event = data_->events[static_cast<std::size_t>(pending.event)];
                    auto callback = listeners_[l].onEvent;  // survives its own removal
                    callback(*pending.entry, event);
                }
            } else if (listeners_[l].onComplete) {
                auto callback = listeners_[l].onComplete;
                callback(*pending.entry);
            }
        }
    }
    pending_.clear();
    --dispatching_;
    // Only now can no callback be holding a reference to these entries, so they may be reused.
    for (auto& entry : retired_) spare_.push_back(std::move(entry));
    retired_.clear();
    // Listeners removed during delivery were only blanked, to keep the indexes above steady; this
    // takes them out.
    std::erase_if(listeners_, [](const Listener& l) { return !l.onEvent && !l.onComplete; });
}

// Writes one entry's values over the skeleton's present ones, weighted by alpha. Bone keys are
// relative to the set-up pose: rotation and translation are added, scale is multiplied. With a
// set-up rotation of 30, a key of 20, a present value of 10 and alpha 0.5, the target is 50 and
// the result 30.
void SkeletonAnimationState::ApplyAnimation(const SkeletonTrackEntry& entry, Skeleton& skeleton, float alpha,
                                            bool markTouched) {
    const float time = entry.AnimationTime();
    auto& bones = skeleton.Bones();
    auto& slots = skeleton.Slots();
    for (const auto& timeline : entry.animation->timelines) {
        const auto target = static_cast<std::size_t>(timeline.target);
        switch (timeline.kind) {
            case TimelineKind::Rotate: {
                const float value = data_->bones[target].rotation + timeline.Evaluate(time)[0];
                bones[target].rotation = Lerp(bones[target].rotation, value, alpha);
                break;
            }
            case TimelineKind::Translate: {
                const auto value = timeline.Evaluate(time);
                bones[target].x = Lerp(bones[target].x, data_->bones[target].x + value[0], alpha);
                bones[target].y = Lerp(bones[target].y, data_->bones[target].y + value[1], alpha);
                break;
            }
            case TimelineKind::Scale: {
                const auto value = timeline.Evaluate(time);
                bones[target].scaleX = Lerp(bones[target].scaleX, data_->bones[target].scaleX * value[0], alpha);
                bones[target].scaleY = Lerp(bones[target].scaleY, data_->bones[target].scaleY * value[1], alpha);
                break;
            }
            case TimelineKind::Color: {
                const auto value = timeline.Evaluate(time);
                SkeletonColor& color = slots[target].color;
                // Colour keys are absolute and replace the set-up colour instead of building on
                // it.
                color = {Lerp(color.r, value[0], alpha), Lerp(color.g, value[1], alpha), Lerp(color.b, value[2], alpha),
                         Lerp(color.a, value[3], alpha)};
                // The target is a slot here, so it must skip the marking below, which is indexed
                // by bone.
                continue;
            }
            case TimelineKind::Attachment: {
                const int key = timeline.KeyIndexAt(time);
                if (key >= 0) {
                    // A picture cannot be blended, so it switches at once whatever alpha is.
                    skeleton.SetSlotAttachment(timeline.target, timeline.attachments[static_cast<std::size_t>(key)]);
                }
                continue;
            }
        }
        if (markTouched) touched_[target] = 1;
    }
}

// Bones are not put back to the set-up pose here, so a bone that no timeline moves keeps its
// present value. World transforms are not updated either; that has to follow before drawing.
void SkeletonAnimationState::Apply(Skeleton& skeleton) {
    // It must be the very same data object, since targets are plain indexes into it. On a mismatch
    // the pending slot resets are kept for a later call.
    if (skeleton.SharedData() != data_) return;
    // Slots changed by animations that stopped go back to their set-up attachment and colour.
    for (const SkeletonAnimation* animation : slotsToReset_) {
        for (const auto& timeline : animation->timelines) {
            if (timeline.kind != TimelineKind::Attachment && timeline.kind != TimelineKind::Color) continue;
            const auto slot = static_cast<std::size_t>(timeline.target);
            const SlotData& setup = data_->slots[slot];
            if (timeline.kind == TimelineKind::Color) {
                skeleton.Slots()[slot].color = setup.color;
            } else {
                skeleton.SetSlotAttachment(timeline.target, setup.attachment);
            }
        }
    }
    slotsToReset_.clear();

    auto& bones = skeleton.Bones();
    for (const auto& slot : tracks_) {
        if (!slot) continue;
        if (!slot->mixingFrom || slot->mixDuration <= 0.0f) {
            ApplyAnimation(*slot, skeleton, 1.0f, false);
            continue;
        }
        // Cross-fade: the old pose in full, then the new one weighted by the fade's progress;
        // bones only the old animation moved ease back to where they were before it.
        const float alpha = std::min(1.0f, slot->mixTime / slot->mixDuration);
        // Taken before the old animation is applied, so it includes what lower tracks have done to
        // the bones.
        std::copy(bones.begin(), bones.end(), beforeMix_.begin());
        ApplyAnimation(*slot->mixingFrom, skeleton, 1.0f, false);
        std::fill(touched_.begin(), touched_.end(), 0);
        ApplyAnimation(*slot, skeleton, alpha, true);
        for (std::size_t i = 0; i < bones.size(); ++i) {
            if (touched_[i]) continue;
            BonePose& pose = bones[i];
            const BonePose& rest = beforeMix_[i];
            // The weight runs towards the saved pose: a bone at 40 under the old animation and 0
            // before it stands at 30 when alpha is 0.25, and reaches 0 as the fade ends.
            pose = {Lerp(pose.x, rest.x, alpha), Lerp(pose.y, rest.y, alpha), Lerp(pose.rotation, rest.rotation, alpha),
                    Lerp(pose.scaleX, rest.scaleX, alpha), Lerp(pose.scaleY, rest.scaleY, alpha)};
        }
    }
}

// Both kinds of listener draw handles from one counter, so RemoveListener needs only the number.
int SkeletonAnimationState::AddEventListener(EventListener listener) {
    listeners_.push_back({nextHandle_, std::move(listener), nullptr});
    return nextHandle_++;
}

int SkeletonAnimationState::AddCompleteListener(CompleteListener listener) {
    listeners_.push_back({nextHandle_, nullptr, std::move(listener)});
    return nextHandle_++;
}

void SkeletonAnimationState::RemoveListener(int handle) {
    for (auto& listener : listeners_) {
        if (listener.handle == handle) {
            listener.onEvent = nullptr;
            listener.onComplete = nullptr;
        }
    }
    // During delivery the list must not shrink under Dispatch, which then does the erasing itself
    // when it finishes.
    if (dispatching_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !l.onEvent && !l.onComplete; });
}

void SkeletonAnimationState::ClearListeners() {
    for (auto& listener : listeners_) {
        listener.onEvent = nullptr;
        listener.onComplete = nullptr;
    }
    if (dispatching_ == 0) listeners_.clear();
}

}  // namespace Beatclash::Platform
