// What the battle tells a player about their playing as it happens: the combo counter
// (`txtCombo`, from a combo of 2, growing briefly on each hit), the accuracy so far
// (`txtAccuracy`, see Accuracy.h) and, beside each of the player's rating pop-ups, whether the
// press came early or late (when the player keeps timing marks on). All three sit on the
// battle's interface canvas and are set only when what they say changes.
#pragma once

#include <array>
#include <string>

#include "base/Vec2.h"
#include "engine/core/Component.h"

namespace Beatclash::Platform {
class GameObject;
class Scene;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::GamePlay {

class NoteObject;
class Song;

class BattleFeedback : public Platform::CloneableComponent<BattleFeedback> {
 public:
    // After the battle's own display.
    static constexpr int UPDATE_ORDER = 610;
    int UpdateOrder() const override { return UPDATE_ORDER; }

    // The counter shows from this combo on, grows by POP_SCALE on each hit and settles back.
    static constexpr int MIN_COMBO_SHOWN = 2;
    static constexpr float POP_SCALE = 1.35f;
    static constexpr float POP_SECONDS = 0.15f;
    // A timing mark shows this long, this far below its pop-up (world units), and not at
    // all when the press was this close to the receptor line (world units).
    static constexpr float MARK_SECONDS = 0.6f;
    static constexpr float MARK_BELOW_POPUP = 0.55f;
    static constexpr float ON_TIME_BAND = 0.02f;

    Song* song = nullptr;
    Platform::Text* txtCombo = nullptr;
    Platform::Text* txtAccuracy = nullptr;
    std::array<Platform::Text*, 4> timingMarks{};  // one per lane
    bool timingMarksOn = true;

    // The texts with their numbered places ("{0} COMBO", "Accuracy: {0}%"), and the two marks.
    void SetPatterns(std::string combo, std::string accuracy, std::string early, std::string late);
    // The player's tap note was rated with its height at the press.
    void OnPlayerTapRated(const NoteObject& note, float height);

    void LateUpdate() override;

 private:
    void ShowCombo(int combo);
    Platform::Vec2 CanvasPointOf(Platform::Vec2 world) const;

    int shownCombo_ = -1;
    long shownAccuracyTenths_ = -2;
    float popLeft_ = 0.0f;
    std::array<float, 4> markLeft_{};
    std::array<Platform::Vec2, 4> markWorld_{};
    std::string comboPattern_, accuracyPattern_, early_, late_;
};

// Builds the three readouts on `canvas` (the battle's interface) and their component, and
// connects it to the song's ratings.
BattleFeedback& BuildBattleFeedback(Platform::Scene& scene, Platform::GameObject& canvas, Song& song);

}  // namespace Beatclash::GamePlay
