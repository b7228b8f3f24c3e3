/*
 * Runs actions on nodes of a live scene and compares the node's state with values worked out by
 * hand at chosen moments. Time moves only through the fixture's frame and frames, where a plain
 * frame is 1/60 s, so 6 frames make 0.1 s. Values in the middle of an action are compared with a
 * tolerance, because the steps add up in floating point. A node must be in the scene for its
 * actions to advance, which one of the tests checks directly.
 */
#include "CoreFixture.h"

#include "stage/base/RefPtr.h"
#include "stage/core/Action.h"

#include <cmath>

using namespace stage;

namespace {

class ActionTest : public CoreFixture {};

TEST_F(ActionTest, IntervalActionsReachChosenValuesAtChosenTimes) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveTo::create(1.0f, Vec2(100, 50)));
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 12.5, 1e-3);
    // This brings the total to the full second. The end position is compared exactly, because a
    // finished move must land on its target without rounding left over.
    frame(0.75f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceRunsStepsInOrderAndCallsAtBoundaries) {
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f, 0.8f), ScaleTo::create(0.1f, 0.8f, 1.2f),
                                     ScaleTo::create(0.1f, 1, 1), CallFunc::create([&] { ++calls; })));
    frames(6); // 0.1 s
    EXPECT_NEAR(node->getScaleX(), 1.2, 1e-3);
    EXPECT_NEAR(node->getScaleY(), 0.8, 1e-3);
    frames(3);
    EXPECT_NEAR(node->getScaleX(), 1.0, 1e-3); // halfway from 1.2 to 0.8
    // Three of these frames finish the second step and six run the third, 18 in all, which is the
    // 0.3 s after which the call is due.
    frames(9);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getScaleX(), 1, 1e-5);
    // More frames show that a finished sequence does not call again.
    frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, EasingsFollowTheStandardCurves) {
    struct Case {
        const char* name;
        float (*fn)(float);
        float t, expected;
    } cases[] = {
        {"expIn", easing::exponentialIn, 0.5f, std::pow(2.0f, -5.0f)},
        {"expOut", easing::exponentialOut, 0.5f, 1 - std::pow(2.0f, -5.0f)},
        {"expIn0", easing::exponentialIn, 0, 0},
        {"expOut1", easing::exponentialOut, 1, 1},
        {"backIn", easing::backIn, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {"backOut", easing::backOut, 0.5f, 0.25f * (2.70158f * -0.5f + 1.70158f) + 1},
        {"backOut1", easing::backOut, 1, 1},
    };
    // The tolerance is tight enough to matter at the ends: the bare formula 2^-10 gives about
    // 0.001 at time 0, so the exponential curves must treat 0 and 1 specially to pass.
    for (const auto& c : cases)
        EXPECT_NEAR(c.fn(c.t), c.expected, 1e-5) << c.name;
    // back-out overshoots before it settles
    EXPECT_GT(easing::backOut(0.7f), 1.0f);
}

TEST_F(ActionTest, EaseWrapsInnerActionTime) {
    Node* node = Node::create();
    scene->addChild(node);
    node->setScale(0);
    node->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 1)));
    // 0.21 of 0.3 s is 0.7 of the way. As the scale goes from 0 to 1 it equals the eased value
    // itself, which is above 1 here, so the overshoot must not be clamped.
    frame(0.21f);
    EXPECT_NEAR(node->getScale(), easing::backOut(0.7f), 1e-4);
}

TEST_F(ActionTest, RepeatForeverKeepsItsPeriodAndStopsByTag) {
    Node* node = Node::create();
    scene->addChild(node);
    Action* loop =
        RepeatForever::create(Sequence::create(RotateBy::create(0.5f, 90), DelayTime::create(0.5f)));
    loop->setTag(7);
    node->runAction(loop);
    frames(135); // 2.25 s: two full rounds and half a turn
    // Each round turns 90 degrees and then rests: 2 x 90 + 45 = 225.
    EXPECT_NEAR(node->getRotation(), 225, 1e-2);
    EXPECT_EQ(node->getActionByTag(7), loop);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // Had the loop gone on, this half second would have finished the turn at 270.
    frames(30);
    EXPECT_NEAR(node->getRotation(), 225, 1e-2);
}

TEST_F(ActionTest, RepeatCountsRoundsAndSpawnRunsTogether) {
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++calls; })), 3));
    node->runAction(Spawn::create(MoveBy::create(0.4f, Vec2(40, 0)), FadeTo::create(0.2f, 0)));
    // At 0.2 s the first of three rounds ends, the fade is done and the move is halfway: a spawn
    // lasts as long as its longest action.
    frames(12);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    EXPECT_EQ(node->getOpacity(), 0);
    frames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
}

TEST_F(ActionTest, RemoveSelfInSequenceDestroysNodeSafely) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    // Six frames cover the delay and the seventh is a margin. The node leaves its parent while its
    // own action is still being run.
    frames(7);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, ActionsOfANodeOffStageWaitUntilItEnters) {
    // The RefPtr keeps the node alive through the frames in which no parent holds it.
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0);
    scene->addChild(node.get());
    // The full 10 units are covered only now, so the time spent off stage did not count.
    frames(10);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
}

} // namespace

namespace {

TEST_F(ActionTest, JumpsHopAboveTheStraightWayAndLandOnTheTarget) {
    Node* node = Node::create();
    scene->addChild(node);
    node->setPosition(10, 20);
    // Height is the straight way plus the hop: at 0.25 s the way is at y = 10 and the top of the
    // hop adds 50, giving 60.
    node->runAction(JumpBy::create(1.0f, Vec2(100, -40), 50, 2));
    struct Step {
        float dt, x, y;
    };
    // Two hops of half a second each: the top of each hop at its middle, back on the way at its end.
    for (const Step& s :
         {Step{0.25f, 35, 60}, Step{0.25f, 60, 0}, Step{0.25f, 85, 40}, Step{0.25f, 110, -20}}) {
        frame(s.dt);
        EXPECT_NEAR(node->getPositionX(), s.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), s.y, 1e-3);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // JumpTo fixes its way when it starts, from wherever the node is then.
    node->setPosition(0, 0);
    node->runAction(
        Sequence::create(MoveTo::create(0.5f, Vec2(40, 40)), JumpTo::create(0.5f, Vec2(200, 0), 30, 1)));
    frame(0.5f);
    // Halfway from (40, 40) to (200, 0) is (120, 20), and the hop adds 30. A way fixed at
    // creation, from (0, 0), would give (100, 30) instead.
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 120, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    frame(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(200, 0));
}

} // namespace
