// The skeleton file loader, keyframe evaluation, bone world transforms, skins and the set-up pose.
#include "SkeletonTestFixture.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace Beatclash::Platform {
namespace {

using ::testing::HasSubstr;
using Testing::LoadFixture;

TEST(SkeletonJsonTest, LoadsBonesSlotsSkinsAndDurations) {
    const auto data = LoadFixture();
    // ASSERT rather than EXPECT, because the lines below read through data; on an empty result the
    // test has to stop here.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "fixture");
    // The size is asserted before bones[2] is read, so a short list ends the test instead of
    // reading past the vector.
    ASSERT_EQ(data->bones.size(), 3u);
    // A parent is held as an index into bones. It has to be defined before its child, so bone 2
    // can point at 1 but not at a later bone.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 2.0f);
    EXPECT_FLOAT_EQ(data->bones[2].scaleY, 1.0f);
    // The default skin is moved first so lookups can fall back to it.
    ASSERT_EQ(data->skins.size(), 2u);
    EXPECT_EQ(data->skins[0].name, "default");
    // An attachment is looked up by slot index and name together, hence the FindSlot call inside.
    const auto* body = data->DefaultSkin().Find(data->FindSlot("body"), "body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->image, "skeletons/fixture/body.svg");
    // A pivotY of 1 means the bottom edge, so the pivot is measured downwards although the world's
    // y runs up; PlacesAttachmentsByOffsetSizeAndPivot finds this body standing on y 0.
    EXPECT_FLOAT_EQ(body->pivotY, 1.0f);
    EXPECT_EQ(data->events[0].intValue, 3);

    // Durations: the last key or event, or the file's longer one.
    const struct {
        const char* name;
        float want;
    } durations[] = {{"swing", 1.0f}, {"sing", 2.0f}, {"beat", 1.0f}, {"eased", 1.0f}, {"missing", 0.0f}};
    // An animation the data does not hold has a duration of 0 instead of being an error, as the
    // "missing" row shows.
    for (const auto& [name, want] : durations) EXPECT_FLOAT_EQ(data->GetAnimationDuration(name), want) << name;
}

TEST(SkeletonJsonTest, ReportsFaultsNamingTheElement) {
    // Pairs a faulty text with a piece of the message it must produce. Several pieces hold the
    // quoted name from the text, such as parent "c", so a message that stops naming the culprit
    // fails its row.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"bones": []})", "at least the root bone"},
        {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})", "parent \"c\" is not defined before it"},
        {R"({"bones": [{"name": "a"}, {"name": "b"}]})", "only the first bone may lack a parent"},
        {R"({"bones": [{"name": "a"}, {"name": "a", "parent": "a"}]})", "defined twice"},
        {R"({"bones": [{"name": "a", "x": "far"}]})", "\"x\" is not a number"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})", "unknown bone \"z\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})", "#rrggbb"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": [{"name": "default", "attachments": {"s": {"p": {"image": "p.svg", "width": 0, "height": 1}}}}]})",
         "width and height must be positive"},
        {R"({"bones": [{"name": "a"}], "skins": [{"name": "k", "attachments": {"nope": {}}}]})",
         "unknown slot \"nope\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": [{"name": "default",
             "attachments": {"s": {"p": {"image": "p.svg", "width": 1, "height": 1, "region": [0.5, 0, 0.5, 1]}}}}]})",
         "u0 < u1"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"a": {"rotate": [
             {"time": 1, "angle": 0}, {"time": 0.5, "angle": 1}]}}}]})",
         "not in time order"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"a": {"spin": []}}}]})",
         "unknown timeline \"spin\""},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"a": {"rotate": [
             {"time": 0, "curve": [2, 0, 0.5, 1]}]}}}]})",
         "curve x values must lie within 0..1"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "events": [{"time": 0, "name": "Boom"}]}]})",
         "unknown event \"Boom\""},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"a": {"rotate": [{"time": -1}]}}}]})",
         "negative time"},
    };
    for (const auto& [text, error] : cases) {
        // A fault comes back in the result: data stays empty and error holds the message.
        // HasSubstr leaves the wording around the expected piece free to change.
        const auto result = ParseSkeletonJson(text);
        EXPECT_FALSE(result.data) << text;
        EXPECT_THAT(result.error, HasSubstr(error)) << text;
    }
}

TEST(SkeletonCurveTest, EvaluatesLinearSteppedAndBezier) {
    // A default-built curve is linear, so progress 0.3 comes back as 0.3.
    const SkeletonCurve linear;
    SkeletonCurve stepped;
    // Stepped holds the earlier key through the whole interval: 0.99 still gives 0, and 1.0 gives
    // 1.
    stepped.kind = SkeletonCurve::Kind::Stepped;
    // The four numbers are the inner control points as x1, y1, x2, y2, with the ends fixed at (0,
    // 0) and (1, 1). x is time and y is progress, so Evaluate answers with the curve's y at the
    // given x.
    SkeletonCurve easeIn{SkeletonCurve::Kind::Bezier, 0.42f, 0.0f, 1.0f, 1.0f};
    SkeletonCurve easeInOut{SkeletonCurve::Kind::Bezier, 0.42f, 0.0f, 0.58f, 1.0f};
    // Control points at one and two thirds of the diagonal make x and y equal all along the curve,
    // so this Bezier must agree with the linear one.
    SkeletonCurve straight{SkeletonCurve::Kind::Bezier, 1.0f / 3.0f, 1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f};

    EXPECT_FLOAT_EQ(linear.Evaluate(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(stepped.Evaluate(1.0f), 1.0f);
    EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-4f);
    // At curve parameter 0.5, x is 0.375 * 0.42 + 0.375 * 0.58 + 0.125 = 0.5 and y is 0.375 +
    // 0.125 = 0.5.
    EXPECT_NEAR(easeInOut.Evaluate(0.5f), 0.5f, 1e-4f);  // symmetric about the middle
    EXPECT_LT(easeIn.Evaluate(0.5f), 0.4f);              // starts slowly
    EXPECT_NEAR(easeIn.Evaluate(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(easeIn.Evaluate(1.0f), 1.0f, 1e-6f);
    // Monotonic for a curve whose progress only rises.
    float previous = 0.0f;
    // Walks from 0.05 to 1.0 in twentieths. Starting previous at 0 also rejects a negative first
    // value.
    for (int i = 1; i <= 20; ++i) {
        const float value = easeInOut.Evaluate(static_cast<float>(i) / 20.0f);
        EXPECT_GE(value, previous) << i;
        previous = value;
    }
}

// One row of the pose table. The inner braces fill BonePose as x, y, rotation, scaleX, scaleY, so
// {24, -2, 0, 3, 2} is offset (24, -2), no rotation and a scale of 3 by 2.
struct PoseCase {
    const char* animation;
    float time;
    BonePose arm, hand;
};

// Applies one animation at a time over the set-up pose, the way the components do.
BonePose Bone(Skeleton& skeleton, const char* bone) {
    // The index goes into the vector unchecked, so the bone must exist in the data. The result is
    // a copy: writing to it does not move the skeleton, which is why a test that poses a bone goes
    // through Bones().
    return skeleton.Bones()[static_cast<std::size_t>(skeleton.Data().FindBone(bone))];
}

TEST(SkeletonPoseTest, InterpolatesKeyframesAtKnownTimes) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    // Swing turns the arm from 0 to 90 degrees in one second, so 0.25 gives 22.5. The hand's
    // set-up scale is (2, 1) and the keyed factors grow from (1, 1) to (2, 3): halfway they are
    // (1.5, 2), giving 2 * 1.5 = 3 and 1 * 2 = 2.
    const PoseCase cases[] = {
        // Rotation is added to the set-up angle, translation to the set-up offset, scale multiplies.
        {"swing", 0.0f, {10, 0, 0, 1, 1}, {20, 0, 0, 2, 1}},
        {"swing", 0.25f, {10, 0, 22.5f, 1, 1}, {20, 0, 0, 2.5f, 1.5f}},  // translate still stepped
        {"swing", 0.5f, {10, 0, 45, 1, 1}, {24, -2, 0, 3, 2}},           // second translate key reached
        {"swing", 1.0f, {10, 0, 90, 1, 1}, {24, -2, 0, 4, 3}},
        {"swing", 3.0f, {10, 0, 90, 1, 1}, {24, -2, 0, 4, 3}},  // held after the end
    };
    for (const auto& c : cases) {
        // A new skeleton and state for each row keep the rows independent: no pose or time carries
        // over, so c.time is the whole time played.
        Skeleton skeleton(data);
        SkeletonAnimationState state(data);
        state.SetAnimation(0, c.animation, false);
        state.Update(c.time);
        // This has to come before Apply; after it, the reset would wipe out the animated pose that
        // the checks read.
        skeleton.SetBonesToSetupPose();
        state.Apply(skeleton);
        const BonePose arm = Bone(skeleton, "arm"), hand = Bone(skeleton, "hand");
        const std::string at = std::string(c.animation) + " @" + std::to_string(c.time);
        EXPECT_NEAR(arm.rotation, c.arm.rotation, 1e-4f) << at;
        EXPECT_NEAR(hand.x, c.hand.x, 1e-4f) << at;
        EXPECT_NEAR(hand.y, c.hand.y, 1e-4f) << at;
        EXPECT_NEAR(hand.scaleX, c.hand.scaleX, 1e-4f) << at;
        EXPECT_NEAR(hand.scaleY, c.hand.scaleY, 1e-4f) << at;
    }

    // A curved key eases: at half time an ease-in has covered well under half the angle.
    Skeleton skeleton(data);
    SkeletonAnimationState state(data);
    state.SetAnimation(0, "eased", false);
    state.Update(0.5f);
    // No reset is needed before this Apply, since a newly built skeleton already stands in its
    // set-up pose.
    state.Apply(skeleton);
    // The lower bound catches an arm that has not moved at all, which the upper bound alone would
    // accept.
    EXPECT_GT(Bone(skeleton, "arm").rotation, 5.0f);
    EXPECT_LT(Bone(skeleton, "arm").rotation, 40.0f);
}

TEST(SkeletonPoseTest, ChainsWorldTransformsAndFlips) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    // This changes the bone's local pose only. The world transforms are worked out from it by
    // UpdateWorldTransform, so that call has to follow before BoneWorld is read.
    skeleton.Bones()[1].rotation = 90.0f;  // the arm points up
    skeleton.UpdateWorldTransform();
    // The hand sits 20 along the rotated arm: straight above the arm's base at (10, 0).
    const auto hand = skeleton.BoneWorld(2).Apply(0, 0);
    // The hand's local offset (20, 0) turned by 90 degrees becomes (0, 20); added to the arm's
    // (10, 0) it gives (10, 20).
    EXPECT_NEAR(hand[0], 10.0f, 1e-4f);
    EXPECT_NEAR(hand[1], 20.0f, 1e-4f);
    // The hand's own x scale of 2 runs along the arm, now vertical.
    const auto handTip = skeleton.BoneWorld(2).Apply(1, 0);
    // Subtracting the hand's origin leaves just its scaled axis.
    EXPECT_NEAR(handTip[1] - hand[1], 2.0f, 1e-4f);

    // A flip belongs to the skeleton as a whole and mirrors about its origin, so x 10 becomes -10.
    // It needs a new world update just as a changed bone does.
    skeleton.SetFlipX(true);
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(skeleton.BoneWorld(2).Apply(0, 0)[0], -10.0f, 1e-4f);
    skeleton.SetFlipY(true);
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(skeleton.BoneWorld(2).Apply(0, 0)[1], -20.0f, 1e-4f);
}

TEST(SkeletonPoseTest, PlacesAttachmentsByOffsetSizeAndPivot) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    std::vector<SkeletonQuad> quads;
    skeleton.ComputeQuads(quads);
    ASSERT_EQ(quads.size(), 3u);
    // Draw order follows the slots.
    EXPECT_EQ(quads[0].attachment->name, "body");
    EXPECT_EQ(quads[1].attachment->name, "head");
    // The body's pivot is its bottom middle: it stands on the origin, 40 tall, 20 wide.
    const auto& body = quads[0].corners;
    // Corners 0 and 2 lie opposite each other, so these two describe the whole box. With y growing
    // upwards the top has the larger value.
    EXPECT_FLOAT_EQ(body[0][0], -10.0f);  // top-left
    EXPECT_FLOAT_EQ(body[0][1], 40.0f);
    EXPECT_FLOAT_EQ(body[2][0], 10.0f);  // bottom-right
    EXPECT_FLOAT_EQ(body[2][1], 0.0f);
    // The head is centred on its offset (0, 50).
    EXPECT_FLOAT_EQ(quads[1].corners[0][1], 70.0f);
    // 70 - 30 makes the head 40 tall, 20 on either side of y 50.
    EXPECT_FLOAT_EQ(quads[1].corners[2][1], 30.0f);
}

TEST(SkeletonSkinTest, SkinReplacesOnlyTheAttachmentsItNames) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    // Red brings its own picture for the head and none for the body, so the pair shows both the
    // replacement and the fall back to the default skin.
    const int head = data->FindSlot("head"), body = data->FindSlot("body");
    EXPECT_EQ(skeleton.Slots()[static_cast<std::size_t>(head)].attachment->image, "skeletons/fixture/head.svg");

    // SetSkin updates the slots' attachments at once; no set-up call is needed before the reads
    // below.
    ASSERT_TRUE(skeleton.SetSkin("Red"));
    EXPECT_EQ(skeleton.Slots()[static_cast<std::size_t>(head)].attachment->image, "skeletons/fixture/head_red.svg");
    EXPECT_EQ(skeleton.Slots()[static_cast<std::size_t>(body)].attachment->image, "skeletons/fixture/body.svg");

    EXPECT_FALSE(skeleton.SetSkin("Blue"));  // unknown: the current skin stays
    EXPECT_EQ(skeleton.Skin()->name, "Red");
    ASSERT_TRUE(skeleton.SetSkin("default"));
    EXPECT_EQ(skeleton.Slots()[static_cast<std::size_t>(head)].attachment->image, "skeletons/fixture/head.svg");
}

TEST(SkeletonSkinTest, HiddenAttachmentRemovesAPictureForOneSkin) {
    auto result = ParseSkeletonJson(R"({"bones": [{"name": "root"}],
      "slots": [{"name": "hat", "bone": "root", "attachment": "hat"}],
      "skins": [{"name": "default", "attachments": {"hat": {"hat": {"image": "hat.svg", "width": 4, "height": 4}}}},
                {"name": "Bare", "attachments": {"hat": {"hat": {"hidden": true}}}}]})");
    ASSERT_TRUE(result.data) << result.error;
    // The parsed data is moved into a shared constant object, so result.data must not be used
    // after this line.
    Skeleton skeleton(std::make_shared<const SkeletonData>(std::move(*result.data)));
    std::vector<SkeletonQuad> quads;
    skeleton.ComputeQuads(quads);
    EXPECT_EQ(quads.size(), 1u);
    // A hidden entry counts as found, so the slot does not fall back to the default skin's hat and
    // yields no quad.
    ASSERT_TRUE(skeleton.SetSkin("Bare"));
    // The same vector is passed again: ComputeQuads replaces its contents instead of adding to
    // them, going from one quad to none and back to one.
    skeleton.ComputeQuads(quads);
    EXPECT_TRUE(quads.empty());
    ASSERT_TRUE(skeleton.SetSkin("default"));
    skeleton.ComputeQuads(quads);
    EXPECT_EQ(quads.size(), 1u);
    // An entry with hidden set to false and no picture is refused, not read as an empty
    // attachment.
    EXPECT_FALSE(ParseSkeletonJson(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
      "skins": [{"name": "default", "attachments": {"s": {"a": {"hidden": false}}}}]})")
                     .data);
}

TEST(SkeletonSkinTest, SetAttachmentShowsHidesAndRefusesUnknownNames) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    const auto mouth = static_cast<std::size_t>(data->FindSlot("mouth"));
    EXPECT_TRUE(skeleton.SetAttachment("mouth", "mouth_open"));
    EXPECT_EQ(skeleton.Slots()[mouth].attachment->name, "mouth_open");
    // A refused name returns false and leaves the slot as it was.
    EXPECT_FALSE(skeleton.SetAttachment("mouth", "mouth_wide"));
    EXPECT_EQ(skeleton.Slots()[mouth].attachment->name, "mouth_open");
    EXPECT_FALSE(skeleton.SetAttachment("tail", "mouth_open"));
    // The empty name is a valid request to clear the slot. The attachment pointer is then null, so
    // readers of Slots() must allow for that.
    EXPECT_TRUE(skeleton.SetAttachment("mouth", ""));
    EXPECT_EQ(skeleton.Slots()[mouth].attachment, nullptr);
}

TEST(SkeletonSkinTest, SetupPoseRestoresBonesAttachmentsAndColours) {
    const auto data = LoadFixture();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    SkeletonAnimationState state(data);
    state.SetAnimation(0, "swing", false);
    // Swing on track 0 and sing on track 1 play together; one Update and one Apply serve both.
    state.SetAnimation(1, "sing", false);
    state.Update(0.5f);
    state.Apply(skeleton);
    const auto mouth = static_cast<std::size_t>(data->FindSlot("mouth"));
    const auto head = static_cast<std::size_t>(data->FindSlot("head"));
    // These three confirm that the pose has left its set-up state; otherwise the checks after the
    // reset could pass on a skeleton that was not animated at all.
    ASSERT_EQ(skeleton.Slots()[mouth].attachment->name, "mouth_open");
    ASSERT_LT(skeleton.Slots()[head].color.a, 1.0f);
    ASSERT_NE(skeleton.Bones()[1].rotation, 0.0f);

    skeleton.SetToSetupPose();
    EXPECT_EQ(skeleton.Slots()[mouth].attachment->name, "mouth_closed");
    EXPECT_EQ(skeleton.Slots()[head].color, SkeletonColor{});
    EXPECT_FLOAT_EQ(skeleton.Bones()[1].rotation, 0.0f);
    // The hand returns to the 2 of its set-up pose, not to a neutral 1; swing had it at 3 here.
    EXPECT_FLOAT_EQ(skeleton.Bones()[2].scaleX, 2.0f);
}

}  // namespace
}  // namespace Beatclash::Platform
