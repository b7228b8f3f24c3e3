/*
 * Checks who hears a touch or a notification, and in what order. The touch listeners write their
 * name and phase into a shared log, so one comparison of the log covers order, claiming and
 * swallowing at once. The notification test uses counters instead, because it changes the
 * observers while a post is under way.
 */
#include "CoreFixture.h"

#include "stage/core/EventDispatcher.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Touch.h"

#include <string>
#include <vector>

using namespace stage;

namespace {

class EventTest : public CoreFixture {
  protected:
    // claim is what the began handler answers, and swallow decides whether a claimed touch is kept
    // from the listeners behind. The name is captured by copy because the handlers run after this
    // call has returned.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Both phases use the same touch object, as for one finger going down and up. It is made with
    // new, so the test gives up its own reference at the end.
    void tap() {
        auto* touch = new Touch(0, Vec2(10, 10));
        auto* d = Director::getInstance()->getEventDispatcher();
        d->dispatchTouchBegan(touch);
        d->dispatchTouchEnded(touch);
        touch->release();
    }
    std::vector<std::string> log;
};

TEST_F(EventTest, FrontMostListenerFirstAndSwallowingStopsTheRest) {
    Node* back = Node::create();
    Node* front = Node::create();
    Node* top = Node::create();
    scene->addChild(back, 1);
    scene->addChild(front, 2);
    front->addChild(top, -1); // drawn before its parent: behind it
    listen(back, "back", true, false);
    listen(top, "top", true, false);
    // The order from the front is front, top, back. As front claims and swallows, neither of the
    // others is asked.
    listen(front, "front", true, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "front:ended"}));

    log.clear();
    // This takes top away too, since it is a child of front, and leaves back as the only listener
    // in the scene.
    front->removeFromParent();
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"back:began", "back:ended"}));
}

TEST_F(EventTest, OnlyClaimingListenersGetTheEnd) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 1);
    scene->addChild(b, 2);
    listen(a, "a", true, false);
    listen(b, "b", false, false);
    // b is in front and is asked first. Its refusal lets the touch go on to a, but b hears nothing
    // of the end.
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"b:began", "a:began", "a:ended"}));
}

TEST_F(EventTest, FixedPriorityNegativeComesBeforeTheSceneGraph) {
    Node* a = Node::create();
    scene->addChild(a);
    listen(a, "node", true, false);
    auto* fixed = EventListenerTouchOneByOne::create();
    fixed->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("fixed:began");
        // Refusing the touch lets it pass on to the node's listener.
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(fixed, -10);
    tap();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "fixed:began");
    EXPECT_EQ(log[1], "node:began");
    // This listener belongs to no node, so nothing in the scene takes it along, and its handler
    // points to this test object.
    Director::getInstance()->getEventDispatcher()->removeEventListener(fixed);
}

TEST_F(EventTest, NotificationsReachObserversAndSurviveChangesDuringPost) {
    auto* center = NotificationCenter::getInstance();
    int a = 0, b = 0, c = 0;
    // Only the addresses are used, as the identities of three observers.
    int ta, tb, tc;
    center->addObserver(&ta, "TOTAL_GLOB", [&](Ref*) {
        ++a;
        center->removeAllObservers(&tb); // b must not be called in this post any more
        center->addObserver(&tc, "TOTAL_GLOB", [&](Ref*) { ++c; });
    });
    center->addObserver(&tb, "TOTAL_GLOB", [&](Ref*) { ++b; });
    center->postNotification("TOTAL_GLOB");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    // Now the observer added during the first post is called. a runs again and adds one more for
    // tc, which must not raise c to 2 within this post.
    center->postNotification("TOTAL_GLOB");
    EXPECT_EQ(c, 1);
    center->removeAllObservers(&ta);
    center->removeAllObservers(&tc);
    EXPECT_EQ(center->observerCount("TOTAL_GLOB"), 0u);
}

} // namespace
