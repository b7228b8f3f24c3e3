/*
 * Builds node trees and timelines from layout JSON with LayoutReader and compares them with
 * expected values. Well-formed cases read screen.csb from the fixture folder; malformed ones pass
 * their JSON as a string, so each shows its own defect. Timeline cases put the root in the running
 * scene and advance it with the fixture's frame calls, so expected values can be worked out per
 * frame. Failure cases set an ExpectLog guard before the call and count the matching lines, which
 * checks the report as well as the result.
 */
#include "UiFixture.h"

#include "stage/base/RefPtr.h"
#include "stage/core/Scale9Sprite.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/Button.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/Layout.h"
#include "stage/ui/ListView.h"
#include "stage/ui/LoadingBar.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"
#include "stage/ui/TextField.h"
#include "stage/ui/Timeline.h"

#include <string>
#include <vector>

using namespace stage;
using namespace stage::ui;

namespace {

class LayoutReaderTest : public UiFixture {};

// Appends text to an empty string the given number of times, so zero or a negative count gives an
// empty string. It builds nesting too deep to write out by hand.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Checks name, type and tag for a table of nodes first, then looks at the properties particular to
// each type.
TEST_F(LayoutReaderTest, ReadsNamesTagsTypesAndGeometry) {
    Node* root = LayoutReader::createNode("screen.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "Scene");
    EXPECT_EQ(root->getContentSize(), Size(640, 960));

    struct Case {
        const char* name;
        const char* type;
        int tag;
    };
    for (const Case& c : std::vector<Case>{{"Panel_1", "Panel", 5},
                                           {"Btn_ok", "Button", 7},
                                           {"Image_1", "ImageView", -1},
                                           {"Title", "Text", -1},
                                           {"Coins", "TextAtlas", -1},
                                           {"Bar", "LoadingBar", -1},
                                           {"List", "ListView", -1},
                                           {"Scroll", "ScrollView", -1},
                                           {"Deep", "Sprite", -1},
                                           {"Star", "Sprite", -1},
                                           {"Sparks", "ParticleSystem", -1},
                                           {"Figure", "SkeletonAnimation", -1},
                                           {"Input", "TextField", -1}}) {
        // Every row runs the same assertions, so the trace is what tells which node a failure
        // belongs to.
        SCOPED_TRACE(c.name);
        Node* n = root->findChildByName(c.name);
        // A missing node ends the test here, before the lines below would dereference null.
        ASSERT_TRUE(n);
        EXPECT_STREQ(n->typeName(), c.type);
        EXPECT_EQ(n->getTag(), c.tag);
    }

    // The search returns a plain Node, so the cast also tests the concrete class: a node of
    // another class gives null and stops at the assertion.
    auto* panel = dynamic_cast<Layout*>(root->findChildByName("Panel_1"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getPosition(), Vec2(10, 20));
    EXPECT_EQ(panel->getContentSize(), Size(300, 400));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(0xFF, 0x8F, 0xB1));

    auto* image = dynamic_cast<ImageView*>(root->findChildByName("Image_1"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getContentSize(), Size(40, 20)); // the picture's size
    EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Scale is kept apart from content size: the width above stays 40 although the node is drawn
    // at twice that.
    EXPECT_FLOAT_EQ(image->getScaleX(), 2);
    EXPECT_EQ(image->getLocalZOrder(), 3);

    auto* star = root->findChildByName("Star");
    EXPECT_FLOAT_EQ(star->getRotation(), 30);
    EXPECT_FLOAT_EQ(star->getScaleY(), 0.5f);

    auto* button = dynamic_cast<Button*>(root->findChildByName("Btn_ok"));
    // The title renderer has to exist as well, or the button would hold a title without anything
    // to draw it.
    ASSERT_TRUE(button && button->getTitleRenderer());
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_TRUE(button->isTouchEnabled());

    auto* title = dynamic_cast<Text*>(root->findChildByName("Title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getString(), "Hello");
    // The exact width depends on the font, so the test only asks that the text was measured at
    // all.
    EXPECT_GT(title->getContentSize().width, 0);
    EXPECT_EQ(title->getColor(), Color3B(0x5A, 0x3E, 0x5D));

    auto* field = dynamic_cast<TextField*>(root->findChildByName("Input"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->getPlaceHolder(), "name");
    EXPECT_TRUE(field->isTouchEnabled());

    auto* scroll = dynamic_cast<ScrollView*>(root->findChildByName("Scroll"));
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(100, 300));
    // Children of a scroll view belong to its inner container, not to the view itself. Code that
    // walks up from such a child meets the container first.
    EXPECT_EQ(root->findChildByName("Deep")->getParent(), scroll->getInnerContainer());
}

// Loads the same file twice and moves a node in one tree. If the loads shared nodes, the second
// image would report (1, 2) instead of its own (50, 50).
TEST_F(LayoutReaderTest, EveryLoadBuildsAnIndependentTree) {
    RefPtr<Node> a = LayoutReader::createNode("screen.csb");
    RefPtr<Node> b = LayoutReader::createNode("screen.csb");
    ASSERT_TRUE(a && b);
    a->findChildByName("Image_1")->setPosition(Vec2(1, 2));
    EXPECT_EQ(b->findChildByName("Image_1")->getPosition(), Vec2(50, 50));
}

TEST_F(LayoutReaderTest, CloneIsADeepIndependentCopy) {
    Node* root = LayoutReader::createNode("screen.csb");
    ASSERT_TRUE(root);
    // A widget root holding every kind of child the layouts use.
    RefPtr<Widget> holder = Widget::create();
    // The loop runs over a copy of the child list, because removeFromParent changes the root's own
    // list during the walk.
    for (Node* child : std::vector<Node*>(root->getChildren())) {
        // The extra reference keeps the child alive between leaving the root and joining the
        // holder; the release after addChild gives it back.
        child->retain();
        child->removeFromParent();
        holder->addChild(child, child->getLocalZOrder());
        child->release();
    }
    // The list is laid out before the clone is taken, so the positions and sizes compared below
    // are those after layout.
    dynamic_cast<ListView*>(holder->findChildByName("List"))->doLayout();
    RefPtr<Widget> copy = holder->clone();
    ASSERT_TRUE(copy);
    // This counts direct children only. Deeper nodes are covered by the names below, such as Deep,
    // which sits inside the scroll view's container.
    ASSERT_EQ(copy->getChildrenCount(), holder->getChildrenCount());
    for (const char* name : {"Panel_1", "Btn_ok", "Image_1", "Title", "Coins", "Bar", "List", "Item_2",
                             "Scroll", "Deep", "Star", "Sparks", "Figure", "Input"}) {
        SCOPED_TRACE(name);
        Node* original = holder->findChildByName(name);
        Node* cloned = copy->findChildByName(name);
        ASSERT_TRUE(cloned);
        // Equal values are not enough: the pointers must differ, or the copy would be sharing the
        // original's node.
        EXPECT_NE(cloned, original);
        EXPECT_STREQ(cloned->typeName(), original->typeName());
        EXPECT_EQ(cloned->getPosition(), original->getPosition());
        EXPECT_EQ(cloned->getContentSize(), original->getContentSize());
    }
    // State that belongs to one type has to survive cloning too: list items and margin, button
    // title, particle texture.
    auto* list = dynamic_cast<ListView*>(copy->findChildByName("List"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItemsMargin(), 5);
    EXPECT_EQ(dynamic_cast<Button*>(copy->findChildByName("Btn_ok"))->getTitleText(), "OK");
    EXPECT_TRUE(dynamic_cast<ParticleSystem*>(copy->findChildByName("Sparks"))->getTexture());

    // Changes the original after cloning. The copy must keep 30 degrees and 40 percent; 99 or 90
    // there would mean shared state.
    holder->findChildByName("Star")->setRotation(99);
    dynamic_cast<LoadingBar*>(holder->findChildByName("Bar"))->setPercent(90);
    EXPECT_FLOAT_EQ(copy->findChildByName("Star")->getRotation(), 30);
    EXPECT_FLOAT_EQ(dynamic_cast<LoadingBar*>(copy->findChildByName("Bar"))->getPercent(), 40);
}

// Plays one animation and samples it at frames 0, 15, 25 and 35, to cover interpolation, easing,
// stepped values and the time after a track's last key.
TEST_F(LayoutReaderTest, TimelineValuesFollowTheKeys) {
    Node* root = LayoutReader::createNode("screen.csb");
    Timeline* timeline = LayoutReader::createTimeline("screen.csb");
    ASSERT_TRUE(root && timeline);
    scene->addChild(root);
    root->runAction(timeline);
    timeline->play("move", false);
    Node* image = root->findChildByName("Image_1");
    Node* button = root->findChildByName("Btn_ok");
    Node* star = root->findChildByName("Star");
    // play applies frame 0 at once: the image has already left its layout position of (50, 50)
    // before any frame has run.
    EXPECT_EQ(image->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(star->getColor(), Color3B::WHITE); // before its first key a track leaves the node alone

    frames(15); // frame 15: half way to the second position key
    // The position goes from (0, 0) to (100, 50) in 30 frames, so 15 frames give (50, 25). The
    // tolerance absorbs rounding from adding up steps of 1/60 second.
    EXPECT_NEAR(image->getPositionX(), 50, 0.01);
    EXPECT_NEAR(image->getPositionY(), 25, 0.01);
    // eased in: 255 - 200 * (15/60)^2 = 242.5
    EXPECT_EQ(button->getOpacity(), 243);
    // Colour and opacity are whole numbers, rounded rather than cut: the 242.5 above became 243,
    // not 242.
    EXPECT_EQ(star->getColor(), Color3B(0x80, 0, 0));

    frames(10); // frame 25: visible holds, step ease holds
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(star->getColor(), Color3B(0xFF, 0, 0));
    EXPECT_NEAR(image->getPositionX(), 100 * 25 / 30.f, 0.01);

    // 15 + 10 + 10 makes frame 35, past the position key at frame 30, while the animation itself
    // runs to 60.
    frames(10); // after the last key the value holds
    EXPECT_EQ(image->getPosition(), Vec2(100, 50));
}

// Plays a 60-frame animation once, then a 30-frame one that loops, and counts both callbacks
// across the two.
TEST_F(LayoutReaderTest, EndCallbackOncePerPlayAndPerLoop) {
    Node* root = LayoutReader::createNode("screen.csb");
    Timeline* timeline = LayoutReader::createTimeline("screen.csb");
    ASSERT_TRUE(root && timeline);
    scene->addChild(root);
    root->runAction(timeline);
    std::vector<std::string> ends;
    int lastFrames = 0;
    timeline->setAnimationEndCallFunc([&](const std::string& name) { ends.push_back(name); });
    timeline->setLastFrameCallFunc([&] { ++lastFrames; });

    timeline->play("move", false);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_TRUE(timeline->isPlaying("move"));
    // One frame short of the end neither the callback nor the stop may have happened; the single
    // frame after it brings both.
    frames(59);
    EXPECT_TRUE(ends.empty());
    frame();
    EXPECT_EQ(ends, std::vector<std::string>{"move"});
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_FLOAT_EQ(timeline->getCurrentFrame(), 60);
    // The same easing at its end: 255 - 200 * (60/60)^2 = 55. The last frame's values are applied
    // before playback stops.
    EXPECT_EQ(root->findChildByName("Btn_ok")->getOpacity(), 55);
    // Two more lengths of the animation pass, and a finished play must not report its end again.
    frames(120);
    EXPECT_EQ(ends.size(), 1u);

    // Only the names are cleared. lastFrames keeps its 1 from the first play, which the total
    // further down includes.
    ends.clear();
    Node* deep = root->findChildByName("Deep");
    timeline->play("spin"); // loops by the file's flag
    // The rotation covers 90 degrees in 30 frames, 3 a frame, so 29 frames give 87.
    frames(29);
    EXPECT_NEAR(deep->getRotation(), 87, 0.01);
    frame(); // the wrap frame shows the last frame
    EXPECT_FLOAT_EQ(deep->getRotation(), 90);
    // 29 + 1 + 60 makes 90 frames, three full loops, hence three names. With the 1 from the first
    // play, lastFrames comes to 4.
    frames(60);
    EXPECT_EQ(ends, (std::vector<std::string>{"spin", "spin", "spin"}));
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(lastFrames, 4);
    // The image track swaps pictures at its keys.
    frames(16);
    EXPECT_EQ(dynamic_cast<ImageView*>(root->findChildByName("Image_1"))->getFile(), "pressed.png");

    // Jumping applies the frame's values immediately: frame 10 at 3 degrees a frame is 30. Were it
    // still playing, the five frames below would take it to 45.
    timeline->gotoFrameAndPause(10);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_NEAR(deep->getRotation(), 30, 0.01);
    frames(5);
    EXPECT_NEAR(deep->getRotation(), 30, 0.01);
}

// An unknown name costs one log line and starts nothing; the timeline needs no node for this.
TEST_F(LayoutReaderTest, UnknownAnimationLogsAndKeepsTheTimeline) {
    Timeline* timeline = LayoutReader::createTimeline("screen.csb");
    ASSERT_TRUE(timeline);
    testsupport::ExpectLog guard("no animation 'nope'");
    timeline->play("nope");
    EXPECT_EQ(guard.count(), 1);
    EXPECT_FALSE(timeline->isPlaying());
}

// A defect in the document or its root node yields null and a single log line. Each row holds a
// label, the JSON and a fragment that line must contain.
TEST_F(LayoutReaderTest, BadInputGivesOneLineAndNull) {
    struct Case {
        const char* what;
        std::string json;
        const char* log;
    };
    // The limits behind some rows: 1e39 is beyond the largest float, about 3.4e38, while 3e9 fits
    // a float but not a 32-bit int. Forty nested nodes pass the depth limit of 64 because each
    // adds an object and an array, 80 levels before the outer object is counted.
    const std::vector<Case> cases = {
        {"truncated", R"({"layout": 1, "root": {"type": "Node", "children": [)", "not JSON"},
        {"not an object", "[1, 2]", "not an object"},
        {"no root", R"({"layout": 1})", "no root"},
        {"wrong version", R"({"layout": 2, "root": {"type": "Node"}})", "version"},
        {"size of wrong type", R"({"layout": 1, "size": "big", "root": {"type": "Node"}})", "wrong type"},
        {"root without type", R"({"layout": 1, "root": {"name": "x"}})", "has no type"},
        {"root of unknown type", R"({"layout": 1, "root": {"type": "Gizmo"}})", "unknown type"},
        {"root pos of wrong type", R"({"layout": 1, "root": {"type": "Node", "pos": "here"}})", "'pos'"},
        {"root colour malformed", R"({"layout": 1, "root": {"type": "Sprite", "color": "red"}})", "'color'"},
        {"root children not an array", R"({"layout": 1, "root": {"type": "Node", "children": {}}})",
         "'children'"},
        // Deep enough to overflow the stack of a recursive parse.
        {"nested 300 000 deep", std::string(300000, '[') + std::string(300000, ']'), "deeper than 64"},
        {"children nested too deep",
         R"({"layout": 1, "root": )" + repeat(R"({"type": "Node", "children": [)", 40) + "{}" +
             repeat("]}", 40) + "}",
         "deeper than 64"},
        // Numbers that would not fit where they are converted.
        {"text font size too big", R"({"layout": 1, "root": {"type": "Text", "fontSize": 1e39}})",
         "'fontSize'"},
        {"button font size too big", R"({"layout": 1, "root": {"type": "Button", "fontSize": 3e9}})",
         "'fontSize'"},
        {"field font size negative", R"({"layout": 1, "root": {"type": "TextField", "fontSize": -3e9}})",
         "'fontSize'"},
        {"atlas cell too big", R"({"layout": 1, "root": {"type": "TextAtlas", "itemSize": [10, 1e39]}})",
         "'itemSize'"},
        {"position beyond float", R"({"layout": 1, "root": {"type": "Node", "pos": [1e39, 0]}})", "'pos'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ExpectLog guard(c.log);
        EXPECT_EQ(LayoutReader::createNodeFromString(c.json, c.what), nullptr);
        // Exactly one: an error found deep inside must not be reported again by the levels that
        // contain it.
        EXPECT_EQ(guard.count(), 1);
    }
    {
        // Both calls name the same absent file and each must log, so the first failure may not
        // silence the second.
        testsupport::ExpectLog guard("missing file");
        EXPECT_EQ(LayoutReader::createNode("nowhere.csb"), nullptr);
        EXPECT_EQ(LayoutReader::createTimeline("nowhere.csb"), nullptr);
        EXPECT_EQ(guard.count(), 2);
    }
}

// Unlike a bad root, a bad child does not fail the load: it is left out, and the siblings before
// and after it are still read.
TEST_F(LayoutReaderTest, BadChildIsSkippedWithOneLine) {
    const std::string json = R"({"layout": 1, "root": {"type": "Node", "name": "R", "children": [
        {"type": "Node", "name": "good"},
        {"type": "Node", "name": "bad", "tag": "seven"},
        {"type": "Gizmo", "name": "odd"},
        {"type": "ImageView", "name": "lost", "image": "missing.png"}
    ]}})";
    // Three guards are active during one load, each counting only lines with its own fragment, so
    // each problem is tied to its node.
    testsupport::ExpectLog bad("node 'bad'");
    testsupport::ExpectLog odd("node 'odd'");
    testsupport::ExpectLog lost("missing.png");
    Node* root = LayoutReader::createNodeFromString(json, "children");
    ASSERT_TRUE(root);
    EXPECT_EQ(bad.count(), 1);
    EXPECT_EQ(odd.count(), 1);
    EXPECT_EQ(lost.count(), 1);
    EXPECT_TRUE(root->getChildByName("good"));
    EXPECT_FALSE(root->getChildByName("bad"));
    // A missing picture leaves the node without one; the node stays.
    EXPECT_TRUE(root->getChildByName("lost"));
}

// One bad animation means no timeline at all. The rows cover a wrong frame count type, an unknown
// property, a single number where a position is needed, and keys going back from frame 5 to 1.
TEST_F(LayoutReaderTest, MalformedAnimationsGiveNoTimeline) {
    const std::vector<std::pair<std::string, const char*>> cases = {
        {R"({"name": "a", "frames": "ten"})", "'frames'"},
        {R"({"name": "a", "frames": 10, "tracks": [{"node": "x", "property": "wobble", "keys": []}]})",
         "known property"},
        {R"({"name": "a", "frames": 10, "tracks": [{"node": "x", "property": "position", "keys": [{"f": 0, "v": 3}]}]})",
         "wrong type"},
        {R"({"name": "a", "frames": 10, "tracks": [{"node": "x", "property": "opacity",
             "keys": [{"f": 5, "v": 3}, {"f": 1, "v": 4}]}]})",
         "rising"},
    };
    for (const auto& [animation, log] : cases) {
        SCOPED_TRACE(animation);
        testsupport::ExpectLog guard(log);
        // The animation is placed in an otherwise valid layout, so nothing else can cause the
        // failure.
        const std::string json =
            R"({"layout": 1, "root": {"type": "Node"}, "animations": [)" + animation + "]}";
        EXPECT_EQ(LayoutReader::createTimelineFromString(json, "anim"), nullptr);
        EXPECT_EQ(guard.count(), 1);
    }
}

} // namespace

namespace {

// Checks nine-slice nodes read from JSON first, then the edge arithmetic on its own with plain
// numbers.
TEST_F(LayoutReaderTest, NineSliceImagesKeepTheirCornersAndStretchTheMiddle) {
    const std::string json = R"({"layout": 1, "root": {"type": "Node", "name": "R", "children": [
        {"type": "Scale9", "name": "board", "image": "normal.png", "capInsets": [10, 5, 20, 10],
         "size": [300, 120], "pos": [20, 30]},
        {"type": "Scale9", "name": "bent", "image": "normal.png", "capInsets": [10, 5, -1, 10]}
    ]}})";
    // The negative inset width makes this child invalid; it is reported once and the board beside
    // it still loads.
    testsupport::ExpectLog bent("node 'bent'");
    Node* root = LayoutReader::createNodeFromString(json, "nine");
    ASSERT_TRUE(root);
    EXPECT_EQ(bent.count(), 1);
    auto* board = dynamic_cast<Scale9Sprite*>(root->getChildByName("board"));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->getContentSize(), Size(300, 120));
    EXPECT_EQ(board->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The four insets are x, y, width and height of the stretching centre, not the four border
    // widths.
    EXPECT_EQ(board->getCapInsets(), Rect(10, 5, 20, 10));

    // Slice edges along one axis: the caps keep their size, unless the target is too small for them.
    struct Case {
        // The far cap is what remains of the picture: 40 - 10 - 20 = 10, so a target of 300 has
        // its inner edges at 10 and 290. In the third row two caps of 40 must share a target of
        // 40, so each shrinks to 20 and the centre has no width.
        float picture, cap0, centre, target;
        float edges[4];
    } cases[] = {
        {40, 10, 20, 300, {0, 10, 290, 300}},
        {120, 40, 40, 520, {0, 40, 480, 520}},
        {120, 40, 40, 40, {0, 20, 20, 40}},
        {40, 10, 0, 300, {0, 0, 300, 300}}, // no centre: the whole picture stretches
    };
    for (const Case& c : cases) {
        float out[4];
        // Writes four edges in order from 0 to the target, so the array passed in must have room
        // for four floats.
        Scale9Sprite::sliceEdges(c.picture, c.cap0, c.centre, c.target, out);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(out[i], c.edges[i]) << c.picture << " " << c.target << " " << i;
    }
}

} // namespace
