/*
 * Checks the order, count and timing of animation callbacks, and the pose an update leaves behind.
 * Each test starts from a fresh figure: the state drives the skeleton's bones, and the recorder
 * turns the state's callbacks into strings to compare with an expected list. Time passes only
 * through update(), so the seconds given there decide which events fire. The last two tests swap
 * one of the recorder's listeners for one that switches the animation, or frees the state, in the
 * middle of an update.
 */
#include "SkeletonFixture.h"

#include "stage/skeleton/AnimationState.h"

#include <string>
#include <vector>

using namespace stage;

namespace {

// Records every listener call as "kind:animation[:event]" in order.
struct Recorder {
    std::vector<std::string> calls;
    // The lambdas hold this pointer, so the recorder must stay at one address while the state can
    // still call them.
    void attach(AnimationState& state) {
        state.setStartListener([this](int, const std::string& a) { calls.push_back("start:" + a); });
        state.setEndListener([this](int, const std::string& a) { calls.push_back("end:" + a); });
        state.setCompleteListener([this](int, const std::string& a) { calls.push_back("complete:" + a); });
        state.setEventListener([this](int, const std::string& a, const SkeletonEvent& e) {
            calls.push_back("event:" + a + ":" + e.data->name);
        });
    }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

class AnimationStateTest : public SkeletonTest {
  protected:
    void SetUp() override {
        data = loadFigure();
        ASSERT_TRUE(data);
        // The skeleton takes a bare pointer to the data and the state a reference to the skeleton,
        // which fixes the order of these steps.
        skeleton = std::make_unique<Skeleton>(data.get());
        state = std::make_unique<AnimationState>(*skeleton);
        recorder.attach(*state);
    }
    // Members are destroyed in reverse order, so the state goes before the skeleton it was built
    // on, and the skeleton before the data.
    RefPtr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    Recorder recorder;
};

TEST_F(AnimationStateTest, EventsFireOncePerLoopInSmallSteps) {
    ASSERT_TRUE(state->setAnimation(0, "blink", true));
    // 0.125 has an exact binary form, so the steps add up without rounding and land right on 0.25
    // and on the loop ends.
    for (int i = 0; i < 24; ++i)
        state->update(0.125f);                           // exactly 3 s
    EXPECT_EQ(recorder.count("event:blink:step"), 4);    // at 0, 1, 2 and 3
    EXPECT_EQ(recorder.count("event:blink:event01"), 3); // at 0.25, 1.25, 2.25
    EXPECT_EQ(recorder.count("complete:blink"), 3);
    EXPECT_EQ(recorder.count("end:blink"), 0);
}

TEST_F(AnimationStateTest, OneBigUpdateAcrossLoopEndsMissesNothingAndRepeatsNothing) {
    ASSERT_TRUE(state->setAnimation(0, "blink", true));
    state->update(0);    // applies the pose: the event at 0 fires now
    state->update(2.5f); // crosses two loop ends
    state->update(0);    // nothing new
    // A loop end reports complete before the next loop's event at 0. At 2.5 s the third loop is
    // half done: past its event at 0.25, short of a third complete.
    const std::vector<std::string> expected = {
        "start:blink",    "event:blink:step", "event:blink:event01",
        "complete:blink", "event:blink:step", "event:blink:event01",
        "complete:blink", "event:blink:step", "event:blink:event01",
    };
    EXPECT_EQ(recorder.calls, expected);
}

TEST_F(AnimationStateTest, OneShotCompletesThenEndsAndHoldsItsLastPose) {
    ASSERT_TRUE(state->setAnimation(0, "once", false));
    state->update(0.3f);
    EXPECT_EQ(recorder.count("complete:once"), 0);
    // 0.6 s in total passes the end at 0.5; the further second must not report it again.
    state->update(0.3f);
    state->update(1.0f);
    const std::vector<std::string> expected = {"start:once", "complete:once", "end:once"};
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_NEAR(skeleton->findBone("hand")->x, 24, 1e-4); // 20 plus the last key's 4
    EXPECT_EQ(state->getCurrent(0)->name, "once");
}

TEST_F(AnimationStateTest, ReplacingOrClearingEndsTheOldAnimationByName) {
    std::vector<std::string> trackEnds;
    state->setTrackEndListener(
        0, [&](int track, const std::string& a) { trackEnds.push_back(std::to_string(track) + ":" + a); });
    state->setAnimation(0, "wave", true);
    state->update(0.4f);
    state->setAnimation(0, "steps", true);
    state->clearTrack(0);
    state->clearTrack(0); // nothing left to end
    EXPECT_EQ(trackEnds, (std::vector<std::string>{"0:wave", "0:steps"}));
    EXPECT_EQ(recorder.count("end:wave"), 1);
    EXPECT_EQ(state->getCurrent(0), nullptr);
    state->update(0.1f);
    EXPECT_NEAR(skeleton->findBone("arm")->rotation, 90, 1e-4); // back to the setup pose
}

TEST_F(AnimationStateTest, QueuedLoopFollowsTheOneShot) {
    state->setAnimation(0, "once", false);
    state->addAnimation(0, "wave", true, 0);
    state->update(0.75f); // once ends at 0.5, wave has played 0.25
    const std::vector<std::string> expected = {"start:once", "complete:once", "end:once", "start:wave"};
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_EQ(state->getCurrent(0)->name, "wave");
    // Wave turns the arm 45 degrees in 0.5 s, so the 0.25 s left over from the one-shot give 22.5.
    EXPECT_NEAR(skeleton->findBone("arm")->rotation, 90 + 22.5f, 1e-3);
}

TEST_F(AnimationStateTest, TimeScaleAndMissingAnimation) {
    state->setTimeScale(2);
    state->setAnimation(0, "wave", false);
    // At double speed this counts as 0.5 s of wave, hence 45 degrees.
    state->update(0.25f);
    EXPECT_NEAR(skeleton->findBone("arm")->rotation, 90 + 45, 1e-3);
    testsupport::ExpectLog guard("skeleton animation missing: dance");
    EXPECT_FALSE(state->setAnimation(0, "dance", true));
    EXPECT_EQ(guard.count(), 1);
    EXPECT_EQ(state->getCurrent(0)->name, "wave");
}

TEST_F(AnimationStateTest, ListenerMaySwitchAnimationsMidUpdate) {
    // The home screen's start button: the end of "once" moves on; later events of the replaced
    // loop are not delivered.
    state->setEventListener([&](int, const std::string& a, const SkeletonEvent& e) {
        // This listener takes the place of the recorder's own, so it has to record the event
        // itself.
        recorder.calls.push_back("event:" + a + ":" + e.data->name);
        if (e.data->name == "step") state->setAnimation(0, "once", false);
    });
    state->setAnimation(0, "blink", true);
    // Blink's event at 0.25 lies within this step but is dropped after the switch at 0. The rest
    // of the step is not passed on to "once" either, or its complete would be in the list.
    state->update(0.5f);
    const std::vector<std::string> expected = {"start:blink", "event:blink:step", "end:blink", "start:once"};
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_EQ(state->getCurrent(0)->name, "once");
}

TEST_F(AnimationStateTest, ListenerMayDestroyTheState) {
    // Captured by reference, so the reset frees the fixture's own state while its update() is
    // still running.
    state->setCompleteListener([&](int, const std::string&) { state.reset(); });
    state->setAnimation(0, "once", false);
    state->update(1.0f); // must not touch the freed state
    EXPECT_EQ(state, nullptr);
}

} // namespace
