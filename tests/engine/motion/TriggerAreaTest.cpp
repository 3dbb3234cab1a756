/*
 * Checks which trigger callbacks objects hear, in which order and in which frame, as their boxes
 * meet, stay together and part. Every test object carries an area and a recorder that writes to
 * one shared log, and the log is emptied before each frame so that a comparison sees that frame
 * alone. Within a frame the trigger step comes before the updates, so a move made in an update is
 * noticed one frame later. Further tests compare box bounds directly, and compare the world's pair
 * count with a check of every pair.
 */
#include "engine/motion/TriggerArea.h"
#include "engine/motion/TriggerWorld.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Beatclash::Platform;

namespace {

// Writes "enter:Other", "stay:Other", "exit:Other" (the other object's name) to a shared log.
class Recorder : public CloneableComponent<Recorder>, public TriggerListener {
 public:
    // Borrowed from the test fixture; while it is null, callbacks are ignored.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(TriggerArea& other) override { Note("enter", other); }
    void OnTriggerStay2D(TriggerArea& other) override { Note("stay", other); }
    void OnTriggerExit2D(TriggerArea& other) override { Note("exit", other); }

 private:
    // An entry reads hearer, event, then the other object's name and tag, as in "Receptor
    // enter:Note/Arrow".
    void Note(const char* what, TriggerArea& other) {
        if (log)
            log->push_back(GetGameObject().Name() + " " + what + ":" + other.GetGameObject().Name() + "/" +
                           other.GetGameObject().Tag());
    }
};

// Moves its object during the update step, as game code does.
class Mover : public CloneableComponent<Mover> {
 public:
    // Called in every update until it is replaced, so the note is set to the same place again each
    // frame.
    std::function<void(GameObject&)> move;
    void Update() override {
        if (move) move(GetGameObject());
    }
};

// Two unit boxes, five units apart, whose events end up in log_. The world takes the engine in its
// constructor, so engine_ has to be declared before world_.
class TriggerAreaTest : public ::testing::Test {
 protected:
    TriggerAreaTest() {
        engine_.Scenes().RegisterScene(0, "SceneTriggers", [this](Scene& scene) {
            receptor_ = &Make(scene, "Receptor", "Untagged", {0, 0});
            note_ = &Make(scene, "Note", "Arrow", {5, 0});
            note_->AddComponent<Mover>();
        });
        engine_.Scenes().LoadScene(0);
        // The scene is built at the end of this frame. Whatever was logged on the way is cleared,
        // so tests start with an empty log.
        engine_.RunFrame();
        log_.clear();
    }

    GameObject& Make(Scene& scene, const char* name, const char* tag, Vec2 at) {
        GameObject& object = scene.CreateObject(name);
        object.SetTag(tag);
        object.transform.SetPosition(at);
        object.AddComponent<TriggerArea>();
        object.AddComponent<Recorder>().log = &log_;
        return object;
    }
    // The note moves to `at` during the next frame's updates.
    void MoveNoteTo(Vec2 at) {
        // The target is captured by value because the lambda runs in later frames, after this call
        // has returned.
        note_->GetComponent<Mover>()->move = [at](GameObject& o) { o.transform.SetPosition(at); };
    }
    std::vector<std::string> Frame() {
        log_.clear();
        engine_.RunFrame();
        return log_;
    }

    Engine engine_{EngineConfig{.headless = true, .fps = 60, .seed = 0, .now = {}}};
    TriggerWorld world_{engine_};
    GameObject* receptor_ = nullptr;
    GameObject* note_ = nullptr;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(TriggerAreaTest, EnterStayAndExitComeOneFrameAfterTheMove) {
    EXPECT_EQ(Frame(), Log{});
    MoveNoteTo({0.5f, 0.5f});
    EXPECT_EQ(Frame(), Log{}) << "the move happens after this frame's trigger step";
    EXPECT_EQ(Frame(), (Log{"Receptor enter:Note/Arrow", "Note enter:Receptor/Untagged"}));
    EXPECT_EQ(Frame(), (Log{"Receptor stay:Note/Arrow", "Note stay:Receptor/Untagged"}));
    MoveNoteTo({0.99f, -0.99f});  // corners still touch
    // This frame's trigger step still sees the old position, so its log is ignored; the next frame
    // is the one that tests the move.
    Frame();
    EXPECT_EQ(Frame(), (Log{"Receptor stay:Note/Arrow", "Note stay:Receptor/Untagged"}));
    // Unit boxes touch while their centres are less than 1 apart on both axes. The 0.99 above
    // leaves an overlap of 0.01, while 1.01 leaves a gap of 0.01.
    MoveNoteTo({0, -1.01f});
    Frame();
    EXPECT_EQ(Frame(), (Log{"Receptor exit:Note/Arrow", "Note exit:Receptor/Untagged"}));
    EXPECT_EQ(Frame(), Log{});
    EXPECT_EQ(world_.OverlapCount(), 0u);
}

TEST_F(TriggerAreaTest, AnAreaThatGoesAwayEndsItsPairsAtOnce) {
    MoveNoteTo({0, 0});
    Frame();
    Frame();
    ASSERT_EQ(world_.OverlapCount(), 1u);

    // Emptied by hand because the exit is expected from inside SetActive, with no frame run in
    // between.
    log_.clear();
    note_->SetActive(false);
    EXPECT_EQ(log_, Log{"Receptor exit:Note/Arrow"}) << "the other side hears the exit when the area goes";
    EXPECT_EQ(Frame(), Log{}) << "and not a second time";

    // Taken out again (as a pool does): a fresh pair, so a fresh enter.
    note_->SetActive(true);
    EXPECT_EQ(Frame(), (Log{"Receptor enter:Note/Arrow", "Note enter:Receptor/Untagged"}));

    note_->Destroy();  // at the end of the frame, after its trigger step
    // The area is still there during the trigger step, so both sides hear a stay. Its removal at
    // the end of the same frame then adds an exit for the receptor alone.
    EXPECT_EQ(Frame(), (Log{"Receptor stay:Note/Arrow", "Note stay:Receptor/Untagged", "Receptor exit:Note/Arrow"}));
    EXPECT_EQ(world_.AreaCount(), 1u);
}

TEST_F(TriggerAreaTest, BoxesFollowScaleRotationOffsetAndParents) {
    // The near edge decides each case, and the receptor ends at 0.5. Scaled by 3.2, a box at 2
    // begins at 2 - 1.6 = 0.4 and overlaps. An offset of -1.6 under scale 2 moves the centre from
    // 4 to 0.8, so the box begins at -0.2; unscaled, the offset would leave it apart. The thin box
    // at height 1.4 reaches down to 0.4, but turned flat only to 1.3.
    struct Case {
        const char* what;
        Vec2 position;
        Vec2 scale;
        float degrees;
        Vec2 size;
        Vec2 offset;
        bool overlaps;
    };
    // The receptor is the unit box at the origin, spanning -0.5 to 0.5.
    const Case cases[] = {
        {"apart", {2, 0}, {1, 1}, 0, {1, 1}, {0, 0}, false},
        {"scaled up to reach", {2, 0}, {3.2f, 1}, 0, {1, 1}, {0, 0}, true},
        {"offset towards it", {2, 0}, {1, 1}, 0, {1, 1}, {-1.2f, 0}, true},
        {"offset scales too", {4, 0}, {2, 2}, 0, {1, 1}, {-1.6f, 0}, true},
        {"tall and thin, reaching down", {0, 1.4f}, {1, 1}, 0, {0.2f, 2}, {0, 0}, true},
        {"tall and thin, turned flat", {0, 1.4f}, {1, 1}, 90, {0.2f, 2}, {0, 0}, false},
        {"negative scale", {2, 0}, {-3.2f, 1}, 0, {1, 1}, {0, 0}, true},
    };
    // One object serves all cases, so each round has to set all five values or it would inherit
    // them from the case before.
    GameObject& holder = *engine_.Scenes().ActiveScene()->Find("Note");
    for (const auto& c : cases) {
        holder.transform.SetPosition(c.position);
        holder.transform.SetLocalScale(c.scale);
        holder.transform.SetLocalRotation(c.degrees);
        auto* area = holder.GetComponent<TriggerArea>();
        area->size = c.size;
        area->offset = c.offset;
        // Bounds are worked out from the transform when asked for, so no frame has to run between
        // the changes and the check.
        EXPECT_EQ(area->WorldBounds().Overlaps(receptor_->GetComponent<TriggerArea>()->WorldBounds()), c.overlaps)
            << c.what;
    }

    GameObject& parent = engine_.Scenes().ActiveScene()->CreateObject("Row");
    parent.transform.SetPosition({10, 0});
    parent.transform.SetLocalScale(2.0f);
    GameObject& child = parent.CreateChild("Lane");
    child.transform.SetLocalPosition({1, 0});
    auto& area = child.AddComponent<TriggerArea>();
    auto bounds = area.WorldBounds();
    // The parent's scale applies to the child's position and size: the centre is 10 + 2 * 1 = 12
    // and the unit box becomes 2 wide, so it spans 11 to 13, and -1 to 1 in height.
    EXPECT_FLOAT_EQ(bounds.min.x, 11.0f);
    EXPECT_FLOAT_EQ(bounds.max.x, 13.0f);
    EXPECT_FLOAT_EQ(bounds.max.y, 1.0f);
}

TEST(TriggerWorldTest, TheSweepFindsExactlyThePairsACompleteCheckFinds) {
    Engine engine{EngineConfig{.headless = true, .fps = 60, .seed = 0, .now = {}}};
    TriggerWorld world(engine);
    std::vector<TriggerArea*> areas;
    engine.Scenes().RegisterScene(0, "SceneMany", [&](Scene& scene) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-20.0f, 20.0f);
        std::uniform_real_distribution<float> extent(0.2f, 4.0f);
        for (int i = 0; i < 200; ++i) {
            GameObject& object = scene.CreateObject("Area" + std::to_string(i));
            // Heights are squeezed to -5 to 5 while x runs from -20 to 20, which packs the boxes
            // closely enough for many pairs.
            object.transform.SetPosition({place(random), place(random) * 0.25f});
            auto& area = object.AddComponent<TriggerArea>();
            area.size = {extent(random), extent(random)};
            areas.push_back(&area);
        }
    });
    engine.Scenes().LoadScene(0);
    engine.RunFrame();
    // The first frame builds the scene at its end, after its trigger step, so pairs are found only
    // in this second one.
    engine.RunFrame();
    std::size_t expected = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        // Starting at i + 1 counts each of the 19900 possible pairs once and never an area with
        // itself.
        for (std::size_t j = i + 1; j < areas.size(); ++j)
            expected += areas[i]->WorldBounds().Overlaps(areas[j]->WorldBounds());
    }
    // Without a good number of real overlaps, a sweep that found almost nothing could still agree
    // with the count.
    ASSERT_GT(expected, 50u) << "the fixture must crowd the boxes";
    EXPECT_EQ(world.OverlapCount(), expected);
}
