/*
 * Checks a pool that makes copies of a prototype under a parent object, hands them out active and
 * takes them back inactive for reuse. The fixture supplies the prototype and a live scene with the
 * parent. The tests then follow the pool's counts and the objects' addresses to tell a reused copy
 * from a new one.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Beatclash::Platform;

namespace {

// Counts how often its copies wake, to show that a reused copy is the same object.
class Marker : public CloneableComponent<Marker> {
 public:
    int enables = 0;
    int value = 0;
    void OnEnable() override { ++enables; }
};

class ObjectPoolTest : public ::testing::Test {
 protected:
    ObjectPoolTest() {
        // Set on the prototype before any pool exists, so each copy made later should carry the 7.
        prototype_->AddComponent<Marker>().value = 7;
        engine_.Scenes().RegisterScene(0, "ScenePool",
                                       [this](Scene& scene) { parent_ = &scene.CreateObject("notes"); });
        engine_.Scenes().LoadScene(0);
        // The scene is loaded at the end of this frame; until then parent_ is null and no pool can
        // be built on it.
        engine_.RunFrame();
    }

    // Declared first and so destroyed last, after the prototype. The pools are locals of the test
    // bodies and are gone before both.
    Engine engine_{EngineConfig{.headless = true, .fps = 60, .seed = 0, .now = {}}};
    std::unique_ptr<GameObject> prototype_ = GameObject::CreateTemplate("Arrow");
    GameObject* parent_ = nullptr;
};

}  // namespace

TEST_F(ObjectPoolTest, HandsOutInactiveCopiesAgainBeforeMakingNewOnes) {
    ObjectPool pool(*prototype_, *parent_, 2);
    EXPECT_EQ(pool.CountAll(), 2u);
    EXPECT_EQ(parent_->ChildCount(), 2u);
    EXPECT_FALSE(parent_->Child(0)->ActiveSelf()) << "copies made up front wait inactive";

    GameObject& a = pool.Get();
    GameObject& b = pool.Get();
    GameObject& c = pool.Get();  // the pool was empty: a third copy
    EXPECT_TRUE(a.ActiveSelf() && b.ActiveSelf() && c.ActiveSelf());
    EXPECT_EQ(pool.CountAll(), 3u);
    EXPECT_EQ(pool.CountActive(), 3u);
    EXPECT_EQ(a.GetComponent<Marker>()->value, 7) << "a copy carries the template's settings";
    EXPECT_EQ(a.Name(), "Arrow");

    // Taken after the first Get has enabled b, so one more enable proves a switch off and on
    // again, not a new object.
    int enablesBefore = b.GetComponent<Marker>()->enables;
    pool.Release(b);
    EXPECT_FALSE(b.ActiveSelf());
    pool.Release(b);  // twice is once
    // A second entry for b would let two later Gets hand out the same object.
    EXPECT_EQ(pool.CountInactive(), 1u);
    Marker& again = pool.Get<Marker>();
    EXPECT_EQ(&again.GetGameObject(), &b) << "the released copy is reused";
    EXPECT_EQ(again.enables, enablesBefore + 1);
    EXPECT_EQ(pool.CountAll(), 3u);
}

TEST_F(ObjectPoolTest, ReleaseAllTakesBackEveryCopyAndForeignObjectsAreRefused) {
    ObjectPool pool(*prototype_, *parent_);
    for (int i = 0; i < 5; ++i) pool.Get();
    GameObject& stranger = parent_->CreateChild("Stranger");
    pool.Release(stranger);
    EXPECT_TRUE(stranger.ActiveSelf()) << "an object the pool did not make is left alone";

    pool.ReleaseAll();
    EXPECT_EQ(pool.CountActive(), 0u);
    EXPECT_EQ(pool.CountInactive(), 5u);
    // The five copies were made before Stranger, so they are children 0 to 4 and Stranger comes
    // after them.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FALSE(parent_->Child(i)->ActiveSelf()) << i;
    for (int i = 0; i < 5; ++i) pool.Get();
    EXPECT_EQ(pool.CountAll(), 5u) << "after release-all, every copy is reused";
}

TEST_F(ObjectPoolTest, ACopyDestroyedElsewhereIsNeverHandedOutAgain) {
    ObjectPool pool(*prototype_, *parent_);
    GameObject& doomed = pool.Get();
    GameObject& kept = pool.Get();
    pool.Release(kept);
    doomed.Destroy();
    // Once the frame has ended, doomed refers to a dead object and must not be used; the pool's
    // count has dropped to the one copy left.
    engine_.RunFrame();  // destruction happens at the end of the frame
    EXPECT_EQ(pool.CountAll(), 1u);
    pool.ReleaseAll();
    EXPECT_EQ(&pool.Get(), &kept);
    GameObject& fresh = pool.Get();
    // Compared with kept rather than doomed, because a new object may be given the address of the
    // destroyed one.
    EXPECT_NE(&fresh, &kept);
    EXPECT_EQ(pool.CountAll(), 2u);
}
