/*
 * Shows the combo, the accuracy and the early or late marks during a battle. BuildBattleFeedback
 * creates the texts hidden, fills in the localized patterns and hooks into the song's onNoteRated,
 * through which each rated tap of the player reaches OnPlayerTapRated. That method stores a lane's
 * mark as a world point and a time left. LateUpdate does the rest each frame: it compares the
 * song's stats with what was last shown, and moves, fades and finally hides the marks.
 */
#include "gameplay/BattleFeedback.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/display/FrameDrawer.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TermFormat.h"
#include "engine/ui/Text.h"
#include "gameplay/Accuracy.h"
#include "gameplay/BattleServices.h"
#include "gameplay/NoteObject.h"
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Text;
using Platform::TextAnchor;
using Platform::Vec2;

const Color OUTLINE = Color::FromHex(0x1d1a2e);
const Color COMBO_COLOUR = Color::FromHex(0xffd23d);
const Color EARLY_COLOUR = Color::FromHex(0x6fd3ff);
const Color LATE_COLOUR = Color::FromHex(0xff9b4a);

Text& MakeText(GameObject& parent, const char* name, Vec2 at, Vec2 size, float fontSize, Color colour) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<Platform::RectTransform>();
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    auto& text = object.AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetWrap(false);
    text.SetColor(colour);
    text.SetOutline(3.0f, OUTLINE);
    text.SetFont(Platform::Localization::Instance().CurrentFont());
    // Starts hidden; LateUpdate or OnPlayerTapRated activates the text once it has something to
    // say.
    object.SetActive(false);
    return text;
}

const char* const MARK_NAMES[4] = {"txtTimingLeft", "txtTimingDown", "txtTimingUp", "txtTimingRight"};

}  // namespace

BattleFeedback& BuildBattleFeedback(Platform::Scene& scene, GameObject& canvas, Song& song) {
    GameObject& object = scene.CreateObject("battleFeedback");
    auto& feedback = object.AddComponent<BattleFeedback>();
    feedback.song = &song;
    BattleServices& services = song.Services();
    feedback.timingMarksOn = services.TimingMarks();
    // Under the score line, clear of the singers' heads.
    // Next to the score line (under it at the top, under it at the bottom), and the combo
    // between the singers and the receptor row.
    const bool down = services.Downscroll();
    feedback.txtAccuracy =
        &MakeText(canvas, "txtAccuracy", {0, down ? 322.0f : -578.0f}, {360, 34}, 24.0f, Color::White());
    feedback.txtCombo = &MakeText(canvas, "txtCombo", {0, down ? 262.0f : -250.0f}, {420, 64}, 44.0f, COMBO_COLOUR);
    for (std::size_t lane = 0; lane < 4; ++lane) {
        // The position does not matter here, since LateUpdate moves a mark to its lane's point
        // while it shows.
        feedback.timingMarks[lane] = &MakeText(canvas, MARK_NAMES[lane], {0, 0}, {170, 34}, 24.0f, Color::White());
    }
    // The texts as the player's language writes them; numbers go into the patterns' places.
    feedback.SetPatterns(Platform::Localization::ToUpper(services.Localize("{0} COMBO")),
                         services.Localize("Accuracy: {0}%"),
                         Platform::Localization::ToUpper(services.Localize("Early")),
                         Platform::Localization::ToUpper(services.Localize("Late")));
    // The listener already set is kept and called first; plain assignment would disconnect it. The
    // new one holds `feedback` by reference, so the component must exist whenever the song rates a
    // note.
    auto previous = std::move(song.onNoteRated);
    song.onNoteRated = [&feedback, previous = std::move(previous)](const NoteObject& note, Song::Rating rating,
                                                                   float height, double atMs) {
        if (previous) previous(note, rating, height, atMs);
        if (note.mustHit && !note.susNote) feedback.OnPlayerTapRated(note, height);
    };
    return feedback;
}

void BattleFeedback::SetPatterns(std::string combo, std::string accuracy, std::string early, std::string late) {
    comboPattern_ = std::move(combo);
    accuracyPattern_ = std::move(accuracy);
    early_ = std::move(early);
    late_ = std::move(late);
}

void BattleFeedback::OnPlayerTapRated(const NoteObject& note, float height) {
    if (!song || !timingMarksOn || song->Services().IsVideo()) return;
    // A type outside 0-3 falls back to lane 0, which keeps the array accesses below in range.
    const auto lane = static_cast<std::size_t>(note.type < 0 || note.type > 3 ? 0 : note.type);
    Text* mark = timingMarks[lane];
    if (!mark) return;
    // Notes travel towards the line, their height falling: one still above it was pressed early.
    const float off = height - song->JudgementLine();
    // With the line at 4.00, a press at height 4.10 is early and one at 3.90 late, while 3.99 is
    // within the 0.02 band and also removes a mark still showing in that lane.
    if (std::fabs(off) < ON_TIME_BAND) {
        mark->GetGameObject().SetActive(false);
        markLeft_[lane] = 0.0f;
        return;
    }
    const bool early = off > 0.0f;
    mark->SetText(early ? early_ : late_);
    mark->SetColor(early ? EARLY_COLOUR : LATE_COLOUR);
    // Where the rating pop-up of this lane appears, a little below it on screen (above it in
    // the world when the note field's camera shows the world mirrored).
    const float popupY = song->Services().Downscroll() ? 6.0f : 1.0f;
    const bool mirrored = song->gamePlayCamera && song->gamePlayCamera->MirrorsY();
    // Kept in world units so that LateUpdate can project it afresh each frame. With the pop-up at
    // 1.0 and no mirroring the mark sits at 0.45; at 6.0 and mirrored, at 6.55.
    markWorld_[lane] = {song->ReceptorX(note.type), popupY + (mirrored ? MARK_BELOW_POPUP : -MARK_BELOW_POPUP)};
    // Restarts the time, so a new press in a lane replaces its previous mark.
    markLeft_[lane] = MARK_SECONDS;
    mark->GetGameObject().SetActive(true);
}

// Projects through the camera as if the frame were the reference canvas, then turns pixels counted
// from the top left with y down into canvas units from the centre with y up: pixel (0, 0) becomes
// minus half the width, plus half the height. Without a camera the point is returned unchanged.
Vec2 BattleFeedback::CanvasPointOf(Vec2 world) const {
    const Platform::Camera* camera = song ? song->gamePlayCamera : nullptr;
    if (!camera) return world;
    const Platform::PixelRect frame{0, 0, static_cast<int>(Platform::REFERENCE_CANVAS_WIDTH),
                                    static_cast<int>(Platform::REFERENCE_CANVAS_HEIGHT)};
    const Vec2 pixel = Platform::FrameDrawer::CameraView(*camera, frame).Multiply(world);
    return {pixel.x - Platform::REFERENCE_CANVAS_WIDTH * 0.5f, Platform::REFERENCE_CANVAS_HEIGHT * 0.5f - pixel.y};
}

void BattleFeedback::ShowCombo(int combo) {
    // Recorded even when there is no text, so LateUpdate does not see the same change again next
    // frame.
    shownCombo_ = combo;
    if (!txtCombo) return;
    const bool shown = combo >= MIN_COMBO_SHOWN;
    if (shown) txtCombo->SetText(Platform::FillPlaceholders(comboPattern_, {std::to_string(combo)}));
    if (txtCombo->GetGameObject().ActiveSelf() != shown) txtCombo->GetGameObject().SetActive(shown);
}

void BattleFeedback::LateUpdate() {
    if (!song) return;
    const float dt = static_cast<float>(Platform::Engine::Current().GetClock().DeltaTime());
    const PlayerStat& stats = song->playerOneStats;

    // shownCombo_ starts at -1, so the first frame records the combo without a pop. Later, 4 to 5
    // pops and 5 to 0 only hides the counter.
    if (stats.currentCombo != shownCombo_) {
        // A higher combo is a hit: the counter pops.
        if (stats.currentCombo > shownCombo_ && shownCombo_ >= 0) popLeft_ = POP_SECONDS;
        ShowCombo(stats.currentCombo);
    }
    if (txtCombo) {
        popLeft_ = std::max(0.0f, popLeft_ - dt);
        // Shrinks in a straight line from POP_SCALE to 1: with 0.075 of the 0.15 seconds left the
        // scale is 1.175.
        txtCombo->GetTransform().SetLocalScale(1.0f + (POP_SCALE - 1.0f) * (popLeft_ / POP_SECONDS));
    }

    if (txtAccuracy) {
        const std::optional<double> accuracy = AccuracyPercent(stats);
        // Compared in whole tenths so the text is rebuilt only when a tenth changes: 97.46 gives
        // 974. The small addition keeps a product just under a whole number from rounding error
        // from losing a tenth. -1 means no accuracy yet, and differs from the initial -2 so the
        // first frame always sets the state.
        const long tenths = accuracy ? static_cast<long>(std::floor(*accuracy * 10.0 + 1e-9)) : -1;
        if (tenths != shownAccuracyTenths_) {
            shownAccuracyTenths_ = tenths;
            if (accuracy)
                txtAccuracy->SetText(Platform::FillPlaceholders(accuracyPattern_, {FormatAccuracy(*accuracy)}));
            txtAccuracy->GetGameObject().SetActive(accuracy.has_value());
        }
    }

    for (std::size_t lane = 0; lane < 4; ++lane) {
        Text* mark = timingMarks[lane];
        if (!mark || markLeft_[lane] <= 0.0f) continue;
        markLeft_[lane] -= dt;
        if (markLeft_[lane] <= 0.0f) {
            mark->GetGameObject().SetActive(false);
            continue;
        }
        // Projected again each frame, so the mark keeps its place in the world if the camera
        // moves.
        if (auto* rect = mark->GetGameObject().transform.Rect())
            rect->SetAnchoredPosition(CanvasPointOf(markWorld_[lane]));
        // Fully opaque until the last 0.24 seconds (0.6 * 0.4), then fading evenly: 0.12 seconds
        // left gives an alpha of 0.5.
        mark->SetAlpha(std::min(1.0f, markLeft_[lane] / (MARK_SECONDS * 0.4f)));
    }
}

}  // namespace Beatclash::GamePlay
