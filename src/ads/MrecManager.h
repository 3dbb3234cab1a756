// Which marked panels are open, so the medium rectangle stays up while at least one of them
// is. Panels opt in with an ObjectMrect; leaving a scene or the battle clears the list and
// hides the rectangle.
#pragma once

#include "engine/core/Singleton.h"

#include <vector>

namespace Beatclash::Platform {
class Scene;
}

class ObjectMrect;

class MrecManager : public Beatclash::Platform::CloneableComponent<MrecManager> {
 public:
    static inline Beatclash::Platform::SingletonSlot<MrecManager> instance;
    static inline bool isAwake = false;

    std::vector<ObjectMrect*> listObjectMrec;

    static MrecManager& CreateIn(Beatclash::Platform::Scene& scene);

    MrecManager() = default;
    // A copy starts with no markers of its own.
    MrecManager(const MrecManager& other) : CloneableComponent(other) {}

    void Awake() override;
    void OnDestroy() override;

    void AddMrec(ObjectMrect* objectMrect);
    void RemoveMrec(ObjectMrect* objectMrect);
    bool CheckContains(const ObjectMrect* objectMrect) const;
    int GetCountListMrec() const { return static_cast<int>(listObjectMrec.size()); }
    // Empties the list and hides the rectangle: every action that leaves a scene calls it first.
    void ClearMrec();
};
