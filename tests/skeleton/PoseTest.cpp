#include "SkeletonFixture.h"

#include "stage/skeleton/AnimationState.h"
#include "stage/skeleton/SkeletonBounds.h"

#include <cmath>

using namespace stage;

namespace {

class SkeletonHitBoxes : public SkeletonTest {};
class SkeletonPose : public SkeletonTest {};
class SkeletonSlots : public SkeletonTest {};

Vec2 bonePosition(Skeleton& s, const char* name) {
    Bone* b = s.findBone(name);
    return b ? Vec2(b->worldX, b->worldY) : Vec2(-999, -999);
}

TEST_F(SkeletonPose, ChildBonesFollowACounterClockwiseParent) {
    RefPtr<SkeletonData> data = loadFigure();
    ASSERT_TRUE(data);
    Skeleton skeleton(data.get());
    // The arm points up, so the hand 20 along it is above the shoulder.
    expectNear(bonePosition(skeleton, "hand"), {10, 20});
    EXPECT_NEAR(skeleton.findBone("hand")->worldRotation(), 90, 1e-3);

    AnimationState state(skeleton);
    ASSERT_TRUE(state.setAnimation(0, "wave", true));
    state.update(0.5f); // the arm turns a further 45 degrees, to 135
    const float h = 20 * std::sqrt(0.5f);
    expectNear(bonePosition(skeleton, "hand"), {10 - h, h});
    state.update(1.0f); // one loop on: the same pose
    expectNear(bonePosition(skeleton, "hand"), {10 - h, h});
}

TEST_F(SkeletonPose, SteppedHoldsLinearMovesBezierEases) {
    RefPtr<SkeletonData> data = loadFigure();
    ASSERT_TRUE(data);
    struct Case {
        const char* animation;
        float time;
        Vec2 hand;
    } cases[] = {
        {"steps", 0.5f, {10, 20}}, // stepped translate holds, scale is linear: (1.5, 2) on the arm
        {"steps", 1.0f, {20, 40}}, // x 10 on, the arm scaled 2 along itself (its x axis points up)
        {"wave",
         0.25f,
         {10 + 20 * std::cos(112.5f * 3.14159265f / 180), 20 * std::sin(112.5f * 3.14159265f / 180)}},
        {"ease",
         0.5f,
         {10 - 20 * std::sqrt(0.5f), 20 * std::sqrt(0.5f)}}, // symmetric ease: halfway at half time
    };
    for (const Case& c : cases) {
        Skeleton skeleton(data.get());
        AnimationState state(skeleton);
        ASSERT_TRUE(state.setAnimation(0, c.animation, false));
        state.update(c.time);
        const Vec2 hand = bonePosition(skeleton, "hand");
        if (std::string(c.animation) == "steps" && c.time == 0.5f) {
            expectNear(hand, {10, 30}); // x unchanged by the step, 20 along an arm scaled 1.5
            continue;
        }
        expectNear(hand, c.hand);
    }
    // Bezier ease-in: a quarter of the time turns less than a quarter of the way.
    Skeleton skeleton(data.get());
    AnimationState state(skeleton);
    state.setAnimation(0, "ease", false);
    state.update(0.25f);
    EXPECT_LT(skeleton.findBone("arm")->rotation - 90, 22.5f * 0.9f);
    EXPECT_GT(skeleton.findBone("arm")->rotation - 90, 0.0f);
}

TEST_F(SkeletonPose, RegionQuadsAndBoundsInSkeletonSpace) {
    RefPtr<SkeletonData> data = loadFigure();
    ASSERT_TRUE(data);
    Skeleton skeleton(data.get());
    const Slot* body = skeleton.findSlot("body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->attachment, nullptr);
    float v[8];
    skeleton.computeRegionVertices(*body, static_cast<const RegionAttachment&>(*body->attachment), v);
    const float expected[8] = {-20, 0, -20, 60, 20, 60, 20, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(v[i], expected[i], 1e-4) << i;
    // Body plus the 10 x 10 hand centred at (10, 20).
    const Rect r = skeleton.getAttachmentBounds();
    EXPECT_NEAR(r.getMinX(), -20, 1e-4);
    EXPECT_NEAR(r.getMaxY(), 60, 1e-4);
    skeleton.findSlot("body")->setAlpha(0); // a transparent slot adds nothing
    const Rect hand = skeleton.getAttachmentBounds();
    EXPECT_NEAR(hand.getMinX(), 5, 1e-4);
    EXPECT_NEAR(hand.size.width, 10, 1e-4);
}

TEST_F(SkeletonSlots, AlphaAndAttachmentSwaps) {
    RefPtr<SkeletonData> data = loadFigure();
    ASSERT_TRUE(data);
    Skeleton skeleton(data.get());
    Slot* hand = skeleton.findSlot("hand");
    ASSERT_NE(hand, nullptr);
    hand->setAlpha(0);
    EXPECT_EQ(hand->color.a, 0);

    EXPECT_TRUE(skeleton.setAttachment("hand", "hand2"));
    EXPECT_EQ(hand->attachment->name, "hand2");
    EXPECT_TRUE(skeleton.setAttachment("hand", ""));
    EXPECT_EQ(hand->attachment, nullptr);
    {
        testsupport::ExpectLog guard("skeleton attachment missing: hat");
        EXPECT_FALSE(skeleton.setAttachment("hand", "hat"));
        EXPECT_EQ(guard.count(), 1);
    }
    {
        testsupport::ExpectLog guard("skeleton slot missing: tail");
        EXPECT_FALSE(skeleton.setAttachment("tail", "hand"));
        EXPECT_EQ(skeleton.findSlot("tail"), nullptr);
        EXPECT_EQ(guard.count(), 1);
    }
    // Game changes to a slot survive animation updates that do not key it.
    hand->setAlpha(0.25f);
    skeleton.setAttachment("hand", "hand2");
    AnimationState state(skeleton);
    state.setAnimation(0, "wave", true);
    state.update(0.3f);
    EXPECT_EQ(hand->color.a, 0.25f);
    EXPECT_EQ(hand->attachment->name, "hand2");
}

TEST_F(SkeletonSlots, TimelinesKeyColourAndAttachment) {
    RefPtr<SkeletonData> data = loadFigure();
    ASSERT_TRUE(data);
    Skeleton skeleton(data.get());
    AnimationState state(skeleton);
    state.setAnimation(0, "blink", false);
    const Slot* hand = skeleton.findSlot("hand");
    state.update(0.25f);
    EXPECT_NEAR(hand->color.a, 0.75f, 1e-5);
    EXPECT_EQ(hand->attachment->name, "hand"); // before the first attachment key: untouched
    state.update(0.3f);
    EXPECT_EQ(hand->attachment->name, "hand2");
    state.update(0.3f);
    EXPECT_EQ(hand->attachment, nullptr);
}

TEST_F(SkeletonHitBoxes, PointsInTheTurnedBox) {
    RefPtr<SkeletonData> data = loadFigure();
    ASSERT_TRUE(data);
    Skeleton skeleton(data.get());
    SkeletonBounds bounds;
    bounds.update(skeleton);
    // The box lies along the arm, which points up: x 5..15, y 0..20.
    const Rect aabb = bounds.getAabb();
    EXPECT_NEAR(aabb.getMinX(), 5, 1e-4);
    EXPECT_NEAR(aabb.getMaxX(), 15, 1e-4);
    EXPECT_NEAR(aabb.getMinY(), 0, 1e-4);
    EXPECT_NEAR(aabb.getMaxY(), 20, 1e-4);
    const Polygon* polygon = bounds.findPolygon("collision");
    ASSERT_NE(polygon, nullptr);
    struct {
        Vec2 p;
        bool inside;
    } points[] = {{{10, 10}, true}, {{6, 19}, true}, {{10, -1}, false}, {{16, 10}, false}, {{20, 5}, false}};
    for (const auto& c : points) {
        EXPECT_EQ(polygon->containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
        EXPECT_EQ(bounds.containsPoint(c.p) != nullptr, c.inside);
    }
    // A hidden box is no longer hit.
    skeleton.setAttachment("collision", "");
    bounds.update(skeleton);
    EXPECT_EQ(bounds.findPolygon("collision"), nullptr);
    EXPECT_EQ(bounds.containsPoint({10, 10}), nullptr);
}

} // namespace
