/*
 * Lays out a battle's five counts, accuracy and best-score mark, then refills them whenever the
 * component is enabled. BuildResultStats creates the labels and stores them in counts; OnEnable
 * finds the battle and passes its numbers to Show, which writes them by the same index. The order
 * of the columns and of the values in Show therefore has to match.
 */
#include "ui/gameplay/ResultStats.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TermFormat.h"
#include "engine/ui/Text.h"
#include "gameplay/Accuracy.h"
#include "gameplay/Song.h"
#include "ui/gameplay/GameplayWidgets.h"

namespace Beatclash::UI::GamePlayUI {

using namespace Widgets;
using Platform::Color;
using Platform::GameObject;
using Platform::Vec2;

namespace {

constexpr float CAPTION_SIZE = 22.0f;
constexpr float COUNT_SIZE = 30.0f;
const Color SICK_COLOUR = Color::FromHex(0x6fd3ff);
const Color NEW_BEST_BADGE = Color::FromHex(0xe8465b);

}  // namespace

ResultStats& BuildResultStats(GameObject& parent, Vec2 at, float width, Vec2 newBestAt) {
    GameObject& object = Group(parent, "objResultStats", {0, 0}, {0, 0});
    auto& stats = object.AddComponent<ResultStats>();
    struct Column {
        const char* name;
        const char* term;
        Color colour;
    };
    const Column columns[5] = {{"txtSicks", "Sick", SICK_COLOUR},
                               {"txtGoods", "Good", Color::FromHex(0x7ee07a)},
                               {"txtBads", "Bad", Color::FromHex(0xffb347)},
                               {"txtShits", "Shit", Color::FromHex(0xc9a0ff)},
                               {"txtMisses", "MISS", Color::FromHex(0xff6b6b)}};
    // A width of 500 gives steps of 100 and columns from -200 to 200 around at.x. Captions shrink
    // once a step is under 66: a width of 300 gives a step of 60 and size 20.
    const float step = width / 5.0f;
    // A narrow row gets smaller captions, so a caption stays inside its column.
    const float captionSize = std::min(CAPTION_SIZE, step / 3.0f);
    for (std::size_t i = 0; i < 5; ++i) {
        const float x = at.x + step * (static_cast<float>(i) - 2.0f);
        const std::string caption = std::string(columns[i].name) + "Title";
        Label(object, caption, Term(columns[i].term), {x, at.y + 20}, {step, 32}, captionSize, columns[i].colour);
        stats.counts[i] = &Label(object, columns[i].name, "0", {x, at.y - 14}, {step, 40}, COUNT_SIZE);
    }
    stats.txtAccuracy = &Label(object, "txtAccuracy", "", {at.x, at.y - 50}, {width, 32}, 24.0f, GOLD);

    // The badge hangs on parent, not on objResultStats, so newBestAt is relative to the parent and
    // hiding the stats object does not hide the badge.
    GameObject& badge = Group(parent, "imgNewBest", newBestAt, {190, 56});
    auto& picture = badge.AddComponent<Platform::Image>();
    picture.SetColor(NEW_BEST_BADGE);
    picture.SetRaycastTarget(false);
    badge.transform.SetLocalRotation(8.0f);
    Label(badge, "txtNewBest", Term("NEW BEST"), {0, 0}, {180, 50}, 28.0f);
    badge.SetActive(false);
    stats.imgNewBest = &badge;
    return stats;
}

void ResultStats::OnEnable() {
    // A song set on the component wins over the running one; with neither, the labels keep what
    // they had.
    GamePlay::Song* battle = song ? song : GamePlay::Song::instance.Get();
    if (battle) Show(battle->playerOneStats, battle->bestScoreRose);
}

void ResultStats::Show(const GamePlay::PlayerStat& stats, bool newBest) {
    const int values[5] = {stats.totalSicks, stats.totalGoods, stats.totalBads, stats.totalShits, stats.missedHits};
    for (std::size_t i = 0; i < 5; ++i) {
        if (counts[i]) counts[i]->SetText(std::to_string(values[i]));
    }
    if (txtAccuracy) {
        const auto accuracy = GamePlay::AccuracyPercent(stats);
        // Without an accuracy value the label is hidden, so a figure from an earlier battle cannot
        // stay on screen.
        txtAccuracy->GetGameObject().SetActive(accuracy.has_value());
        if (accuracy) {
            txtAccuracy->SetText(Platform::FillPlaceholders(
                Platform::Localization::Instance().Translate("Accuracy: {0}%"), {GamePlay::FormatAccuracy(*accuracy)}));
        }
    }
    // Switched both ways, so the mark goes off again after a battle that set no record.
    if (imgNewBest) imgNewBest->SetActive(newBest);
}

}  // namespace Beatclash::UI::GamePlayUI
