/*
 * Builds small widget trees under the fixture's scene, feeds them simulated touches, keys and
 * frames, and checks the events, sizes and positions that result. Touch tests go through box(),
 * whose listeners append to the shared `events` log, so a test with several phases clears the log
 * before each new one. The scrolling tests mostly read the inner container's position instead.
 * There y is the view height minus the container height when the top is shown, and 0 when the
 * bottom is.
 */
#include "UiFixture.h"

#include "stage/base/RefPtr.h"
#include "stage/core/Sprite.h"
#include "stage/ui/Button.h"
#include "stage/ui/Layout.h"
#include "stage/ui/ListView.h"
#include "stage/ui/LoadingBar.h"
#include "stage/ui/TextAtlas.h"
#include "stage/ui/TextField.h"

#include <string>
#include <vector>

using namespace stage;
using namespace stage::ui;

namespace {

// gtest makes a new fixture object for each test, so `events` starts empty every time. The
// listeners hold a plain `this`, so they must not fire once the fixture is gone.
class WidgetTest : public UiFixture {
  protected:
    // A touch-enabled 100 x 100 widget at `origin` that logs its events under `name`.
    Widget* box(Node* parent, const std::string& name, Vec2 origin, int z = 0) {
        Widget* w = Widget::create();
        w->setContentSize(Size(100, 100));
        w->setPosition(origin);
        w->setTouchEnabled(true);
        // The enum value indexes `names`, so the strings must stay in the order of TouchEventType.
        // `name` is captured by copy because the listener outlives this call.
        w->addTouchEventListener([this, name](Ref*, TouchEventType type) {
            static const char* names[] = {"began", "moved", "ended", "canceled"};
            events.push_back(name + ":" + names[static_cast<int>(type)]);
        });
        w->addClickEventListener([this, name](Ref*) { events.push_back(name + ":click"); });
        parent->addChild(w, z);
        return w;
    }
    std::vector<std::string> events;
};

TEST_F(WidgetTest, EndedOnlyWhenReleasedInside) {
    box(scene, "w", Vec2(0, 0));
    tap(Vec2(50, 50));
    EXPECT_EQ(events, (std::vector<std::string>{"w:began", "w:ended", "w:click"}));

    events.clear();
    input::touchDown(Vec2(50, 50));
    // x = 150 is past the widget's right edge at 100. The widget that took the touch still hears
    // the move, but a release out there ends in "canceled" and no click.
    input::touchMove(Vec2(150, 50));
    input::touchUp(Vec2(150, 50));
    EXPECT_EQ(events, (std::vector<std::string>{"w:began", "w:moved", "w:canceled"}));

    events.clear();
    tap(Vec2(150, 50)); // begins outside: nothing
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTest, DisabledHiddenOrUntouchableWidgetsGetNothing) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so each row can carry its
        // own setup step.
        void (*setup)(Widget*);
    };
    const Case cases[] = {
        {"disabled", [](Widget* w) { w->setEnabled(false); }},
        {"touch off", [](Widget* w) { w->setTouchEnabled(false); }},
        {"hidden parent", [](Widget* w) { w->getParent()->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        // Each case gets its own holder, removed at the end, so a hidden parent or a leftover
        // widget cannot affect the next case.
        Node* holder = Node::create();
        scene->addChild(holder);
        Widget* w = box(holder, "w", Vec2(0, 0));
        // Setup has to follow box(), which turns touch on and attaches the widget. Run earlier,
        // "touch off" would be undone and getParent() would have no holder to return.
        c.setup(w);
        tap(Vec2(50, 50));
        EXPECT_TRUE(events.empty());
        holder->removeFromParent();
    }
}

TEST_F(WidgetTest, SwallowingStopsTheWidgetsBehind) {
    // Both widgets cover the same square, so only the z order (1 against 2) decides which one is
    // asked first.
    box(scene, "back", Vec2(0, 0), 1);
    Widget* front = box(scene, "front", Vec2(0, 0), 2);
    tap(Vec2(50, 50));
    EXPECT_EQ(events, (std::vector<std::string>{"front:began", "front:ended", "front:click"}));

    events.clear();
    front->setSwallowTouches(false);
    input::touchDown(Vec2(50, 50));
    EXPECT_EQ(events, (std::vector<std::string>{"front:began", "back:began"}));
    input::touchUp(Vec2(50, 50));
}

TEST_F(WidgetTest, ClippingAncestorHidesTheOutsidePart) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(50, 50));
    panel->setClippingEnabled(true);
    scene->addChild(panel);
    box(panel, "w", Vec2(0, 0));
    tap(Vec2(75, 75)); // inside the widget, outside the panel
    EXPECT_TRUE(events.empty());
    tap(Vec2(25, 25));
    // Three entries make one full tap: began, ended and click.
    EXPECT_EQ(events.size(), 3u);

    events.clear();
    // The same point now hits, which shows that the clipping, not the widget's own bounds, refused
    // it before.
    panel->setClippingEnabled(false);
    tap(Vec2(75, 75));
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(WidgetTest, ButtonShowsPressedWhileHeldInsideAndGreysWhenNotBright) {
    Button* b = Button::create("normal.png", "pressed.png");
    ASSERT_TRUE(b);
    b->setPosition(Vec2(100, 100));
    scene->addChild(b);
    EXPECT_EQ(b->getContentSize(), Size(40, 20));
    // Kept as the reference for the checks below, which compare renderer pointers to tell the
    // normal look from another.
    Sprite* normal = b->getShownRenderer();
    input::touchDown(Vec2(100, 100));
    EXPECT_NE(b->getShownRenderer(), normal);
    input::touchMove(Vec2(200, 200)); // dragged out: normal again
    EXPECT_EQ(b->getShownRenderer(), normal);
    input::touchMove(Vec2(101, 101));
    EXPECT_NE(b->getShownRenderer(), normal);
    input::touchUp(Vec2(101, 101));
    EXPECT_EQ(b->getShownRenderer(), normal);

    Button* plain = Button::create("normal.png");
    scene->addChild(plain);
    // (20, 10) is the middle of a 40 x 20 button in its own space, so the touch lands wherever the
    // button was placed.
    input::touchDown(plain->convertToWorldSpace(Vec2(20, 10)));
    EXPECT_EQ(plain->getShownRenderer()->getTexture(), normal->getTexture()); // pressed falls back to normal
    input::touchUp(Vec2(0, 0));

    b->loadTextureDisabled("pressed.png");
    b->setBright(false);
    EXPECT_NE(b->getShownRenderer(), normal);
    // Brightness is restored first, so the last check depends on setEnabled(false) alone.
    b->setBright(true);
    b->setEnabled(false);
    EXPECT_NE(b->getShownRenderer(), normal);
}

TEST_F(WidgetTest, ListViewLaysItemsOutTopDown) {
    ListView* list = ListView::create();
    list->setContentSize(Size(200, 100));
    list->setItemsMargin(10);
    scene->addChild(list);
    for (int i = 0; i < 4; ++i) {
        Widget* item = Widget::create();
        item->setContentSize(Size(50, 30));
        list->pushBackCustomItem(item);
    }
    frame();
    // 4 x 30 + 3 x 10 = 150 high, the top shown first.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 150));
    // The container hangs below the view's origin by the part that does not fit: 100 - 150 = -50.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -50));
    // The first item sits at 150 - 30 = 120, and each next one is a height plus a margin (30 + 10)
    // lower: 120, 80, 40, 0.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(list->getItem(i)->getPositionY(), 120 - 40.f * static_cast<float>(i));

    // Three items need 3 x 30 + 2 x 10 = 110, so the new first one sits at 110 - 30 = 80.
    list->removeItem(0);
    list->doLayout();
    EXPECT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 110));
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 80);

    // Sideways the step is 50 + 10, which puts the third item at 120. The row is 3 x 50 + 2 x 10 =
    // 170 wide, and the container is widened to the view's 200.
    list->setDirection(ScrollView::Direction::HORIZONTAL);
    list->doLayout();
    EXPECT_FLOAT_EQ(list->getItem(2)->getPositionX(), 120);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, 200); // 170 fits in the view
}

TEST_F(WidgetTest, ScrollViewJumpsAndScrollsWithinBounds) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(100, 100));
    view->setInnerContainerSize(Size(300, 400));
    view->setDirection(ScrollView::Direction::BOTH);
    scene->addChild(view);
    std::vector<ScrollView::EventType> seen;
    view->addEventListener([&](Ref*, ScrollView::EventType type) { seen.push_back(type); });

    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300)); // top left shown
    view->jumpToBottom();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    // A jump along one axis leaves the other alone: y stays 0 while x goes to 100 - 300 = -200.
    view->jumpToRight();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-200, 0));
    view->jumpToTop();
    view->jumpToLeft();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));

    seen.clear();
    // Vertical travel is 400 - 100 = 300, so 50 percent ends at -300 + 150 = -150. The first 15
    // frames must stop short of that, and 20 more must be enough to finish.
    view->scrollToPercentVertical(50, 0.5f);
    EXPECT_TRUE(view->isAutoScrolling());
    frames(15);
    const float mid = view->getInnerContainerPosition().y;
    EXPECT_GT(mid, -300);
    EXPECT_LT(mid, -150);
    frames(20);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -150);
    EXPECT_EQ(seen.back(), ScrollView::EventType::AUTOSCROLL_ENDED);

    view->scrollToPercentVertical(250, 0); // clamped to the bottom
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(WidgetTest, DragOverAButtonScrollsAndCancelsTheButton) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(100, 100));
    view->setInnerContainerSize(Size(100, 400));
    // Without inertia the container stays where the finger leaves it, so the position after
    // release can be checked exactly.
    view->setInertiaScrollEnabled(false);
    scene->addChild(view);
    Widget* item = box(view, "item", Vec2(0, 300)); // the shown top of the container
    // addChild on the view puts the widget into the inner container, which is why it moves with
    // the scrolling.
    ASSERT_EQ(item->getParent(), view->getInnerContainer());

    input::touchDown(Vec2(50, 20));
    frame();
    input::touchMove(Vec2(50, 60));
    frame();
    input::touchUp(Vec2(50, 60));
    // The container followed the finger up by 40, from -300 to -260, and the item with it. The
    // release is therefore still over the item, yet "canceled" remains the last event.
    EXPECT_EQ(events.back(), "item:canceled");
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -260);

    // Dragging past the top edge gives a little, then springs back.
    input::touchDown(Vec2(50, 50));
    input::touchMove(Vec2(50, 20));
    // The finger is now 150 below its start, which would put the container at -410. The overshoot
    // is held to at most 25 past the edge at -300.
    input::touchMove(Vec2(50, -100));
    EXPECT_LT(view->getInnerContainerPosition().y, -300);
    EXPECT_GE(view->getInnerContainerPosition().y, -325);
    input::touchUp(Vec2(50, -100));
    frames(30);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -300);
}

TEST_F(WidgetTest, FlickKeepsGoingAndSlowsDown) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(100, 100));
    view->setInnerContainerSize(Size(100, 2000));
    scene->addChild(view);
    input::touchDown(Vec2(50, 10));
    for (int i = 1; i <= 5; ++i) {
        // A frame passes before each move, so the drag has a speed: 15 units a frame for five
        // frames.
        frame();
        input::touchMove(Vec2(50, 10 + 15.f * static_cast<float>(i)));
    }
    input::touchUp(Vec2(50, 85));
    // Both steps are measured over a single frame, one right after the release and one 30 frames
    // later, so they compare directly as speeds.
    const float released = view->getInnerContainerPosition().y;
    frame();
    const float step1 = view->getInnerContainerPosition().y - released;
    frames(30);
    const float before = view->getInnerContainerPosition().y;
    frame();
    const float stepLater = view->getInnerContainerPosition().y - before;
    EXPECT_GT(step1, 0);
    EXPECT_LT(stepLater, step1);
    frames(300);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(WidgetTest, TextAtlasSizeCountsOnlyItsCharacters) {
    struct Case {
        const char* text;
        float width;
    };
    // Each character found in the strip adds 10, so "9x0" counts two. ':' follows '9' in ASCII and
    // checks the upper end of the range.
    for (const Case& c : {Case{"123", 30}, Case{"", 0}, Case{"9x0", 20}, Case{"::", 0}}) {
        SCOPED_TRACE(c.text);
        TextAtlas* atlas = TextAtlas::create(c.text, "digits.png", 10, 16, "0");
        EXPECT_FLOAT_EQ(atlas->getContentSize().width, c.width);
    }
}

TEST_F(WidgetTest, LoadingBarPercentIsClamped) {
    LoadingBar* bar = LoadingBar::create("bar.png", 50);
    EXPECT_EQ(bar->getContentSize(), Size(100, 10));
    for (auto [in, out] : std::vector<std::pair<float, float>>{{-5, 0}, {30, 30}, {100, 100}, {250, 100}}) {
        bar->setPercent(in);
        EXPECT_FLOAT_EQ(bar->getPercent(), out);
    }
}

TEST_F(WidgetTest, TextFieldEditsTypedText) {
    TextField* field = TextField::create("name", "", 20);
    // The limit counts characters, not bytes: "aéb" takes four bytes in UTF-8 but is three
    // characters, so the "c" typed below is dropped.
    field->setMaxLength(3);
    field->setPosition(Vec2(200, 200));
    scene->addChild(field);
    std::vector<TextField::EventType> seen;
    field->addEventListener([&](Ref*, TextField::EventType t) { seen.push_back(t); });

    tap(Vec2(200, 200));
    ASSERT_TRUE(field->isEditing());
    input::typeText("a\xC3\xA9"); // "aé"
    input::typeText("bc");
    // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
    // \xA9 escape.
    EXPECT_EQ(field->getString(), "a\xC3\xA9"
                                  "b");
    input::typeKey(input::TextKey::Backspace);
    EXPECT_EQ(field->getString(), "a\xC3\xA9");
    // One backspace must remove both bytes of "é"; removing one would leave broken UTF-8.
    input::typeKey(input::TextKey::Backspace);
    EXPECT_EQ(field->getString(), "a");

    tap(Vec2(5, 5)); // outside: editing ends
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(input::hasTextHandler());
    // With no text handler left, typed text must not reach the field.
    input::typeText("zz");
    EXPECT_EQ(field->getString(), "a");
    EXPECT_EQ(seen.front(), TextField::EventType::ATTACH_WITH_IME);
    EXPECT_EQ(seen.back(), TextField::EventType::DETACH_WITH_IME);
}

} // namespace
