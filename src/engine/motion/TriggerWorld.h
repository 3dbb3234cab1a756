// The trigger step: finds every overlapping pair of enabled trigger areas and tells both sides
// whether the pair began to overlap (enter), still overlaps (stay) or stopped (exit). Areas
// are placed from their positions at the end of the previous frame; an area enabled since then
// is placed where it is now. An area that is disabled or destroyed ends its pairs: the other
// side hears the exit. One world per engine, made beside it:
//
//   Platform::Engine engine(config);
//   Platform::TriggerWorld triggers(engine);
//
// The pass sorts the boxes along x and sweeps, so a few hundred areas cost little; once its
// lists have grown it allocates nothing.
#pragma once

#include "engine/motion/TriggerArea.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Beatclash::Platform {

class Engine;

class TriggerWorld {
 public:
    explicit TriggerWorld(Engine& engine);
    // Not attached to an engine: the owner calls Snapshot and Step (benchmarks, tools).
    TriggerWorld();
    ~TriggerWorld();
    TriggerWorld(const TriggerWorld&) = delete;
    TriggerWorld& operator=(const TriggerWorld&) = delete;

    // The world of this run, or nullptr when none was made (areas then report nothing).
    static TriggerWorld* Current();

    // Records where every area is (the engine calls it at the end of each frame).
    void Snapshot();
    // Finds the pairs and delivers enter, stay and exit (the engine's trigger step).
    void Step();

    std::size_t AreaCount() const { return areas_.size(); }
    std::size_t OverlapCount() const { return lastPairs_.size(); }

 private:
    friend class TriggerArea;
    // Two overlapping areas, the lower id first, with the areas as they were found. The
    // pointers are trusted only while no area has been removed since; otherwise the ids are
    // looked up again.
    struct Pair {
        std::uint64_t first;
        std::uint64_t second;
        TriggerArea* firstArea;
        TriggerArea* secondArea;
        bool operator<(const Pair& o) const { return first != o.first ? first < o.first : second < o.second; }
    };

    struct Entry {
        TriggerArea* area;
        TriggerBounds bounds;
        bool placed;  // bounds come from a snapshot
    };

    enum class Event { Enter, Stay, Exit };

    void Add(TriggerArea& area);
    // Ends the area's pairs at once, while it still exists: the other sides hear the exit.
    void Remove(TriggerArea& area);
    TriggerArea* Find(std::uint64_t id) const;
    // Tells the first area about the second, then the second about the first, each only while
    // both still exist.
    void DeliverBoth(Event event, const Pair& pair);
    bool Resolve(const Pair& pair, TriggerArea*& first, TriggerArea*& second) const;
    static void Deliver(Event event, TriggerArea& to, TriggerArea& other);

    Engine* engine_ = nullptr;
    int stepHook_ = 0;
    int snapshotHook_ = 0;
    TriggerWorld* previous_ = nullptr;

    std::vector<Entry> entries_;
    std::unordered_map<std::uint64_t, std::size_t> areas_;  // id -> index in entries_
    std::vector<std::size_t> order_;                        // entries sorted by min.x
    std::vector<Pair> lastPairs_;                           // the overlaps found by the last Step, sorted
    std::vector<Pair> pairs_;                               // this Step's, sorted
    std::vector<std::uint64_t> endedWith_;
    bool stepping_ = false;
    std::uint64_t removals_ = 0;  // areas removed so far; pointers in pairs from before are suspect
};

}  // namespace Beatclash::Platform
