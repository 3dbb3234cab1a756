/*
 * Places a note by the song clock and judges it where it stands. Update does so at the frame's
 * time and JudgeAt at a time the caller gives; both set the height first and then call
 * JudgePlaced, which relies on the song they have already checked. TimesAtHeights runs the
 * placement backwards, so that a caller can learn when the note reaches a line.
 */
#include "gameplay/NoteObject.h"

#include "engine/core/GameObject.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/NoteRules.h"
#include "gameplay/Player.h"
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

float NoteObject::Height() const { return GetTransform().LocalPosition().y; }

void NoteObject::SetHeight(float height) {
    auto& t = GetTransform();
    t.SetLocalPosition({t.LocalPosition().x, height});
}

float NoteObject::HeightAt(double songClockMs) const {
    Song* song = _song ? _song : Song::instance.Get();
    // Without a song there is no clock to place by, so the note stays where it is.
    if (!song) return Height();
    const float top = song->Services().Downscroll() ? NoteRules::DOWNSCROLL_TOP : 0.0f;
    return NoteRules::NoteHeight(top, song->receptorHeight, songClockMs, strumTime, Player::visualOffset, _scrollSpeed,
                                 song->speedDifference);
}

void NoteObject::OnEnable() {
    HackOffNoteEnemy();
    // JudgePlaced clears this when it counts a miss; a reused copy must be able to be missed
    // again.
    isRemoveNote = true;
    isChange = false;
    // A copy back from its pool starts outside every hit area, whatever it overlapped before.
    isDestroyNote = false;
    if (Song* song = Song::instance.Get()) aspect = song->Services().AspectCamera();
    activatedOnce_ = true;
}

void NoteObject::HackOffNoteEnemy() {
    Song* song = _song ? _song : Song::instance.Get();
    // The player's notes are always shown; an opponent's note is hidden when there is no song to
    // ask.
    imageVisible = mustHit || (song && song->Services().OnNoteEnemy());
}

// The argument is ignored: lastSusNote, mustHit, aspect and the scroll speed decide the result, so
// they must be set before this call.
void NoteObject::GenerateHold(bool /*isLastSusNote*/) {
    Song* song = _song ? _song : Song::instance.Get();
    if (!song) return;
    _song = song;
    flipY = song->Services().Downscroll();
    const bool wide = NoteRules::IsWide(aspect);
    const float v = _scrollSpeed * 100.0f + song->speedDifference * 100.0f;
    const float width = wide ? 0.8f : 0.65f;
    if (lastSusNote) {
        GetTransform().SetLocalScale({width, 0.65f});
        // The negative factor turns a negative speed into a positive length: with stepCrochet 100
        // and v = -2, h is about 1.62 and sizeY about 1.59.
        const float h = song->stepCrochet / 100.0f * 1.84f * v * -0.44f;
        sizeY = h - 0.03f;
        drawWidth = 0.55f;
        drawHeight = h;
        image = mustHit ? NoteImage::HoldEnd : NoteImage::EnemyHoldEnd;
    } else {
        // A body piece gets its length from its scale, not from a drawn size: the same numbers
        // give about 2.28.
        GetTransform().SetLocalScale({width, song->stepCrochet / 100.0f * 1.84f * v * -0.62f});
        image = mustHit ? NoteImage::Hold : NoteImage::EnemyHold;
    }
}

void NoteObject::ChangeSpriteClick(bool pressed) {
    // While this is true, Update leaves a player note's picture alone; otherwise it would put the
    // plain one back each frame.
    isChange = pressed;
    if (pressed) {
        if (susNote) image = lastSusNote ? NoteImage::HoldEndClick : NoteImage::HoldClick;
    } else if (susNote) {
        image = lastSusNote ? NoteImage::HoldEnd : NoteImage::Hold;
    } else {
        image = NoteImage::Arrow;
    }
}

void NoteObject::OnTriggerEnter() {
    if (mustHit) isDestroyNote = true;
}
void NoteObject::OnTriggerStay() {
    if (mustHit) isDestroyNote = true;
}
void NoteObject::OnTriggerExit() {
    if (mustHit) isDestroyNote = false;
}

// Notes are placed from the song clock each frame, so a paused clock freezes them in place,
// and nothing is judged while the music is not playing.
void NoteObject::Update() {
    Song* song = _song ? _song : Song::instance.Get();
    if (!song) return;
    // Tested before dummyNote, so a dummy note outside the lane lists is given up here too.
    if (!inLaneList) {
        song->DestroyNote(*this);
        return;
    }
    // Gives 1 for the player's holds, 2 for the player's arrows, 4 for the opponent's holds and 5
    // for the opponent's arrows.
    sortingOrder = 3 * (mustHit ? 0 : 1) + (susNote ? 0 : 1) + 1;
    if (susNote && lastSusNote) drawHeight = sizeY;
    if (dummyNote) return;

    if (mustHit) {
        if (!isChange) image = susNote ? (lastSusNote ? NoteImage::HoldEnd : NoteImage::Hold) : NoteImage::Arrow;
    } else if (!susNote) {
        image = NoteImage::EnemyArrow;
    }

    SetHeight(HeightAt(song->SongClockMs()));
    if (song->musicSources.empty() || !song->musicSources[0]->IsPlaying()) return;
    JudgePlaced();
}

void NoteObject::JudgeAt(double songClockMs) {
    Song* song = _song ? _song : Song::instance.Get();
    if (!song || !inLaneList || dummyNote) return;
    SetHeight(HeightAt(songClockMs));
    if (song->musicSources.empty() || !song->musicSources[0]->IsPlaying()) return;
    JudgePlaced();
}

std::optional<double> NoteObject::TimeAtHeight(float height) const {
    std::optional<double> time;
    TimesAtHeights(std::span(&height, 1), std::span(&time, 1));
    return time;
}

void NoteObject::TimesAtHeights(std::span<const float> heights, std::span<std::optional<double>> out) const {
    Song* song = _song ? _song : Song::instance.Get();
    // The inverse of NoteRules::NoteHeight: heights move linearly with the song clock.
    const double perMs = song ? (static_cast<double>(_scrollSpeed) + song->speedDifference) * 0.5 : 0.0;
    // Also taken when there is no song, because perMs is 0 then; the use of song below depends on
    // it.
    if (perMs == 0.0) {
        for (auto& time : out) time.reset();
        return;
    }
    const double top = song->Services().Downscroll() ? NoteRules::DOWNSCROLL_TOP : 0.0;
    for (std::size_t i = 0; i < heights.size() && i < out.size(); ++i) {
        // With a speed sum of -0.02, perMs is -0.01; if top, receptor height and offset are 0,
        // height 4 is reached 400 ms before strumTime.
        out[i] =
            static_cast<double>(strumTime) + Player::visualOffset + (heights[i] - top + song->receptorHeight) / perMs;
    }
}

void NoteObject::JudgePlaced() {
    Song* song = _song ? _song : Song::instance.Get();
    BattleServices& services = song->Services();
    const float line = song->JudgementLine();
    if (mustHit) {
        // With the line at 0, a note at -1.0 can still be played and one at -1.01 is missed.
        if (Height() < line - 1.0f && isRemoveNote) {
            song->NoteMiss(*this);
            services.SetMaxScore(services.MaxScore() + 1);
            if (song->cameraMovement) song->cameraMovement->focusOnPlayerOne = (layer == 1);
            isRemoveNote = false;
            // Taken out of its lane first, so the list does not keep a note that has been
            // released.
            song->RemoveFromLane(song->player1NotesObjects, *this);
            song->ReleaseNote(*this);
        }
    } else if (Height() <= line) {
        // Passes none of the callbacks with which Player lights its sparks and clears its armed
        // lanes.
        song->NoteHit(this, nullptr, nullptr, nullptr);
        if (song->cameraMovement) song->cameraMovement->focusOnPlayerOne = (layer == 1);
    }
}

}  // namespace Beatclash::GamePlay
