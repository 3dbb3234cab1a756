// The battle's judgement: every note ends in NoteHit or NoteMiss, which rate it, move the
// shared health, keep both sides' statistics, show the rating and send the note back.
#include <algorithm>

#include "gameplay/CameraMovement.h"
#include "gameplay/Judgement.h"
#include "gameplay/NoteObject.h"
#include "gameplay/RatingPopups.h"
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

Song::Rating Song::RateNote(float noteHeight, float lineHeight) { return Judgement::RateNote(noteHeight, lineHeight); }

// Rates the note first, then applies score and health, then runs the callbacks, and releases the
// note last, because the steps before that still read its fields. A null note is ignored.
void Song::NoteHit(NoteObject* note, const std::function<void()>& callback, const std::function<void()>& callbackEnemy,
                   const std::function<void(int)>& callbackResetArrNote, std::optional<double> atSongClockMs) {
    if (!note) return;
    services_->SetIsStartNote(true);

    if (note->mustHit) {
        BoyfriendPlayAnimation(note->type, true);
    } else {
        EnemyPlayAnimation(note->type, note->susNote);
    }
    if (cameraMovement) cameraMovement->focusOnPlayerOne = (note->layer == 1);

    // With atSongClockMs given, the note is judged where it stood at that moment of the song, not
    // at its current height.
    const float height = atSongClockMs ? note->HeightAt(*atSongClockMs) : note->Height();
    const Rating rating = RateNote(height, JudgementLine());
    if (onNoteRated) onNoteRated(*note, rating, height, atSongClockMs.value_or(SongClockMs()));
    const int side = note->mustHit ? 1 : 2;
    const int points = services_->ScorePlus(rating, side, selection.typePlay);

    // A hold piece leaves health, totalNoteHits and the rating popup alone; an opponent's piece
    // adds nothing to the statistics here.
    if (note->susNote) {
        UpdateScoringInfo();
        if (note->mustHit) Judgement::ScoreHoldPiece(playerOneStats, rating, points);
    } else {
        PlayerStat& stats = note->mustHit ? playerOneStats : playerTwoStats;
        ++stats.totalNoteHits;
        health += Judgement::HealthChange(rating, note->mustHit);
        Judgement::ScoreTapHit(stats, rating, points);
        // Ratings in quick succession get rising layers. Each tap restarts the timer, and Update
        // puts the layer back to 0 once it has run below zero.
        ++_currentRatingLayer;
        ratingLayerTimer = _ratingLayerDefaultTime;
        if (ratingPopups) {
            const float y = services_->Downscroll() ? 6.0f : 1.0f;
            const float x = ReceptorX(note->type);
            ratingPopups->Show(rating, note->mustHit ? x : -x, y, note->mustHit, _currentRatingLayer);
        }
        UpdateScoringInfo();
    }

    if (note->mustHit) {
        if (services_->NoDie() && health <= 0.0f) health = 1.0f;
        if (callback) callback();
        // A plain tap or the last piece of a hold resets the lane; a hold's head and middle pieces
        // do not, since more of the hold follows.
        const bool tapOrLast = !note->susNote || note->lastSusNote;
        if (tapOrLast && !note->isBeginNote && callbackResetArrNote) callbackResetArrNote(note->type);
        isActionNotePlayerHit = true;
        // The note leaves its lane before it goes back to the pool, because ReleaseNote does not
        // touch the lane and a reused note would still be listed there.
        RemoveFromLane(player1NotesObjects, *note);
        services_->SetMaxScore(services_->MaxScore() + 1);
        ReleaseNote(*note);
    } else {
        health = Judgement::HealthFloorForOpponent(health);
        isActionNoteEnemyHit = true;
        if (callbackEnemy) callbackEnemy();
        RemoveFromLane(player2NotesObjects, *note);
        ReleaseNote(*note);
    }
}

// A missed hold piece breaks the combo and returns the boy to idle, with no penalty or sound.
// Neither path takes the note out of its lane or releases it.
void Song::NoteMiss(NoteObject& note) {
    if (note.susNote) {
        playerOneStats.currentCombo = 0;
        PlayIdleBoy();
        return;
    }
    if (oopsSource && !noteMissClip.empty()) {
        const int pick = engine_.random.Range(0, static_cast<int>(noteMissClip.size()));
        oopsSource->PlayOneShot(noteMissClip[static_cast<std::size_t>(pick)]);
    }
    if (note.mustHit) {
        BoyfriendPlayAnimation(note.type, false);
    } else {
        EnemyPlayAnimation(note.type, false);
    }
    const int penalty = 10 + services_->DifficultyBonus(selection.typePlay);
    if (note.mustHit) {
        health -= Judgement::MISS_HEALTH;
        Judgement::ScoreMiss(playerOneStats, playerOneStats, penalty);
    } else {
        Judgement::ScoreMiss(playerTwoStats, playerOneStats, penalty);
    }
    UpdateScoringInfo();
    if (health <= 0.0f) {
        health = note.mustHit ? Judgement::HealthAfterPlayerMiss(health, services_->NoDie())
                              : Judgement::HealthFloorForOpponent(health);
    }
    // This flag makes SetSpriteIconBar show the player's losing icon, unless a recent player hit
    // takes precedence.
    isActionNoteEnemyHit = true;
}

void Song::UpdateScoringInfo() {
    scoreText = scoreLabel_ + ": " + std::to_string(playerOneStats.currentScore);
    missText = missLabel_ + ": " + std::to_string(playerOneStats.missedHits);
}

}  // namespace Beatclash::GamePlay
