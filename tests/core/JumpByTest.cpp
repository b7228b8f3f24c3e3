#include "CoreFixture.h"

#include "stage/core/Action.h"

using namespace stage;

namespace {

class JumpByTest : public CoreFixture {};

TEST_F(JumpByTest, HopsAreParabolasThatLandOnTheLine) {
    Node* node = Node::create();
    node->setPosition(10, 20);
    scene->addChild(node);
    node->runAction(JumpBy::create(1.0f, Vec2(100, -40), 60, 2));
    frame(0.25f); // the top of the first hop: a quarter of the way plus the full height
    EXPECT_NEAR(node->getPositionX(), 35, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20 - 10 + 60, 1e-3);
    frame(0.25f); // landed between the hops
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    frame(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(110, -20));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
