// A persistent singleton that is the first root of a scene moves to the persistent scene as
// it wakes; the roots after it must still wake and run.
#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Beatclash::Platform {
namespace {

// Writes at most one "update" entry, guarded by updated_, so the expected journal does not depend
// on how many frames run after the scene wakes.
class Recorder : public CloneableComponent<Recorder> {
 public:
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    void Awake() override { journal_->push_back("awake " + GetGameObject().Name()); }
    void Update() override {
        if (!updated_) journal_->push_back("update " + GetGameObject().Name());
        updated_ = true;
    }

 private:
    std::vector<std::string>* journal_;
    bool updated_ = false;
};

class LastingService : public CloneableComponent<LastingService> {
 public:
    static inline SingletonSlot<LastingService> instance;
    void Awake() override { instance.ClaimPersistent(this); }
    void OnDestroy() override { instance.Release(this); }
};

TEST(PersistentSingletonWakeTest, RootsAfterAPersistentServiceStillWake) {
    // Declared before the engine so that it is destroyed after it: the recorders hold a raw
    // pointer to this vector.
    std::vector<std::string> journal;
    Engine engine;
    engine.Scenes().RegisterScene(2, "SceneHome", [&](Scene& scene) {
        GameObject& service = scene.CreateObject("Service");
        // Claims the slot in Awake, which takes the object out of the scene's list of roots while
        // that list is still being woken.
        service.AddComponent<LastingService>();
        service.AddComponent<Recorder>(&journal);
        scene.CreateObject("Canvas").AddComponent<Recorder>(&journal);
        scene.CreateObject("Camera").AddComponent<Recorder>(&journal);
    });
    engine.Scenes().LoadScene(2);
    // The load takes effect as this frame ends; the updates come with the next one.
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_NE(engine.Scenes().Find("Persistent/Service"), nullptr);
    EXPECT_NE(engine.Scenes().Find("SceneHome/Canvas"), nullptr);
    // Canvas is the entry at risk: a walk by index would step over it once Service leaves position
    // 0 and Canvas slides into its place.
    EXPECT_EQ(journal, (std::vector<std::string>{"awake Service", "awake Canvas", "awake Camera", "update Service",
                                                 "update Canvas", "update Camera"}));
}

}  // namespace
}  // namespace Beatclash::Platform
