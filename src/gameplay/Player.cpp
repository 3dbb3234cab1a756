#include "gameplay/Player.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/GameObject.h"
#include "gameplay/NoteObject.h"
#include "gameplay/NoteRules.h"
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

Player::Player() = default;
Player::Player(const Player& other) : CloneableComponent<Player>(other) {}
Player::~Player() = default;

void Player::Awake() { instance.Claim(this); }

void Player::OnDestroy() {
    if (song && song == Song::instance.Get()) song->playEventsBefore = nullptr;
    instance.Release(this);
}

// The four placeholders stand in for a lane's first note while the lane is empty. They
// never move and live in no lane list, so they need no scene object: only their fields
// (the player's, lane, not a hold piece, outside the hit area) are ever read.
void Player::Start() {
    instance.Claim(this);
    song = Song::instance.Get();
    if (song) song->playEventsBefore = [this](double songClockMs) { PlayEventsBefore(songClockMs); };
    if (song) visualOffset = song->selection.visualOffset;
    if (song) inputOffset = song->selection.inputOffset;
    player1DummyNotes.clear();
    dummyRecords_.clear();
    for (int lane = 0; lane < 4; ++lane) {
        auto record = std::make_unique<NoteObject>();
        record->mustHit = true;
        record->type = lane;
        record->_song = song;
        player1DummyNotes.push_back(record.get());
        dummyRecords_.push_back(std::move(record));
    }
}

void Player::ClickDown(int index, std::optional<double> atSongClockMs) {
    if (index < 0 || index > 3) return;
    pressedAtMs_[static_cast<std::size_t>(index)] = atSongClockMs;
    arrNoteClick[index] = index;
    isClick[index] = true;
    typeClick = index;
    if (song) song->receptorPressed[index] = true;
}

void Player::ClickUp(int index) {
    if (index < 0 || index > 3) return;
    arrNoteClick[index] = -1;
    if (song) song->receptorPressed[index] = false;
    SetDefaultNote();
    typeClick = index;
    const bool autoPlay = song && song->Services().AutoPlay();
    if (!autoPlay) ShowHoldHighlights(false);
    bool otherArmed = false;
    for (int k = 0; k < 4; ++k) {
        if (k != index && arrNoteClick[k] != -1) otherArmed = true;
    }
    if (otherArmed && !autoPlay) return;
    isMissHit[index] = false;
    isClick[index] = false;
    isDestroyPsNote = true;
}

void Player::ShowHoldHighlights(bool show) { effects.holdHighlight.fill(show); }

void Player::ShowArmedHoldHighlights(bool show) {
    for (int k = 0; k < 4; ++k) {
        if (arrNoteClick[k] != -1) effects.holdHighlight[k] = show;
    }
}

// Shows the pressed picture on the lane's entries from the first up to and including the
// first last piece: the whole hold being played.
void Player::ShowPressedFromFirst(int lane) {
    for (NoteObject* entry : song->player1NotesObjects[lane]) {
        entry->ChangeSpriteClick(true);
        if (entry->lastSusNote) break;
    }
}

void Player::Hit() {
    if (!note || !song) return;
    if (!note->isDestroyNote) {
        if (note->susNote) return;
        // Nothing to hit: one miss for each lane pressed right now, then every lane counts
        // as charged until it is released.
        NoteObject& missed = *note;
        for (int j = 0; j < 4; ++j) {
            if (isMissHit[j]) continue;
            isMissHit[j] = true;
            if (isClick[j]) song->NoteMiss(missed);
        }
        return;
    }
    if (note->susNote) {
        ShowPressedFromFirst(indexTypeNote);
    } else {
        note->ChangeSpriteClick(true);
    }
    if (note->susNote && note->lastSusNote) isMissHit.fill(true);
    if (note->susNote) ShowArmedHoldHighlights(true);

    auto callback = [this] { CallBackWhenClickNote(); };
    auto reset = [this](int type) { ResetArrClick(type); };
    if (!note->susNote) {
        // Rated where the note was when the lane went down, when that was this frame.
        const auto lane = static_cast<std::size_t>(note->type);
        song->NoteHit(note, callback, nullptr, reset, lane < 4 ? pressedAtMs_[lane] : std::nullopt);
    } else if (note->Height() <= song->JudgementLine() - 0.25f) {
        song->NoteHit(note, callback, nullptr, reset);
        ShowArmedHoldHighlights(false);
    }
}

void Player::ResetArrClick(int type) {
    if (type >= 0 && type < 4) arrNoteClick[type] = -1;
}

void Player::CallBackWhenClickNote() {
    SpawnEffect();
    if (song && song->Services().AutoPlay()) {
        isDestroyPsNote = true;
        SetDefaultNote();
    }
    if (song) song->Services().Vibrate();
}

void Player::SpawnEffect() {
    if (!note || !song) return;
    if (isDestroyPsNote && note->susNote) {
        isDestroyPsNote = false;
        if (holdEffectAlive) {
            holdEffectAlive = false;
            ++effects.holdEffectsDestroyed;
        }
    }
    auto play = [&](int lane) {
        if (lane < 0 || lane > 3) return;
        if (note->susNote) {
            ++effects.holdEffects[lane];
            holdEffectAlive = true;
        } else {
            ++effects.tapBursts[lane];
        }
    };
    if (song->Services().AutoPlay()) {
        play(typeClick);
    } else {
        for (int i = 0; i < 4; ++i) {
            if (arrNoteClick[i] != -1) play(i);
        }
    }
}

void Player::SetDefaultNote() {
    if (!note || !song) return;
    if (!note->susNote) {
        note->ChangeSpriteClick(true);
        return;
    }
    for (auto& lane : song->player1NotesObjects) {
        for (NoteObject* entry : lane) {
            entry->ChangeSpriteClick(false);
            if (entry->lastSusNote) return;
        }
    }
}

void Player::AutoPlayLane(int lane) {
    // A note judged earlier in this frame has left its list: it is not played twice.
    if (!note || !note->inLaneList || !note->isDestroyNote) return;
    if (note->Height() > song->JudgementLine()) return;
    typeClick = lane;
    ShowHoldHighlights(true);
    if (note->susNote) {
        ShowPressedFromFirst(indexTypeNote);
    } else {
        note->ChangeSpriteClick(true);
    }
    song->receptorPressed[lane] = note->susNote && !note->lastSusNote;
    song->NoteHit(
        note, [this] { CallBackWhenClickNote(); }, nullptr, nullptr);
}

bool Player::Judging() const { return song && song->songSetupDone && song->songStarted && !song->isDead; }

void Player::ScanLanes(bool withAutoPlay) {
    const bool autoPlay = withAutoPlay && song->Services().AutoPlay();
    for (int i = 0; i < 4; ++i) {
        note = player1DummyNotes.empty() ? nullptr : player1DummyNotes[static_cast<std::size_t>(i)];
        if (!song->player1NotesObjects[i].empty()) {
            indexTypeNote = i;
            note = song->player1NotesObjects[i].front();
        }
        if (isClick[i] && arrNoteClick[i] == i) Hit();
        if (autoPlay && note) AutoPlayLane(i);
        // A lane held on into later frames hits what comes at those frames' heights.
        pressedAtMs_[static_cast<std::size_t>(i)].reset();
    }
}

void Player::ApplyLaneEvent(int lane, bool down, std::optional<double> atSongClockMs) {
    if (down) {
        ClickDown(lane, atSongClockMs);
        // Judged before anything that comes after it, a release of the same lane included.
        if (Judging()) ScanLanes(false);
    } else {
        ClickUp(lane);
    }
}

void Player::QueueLaneEvent(int lane, bool down, std::optional<double> atSongClockMs) {
    if (lane < 0 || lane > 3) return;
    if (queued_ == queue_.size()) {
        ApplyLaneEvent(lane, down, atSongClockMs);
        return;
    }
    queue_[queued_++] = LaneEvent{atSongClockMs.value_or(0.0), lane, down, atSongClockMs.has_value()};
}

namespace {
// A note is judged a hair after it reaches a line, so that its height, rounded as the
// battle computes it, is past the line too.
constexpr double CROSSING_MARGIN_MS = 0.05;
}  // namespace

void Player::PlayEventsBefore(double songClockMs) {
    if (!song) return;
    const double from = std::min(judgedToMs_.value_or(songClockMs), songClockMs);
    auto stepOf = [from](const LaneEvent& e) {
        return e.timed ? std::max(e.atMs, from) : std::numeric_limits<double>::infinity();
    };
    std::stable_sort(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(queued_),
                     [&](const LaneEvent& a, const LaneEvent& b) { return stepOf(a) < stepOf(b); });

    // The moments of this frame at which something is judged: every event before the
    // frame's time, and every note reaching a line that judges it (hit area in and out, the
    // hold pieces' line, the miss line, the opponent's line).
    std::size_t steps = 0;
    std::size_t due = 0;
    while (due < queued_ && stepOf(queue_[due]) < songClockMs) steps_[steps++] = stepOf(queue_[due++]);
    const float line = song->JudgementLine();
    auto addCrossing = [&](const std::optional<double>& t) {
        if (!t || steps == steps_.size()) return;
        const double at = *t + CROSSING_MARGIN_MS;
        if (at > from && at < songClockMs) steps_[steps++] = at;
    };
    const std::array<float, 4> playerLines{line + NoteRules::HIT_AREA_HALF_HEIGHT, line - 0.25f, line - 1.0f,
                                           line - NoteRules::HIT_AREA_HALF_HEIGHT};
    std::array<std::optional<double>, 4> times;
    for (const auto& lane : song->player1NotesObjects) {
        for (const NoteObject* n : lane) {
            n->TimesAtHeights(playerLines, times);
            for (const auto& t : times) addCrossing(t);
        }
    }
    for (const auto& lane : song->player2NotesObjects) {
        for (const NoteObject* n : lane) addCrossing(n->TimeAtHeight(line));
    }
    std::sort(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(steps));

    std::size_t next = 0;
    for (std::size_t k = 0; k < steps; ++k) {
        const double at = steps_[k];
        if (k > 0 && at == steps_[k - 1]) continue;
        song->JudgeNotesAt(at);
        bool scanned = false;
        while (next < due && stepOf(queue_[next]) <= at) {
            const LaneEvent& e = queue_[next++];
            ApplyLaneEvent(e.lane, e.down, e.atMs);
            scanned = scanned || e.down;
        }
        if (!scanned && Judging()) ScanLanes(false);
    }
    std::copy(queue_.begin() + static_cast<std::ptrdiff_t>(next), queue_.begin() + static_cast<std::ptrdiff_t>(queued_),
              queue_.begin());
    queued_ -= next;
}

void Player::Update() {
    if (!song) song = Song::instance.Get();
    if (!song) return;
    // Keys act as the lane buttons do: one press when a key goes down, one release when it
    // goes up. (Re-arming a held key every frame would charge a miss right after each hit.)
    for (int i = 0; i < 4; ++i) {
        if (keys.wentDown[i]) ClickDown(i, keys.downAtMs[i]);
        if (keys.wentUp[i]) ClickUp(i);
    }
    keys.wentDown.fill(false);
    keys.wentUp.fill(false);
    keys.downAtMs.fill(std::nullopt);
    // The events at the frame's own time (or of unknown time), in order.
    for (std::size_t k = 0; k < queued_; ++k) {
        const LaneEvent& e = queue_[k];
        ApplyLaneEvent(e.lane, e.down, e.timed ? std::optional<double>(e.atMs) : std::nullopt);
    }
    queued_ = 0;
    judgedToMs_ = song->SongClockMs();

    if (!Judging()) {
        pressedAtMs_.fill(std::nullopt);
        return;
    }
    ScanLanes(true);
}

}  // namespace Beatclash::GamePlay
