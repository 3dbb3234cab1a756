/*
 * Animates properties of objects, or plain numbers, by moving each from a start to an end value.
 * Tweens live in reusable slots, and a handle pairs a slot with its generation. Make fills a slot,
 * the TweenRef calls adjust it, and Update passes it to Advance, which works out the eased share
 * of the way and has Apply write the value to the target. Every ending goes through Release, which
 * frees the slot; OnComplete runs after that. Targets and owners are raw pointers, so KillOwnedBy
 * has to be called before an object is destroyed.
 */
#include "engine/core/TweenManager.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace Beatclash::Platform {

namespace {
// A handle id holds the generation in its upper 32 bits and the slot in the lower: generation 3 in
// slot 5 is 0x0000000300000005.
std::uint32_t SlotOf(TweenHandle h) { return static_cast<std::uint32_t>(h.id & 0xffffffffu); }
std::uint32_t GenerationOf(TweenHandle h) { return static_cast<std::uint32_t>(h.id >> 32); }
}  // namespace

// ---- TweenRef ----

TweenRef& TweenRef::SetEase(Ease ease) {
    if (auto* t = manager_->Find(handle_)) t->ease = ease;
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    if (auto* t = manager_->Find(handle_)) {
        // Once the tween has started, a delay is ignored; before that, a new one replaces whatever
        // was left to wait.
        if (!t->started) t->delayLeft = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    if (auto* t = manager_->Find(handle_)) {
        // Any negative count becomes -1, which Advance takes as endless, and 0 becomes one play.
        t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        t->loopType = type;
    }
    return *this;
}

TweenRef& TweenRef::SetRealTime(bool realTime) {
    if (auto* t = manager_->Find(handle_)) t->realTime = realTime;
    return *this;
}

TweenRef& TweenRef::From(float value) {
    // One number fills every channel, so on a colour tween From(0.5f) sets alpha to 0.5 as well.
    const float v[4] = {value, value, value, value};
    if (auto* t = manager_->Find(handle_)) {
        for (int i = 0; i < t->channels; ++i) t->from[i] = v[i];
        t->fromSet = true;
        // Apply also calls an OnUpdate already set on the chain, with a share of 0.
        manager_->Apply(*t, 0.0f);
    }
    return *this;
}

TweenRef& TweenRef::From(Vec2 value) {
    if (auto* t = manager_->Find(handle_)) {
        t->from[0] = value.x;
        t->from[1] = t->channels > 1 ? value.y : value.x;
        t->fromSet = true;
        manager_->Apply(*t, 0.0f);
    }
    return *this;
}

TweenRef& TweenRef::From(const Color& value) {
    if (auto* t = manager_->Find(handle_)) {
        const float v[4] = {value.r, value.g, value.b, value.a};
        // A fade takes the colour's alpha.
        if (t->channels == 1) {
            t->from[0] = value.a;
        } else {
            for (int i = 0; i < t->channels; ++i) t->from[i] = v[i];
        }
        t->fromSet = true;
        manager_->Apply(*t, 0.0f);
    }
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> action) {
    if (auto* t = manager_->Find(handle_)) t->onComplete = std::move(action);
    return *this;
}

TweenRef& TweenRef::OnUpdate(std::function<void(float)> action) {
    if (auto* t = manager_->Find(handle_)) t->onUpdate = std::move(action);
    return *this;
}

TweenRef& TweenRef::Pause() {
    manager_->Pause(handle_);
    return *this;
}

// ---- making tweens ----

TweenRef TweenManager::Make(Kind kind, void* target, const void* identity, GameObject* owner, const float* to,
                            int channels, float duration) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(tweens_.size());
        tweens_.emplace_back();
    }
    Tween& t = tweens_[slot];
    // The generation outlives the reset that follows, so handles to the slot's former tween stay
    // stale. It is never 0, which keeps the id non-zero even in slot 0, as IsValid needs.
    const std::uint32_t generation = t.generation == 0 ? 1 : t.generation;
    t = Tween{};
    t.generation = generation;
    t.alive = true;
    t.kind = kind;
    t.target = target;
    t.identity = identity;
    t.owner = owner;
    t.channels = channels;
    for (int i = 0; i < channels; ++i) t.to[i] = to[i];
    t.duration = duration > 0.0f ? duration : 0.0f;
    ++activeCount_;
    return TweenRef(*this, TweenHandle{(static_cast<std::uint64_t>(generation) << 32) | slot});
}

TweenRef TweenManager::Move(Transform& target, Vec2 to, float duration) {
    const float v[2] = {to.x, to.y};
    // The target is stored as the type that Read and Apply cast back to for this kind, so a change
    // of type here must be made there too.
    return Make(Kind::Position, &target, &target, &target.GetGameObject(), v, 2, duration);
}

TweenRef TweenManager::MoveLocal(Transform& target, Vec2 to, float duration) {
    const float v[2] = {to.x, to.y};
    return Make(Kind::LocalPosition, &target, &target, &target.GetGameObject(), v, 2, duration);
}

TweenRef TweenManager::Scale(Transform& target, Vec2 to, float duration) {
    const float v[2] = {to.x, to.y};
    return Make(Kind::Scale, &target, &target, &target.GetGameObject(), v, 2, duration);
}

TweenRef TweenManager::Rotate(Transform& target, float toDegrees, float duration) {
    return Make(Kind::Rotation, &target, &target, &target.GetGameObject(), &toDegrees, 1, duration);
}

TweenRef TweenManager::RotateLocal(Transform& target, float toDegrees, float duration) {
    return Make(Kind::LocalRotation, &target, &target, &target.GetGameObject(), &toDegrees, 1, duration);
}

TweenRef TweenManager::MoveAnchored(RectTransform& target, Vec2 to, float duration) {
    const float v[2] = {to.x, to.y};
    return Make(Kind::AnchoredPosition, &target, Identity(&target), &target.GetGameObject(), v, 2, duration);
}

TweenRef TweenManager::Size(RectTransform& target, Vec2 toSizeDelta, float duration) {
    const float v[2] = {toSizeDelta.x, toSizeDelta.y};
    return Make(Kind::SizeDelta, &target, Identity(&target), &target.GetGameObject(), v, 2, duration);
}

TweenRef TweenManager::OrthoSize(Camera& target, float to, float duration) {
    return Make(Kind::OrthoSize, &target, Identity(&target), &target.GetGameObject(), &to, 1, duration);
}

TweenRef TweenManager::Fade(AlphaTarget& target, GameObject& owner, float to, float duration) {
    // The target pointer is the AlphaTarget part of the component, whose address may differ from
    // the whole object's, so the identity is kept separately for KillTarget to match.
    return Make(Kind::Alpha, &target, Identity(&target), &owner, &to, 1, duration);
}

TweenRef TweenManager::ColorTo(ColorTarget& target, GameObject& owner, const Color& to, float duration) {
    const float v[4] = {to.r, to.g, to.b, to.a};
    return Make(Kind::Colour, &target, Identity(&target), &owner, v, 4, duration);
}

TweenRef TweenManager::Fill(FillTarget& target, GameObject& owner, float to, float duration) {
    return Make(Kind::FillAmount, &target, Identity(&target), &owner, &to, 1, duration);
}

TweenRef TweenManager::Value(float from, float to, float duration, std::function<void(float)> onValue,
                             GameObject* owner) {
    TweenRef ref = Make(Kind::Value, nullptr, nullptr, owner, &to, 1, duration);
    Tween* t = Find(ref.Handle());
    // The tween was just made, so Find can't return null. Nothing is applied here: onValue isn't
    // called before this function returns.
    t->from[0] = from;
    t->fromSet = true;
    t->onValue = std::move(onValue);
    return ref;
}

// ---- reading and writing targets ----

void TweenManager::Read(const Tween& t, float* out) const {
    switch (t.kind) {
        case Kind::Position: {
            const Vec2 p = static_cast<Transform*>(t.target)->Position();
            out[0] = p.x, out[1] = p.y;
            break;
        }
        case Kind::LocalPosition: {
            const Vec2 p = static_cast<Transform*>(t.target)->LocalPosition();
            out[0] = p.x, out[1] = p.y;
            break;
        }
        case Kind::Scale: {
            const Vec2 s = static_cast<Transform*>(t.target)->LocalScale();
            out[0] = s.x, out[1] = s.y;
            break;
        }
        case Kind::Rotation:
            out[0] = static_cast<Transform*>(t.target)->Rotation();
            break;
        case Kind::LocalRotation:
            out[0] = static_cast<Transform*>(t.target)->LocalRotation();
            break;
        case Kind::AnchoredPosition: {
            const Vec2 p = static_cast<RectTransform*>(t.target)->AnchoredPosition();
            out[0] = p.x, out[1] = p.y;
            break;
        }
        case Kind::SizeDelta: {
            const Vec2 s = static_cast<RectTransform*>(t.target)->SizeDelta();
            out[0] = s.x, out[1] = s.y;
            break;
        }
        case Kind::OrthoSize:
            out[0] = static_cast<Camera*>(t.target)->OrthographicSize();
            break;
        case Kind::Alpha:
            out[0] = static_cast<AlphaTarget*>(t.target)->TweenAlpha();
            break;
        case Kind::Colour: {
            const Color c = static_cast<ColorTarget*>(t.target)->TweenColor();
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
            break;
        }
        case Kind::FillAmount:
            out[0] = static_cast<FillTarget*>(t.target)->TweenFillAmount();
            break;
        case Kind::Value:
            // A plain number has no target to read, so its start is the one Value stored.
            out[0] = t.from[0];
            break;
    }
}

void TweenManager::Apply(Tween& t, float share) {
    float v[4];
    // From 10 to 30, a share of 0.25 gives 15. The share isn't clamped, so one above 1 goes past
    // the end.
    for (int i = 0; i < t.channels; ++i) v[i] = t.from[i] + (t.to[i] - t.from[i]) * share;
    switch (t.kind) {
        case Kind::Position:
            // SetPosition solves for the local value on each call, so the path and the end stay
            // fixed in world space even if the parent moves between frames.
            static_cast<Transform*>(t.target)->SetPosition({v[0], v[1]});
            break;
        case Kind::LocalPosition:
            static_cast<Transform*>(t.target)->SetLocalPosition({v[0], v[1]});
            break;
        case Kind::Scale:
            static_cast<Transform*>(t.target)->SetLocalScale(Vec2{v[0], v[1]});
            break;
        case Kind::Rotation:
            static_cast<Transform*>(t.target)->SetRotation(v[0]);
            break;
        case Kind::LocalRotation:
            static_cast<Transform*>(t.target)->SetLocalRotation(v[0]);
            break;
        case Kind::AnchoredPosition:
            static_cast<RectTransform*>(t.target)->SetAnchoredPosition({v[0], v[1]});
            break;
        case Kind::SizeDelta:
            static_cast<RectTransform*>(t.target)->SetSizeDelta({v[0], v[1]});
            break;
        case Kind::OrthoSize:
            static_cast<Camera*>(t.target)->SetOrthographicSize(v[0]);
            break;
        case Kind::Alpha:
            static_cast<AlphaTarget*>(t.target)->SetTweenAlpha(v[0]);
            break;
        case Kind::Colour:
            static_cast<ColorTarget*>(t.target)->SetTweenColor({v[0], v[1], v[2], v[3]});
            break;
        case Kind::FillAmount:
            static_cast<FillTarget*>(t.target)->SetTweenFillAmount(v[0]);
            break;
        case Kind::Value:
            if (t.onValue) t.onValue(v[0]);
            break;
    }
    if (t.onUpdate) t.onUpdate(share);
}

// ---- running ----

bool TweenManager::Advance(Tween& t, float delta) {
    // The first call takes no time from the frame, so the tween shows its start value or begins
    // its delay in full.
    if (t.fresh) {
        t.fresh = false;
        delta = 0.0f;
    }
    if (!t.started) {
        if (t.delayLeft > 0.0f) {
            t.delayLeft -= delta;
            if (t.delayLeft > 0.0f) return false;
            // Time beyond the delay isn't lost: with 0.1 left and a delta of 0.25, the tween
            // starts 0.15 in.
            delta = -t.delayLeft;
            t.delayLeft = 0.0f;
        }
        t.started = true;
        if (!t.fromSet) Read(t, t.from);
    }
    const bool yoyo = t.loopType == LoopType::Yoyo;
    if (t.duration <= 0.0f) {
        // Nothing to animate: a zero-length tween lands on its end at once, loops or not.
        Apply(t, 1.0f);
        return true;
    }
    t.elapsed += delta;
    // One long frame may finish several plays: with a duration of 1 and 2.5 elapsed, two plays are
    // counted and 0.5 is left for the third.
    while (t.elapsed >= t.duration) {
        ++t.completedLoops;
        if (t.loops >= 0 && t.completedLoops >= t.loops) {
            // A yoyo that made an even number of plays ends back at its start.
            Apply(t, yoyo && t.completedLoops % 2 == 0 ? 0.0f : 1.0f);
            return true;
        }
        t.elapsed -= t.duration;
    }
    const float progress = t.elapsed / t.duration;
    // After an odd number of plays a yoyo is on its way back. Easing the reversed progress
    // retraces the same curve: a quarter into the return gives the value from three quarters of
    // the way out.
    const bool backwards = yoyo && t.completedLoops % 2 == 1;
    Apply(t, EvaluateEase(t.ease, backwards ? 1.0f - progress : progress));
    return false;
}

void TweenManager::Update(double gameDelta, double realDelta) {
    // Slots added by callbacks wait for the next Update. A reused slot further on can still be
    // reached in this pass, where its fresh flag makes the delta 0.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = tweens_[i];
        if (!t.alive || !t.playing) continue;
        const std::uint32_t generation = t.generation;
        const bool done = Advance(t, static_cast<float>(t.realTime ? realDelta : gameDelta));
        // A callback may have killed this tween (and a new one taken its slot).
        if (!done || !t.alive || t.generation != generation) continue;
        // Taken out first because Release clears it. By the time it runs the slot is free, so it
        // may start another tween on the same target, even in this slot.
        std::function<void()> onComplete = std::move(t.onComplete);
        Release(static_cast<std::uint32_t>(i));
        if (onComplete) onComplete();
    }
}

// ---- control ----

TweenManager::Tween* TweenManager::Find(TweenHandle handle) {
    const std::uint32_t slot = SlotOf(handle);
    if (!handle.IsValid() || slot >= tweens_.size()) return nullptr;
    Tween& t = tweens_[slot];
    // The generation check turns away handles whose slot has since been freed or given to another
    // tween.
    return t.alive && t.generation == GenerationOf(handle) ? &t : nullptr;
}

const TweenManager::Tween* TweenManager::Find(TweenHandle handle) const {
    return const_cast<TweenManager*>(this)->Find(handle);
}

void TweenManager::Release(std::uint32_t slot) {
    Tween& t = tweens_[slot];
    t.alive = false;
    // Makes the handles to this tween stale at once; after wrapping round, 0 is skipped because it
    // would allow an id of 0.
    ++t.generation;
    if (t.generation == 0) t.generation = 1;
    t.onComplete = nullptr;
    t.onUpdate = nullptr;
    t.onValue = nullptr;
    t.target = nullptr;
    t.owner = nullptr;
    freeSlots_.push_back(slot);
    --activeCount_;
}

bool TweenManager::Kill(TweenHandle handle, bool complete) {
    Tween* t = Find(handle);
    if (!t) return false;
    const std::uint32_t slot = SlotOf(handle);
    // Without `complete`, the target stays at its current value and OnComplete is dropped.
    if (!complete) {
        Release(slot);
        return true;
    }
    // A tween killed while still waiting has no start value yet, and Apply needs one when an even
    // yoyo ends back there.
    if (!t->started && !t->fromSet) Read(*t, t->from);
    const bool yoyo = t->loopType == LoopType::Yoyo;
    Apply(*t, yoyo && t->loops > 0 && t->loops % 2 == 0 ? 0.0f : 1.0f);
    // Apply runs callbacks that may end this tween, so the handle is looked up again before
    // anything is released.
    t = Find(handle);
    if (!t) return true;
    std::function<void()> onComplete = std::move(t->onComplete);
    Release(slot);
    if (onComplete) onComplete();
    return true;
}

void TweenManager::KillIdentity(const void* identity) {
    // Value tweens carry a null identity; without this check a null would match them all.
    if (!identity) return;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].alive && tweens_[i].identity == identity) Release(static_cast<std::uint32_t>(i));
    }
}

void TweenManager::KillOwnedBy(const GameObject& owner) {
    if (activeCount_ == 0) return;  // the common case when a whole scene is unloaded
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].alive && tweens_[i].owner == &owner) Release(static_cast<std::uint32_t>(i));
    }
}

void TweenManager::KillAll() {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].alive) Release(static_cast<std::uint32_t>(i));
    }
}

bool TweenManager::Pause(TweenHandle handle) {
    Tween* t = Find(handle);
    if (!t) return false;
    // Update skips a paused tween before Advance, so neither its delay nor its elapsed time runs
    // on.
    t->playing = false;
    return true;
}

bool TweenManager::Play(TweenHandle handle) {
    Tween* t = Find(handle);
    if (!t) return false;
    t->playing = true;
    return true;
}

void TweenManager::PauseAll() {
    // Free slots are set too, which has no effect because Make resets a slot before using it. A
    // tween made after this call plays.
    for (Tween& t : tweens_) t.playing = false;
}

void TweenManager::PlayAll() {
    for (Tween& t : tweens_) t.playing = true;
}

bool TweenManager::IsActive(TweenHandle handle) const { return Find(handle) != nullptr; }

bool TweenManager::IsPlaying(TweenHandle handle) const {
    // Playing means not paused: a tween still waiting out its delay counts.
    const Tween* t = Find(handle);
    return t && t->playing;
}

}  // namespace Beatclash::Platform
