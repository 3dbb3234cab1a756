/*
 * Drives SceneManager through a real Engine and checks when scenes are built, woken, made active
 * and torn down. The fixture registers three scenes whose build callbacks count their calls; a
 * test asks for a load and then runs frames, because a request takes effect at the end of a frame.
 * Two singleton components act as probes: the instance that holds a slot tells which scene's
 * objects are awake. The slots are static and so shared by the tests of one process, and OnDestroy
 * gives them up.
 */
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <map>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"

namespace Beatclash::Platform {
namespace {

// A service that lives for the whole run: the first one wins, later copies remove themselves.
class Service : public CloneableComponent<Service> {
 public:
    static inline SingletonSlot<Service> instance;
    explicit Service(int* destroyed) : destroyed_(destroyed) {}
    // Keeps the result so that a test can check that the first instance really won the slot.
    void Awake() override { claimed = instance.ClaimPersistent(this); }
    // Runs for a losing duplicate too. Its Release passes a pointer that does not hold the slot,
    // and the first instance must still be there afterwards.
    void OnDestroy() override {
        instance.Release(this);
        ++*destroyed_;
    }
    bool claimed = false;

 private:
    int* destroyed_;
};

// A scene's manager: first instance wins, no persistence.
class Manager : public CloneableComponent<Manager> {
 public:
    static inline SingletonSlot<Manager> instance;
    void Awake() override { instance.Claim(this); }
    void OnDestroy() override { instance.Release(this); }
};

class SceneManagerTest : public ::testing::Test {
 protected:
    SceneManagerTest() {
        SceneManager& scenes = engine.Scenes();
        scenes.RegisterScene(0, "SceneBegin", [this](Scene& s) {
            ++builds["SceneBegin"];
            s.CreateObject("Loading");
            s.CreateObject("Services").AddComponent<Service>(&servicesDestroyed);
        });
        scenes.RegisterScene(1, "SceneGameplay", [this](Scene& s) {
            ++builds["SceneGameplay"];
            s.CreateObject("Battle").AddComponent<Manager>();
        });
        scenes.RegisterScene(2, "SceneHome", [this](Scene& s) {
            ++builds["SceneHome"];
            s.CreateObject("PanelHomeUI").AddComponent<Manager>();
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    // Gives "(none)" before the first load, when there is no active scene whose name could be
    // read.
    std::string Active() { return engine.Scenes().ActiveScene() ? engine.Scenes().ActiveScene()->Name() : "(none)"; }

    // Both counters stand before engine because members are destroyed in reverse order: a Service
    // that goes down with the engine still increments servicesDestroyed through its pointer.
    int servicesDestroyed = 0;
    std::map<std::string, int> builds;
    Engine engine;
};

TEST_F(SceneManagerTest, LoadsByNameAndByBuildPositionAtTheEndOfTheFrame) {
    SceneManager& scenes = engine.Scenes();
    EXPECT_TRUE(scenes.LoadScene("SceneHome"));
    EXPECT_EQ(Active(), "(none)") << "nothing changes before the frame ends";
    Frames(1);
    EXPECT_EQ(Active(), "SceneHome");
    // The build position is the number given to RegisterScene, not the order in which scenes were
    // loaded.
    EXPECT_EQ(scenes.ActiveScene()->BuildIndex(), 2);
    GameObject* hub = scenes.Find("SceneHome/PanelHomeUI");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Manager::instance.Get(), hub->GetComponent<Manager>());

    EXPECT_TRUE(scenes.LoadScene(1));
    Frames(1);
    EXPECT_EQ(Active(), "SceneGameplay");
    EXPECT_EQ(scenes.Find("SceneHome/PanelHomeUI"), nullptr) << "the old scene is gone";
    EXPECT_EQ(Manager::instance.Get(), scenes.Find("SceneGameplay/Battle")->GetComponent<Manager>())
        << "the old manager released its slot, so the new one won it";

    EXPECT_TRUE(scenes.ReloadScene());
    Frames(1);
    // One build came from the load by position and one from the reload, so a reload runs the build
    // callback again.
    EXPECT_EQ(builds["SceneGameplay"], 2);

    // Unknown names and positions are refused at the call, with false or a null handle. The frame
    // run afterwards shows that nothing was queued either.
    EXPECT_FALSE(scenes.LoadScene("SceneShop"));
    EXPECT_FALSE(scenes.LoadScene(7));
    EXPECT_EQ(scenes.LoadSceneAsync(7), nullptr);
    Frames(1);
    EXPECT_EQ(Active(), "SceneGameplay") << "a refused load changes nothing";
}

TEST_F(SceneManagerTest, ALoadAskedForInTheFrameThatQuitsIsNotBuilt) {
    SceneManager& scenes = engine.Scenes();
    scenes.LoadScene("SceneGameplay");
    Frames(1);
    scenes.LoadScene("SceneHome");
    engine.Quit(0);
    // The load and the quit are both pending when this frame ends, and the quit wins. Reading the
    // map for a scene that was not built inserts a zero.
    Frames(1);
    EXPECT_EQ(builds["SceneHome"], 0) << "no frame would show it";
    EXPECT_EQ(Active(), "SceneGameplay");
}

TEST_F(SceneManagerTest, BackgroundLoadWaitsUntilActivationIsAllowed) {
    SceneManager& scenes = engine.Scenes();
    scenes.LoadScene(1);
    Frames(1);
    auto load = scenes.LoadSceneAsync(2);
    ASSERT_NE(load, nullptr);
    // Cleared before the next frame runs, so the load stops at 0.9 with its scene built but not
    // active.
    load->allowSceneActivation = false;
    Frames(5);
    EXPECT_EQ(builds["SceneHome"], 1) << "built once, in the background";
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(Active(), "SceneGameplay");
    // The pointer is kept and compared again after activation, which proves that the very object
    // built in the background is the one that woke.
    GameObject* waiting = scenes.Find("SceneHome/PanelHomeUI");
    ASSERT_NE(waiting, nullptr) << "a waiting scene can already be looked into";
    EXPECT_EQ(Manager::instance.Get(), scenes.Find("SceneGameplay/Battle")->GetComponent<Manager>())
        << "objects of a waiting scene have not woken";

    load->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(Active(), "SceneHome");
    EXPECT_EQ(Manager::instance.Get(), waiting->GetComponent<Manager>());
    EXPECT_EQ(builds["SceneHome"], 1) << "activation does not build again";
}

TEST_F(SceneManagerTest, AnActivationGateKeepsTheOldSceneRunningUntilTheNewOneIsReady) {
    SceneManager& scenes = engine.Scenes();
    int asked = 0;
    bool ready = false;
    // Captures by reference, so setting ready later changes the gate's next answer without
    // installing a new gate.
    scenes.SetActivationGate([&](const Scene& built) {
        EXPECT_EQ(built.Name(), "SceneHome");
        ++asked;
        return ready;
    });
    // Nothing on screen: the first scene goes live at once.
    scenes.LoadScene(1);
    Frames(1);
    EXPECT_EQ(Active(), "SceneGameplay");
    EXPECT_EQ(asked, 0);

    scenes.LoadScene(2);
    // Three frames end with a refusal each, giving three questions but a single build: the
    // finished scene is kept between them.
    Frames(3);
    EXPECT_EQ(asked, 3) << "asked at the end of every frame";
    EXPECT_EQ(builds["SceneHome"], 1) << "built once, while the old scene runs";
    EXPECT_EQ(Active(), "SceneGameplay");
    EXPECT_EQ(Manager::instance.Get(), scenes.Find("SceneGameplay/Battle")->GetComponent<Manager>());
    ASSERT_NE(scenes.Find("SceneHome/PanelHomeUI"), nullptr);
    ready = true;
    Frames(1);
    EXPECT_EQ(Active(), "SceneHome");
    EXPECT_EQ(Manager::instance.Get(), scenes.Find("SceneHome/PanelHomeUI")->GetComponent<Manager>());
    EXPECT_EQ(scenes.Find("SceneGameplay/Battle"), nullptr);

    // A gate that never agrees holds a scene only so long.
    ready = false;
    // Replaces the first gate, whose check on the name SceneHome would fail now that SceneGameplay
    // is the scene being held.
    scenes.SetActivationGate([&](const Scene&) { return ready; });
    scenes.LoadScene(1);
    // Tests both sides of the limit: after MAX_HOLD_FRAMES refusals the old scene still shows, and
    // one frame more activates the new one regardless of the gate.
    Frames(SceneManager::MAX_HOLD_FRAMES);
    EXPECT_EQ(Active(), "SceneHome");
    Frames(1);
    EXPECT_EQ(Active(), "SceneGameplay");

    // A background load waits for both: allowSceneActivation first, then the gate.
    auto load = scenes.LoadSceneAsync(2);
    load->allowSceneActivation = false;
    // The gate would agree now, so the cleared flag alone is what holds the scene back.
    ready = true;
    Frames(2);
    EXPECT_EQ(Active(), "SceneGameplay");
    load->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(Active(), "SceneHome");
}

TEST_F(SceneManagerTest, WithoutAGateTheOldSceneGoesBeforeTheNewOneIsBuilt) {
    SceneManager& scenes = engine.Scenes();
    std::vector<std::string> activeWhileBuilding;
    // Records the active scene at the moment of building. The first build runs without a gate and
    // finds none, since SceneGameplay is already gone; the second runs with a gate and still finds
    // SceneGameplay.
    scenes.RegisterScene(3, "SceneProbe", [&](Scene&) { activeWhileBuilding.push_back(Active()); });
    scenes.LoadScene(1);
    Frames(1);
    scenes.LoadScene(3);
    Frames(1);
    scenes.SetActivationGate([](const Scene&) { return true; });
    scenes.LoadScene(1);
    Frames(1);
    scenes.LoadScene(3);
    Frames(1);
    EXPECT_EQ(activeWhileBuilding, (std::vector<std::string>{"(none)", "SceneGameplay"}))
        << "with a gate the new scene is built while the old one still shows";
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveLoadsAndLaterDuplicatesDestroyThemselves) {
    SceneManager& scenes = engine.Scenes();
    scenes.LoadScene(0);
    Frames(1);
    Service* first = Service::instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->claimed);
    // The object itself moved, with its address unchanged, so pointers to it and its components
    // stay valid.
    EXPECT_EQ(scenes.Find("Persistent/Services"), &first->GetGameObject());
    EXPECT_EQ(scenes.Find("SceneBegin/Services"), nullptr) << "it moved out of its scene";

    scenes.LoadScene(2);
    Frames(1);
    EXPECT_EQ(Service::instance.Get(), first) << "it survived the load";
    // SceneBegin has been unloaded here, yet the service was not destroyed with it because it no
    // longer belonged to that scene.
    EXPECT_EQ(servicesDestroyed, 0);

    scenes.LoadScene(0);  // builds a second Services object
    // The duplicate wakes as the first of these frames ends and loses the claim; the second gives
    // its removal time to finish.
    Frames(2);
    EXPECT_EQ(Service::instance.Get(), first) << "the first instance wins";
    EXPECT_EQ(servicesDestroyed, 1) << "the duplicate destroyed itself";
    EXPECT_EQ(scenes.PersistentScene().Roots().size(), 1u);
    EXPECT_EQ(scenes.Find("SceneBegin/Services"), nullptr);
    EXPECT_NE(scenes.Find("SceneBegin/Loading"), nullptr);
}

}  // namespace
}  // namespace Beatclash::Platform
