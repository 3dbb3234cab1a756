/*
 * Keeps the registered areas, finds which boxes overlap and turns the change since the last Step
 * into enter, stay and exit calls. Snapshot stores the boxes, Step sweeps them into a sorted pair
 * list and merges that with the previous one, and Deliver calls the listeners. Listeners may
 * disable or destroy areas in the middle of this, so Remove ends pairs at once, while stepping_
 * and removals_ tell the rest of the code when stored pointers can no longer be used.
 */
#include "engine/motion/TriggerWorld.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace Beatclash::Platform {
namespace {

TriggerWorld*& CurrentSlot() {
    static TriggerWorld* current = nullptr;
    return current;
}

}  // namespace

// Worlds nest: the newest becomes current, and its destructor puts back the one it replaced.
TriggerWorld::TriggerWorld() {
    previous_ = CurrentSlot();
    CurrentSlot() = this;
}

TriggerWorld::TriggerWorld(Engine& engine) : TriggerWorld() {
    engine_ = &engine;
    stepHook_ = engine.AddHook(FrameHook::TriggerAreas, [this] { Step(); });
    snapshotHook_ = engine.AddHook(FrameHook::EndOfFrame, [this] { Snapshot(); });
}

TriggerWorld::~TriggerWorld() {
    // The hooks capture this world, so they must go before it does; the engine has to outlive it.
    if (engine_) {
        engine_->RemoveHook(stepHook_);
        engine_->RemoveHook(snapshotHook_);
    }
    // Areas may outlive the world. With world_ cleared, their own removal later does not call into
    // a destroyed object.
    for (auto& entry : entries_) entry.area->world_ = nullptr;
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

TriggerWorld* TriggerWorld::Current() { return CurrentSlot(); }

void TriggerWorld::Add(TriggerArea& area) {
    if (area.world_) return;
    area.world_ = this;
    areas_[area.AreaId()] = entries_.size();
    // The box is left unplaced, so a Step that comes before the next Snapshot measures it itself.
    entries_.push_back({&area, {}, false});
}

void TriggerWorld::Remove(TriggerArea& area) {
    auto it = areas_.find(area.AreaId());
    area.world_ = nullptr;
    if (it == areas_.end()) return;
    std::size_t index = it->second;
    areas_.erase(it);
    ++removals_;
    // The last entry fills the gap, so removal moves one entry at most: taking B from A, B, C, D
    // leaves A, D, C with D's index set to 1. When the area is itself the last, this must be
    // skipped, or the write to areas_ would bring its erased id back.
    if (index + 1 != entries_.size()) {
        entries_[index] = entries_.back();
        areas_[entries_[index].area->AreaId()] = index;
    }
    entries_.pop_back();

    // The areas it overlapped hear the exit now, while it still exists. During a Step the
    // pairs found so far this frame count too.
    const std::uint64_t id = area.AreaId();
    endedWith_.clear();
    auto collect = [&](const std::vector<Pair>& pairs) {
        for (const auto& pair : pairs) {
            if (pair.first == id)
                endedWith_.push_back(pair.second);
            else if (pair.second == id)
                endedWith_.push_back(pair.first);
        }
    };
    collect(lastPairs_);
    if (stepping_) collect(pairs_);
    // A pair that stays is in both lists during a Step; without dropping duplicates its survivor
    // would hear the exit twice.
    std::sort(endedWith_.begin(), endedWith_.end());
    endedWith_.erase(std::unique(endedWith_.begin(), endedWith_.end()), endedWith_.end());
    // Copied: a listener may disable more areas, which reuses endedWith_.
    const std::vector<std::uint64_t> others = endedWith_;
    for (std::uint64_t other : others) {
        // Each id is looked up just before its call, because an earlier listener in this loop may
        // have removed that area too.
        if (TriggerArea* survivor = Find(other)) Deliver(Event::Exit, *survivor, area);
    }
    // During a Step the merge is still walking lastPairs_ by index, so nothing may be erased here;
    // Step drops the dead pairs itself once it has finished.
    if (!stepping_) {
        std::erase_if(lastPairs_, [id](const Pair& p) { return p.first == id || p.second == id; });
        // What is left in lastPairs_ points at live areas only.
        removals_ = 0;
    }
}

TriggerArea* TriggerWorld::Find(std::uint64_t id) const {
    auto it = areas_.find(id);
    return it == areas_.end() ? nullptr : entries_[it->second].area;
}

void TriggerWorld::Snapshot() {
    for (auto& entry : entries_) {
        entry.bounds = entry.area->WorldBounds();
        entry.placed = true;
    }
}

void TriggerWorld::Step() {
    // Areas added since the last Snapshot have no box yet; the others keep the stored one even if
    // they have moved.
    for (auto& entry : entries_) {
        if (!entry.placed) {
            entry.bounds = entry.area->WorldBounds();
            entry.placed = true;
        }
    }
    // Sort and sweep along the axis where the boxes spread most (notes share a few lanes in
    // x and spread along y): only boxes whose ranges on that axis meet are compared.
    float low[2] = {0, 0};
    float high[2] = {0, 0};
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto& b = entries_[i].bounds;
        // Twice the centre; only the spreads are compared, so halving would change nothing.
        float cx = b.min.x + b.max.x;
        float cy = b.min.y + b.max.y;
        if (i == 0) {
            low[0] = high[0] = cx;
            low[1] = high[1] = cy;
        }
        low[0] = std::min(low[0], cx), high[0] = std::max(high[0], cx);
        low[1] = std::min(low[1], cy), high[1] = std::max(high[1], cy);
    }
    // Sums from 0 to 6 in x and from 0 to 40 in y sort along y; equal spreads sort along x.
    const bool alongY = high[1] - low[1] > high[0] - low[0];
    auto lower = [alongY](const TriggerBounds& b) { return alongY ? b.min.y : b.min.x; };
    auto upper = [alongY](const TriggerBounds& b) { return alongY ? b.max.y : b.max.x; };
    order_.resize(entries_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(),
              [&](std::size_t a, std::size_t b) { return lower(entries_[a].bounds) < lower(entries_[b].bounds); });
    pairs_.clear();
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Entry& first = entries_[order_[i]];
        const float reach = upper(first.bounds);
        for (std::size_t j = i + 1; j < order_.size(); ++j) {
            const Entry& second = entries_[order_[j]];
            // The order is by lower edge, so once one box starts past the reach all later ones do
            // too. Boxes that just touch go on to the full test, which counts them as overlapping.
            if (lower(second.bounds) > reach) break;
            if (!first.bounds.Overlaps(second.bounds)) continue;
            // The lower id goes first whichever box the sweep met first, so the same two areas
            // give the same key in every Step.
            if (first.area->AreaId() < second.area->AreaId()) {
                pairs_.push_back({first.area->AreaId(), second.area->AreaId(), first.area, second.area});
            } else {
                pairs_.push_back({second.area->AreaId(), first.area->AreaId(), second.area, first.area});
            }
        }
    }
    std::sort(pairs_.begin(), pairs_.end());

    // Merge with the last frame's pairs: in both, stay; only now, enter; only then, exit.
    stepping_ = true;
    // Both lists hold live pointers at this point: pairs_ was just built, and removals between
    // Steps have already cleaned lastPairs_. From here on the count shows whether a listener
    // removed an area.
    removals_ = 0;
    std::size_t now = 0;
    std::size_t then = 0;
    // Both lists are in the same order, so one walk is enough. With (1,2), (1,3) before and (1,3),
    // (2,4) now, it delivers exit for (1,2), stay for (1,3) and enter for (2,4).
    while (now < pairs_.size() || then < lastPairs_.size()) {
        if (then == lastPairs_.size() || (now < pairs_.size() && pairs_[now] < lastPairs_[then])) {
            DeliverBoth(Event::Enter, pairs_[now]);
            ++now;
        } else if (now == pairs_.size() || lastPairs_[then] < pairs_[now]) {
            DeliverBoth(Event::Exit, lastPairs_[then]);
            ++then;
        } else {
            DeliverBoth(Event::Stay, pairs_[now]);
            ++now;
            ++then;
        }
    }
    stepping_ = false;
    // Pairs whose area went during the delivery were ended by its removal.
    if (removals_ != 0) {
        std::erase_if(pairs_, [this](const Pair& p) { return !Find(p.first) || !Find(p.second); });
        removals_ = 0;
    }
    // The swap keeps the storage of both lists for the next Step.
    std::swap(lastPairs_, pairs_);
}

bool TriggerWorld::Resolve(const Pair& pair, TriggerArea*& first, TriggerArea*& second) const {
    // While nothing has been removed the stored pointers hold and the two lookups are saved. After
    // a removal a pointer may dangle, so only the ids are used.
    if (removals_ == 0) {
        first = pair.firstArea;
        second = pair.secondArea;
    } else {
        first = Find(pair.first);
        second = Find(pair.second);
    }
    // One side gone: its removal already told the other.
    return first && second;
}

void TriggerWorld::DeliverBoth(Event event, const Pair& pair) {
    TriggerArea* a = nullptr;
    TriggerArea* b = nullptr;
    if (!Resolve(pair, a, b)) return;
    Deliver(event, *a, *b);
    // Resolved again because the first side's listeners may have removed either area.
    if (Resolve(pair, a, b)) Deliver(event, *b, *a);
}

void TriggerWorld::Deliver(Event event, TriggerArea& to, TriggerArea& other) {
    // By index: a listener may add components, which refreshes the list.
    for (std::size_t i = 0; i < to.Listeners().size(); ++i) {
        auto [component, listener] = to.Listeners()[i];
        // Asked right before each call, so a component switched off by an earlier listener of this
        // same event is skipped.
        if (!component->IsActiveAndEnabled()) continue;
        switch (event) {
            case Event::Enter:
                listener->OnTriggerEnter2D(other);
                break;
            case Event::Stay:
                listener->OnTriggerStay2D(other);
                break;
            case Event::Exit:
                listener->OnTriggerExit2D(other);
                break;
        }
    }
}

}  // namespace Beatclash::Platform
