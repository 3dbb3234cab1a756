/*
 * Checks how objects and components live in a scene: when they wake, start, update and die, how
 * copies are made from templates, and how transforms and rects are placed. Small components write
 * notifications into a journal or count them through pointers, and the tests compare the result
 * after a known number of frames. LoadWith builds the scene and runs the frame that loads it, so a
 * test's own frames begin with objects that are awake but not yet started.
 */
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

namespace Beatclash::Platform {
namespace {

// Writes every notification it gets into a shared journal.
class Recorder : public CloneableComponent<Recorder> {
 public:
    Recorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Read from a public field, so a test can set the order on the component that AddComponent
    // returned, while the scene is still being built and before Awake.
    int UpdateOrder() const override { return order; }
    int order = 0;

 private:
    // The label tells apart several recorders that share one journal, as in "inner.Awake".
    void Note(const char* what) { journal_->push_back(label_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string label_;
};

// Points at another object of its tree; copies must point at the copy of it.
class Pointer : public CloneableComponent<Pointer> {
 public:
    GameObject* target = nullptr;
    // Called on the copy, with a map from source objects to their copies. A target that isn't in
    // the map, such as null or an object outside the copied tree, is left as it was.
    void OnCloned(const CloneMap& copies) override {
        if (auto it = copies.find(target); it != copies.end()) target = it->second;
    }
};

// Counts its updates; the subclass below has no Update of its own and must still get them.
class Ticker : public CloneableComponent<Ticker> {
 public:
    explicit Ticker(int* ticks) : ticks_(ticks) {}
    void Update() override { ++*ticks_; }

 private:
    // Points at a counter owned by the test. A copy keeps the same pointer, so its ticks land in
    // the counter given to its source.
    int* ticks_;
};

class QuietTicker : public CloneableComponent<QuietTicker, Ticker> {
 public:
    using CloneableComponent::CloneableComponent;
};

// Only starts and late updates: the frame's Update loop passes over it.
class StartAndLate : public CloneableComponent<StartAndLate> {
 public:
    StartAndLate(int* starts, int* lates) : starts_(starts), lates_(lates) {}
    void Start() override { ++*starts_; }
    void LateUpdate() override { ++*lates_; }

 private:
    int* starts_;
    int* lates_;
};

// Gives each test a fresh engine with one registered scene, whose content is whatever builder the
// test hands to LoadWith.
class GameObjectTest : public ::testing::Test {
 protected:
    GameObjectTest() {
        // Calls through the build member at load time, so the builder set later by LoadWith is the
        // one that runs.
        engine.Scenes().RegisterScene(0, "SceneBegin", [this](Scene& s) { build(s); });
    }
    // Builders capture the test's locals by reference and run inside this call, so pointers they
    // fill in are ready when it returns.
    void LoadWith(std::function<void(Scene&)> builder) {
        build = std::move(builder);
        engine.Scenes().LoadScene(0);
        engine.RunFrame();  // the load happens at the end of this frame
    }
    // Needs a loaded scene, so call it only after LoadWith.
    Scene& ActiveScene() { return *engine.Scenes().ActiveScene(); }

    // The journal outlives the engine, whose shutdown still writes to it.
    std::vector<std::string> journal;
    std::function<void(Scene&)> build = [](Scene&) {};
    Engine engine;
};

TEST_F(GameObjectTest, NotificationsFollowTheLifeOfAnObject) {
    GameObject* object = nullptr;
    LoadWith([&](Scene& s) {
        object = &s.CreateObject("Thing");
        object->AddComponent<Recorder>(&journal, "r");
        journal.push_back("built");  // nothing fires while the scene is being built
    });
    // Awake and OnEnable come once the builder is done, and Start is still missing: it waits for
    // the object's first full frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "r.Awake", "r.OnEnable"}));

    journal.clear();
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"}));

    journal.clear();
    // Switching off and on again brings OnDisable and OnEnable only. Awake and Start belong to the
    // first activation and don't repeat.
    object->SetActive(false);
    engine.RunFrame();
    object->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"})) << "no updates while inactive";

    journal.clear();
    object->Destroy();
    EXPECT_EQ(ActiveScene().Find("Thing"), object) << "destruction waits for the end of the frame";
    engine.RunFrame();
    // The object still gets the Update and LateUpdate of the frame it dies in. After that frame
    // the object pointer dangles and must not be followed.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(ActiveScene().Find("Thing"), nullptr);
}

TEST_F(GameObjectTest, AnObjectFirstActivatedLaterWakesThenAndStartsBeforeItsFirstUpdate) {
    GameObject* panel = nullptr;
    LoadWith([&](Scene& s) {
        panel = &s.CreateObject("Panel");
        panel->CreateChild("Inner").AddComponent<Recorder>(&journal, "inner");
        // Switched off while the scene is still being built, so Inner misses the wake-up at the
        // end of the load.
        panel->SetActive(false);
    });
    engine.RunFrame();
    EXPECT_TRUE(journal.empty()) << "an inactive object neither wakes nor updates";
    // Inner's own flag is still true; it is inactive only because its parent is.
    EXPECT_FALSE(panel->Find("Inner")->ActiveInHierarchy());
    EXPECT_TRUE(panel->Find("Inner")->ActiveSelf());

    panel->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"inner.Awake", "inner.OnEnable", "inner.Start", "inner.Update",
                                                 "inner.LateUpdate"}));
}

TEST_F(GameObjectTest, UpdatesRunByOrderThenByWakeOrder) {
    LoadWith([&](Scene& s) {
        // Made in this order: panels, camera, notes, battle; the orders put the battle first.
        const std::pair<const char*, int> parts[] = {
            {"panel", 40}, {"camera", 30}, {"noteA", 10}, {"noteB", 10}, {"battle", 0}};
        // AddComponent returns the new component, so the order is in place before the load wakes
        // it.
        for (auto [name, order] : parts) s.CreateObject(name).AddComponent<Recorder>(&journal, name).order = order;
    });
    // This frame also writes the Start entries; clearing afterwards leaves one plain frame to
    // compare.
    engine.RunFrame();
    journal.clear();
    engine.RunFrame();
    std::vector<std::string> updates;
    for (const auto& line : journal) {
        // The dot matters: "panel.LateUpdate" also ends in "Update", but not in ".Update".
        if (line.ends_with(".Update")) updates.push_back(line);
    }
    // noteA and noteB share order 10, so the one made first goes first.
    EXPECT_EQ(updates, (std::vector<std::string>{"battle.Update", "noteA.Update", "noteB.Update", "camera.Update",
                                                 "panel.Update"}));
}

TEST_F(GameObjectTest, InheritedUpdatesAndCopiesOfUpdatingComponentsAreUpdated) {
    int ticks = 0, copyTicks = 0, starts = 0, lates = 0;
    GameObject* original = nullptr;
    LoadWith([&](Scene& s) {
        original = &s.CreateObject("Inherited");
        original->AddComponent<QuietTicker>(&ticks);
        s.CreateObject("Plain").AddComponent<StartAndLate>(&starts, &lates);
    });
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(ticks, 2) << "an Update inherited from a base class runs";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(lates, 2) << "a LateUpdate runs though the class has no Update";

    // The template lives outside the scene and doesn't update. Two ticks after two frames
    // therefore come from the copy alone; if the template ran too, there would be four.
    std::unique_ptr<GameObject> source = GameObject::CreateTemplate("Tick");
    source->AddComponent<Ticker>(&copyTicks);
    ActiveScene().Instantiate(*source);
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(copyTicks, 2) << "a copy updates like its source";
    // The original went on through the same two frames: 2 + 2 = 4.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(starts, 1);
}

TEST_F(GameObjectTest, FindByPathAndPathOfAnObject) {
    LoadWith([&](Scene& s) {
        GameObject& hub = s.CreateObject("PanelHomeUI");
        hub.CreateChild("btnDailyGift");
        hub.CreateChild("btnLuckyWheel").CreateChild("badge");
    });
    SceneManager& scenes = engine.Scenes();
    // A path begins with the scene's name, followed by the objects from the root down.
    GameObject* badge = scenes.Find("SceneBegin/PanelHomeUI/btnLuckyWheel/badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Path(), "SceneBegin/PanelHomeUI/btnLuckyWheel/badge");
    EXPECT_EQ(scenes.Find("SceneBegin/PanelHomeUI/btnLuckyWheel"), badge->Parent());
    // In turn: an unknown child, another scene's name, a scene with no object after it, an empty
    // path, and a step below an object that has no children.
    for (const char* missing : {"SceneBegin/PanelHomeUI/btnShop", "SceneHome/PanelHomeUI", "SceneBegin", "",
                                "SceneBegin/PanelHomeUI/btnLuckyWheel/badge/deeper"}) {
        EXPECT_EQ(scenes.Find(missing), nullptr) << missing;
    }
}

TEST_F(GameObjectTest, InstantiateCopiesTheWholeTreeAndRepointsInnerReferences) {
    auto note = GameObject::CreateTemplate("Note");
    note->transform.SetLocalScale(0.7f);
    GameObject& arrow = note->CreateChild("Arrow");
    // Only the child's own flag is off, and the copy has to keep that state.
    arrow.SetActive(false);
    // Points inside the template's tree, so a plain copy of the pointer would leave the new note
    // tied to the template's arrow.
    note->AddComponent<Pointer>().target = &arrow;
    note->AddComponent<Recorder>(&journal, "note");
    EXPECT_TRUE(journal.empty()) << "a template never wakes";

    GameObject* lane = nullptr;
    LoadWith([&](Scene& s) { lane = &s.CreateObject("Lane"); });
    GameObject& copy = GameObject::Instantiate(*note, *lane);
    // One Awake and one OnEnable: the copy woke, and being copied didn't wake the template.
    EXPECT_EQ(journal, (std::vector<std::string>{"note.Awake", "note.OnEnable"}))
        << "a copy in a live scene wakes at once";
    EXPECT_EQ(copy.Parent(), lane);
    EXPECT_EQ(copy.Name(), "Note");
    EXPECT_EQ(copy.transform.LocalScale(), (Vec2{0.7f, 0.7f}));
    GameObject* copiedArrow = copy.Find("Arrow");
    ASSERT_NE(copiedArrow, nullptr);
    EXPECT_FALSE(copiedArrow->ActiveSelf());
    EXPECT_EQ(copy.GetComponent<Pointer>()->target, copiedArrow) << "the copy points into its own tree";
    EXPECT_EQ(note->GetComponent<Pointer>()->target, &arrow) << "the template is untouched";
}

TEST_F(GameObjectTest, DestroyingAParentAndItsChildInOneFrameIsSafe) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    LoadWith([&](Scene& s) {
        parent = &s.CreateObject("Parent");
        child = &parent->CreateChild("Child");
        child->AddComponent<Recorder>(&journal, "child");
        parent->AddComponent<Recorder>(&journal, "parent");
    });
    journal.clear();
    // The child can be reached twice at the end of the frame, through its own request and through
    // its parent's. The counts below make sure it is told only once.
    child->Destroy();
    parent->Destroy();
    parent->Destroy();  // twice is harmless
    engine.RunFrame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "parent.OnDestroy"), 1);
    EXPECT_TRUE(ActiveScene().Roots().empty());
}

TEST_F(GameObjectTest, ReparentingKeepsTheWorldPositionWhenAsked) {
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    LoadWith([&](Scene& s) {
        a = &s.CreateObject("A");
        b = &s.CreateObject("B");
    });
    a->transform.SetLocalPosition({100, 50});
    a->transform.SetLocalScale(2.0f);
    a->transform.SetLocalRotation(90);
    b->transform.SetLocalPosition({10, 0});
    // With true, the local values are worked out anew so the world placement stays. The offset
    // from A is (-90, -50); turned back by 90 degrees it is (-50, 90), and halved for the scale it
    // gives a local position of (-25, 45), with a local rotation of -90.
    b->SetParent(a, true);
    EXPECT_NEAR(b->transform.Position().x, 10, 1e-4);
    EXPECT_NEAR(b->transform.Position().y, 0, 1e-4);
    EXPECT_NEAR(b->transform.Rotation(), 0, 1e-4);

    GameObject* c = &a->CreateChild("C");
    c->transform.SetLocalPosition({10, 0});
    // Scaled by 2 and turned a quarter anticlockwise: (10, 0) lands 20 above the parent.
    EXPECT_NEAR(c->transform.Position().x, 100, 1e-4);
    EXPECT_NEAR(c->transform.Position().y, 70, 1e-4);

    // C is already a child of A, so accepting this would make A its own ancestor and leave a loop
    // without a root.
    a->SetParent(c);  // a cycle is refused
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST(RectTransformTest, AnchorsPivotAndSizePlaceTheRectInItsParent) {
    auto canvas = GameObject::CreateTemplate("Canvas");
    auto& root = canvas->AddComponent<RectTransform>();
    root.SetSizeDelta({720, 1280});
    GameObject& bar = canvas->CreateChild("Bar");
    auto& rect = bar.AddComponent<RectTransform>();
    // Stretched across the bottom, 100 high, 20 in from each side, pivot at its bottom.
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    // The size delta is added to the span between the anchors. Across, they span the full 720, so
    // 720 - 40 = 680; upwards they coincide, so the height is just 100.
    rect.SetSizeDelta({-40, 100});
    rect.SetAnchoredPosition({0, 30});
    EXPECT_EQ(rect.Size(), (Vec2{680, 100}));
    // The canvas is centred on the origin with y pointing up, so its bottom is at -640 and the
    // bar's at -640 + 30 = -610. Centred across, its left edge is at -680 / 2 = -340.
    EXPECT_EQ(rect.WorldRect(), (Rect{{-340, -610}, {680, 100}}));

    root.SetSizeDelta({1000, 1000});  // the parent grows: the stretched child follows
    // The same settings on the new parent: width 1000 - 40 = 960, left edge -480, bottom -500 + 30
    // = -470.
    EXPECT_EQ(rect.WorldRect(), (Rect{{-480, -470}, {960, 100}}));

    // Local positions count from the parent's centre, anchored ones from the anchors at its
    // bottom, which is now at -500: -400 - (-500) = 100.
    bar.transform.SetLocalPosition({0, -400});  // moving the transform moves the anchored position
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{0, 100}));
}

TEST(RectTransformTest, CanvasFitLetterboxesAndMapsBothWays) {
    struct Case {
        float w, h, scale;
        Vec2 offset;
    };
    // The scale is the smaller of width / 720 and height / 1280, and the space left over is split
    // evenly between two sides. For 360 x 1280 that is min(0.5, 1) = 0.5; the canvas is then 640
    // high, leaving (1280 - 640) / 2 = 320 above it.
    const Case cases[] = {{720, 1280, 1.0f, {0, 0}}, {1440, 1280, 1.0f, {360, 0}}, {360, 1280, 0.5f, {0, 320}}};
    for (const auto& c : cases) {
        const CanvasFit fit = CanvasFit::ForWindow(c.w, c.h);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(fit.offset, c.offset) << c.w << "x" << c.h;
        EXPECT_EQ(fit.WindowToCanvas({c.w / 2, c.h / 2}), (Vec2{0, 0})) << "the window centre is the canvas centre";
        // Canvas y points up and window y points down, so the top-left corner has a positive y
        // here and the smallest y in the window.
        const Vec2 corner = fit.CanvasToWindow({-360, 640});
        EXPECT_EQ(corner, c.offset) << "the canvas's top-left corner sits at the letterbox offset";
    }
}

}  // namespace
}  // namespace Beatclash::Platform
