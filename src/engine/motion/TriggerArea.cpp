/*
 * Gives an area its upright world box and its listener list, and registers it with the current
 * world while it is enabled. The world sets and clears world_, so an area already taken out by
 * OnDisable is not removed again by the destructor.
 */
#include "engine/motion/TriggerArea.h"

#include "engine/core/GameObject.h"
#include "engine/motion/TriggerWorld.h"

#include <cmath>

namespace Beatclash::Platform {

std::uint64_t TriggerArea::NextId() {
    static std::uint64_t next = 1;
    return next++;
}

TriggerArea::TriggerArea(const TriggerArea& other)
    : CloneableComponent<TriggerArea>(other), size(other.size), offset(other.offset) {}

TriggerArea::~TriggerArea() {
    if (world_) world_->Remove(*this);
}

TriggerBounds TriggerArea::WorldBounds() const {
    const Matrix2D m = GetTransform().WorldMatrix();
    // The offset goes through the whole matrix, so it turns and scales with the object. For a 2 by
    // 1 box turned a quarter, a and d are 0 and b and c are 1 in size, giving half extents of 0.5
    // and 1.
    const Vec2 centre = m.Multiply(offset);
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    // Half extents of the turned, scaled box's upright bounding box.
    const float ex = std::fabs(m.a) * hx + std::fabs(m.c) * hy;
    const float ey = std::fabs(m.b) * hx + std::fabs(m.d) * hy;
    return {{centre.x - ex, centre.y - ey}, {centre.x + ex, centre.y + ey}};
}

const std::vector<TriggerArea::Listener>& TriggerArea::Listeners() {
    const auto& components = GetGameObject().Components();
    if (components.size() != componentsSeen_) {
        componentsSeen_ = components.size();
        listeners_.clear();
        for (const auto& component : components) {
            if (auto* listener = dynamic_cast<TriggerListener*>(component.get())) {
                listeners_.push_back({component.get(), listener});
            }
        }
    }
    return listeners_;
}

bool TriggerArea::CompareTag(const char* tag) const { return GetGameObject().Tag() == tag; }

void TriggerArea::OnEnable() {
    // The new id must come before Add, which files the area under it.
    areaId_ = NextId();
    if (TriggerWorld* world = TriggerWorld::Current()) world->Add(*this);
}

void TriggerArea::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace Beatclash::Platform
