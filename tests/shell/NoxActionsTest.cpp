/*
 * Plays the NoxActions animations on a plain node and checks its scale at chosen moments. The
 * fixture resets the Director around each test and steps it by hand at 60 frames a second, so
 * elapsed time is a count of frames: 12 frames are 0.2 s.
 */
#include "toolkit/NoxActions.h"
#include "shell/Metrics.h"
#include "stage/core/Action.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "toolkit/NoxLayout.h"

#include <gtest/gtest.h>

using namespace stage;

namespace {

class NoxActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // A step of zero time makes the scene the running one without advancing any action.
        Director::getInstance()->mainLoop(0, false);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            Director::getInstance()->mainLoop(1.0f / 60, false);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// Passes if no call crashes; there is no node whose state could be checked.
TEST_F(NoxActionsTest, NullNodesAreIgnored) {
    nox::NoxActions::ButtonAction(nullptr);
    nox::NoxActions::ItemAction(nullptr);
    nox::NoxActions::ButtonActionForever(nullptr);
    nox::NoxActions::ButtonActionyuan(nullptr);
    nox::NoxActions::PulseNode(nullptr, 1.1f, 1, 0.5f, true, true);
    nox::NoxActions::RoteNode(nullptr, 10, -10, 0.1f, true, true);
    nox::NoxActions::BulgeNode(nullptr, 0, 1);
    nox::NoxActions::BulgeNodeReverse(nullptr, 0, 1);
    SUCCEED();
}

// The node begins at 3 to prove that the given start scale of 0 replaces its own at once. After 19
// frames, about 0.317 s, the 0.3 s action has ended and called back once.
TEST_F(NoxActionsTest, BulgeStartsFromTheGivenScaleAndCallsAtTheEnd) {
    node->setScale(3);
    int called = 0;
    nox::NoxActions::BulgeNode(node, 0, 1, [&] { ++called; });
    EXPECT_EQ(node->getScale(), 0);
    frames(12); // 0.2 s of 0.3: back-out has overshot by now
    EXPECT_GT(node->getScale(), 1.0f);
    frames(7);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(node->getScale(), 1, 1e-5);
}

TEST_F(NoxActionsTest, ButtonActionStopsARunningLoopAndSettlesAtOne) {
    nox::NoxActions::ButtonActionForever(node);
    frames(10);
    nox::NoxActions::ButtonAction(node);
    frames(6); // 0.1 s: squashed
    EXPECT_NEAR(node->getScaleX(), 1.2, 1e-3);
    EXPECT_NEAR(node->getScaleY(), 0.8, 1e-3);
    frames(200);
    // An endless loop left running would keep this count above zero.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getScaleX(), 1, 1e-5);
}

TEST_F(NoxActionsTest, ScaleIsComputedOnDemandBeforeStartUp) {
    NOX_SCALE_X = NOX_SCALE_Y = 0; // as before start-up
    Director::getInstance()->setDesignResolutionSize(720, 1280);
    // A 720 by 1280 screen gives a 640 by 1137.78 design, and 1137.78 / 960 is 1.18519.
    EXPECT_NEAR(NoxLayout::NoxGetScaleY(), 1.18519, 1e-4);
    EXPECT_FLOAT_EQ(NoxLayout::NoxGetScaleX(), 1.0f);
}

} // namespace
