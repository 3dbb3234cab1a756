// Note generation: pending chart notes spawn 4 s ahead from the pools, each filed in its
// side's lane list; three per-song switches thin crowded charts.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "gameplay/NoteObject.h"
#include "gameplay/NoteRules.h"
#include "gameplay/Player.h"
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

namespace {
// The shortest text that reads back as the same float ("200.2", "1000").
std::string FloatText(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}
}  // namespace

void NoteBehaviour::GenerateNote(Song& song, long long elapsedMs) {
    if (count <= 0 && NoteRules::IsDue(note[0], elapsedMs)) {
        song.GenNote(*this);
        ++count;
    }
}

Song::LaneLists& Song::LanesOf(const NoteObject& note) {
    return note.mustHit ? player1NotesObjects : player2NotesObjects;
}

void Song::AddToLane(LaneLists& side, NoteObject& note) {
    side[static_cast<std::size_t>(note.type)].push_back(&note);
    note.inLaneList = true;
}

bool Song::RemoveFromLane(LaneLists& side, NoteObject& note) {
    auto& lane = side[static_cast<std::size_t>(note.type)];
    const auto it = std::find(lane.begin(), lane.end(), &note);
    if (it == lane.end()) return false;
    lane.erase(it);
    note.inLaneList = false;
    return true;
}

void Song::ReleaseNote(NoteObject& note) {
    note.inLaneList = false;
    if (note.susNote) {
        holdNotesPool.Release(note);
    } else {
        headPools[static_cast<std::size_t>(std::clamp(note.type, 0, 3))].Release(note);
    }
}

void Song::DestroyNote(NoteObject& note) {
    RemoveFromLane(LanesOf(note), note);
    note.inLaneList = false;
    holdNotesPool.Forget(note);
    for (auto& pool : headPools) pool.Forget(note);
    // The controller may still be looking at it from its last scan.
    if (Player* player = Player::instance.Get(); player && player->note == &note) player->note = nullptr;
    if (onNoteDestroyed) onNoteDestroyed(note);
    if (note.IsAttached()) note.GetGameObject().Destroy();
}

void Song::ClearLanesAndPools() {
    for (LaneLists* side : {&player1NotesObjects, &player2NotesObjects}) {
        for (auto& lane : *side) {
            for (NoteObject* n : lane) n->inLaneList = false;
            lane.clear();
        }
    }
    for (auto& pool : headPools) pool.ReleaseAll();
    holdNotesPool.ReleaseAll();
}

// Removes entries of destroyed notes; after a removal the walk goes on at the next
// position, so the entry that moved into the gap waits for the next pass.
static void SweepLane(std::vector<NoteObject*>& lane) {
    if (lane.empty()) return;
    for (std::size_t i = 0; i + 1 < lane.size(); ++i) {
        if (lane[i] == nullptr || lane[i]->GetGameObject().IsDestroyPending())
            lane.erase(lane.begin() + static_cast<long>(i));
    }
}

void Song::GenNote(const NoteBehaviour& entry) {
    const double t = entry.note[0];
    const double laneValue = entry.note[1];
    const double len = entry.note[2];

    if (selection.isCutNote) {
        for (auto& lane : player1NotesObjects) SweepLane(lane);
        for (auto& lane : player2NotesObjects) SweepLane(lane);
    }

    const bool mustHit = NoteRules::IsPlayerNote(entry.mustHitSection, laneValue);
    const int d = NoteRules::Direction(laneValue);
    LaneLists& side = mustHit ? player1NotesObjects : player2NotesObjects;
    const int layer = entry.mustHitSection ? 1 : 2;

    // Spawn point: the receptor, moved down by the note's offset and up by the start
    // sound's length in beats; the first frame's height replaces the height anyway.
    const float k = static_cast<float>(t / static_cast<double>(notesOffset)) + chartSpeed * noteDelay;
    const float rise = static_cast<float>(startSoundLength_) *
                       static_cast<float>(NoteRules::WholeBeatsPerSecond(chartBpm)) * chartSpeed;
    const Platform::Vec2 spawn{ReceptorX(d), receptorHeight - k - rise};

    NoteObject& head = headPools[static_cast<std::size_t>(d)].Get();
    head.GetTransform().SetLocalPosition(spawn);
    head.GetTransform().SetLocalScale(receptorScale);
    head._song = this;
    head.SetScrollSpeed(-chartSpeed);
    head.strumTime = static_cast<float>(t);
    head.type = d;
    head.mustHit = mustHit;
    head.susNote = false;
    head.lastSusNote = false;
    head.dummyNote = false;
    head.layer = layer;
    head.isBeginNote = false;
    head.image = mustHit ? NoteImage::Arrow : NoteImage::EnemyArrow;
    head.HackOffNoteEnemy();
    AddToLane(side, head);

    // A hold reaches at most to the song's end: past it nothing plays, and its pieces, made
    // all at once, would take memory in step with whatever length the chart states.
    const int pieces = NoteRules::HoldPieceCount(std::min(len, SongEndMs() - t), stepCrochet);
    for (int i = 0; i < pieces; ++i) {
        NoteObject& piece = holdNotesPool.Get();
        piece._song = this;
        piece.GetTransform().SetLocalPosition(spawn);
        piece.type = d;
        piece.SetScrollSpeed(-chartSpeed);
        piece.mustHit = mustHit;
        piece.susNote = true;
        piece.dummyNote = false;
        piece.isBeginNote = false;
        piece.strumTime = static_cast<float>(t) + stepCrochet * static_cast<float>(i + 1);
        piece.lastSusNote = (i == pieces - 1);
        piece.layer = layer;
        piece.GenerateHold(piece.lastSusNote);
        piece.HackOffNoteEnemy();
        AddToLane(side, piece);
    }

    if (selection.typeSong == Data::TypeSong::Mod && selection.isCutNoteHorizon) {
        const float offset = selection.offsetHorizon;
        engine_.tasks.After(
            0.25, [this, offset] { DestroyNoteHorizon(offset); }, &GetGameObject());
    }

    if (pieces > 0) {
        head.isBeginNote = true;
        if (mustHit && selection.isCutNote) DestroyNoteHold(head);
        return;
    }

    // A tap note: a duplicate (same lane, same whole millisecond) is logged and kept;
    // otherwise, with the cut on, a note too close after any earlier one is cut.
    const auto truncMs = [](float v) { return static_cast<long long>(std::trunc(v)); };
    // Every filed note but the new one is a candidate.
    for (const auto& lane : player1NotesObjects) {
        for (const NoteObject* c : lane) {
            if (c == &head) continue;
            if (truncMs(c->strumTime) == truncMs(head.strumTime) && c->type == head.type) {
                Platform::LogInfo("TRUNG NOT = " + FloatText(head.strumTime) +
                                  " || Index = " + std::to_string(head.type));
                return;
            }
        }
    }
    if (!selection.isCutNote) return;
    const float w = static_cast<float>(selection.offsetCutNote);
    for (LaneLists* candidates : {&player1NotesObjects, &player2NotesObjects}) {
        for (const auto& lane : *candidates) {
            for (const NoteObject* c : lane) {
                if (c != &head && head.strumTime - c->strumTime <= w) {
                    DestroyNote(head);
                    return;
                }
            }
        }
    }
}

void Song::DestroyNoteHold(NoteObject& head) {
    auto& lane = player1NotesObjects[static_cast<std::size_t>(head.type)];
    if (lane.empty()) return;
    for (std::size_t j = 0; j + 1 < lane.size(); ++j) {
        NoteObject* c = lane[j];
        const float delta = head.strumTime - c->strumTime;
        if (delta > 0.0f && delta <= 300.0f && c->isBeginNote && c->mustHit) {
            if (head.Height() - lane[lane.size() - 2]->Height() > 0.25f) return;
            // The earlier hold goes: its head and pieces up to its last piece.
            while (j < lane.size()) {
                NoteObject* gone = lane[j];
                const bool last = gone->lastSusNote;
                DestroyNote(*gone);
                if (last) break;
            }
            return;
        }
    }
}

void Song::DestroyNoteHorizon(float offset) {
    std::vector<NoteObject*>& all = horizonScratch_;
    all.clear();
    for (const auto& lane : player1NotesObjects) all.insert(all.end(), lane.begin(), lane.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const NoteObject* a, const NoteObject* b) { return a->strumTime < b->strumTime; });

    // Removes lane entries from `from` on until a last piece has gone. A head no longer in
    // its lane removes nothing (rather than the lane's first notes).
    auto removeHoldFrom = [&](NoteObject* from) {
        auto& lane = player1NotesObjects[static_cast<std::size_t>(from->type)];
        auto at = std::find(lane.begin(), lane.end(), from);
        if (at == lane.end()) return;
        std::size_t pos = static_cast<std::size_t>(at - lane.begin());
        while (pos < lane.size()) {
            NoteObject* gone = lane[pos];
            const bool last = gone->lastSusNote;
            Platform::LogInfo(last ? "Destroy lasSusNote" : "Destroy Note");
            std::erase(all, gone);
            DestroyNote(*gone);
            if (last) break;
        }
    };

    // Holds crowded together above the screen.
    for (std::size_t a = 0; a < all.size(); ++a) {
        for (std::size_t b = a + 1; b + 1 < all.size(); ++b) {
            NoteObject* x = all[a];
            NoteObject* y = all[b];
            if (x->isBeginNote && y->isBeginNote && y->Height() - x->Height() <= 0.25f && x->Height() >= 8.0f &&
                y->Height() >= 8.0f) {
                removeHoldFrom(x);
                if (a >= all.size()) break;
            }
        }
    }

    // Taps crowded together above the screen.
    const std::size_t size = all.size();
    if (size < 2) return;
    for (long a = static_cast<long>(size) - 2; a >= 0; --a) {
        for (long b = 0; b <= static_cast<long>(size) - 2; ++b) {
            if (a >= static_cast<long>(all.size()) || b >= static_cast<long>(all.size())) break;
            NoteObject* x = all[static_cast<std::size_t>(a)];
            NoteObject* y = all[static_cast<std::size_t>(b)];
            const bool taps = !x->isBeginNote && !y->isBeginNote && !x->susNote && !y->susNote;
            if (!taps || b >= a || a - b > 3) continue;
            const float gap = x->Height() - y->Height();
            if (gap > offset || x->Height() < 8.0f || y->Height() < 8.0f) continue;
            if (a - b <= 1 && gap <= 0.1f) break;
            // x goes; the next b is compared with whatever now stands at position a.
            std::erase(all, x);
            DestroyNote(*x);
        }
    }
}

}  // namespace Beatclash::GamePlay
