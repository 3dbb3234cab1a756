// Plays animations of one skeleton on numbered tracks. Each track holds one entry (an
// animation, its loop flag and its time); Update advances the times and raises the
// animations' events, Apply poses a skeleton. Higher tracks are applied over lower ones.
//
// Events: an event keyed at time t fires once in every pass over t, in the Update whose time
// span [previous, current) contains it (a non-looping animation's span includes its end, so
// an event keyed at the very end fires once when it is reached). Listeners run after all
// tracks have advanced, so a listener may set animations freely.
#pragma once

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {

struct SkeletonTrackEntry {
    const SkeletonAnimation* animation = nullptr;
    int track = 0;
    bool loop = false;
    float trackTime = 0.0f;  // seconds since it was set, after time scales; grows past the end
    float timeScale = 1.0f;

    // Time within the animation: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    // A non-looping entry that has reached its end.
    bool IsComplete() const;
    std::string_view Name() const;

    // Cross-fade from the entry this one replaced.
    std::unique_ptr<SkeletonTrackEntry> mixingFrom;
    float mixTime = 0.0f;
    float mixDuration = 0.0f;
};

class SkeletonAnimationState {
 public:
    using EventListener = std::function<void(SkeletonTrackEntry&, const EventData&)>;
    using CompleteListener = std::function<void(SkeletonTrackEntry&)>;

    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data);
    ~SkeletonAnimationState();

    // Replaces what plays on the track, starting at time 0 (also when it is the same
    // animation). Returns null, changing nothing, when there is no animation of that name.
    // The entry lives until the track is set or cleared again.
    SkeletonTrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    SkeletonTrackEntry* SetAnimation(int track, const SkeletonAnimation* animation, bool loop);
    SkeletonTrackEntry* GetCurrent(int track);
    const SkeletonTrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Scales every track's time; 0 pauses, negative values count as 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float GetTimeScale() const { return timeScale_; }
    // Cross-fade length in seconds when an animation replaces another on a track (0: cut).
    void SetDefaultMix(float seconds) { defaultMix_ = seconds < 0.0f ? 0.0f : seconds; }
    float GetDefaultMix() const { return defaultMix_; }

    void Update(float deltaSeconds);
    // Poses the skeleton over its current local pose (normally the set-up pose: the
    // components reset the bones each frame, so unkeyed bones rest in their set-up pose).
    void Apply(Skeleton& skeleton);

    // Handles for RemoveListener. Listeners may be removed from inside a listener.
    int AddEventListener(EventListener listener);
    int AddCompleteListener(CompleteListener listener);
    void RemoveListener(int handle);
    void ClearListeners();

    const SkeletonData& Data() const { return *data_; }

 private:
    struct Pending {
        SkeletonTrackEntry* entry;
        int event;  // -1 for a completed pass
    };

    void Advance(SkeletonTrackEntry& entry, float delta, bool raiseEvents);
    void QueueEvents(SkeletonTrackEntry& entry, float from, float to);
    void Dispatch();
    void ApplyAnimation(const SkeletonTrackEntry& entry, Skeleton& skeleton, float alpha, bool markTouched);
    void Retire(std::unique_ptr<SkeletonTrackEntry> entry);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::unique_ptr<SkeletonTrackEntry>> tracks_;
    // Replaced entries stay alive until queued notifications naming them have been delivered.
    std::vector<std::unique_ptr<SkeletonTrackEntry>> retired_;
    std::vector<std::unique_ptr<SkeletonTrackEntry>> spare_;  // entries kept for reuse
    // Animations whose slot changes must be undone on the next Apply: they stopped playing.
    std::vector<const SkeletonAnimation*> slotsToReset_;
    std::vector<Pending> pending_;
    std::vector<BonePose> beforeMix_;
    std::vector<char> touched_;
    struct Listener {
        int handle;
        EventListener onEvent;
        CompleteListener onComplete;
    };
    std::vector<Listener> listeners_;
    int nextHandle_ = 1;
    int dispatching_ = 0;
    float timeScale_ = 1.0f;
    float defaultMix_ = 0.0f;
};

}  // namespace Beatclash::Platform
