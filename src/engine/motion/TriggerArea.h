// 2D trigger areas: boxes on scene objects that report when they start to overlap, keep
// overlapping and stop overlapping. The TriggerWorld checks every pair once a frame, in the
// trigger step of the frame order, from where the areas were at the end of the previous frame.
// Both sides hear of each pair: every enabled component of an area's object that derives
// from TriggerListener gets the call with the other area (whose object's tag tells what it is).
#pragma once

#include "base/Vec2.h"
#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Beatclash::Platform {

class TriggerArea;
class TriggerWorld;

class TriggerListener {
 public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter2D(TriggerArea& /*other*/) {}
    virtual void OnTriggerStay2D(TriggerArea& /*other*/) {}
    virtual void OnTriggerExit2D(TriggerArea& /*other*/) {}
};

// The world-space box an area covers: lower-left and upper-right corners.
struct TriggerBounds {
    Vec2 min;
    Vec2 max;
    bool Overlaps(const TriggerBounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

class TriggerArea : public CloneableComponent<TriggerArea> {
 public:
    // The box in the object's own units, centred on `offset`; the object's scale and rotation
    // apply (a turned box counts as the upright box around it).
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{0.0f, 0.0f};

    TriggerArea() = default;
    TriggerArea(const TriggerArea& other);  // the box, not the registration
    ~TriggerArea() override;

    TriggerBounds WorldBounds() const;
    // The area's identity for the pair bookkeeping; new each time it is enabled, so a pooled
    // object taken out again starts with fresh pairs.
    std::uint64_t AreaId() const { return areaId_; }
    // True when this area's object carries `tag`.
    bool CompareTag(const char* tag) const;

    void OnEnable() override;
    void OnDisable() override;

 private:
    friend class TriggerWorld;
    struct Listener {
        Component* component;
        TriggerListener* listener;
    };
    // The object's listening components, found again only when its components change.
    const std::vector<Listener>& Listeners();
    static std::uint64_t NextId();
    std::vector<Listener> listeners_;
    std::size_t componentsSeen_ = 0;
    std::uint64_t areaId_ = NextId();
    TriggerWorld* world_ = nullptr;  // where it is registered while enabled
};

}  // namespace Beatclash::Platform
