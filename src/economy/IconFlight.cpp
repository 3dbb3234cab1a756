/*
 * Both flights run on Repeat, which keeps its progress in a shared state and schedules each step
 * from the one before, passing the owner to every timed task. A step copies the icon template,
 * places the copy and hands it to tweens whose completion callbacks destroy it. The end callback
 * follows the step timer and not the tweens, so icons may still be in the air when it runs.
 */
#include "economy/IconFlight.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

#include <utility>

using namespace Beatclash::Platform;

namespace {

// Held by a shared_ptr that the pending task captures, so the progress outlives the Repeat call
// and is freed once no task holds it.
struct RepeatState {
    GameObject* owner = nullptr;
    int next = 0;
    int count = 0;
    float interval = 0.0f;
    std::function<void(int)> each;
    std::function<void()> done;
};

// The first step runs at once, inside the Repeat call. With count 3 and interval 0.1, `each` gets
// 0, 1 and 2 at 0, 0.1 and 0.2 s, and `done` runs at 0.3 s; a count of 0 runs `done` immediately.
void RunRepeat(const std::shared_ptr<RepeatState>& state) {
    if (state->next >= state->count) {
        if (state->done) state->done();
        return;
    }
    state->each(state->next++);
    Engine::Current().Tasks().After(
        state->interval, [state] { RunRepeat(state); }, state->owner);
}

Vec2 CentreOf(const RectTransform& rect) { return rect.WorldRect().Center(); }

}  // namespace

void IconFlight::Repeat(GameObject& owner, int count, float interval, std::function<void(int)> each,
                        std::function<void()> done) {
    auto state = std::make_shared<RepeatState>();
    state->owner = &owner;
    state->count = count;
    state->interval = interval;
    state->each = std::move(each);
    state->done = std::move(done);
    RunRepeat(state);
}

GameObject& IconFlight::MakeIcon(const GameObject& icon, GameObject& parent, RectTransform*& rect) {
    GameObject& copy = GameObject::Instantiate(icon, parent);
    rect = copy.GetComponent<RectTransform>();
    if (!rect) rect = &copy.AddComponent<RectTransform>();
    return copy;
}

void IconFlight::FlyStraight(GameObject& owner, const Straight& flight, std::function<void()> afterLast) {
    // A missing template or target turns the count into 0, so no icon is made but `afterLast`
    // still runs. The step captures `flight` by value because later steps run after the caller's
    // struct may be gone.
    Repeat(
        owner, flight.icon && flight.target ? flight.count : 0, flight.interval,
        [flight](int) {
            RectTransform* rect = nullptr;
            GameObject& icon = MakeIcon(*flight.icon, flight.target->GetGameObject(), rect);
            icon.transform.SetPosition(flight.from);
            rect->SetSizeDelta(flight.size);
            TweenManager& tweens = Engine::Current().Tweens();
            auto land = [&icon] { icon.Destroy(); };
            tweens.Move(icon.transform, CentreOf(*flight.target), flight.moveTime).OnComplete(land);
            tweens.Size(*rect, flight.target->Size(), flight.moveTime).OnComplete(land);
        },
        std::move(afterLast));
}

void IconFlight::FlyScattered(GameObject& owner, const Scattered& flight, std::function<void()> afterLast) {
    Repeat(
        owner, flight.icon && flight.target && flight.startParent ? flight.count : 0, flight.interval,
        [flight](int) {
            RectTransform* rect = nullptr;
            GameObject& icon = MakeIcon(*flight.icon, flight.startParent->GetGameObject(), rect);
            icon.transform.SetPosition(flight.from);
            if (flight.onEachIcon) flight.onEachIcon();
            rect->SetSizeDelta(flight.size);
            // The burst starts from anchored zero of the start parent, whatever `from` is; `from`
            // shifts the range its end point is drawn from.
            rect->SetAnchoredPosition({0.0f, 0.0f});
            // Out to a random point of the square around the centre, mirrored into any quadrant.
            Random& random = Engine::Current().GetRandom();
            const float sx = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
            const float sy = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
            const float x = random.Range(flight.from.x - flight.rangeBelow, flight.from.x + flight.rangeAbove);
            const float y = random.Range(flight.from.y - flight.rangeBelow, flight.from.y + flight.rangeAbove);
            TweenManager& tweens = Engine::Current().Tweens();
            tweens.MoveAnchored(*rect, {sx * x, sy * y}, flight.moveTime)
                .SetEase(Ease::OutCirc)
                .OnComplete([&icon, rect, flight] {
                    // `target` is a raw pointer, so the token has to be tested before the pointer
                    // is used.
                    if (flight.targetAlive.expired()) {
                        icon.Destroy();
                        return;
                    }
                    icon.SetParent(&flight.target->GetGameObject(), true);
                    TweenManager& home = Engine::Current().Tweens();
                    home.Move(icon.transform, CentreOf(*flight.target), flight.moveTime * 0.5f);
                    home.Size(*rect, flight.target->Size(), flight.moveTime * 0.5f).OnComplete([&icon] {
                        icon.Destroy();
                    });
                });
        },
        std::move(afterLast));
}
