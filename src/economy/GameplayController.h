// The refill timers of hearts and free spins, on one object that lives for the whole run.
// Every frame it records the local time it last saw ("TimeEndGame") and counts both
// countdowns down a second at a time, adding a heart or a spin when one runs out; when it
// starts it credits the time that passed while the game was closed. Everything it changes
// goes to the store at once, so a kill loses at most the current second.
//
// Dates and times come from the engine clock's local time, which `--now` sets for headless
// runs, so a test can close the game and open it again "later".
#pragma once

#include "base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Beatclash::Platform {
class Scene;
class GameObject;
}  // namespace Beatclash::Platform

class GameplayController : public Beatclash::Platform::CloneableComponent<GameplayController> {
 public:
    // Set to 1 when the timer adds a heart; the heart counter refreshes its label on seeing
    // it and writes 0.
    static constexpr std::string_view INIT_HEART = "InitHeart";

    static inline Beatclash::Platform::SingletonSlot<GameplayController> instance;
    // A controller already holds the slot.
    static bool IsReadly() { return static_cast<bool>(instance); }

    // The controller's object "gameplayController" as a root of `scene`.
    static Beatclash::Platform::GameObject& CreateIn(Beatclash::Platform::Scene& scene);

    // The last-seen time still to be credited to hearts and to spins; empty when none.
    std::string timeHeart;
    std::string timeSpin;
    // Seconds gathered toward the next one-second tick of each timer.
    double _timer = 0.0;
    double _timer_spin = 0.0;

    GameplayController() = default;
    GameplayController(const GameplayController& other) = default;

    void Awake() override;
    // The vibration start-up, then both catch-ups.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Credits the time since `timeHeart` to the hearts and their countdown.
    void InitTimeGetHeart();
    // Credits the time since `timeSpin` to the free spins and their countdown.
    void InitTimePreeSpin();
    // One frame of the heart timer; also records the last-seen time.
    void CountTimeGetHeart();
    // One frame of the free-spin timer.
    void CountTimeGetItem();
    // Back to the home scene.
    void OnClickBackHome();

    // The one text form of a last-seen time, "yyyy-MM-dd HH:mm:ss" (whole seconds), the same
    // on every machine whatever its language or region.
    static std::string FormatLastSeen(Beatclash::Platform::DateTime time);
    // Reads a last-seen time: the heart catch-up strictly (only the form FormatLastSeen
    // writes), the spin catch-up leniently (any of the ISO forms DateTime reads). Text that
    // does not parse, edited or damaged, counts as the earliest date-time, so it credits a
    // long absence instead of stopping the game from starting.
    static Beatclash::Platform::DateTime ParseLastSeen(std::string_view text,
                                                       Beatclash::Platform::DateTime::Reading reading);
    // Whole seconds from `then` to `now`, truncated, saturating at the 32-bit range.
    static std::int32_t WholeSecondsBetween(Beatclash::Platform::DateTime then, Beatclash::Platform::DateTime now);

 private:
    static Beatclash::Platform::DateTime LocalNow();
    // Writes "TimeEndGame" when its text differs from the stored one (once a second), which
    // leaves the store exactly as writing it every frame would, without the churn.
    static void WriteLastSeen();
};
