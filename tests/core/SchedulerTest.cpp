/*
 * Checks timers against frames of a sixtieth of a second, so 60 frames make one second. Timers
 * hang on a node, or on a bare pointer through the scheduler, and are told apart by key.
 */
#include "CoreFixture.h"

#include "stage/core/Scheduler.h"

using namespace stage;

namespace {

class SchedulerTest : public CoreFixture {};

TEST_F(SchedulerTest, OneSecondTimerFiresEverySixtyFrames) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 1.0f, "tick");
    frames(59);
    EXPECT_EQ(ticks, 0);
    frames(1);
    EXPECT_EQ(ticks, 1);
    // 300 more seconds must bring exactly 300 more ticks, so rounding in the summed frame times
    // may not cost one.
    frames(60 * 300);
    EXPECT_EQ(ticks, 301);
}

TEST_F(SchedulerTest, RepeatAndDelayAndOnce) {
    Node* node = Node::create();
    scene->addChild(node);
    int once = 0, repeated = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    // A repeat of 2 means two calls after the first, three in all.
    node->schedule([&](float) { ++repeated; }, 0.1f, 2, 0.3f, "rep"); // at 0.3, 0.4, 0.5
    frames(18);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, 1);
    frames(12);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_FALSE(node->isScheduled("rep"));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainUpdatesIt) {
    Scheduler* s = Director::getInstance()->getScheduler();
    int target = 0;
    int first = 0, second = 0;
    s->schedule([&](float) { ++first; }, &target, 0.02f, 0, 0, false, "SCHEDULE_CLEAR");
    s->schedule([&](float) { ++second; }, &target, 0.05f, 0, 0, false, "SCHEDULE_CLEAR");
    frames(2); // 0.033 s: the first interval would have fired
    EXPECT_EQ(first + second, 0);
    frames(2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    // The target is a local variable, so its timers must go before it does.
    s->unscheduleAllForTarget(&target);
}

TEST_F(SchedulerTest, PausedTargetsAndRemovedNodesDoNotTick) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    // Without an interval it fires every frame: 3 frames, a pause and 2 frames give 5.
    node->schedule([&](float) { ++ticks; }, "every");
    frames(3);
    node->pause();
    frames(3);
    node->resume();
    frames(2);
    EXPECT_EQ(ticks, 5);
    node->removeFromParent(); // cleanup unschedules
    frames(3);
    EXPECT_EQ(ticks, 5);
}

} // namespace
