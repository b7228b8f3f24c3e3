/*
 * Builds modal cards as node trees: a dimmed layer over the whole window, an outline and a card
 * face, with labels and pills placed on the face. Creating a card does not show it; showCard puts
 * it into the director's single notification slot, the one piece of state the cards share, and
 * closeCard empties that slot. Each card has its own swallowing touch listener, and the reward
 * card also has a scheduled countdown. Callbacks are copied to a local before the card closes and
 * run afterwards, since closing may destroy the closure that holds them.
 */
#include "desktop/HostCards.h"

#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Scene.h"
#include "stage/core/Touch.h"
#include "stage/render/Renderer.h"
#include "stage/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace stage;

namespace desktop {

namespace {

const Color4B PLUM{0x5A, 0x3E, 0x5D, 255};
const Color4B CREAM{0xFF, 0xF6, 0xEC, 255};
const Color4B ROSE{0xFF, 0x8F, 0xB1, 255};
const Color4B MINT{0x7E, 0xE0, 0xC3, 255};
const Color4B LAVENDER{0xB8, 0xA1, 0xFF, 255};

// A filled rectangle with round corners, drawn as a fan around its centre.
class RoundedBox : public Node {
  public:
    // The anchor is the middle, so setPosition places the centre unless a caller changes it, as
    // the countdown bar does. The box is autoreleased, so callers do not delete it.
    static RoundedBox* create(const Size& size, Color4B fill, float radius) {
        auto* box = new RoundedBox();
        box->init();
        box->setContentSize(size);
        box->setAnchorPoint(Vec2(0.5f, 0.5f));
        box->fill_ = fill;
        box->radius_ = radius;
        box->autorelease();
        return box;
    }
    const char* typeName() const override { return "RoundedBox"; }
    void draw(Renderer* renderer, const AffineTransform& t) override {
        const float w = contentSize_.width, h = contentSize_.height;
        if (!renderer || w <= 0 || h <= 0) return;
        // Limits the radius to half the shorter side so corners never overlap. This matters for
        // the shrinking bar: at 10 wide and 24 high its radius falls from 12 to 5.
        const float r = std::min(radius_, std::min(w, h) / 2);
        constexpr int STEPS = 6;
        // Counter-clockwise from the top right, in step with the angles below: corner `c` starts
        // at c * 90 degrees.
        const Vec2 corners[4] = {{w - r, h - r}, {r, h - r}, {r, r}, {w - r, r}};
        std::vector<Vertex> v;
        v.push_back(vertex(t, {w / 2, h / 2}));
        for (int c = 0; c < 4; ++c) {
            for (int s = 0; s <= STEPS; ++s) {
                // Each corner sweeps 90 degrees in steps of 15; c = 1, s = 3 gives 135. The
                // straight sides need no points of their own, as the last point of one corner
                // joins the first of the next.
                const float a = static_cast<float>(M_PI / 2 * (c + static_cast<double>(s) / STEPS));
                v.push_back(vertex(t, {corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)}));
            }
        }
        std::vector<int> indices;
        // Four corners of seven points make 28 rim points, numbered from 1 because vertex 0 is the
        // centre.
        const int rim = static_cast<int>(v.size()) - 1;
        for (int i = 1; i <= rim; ++i) {
            indices.push_back(0);
            indices.push_back(i);
            // The last triangle returns to rim point 1 and closes the outline.
            indices.push_back(i == rim ? 1 : i + 1);
        }
        // The fill colours carry plain alpha, such as the pill's shine at 90, so the blend must be
        // the non-premultiplied one.
        renderer->drawTriangles(nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                                static_cast<int>(indices.size()), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }

  private:
    Vertex vertex(const AffineTransform& t, Vec2 p) const {
        const Vec2 q = t.apply(p);
        return {q.x, q.y, 0, 0, fill_};
    }
    Color4B fill_;
    float radius_ = 0;
};

// A line in the game's font, centred on its position.
ui::Text* label(const std::string& text, int size, Color4B color) {
    ui::Text* line = ui::Text::create(text, "", size);
    line->setTextColor(color);
    line->setAnchorPoint(Vec2(0.5f, 0.5f));
    return line;
}

// A rounded pill in the game's colours with its caption.
Node* pill(const std::string& name, Color4B fill, const std::string& caption) {
    // A radius of half the height turns both ends into half circles. The children's positions
    // count from the pill's lower left corner, so x = 85 is its middle.
    Node* button = RoundedBox::create(Size(170, 80), fill, 40);
    button->setName(name);
    Node* shine = RoundedBox::create(Size(130, 18), Color4B(255, 255, 255, 90), 9);
    shine->setPosition(85, 62);
    button->addChild(shine);
    ui::Text* text = label(caption, 34, Color4B(255, 255, 255, 255));
    text->setName("caption");
    text->setPosition(85, 38);
    button->addChild(text);
    return button;
}

// The dimmed window with a card in its middle; it claims and swallows every touch.
LayerColor* createBackdrop(const std::string& name, const Size& cardSize, Node*& card) {
    // The touch listener is not made here: each card function attaches its own to the returned
    // layer. `card` gives back the face that takes the contents.
    const Size win = Director::getInstance()->getWinSize();
    LayerColor* dim = LayerColor::create(Color4B(40, 20, 45, 170), win.width, win.height);
    dim->setName(name);
    // Eight units larger than the card, which leaves an even border of 4; radius 34 is the card's
    // 30 plus that border. Added first, so the card covers its middle.
    Node* outline = RoundedBox::create(Size(cardSize.width + 8, cardSize.height + 8), PLUM, 34);
    outline->setPosition(win.width / 2, win.height / 2);
    dim->addChild(outline);
    card = RoundedBox::create(cardSize, CREAM, 30);
    card->setName("card");
    card->setPosition(win.width / 2, win.height / 2);
    dim->addChild(card);
    return dim;
}

void closeCard(Node* card) {
    // Clears the slot only when this card holds it, so a card that was never shown cannot remove
    // another one.
    if (Director::getInstance()->getNotificationNode() == card)
        Director::getInstance()->setNotificationNode(nullptr);
}

} // namespace

Node* createRewardCard(float seconds, bool chinese, std::function<void()> finished) {
    Node* card = nullptr;
    LayerColor* dim = createBackdrop("RewardCard", Size(480, 300), card);
    const Size size = card->getContentSize();
    auto* title = label(chinese ? "奖励视频" : "Reward video", 40, PLUM);
    title->setName("title");
    title->setPosition(size.width / 2, size.height - 60);
    card->addChild(title);
    // Rounds up, so 2.5 seconds starts at "3" and "0" appears only at the end.
    auto* count = label(std::to_string(static_cast<int>(std::ceil(seconds))), 96, ROSE);
    count->setName("countdown");
    count->setPosition(size.width / 2, size.height / 2);
    card->addChild(count);
    Node* track = RoundedBox::create(Size(400, 24), LAVENDER, 12);
    track->setPosition(size.width / 2, 50);
    card->addChild(track);
    Node* bar = RoundedBox::create(Size(400, 24), MINT, 12);
    bar->setName("bar");
    // Anchored at its left end, so the bar shrinks towards the left as its width is cut.
    bar->setAnchorPoint(Vec2(0, 0.5f));
    bar->setPosition(size.width / 2 - 200, 50);
    card->addChild(bar);

    // Returning true claims the touch and swallowing keeps it from the nodes below. There is no
    // handler for its end, so tapping cannot shorten the countdown.
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, dim);

    // Shared through a pointer because a lambda's by-value captures are constant inside it, and so
    // that copies of the callback count on the same total.
    auto elapsed = std::make_shared<double>(0);
    dim->schedule(
        [dim, count, bar, seconds, elapsed, finished = std::move(finished)](float dt) {
            *elapsed += dt;
            // A long frame may overshoot the end; the clamp keeps the bar's width from going
            // negative.
            const double left = std::max(0.0, seconds - *elapsed);
            // The tiny offset absorbs rounding: a remainder just above 2 shows "2", not "3".
            count->setString(std::to_string(static_cast<int>(std::ceil(left - 1e-9))));
            // `seconds` must be above zero, as it is the divisor. With 2 of 5 seconds left the bar
            // is 160 wide.
            bar->setContentSize(Size(static_cast<float>(400 * left / seconds), 24));
            if (left > 1e-9) return;
            std::function<void()> done = finished; // the card and this callback go first
            dim->unschedule("countdown");
            // The slot is empty before `done` runs, so `done` can show another card. Nothing
            // captured may be used from here on.
            closeCard(dim);
            if (done) done();
        },
        "countdown");
    return dim;
}

Node* createQuitCard(bool chinese, std::function<void(bool yes)> answered) {
    Node* card = nullptr;
    LayerColor* dim = createBackdrop("QuitCard", Size(480, 280), card);
    const Size size = card->getContentSize();
    auto* title = label(chinese ? "要离开美发小屋吗？" : "Leave Tressmoor?", 38, PLUM);
    title->setName("title");
    title->setPosition(size.width / 2, size.height - 80);
    card->addChild(title);
    Node* yes = pill("yes", ROSE, chinese ? "离开" : "Yes");
    // The pills are 170 wide and centred 110 either side of the middle, leaving a gap of 50
    // between them.
    yes->setPosition(size.width / 2 - 110, 80);
    card->addChild(yes);
    Node* no = pill("no", MINT, chinese ? "继续玩" : "No");
    no->setPosition(size.width / 2 + 110, 80);
    card->addChild(no);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    // The place of release decides, so a finger may slide off a pill to cancel; a release outside
    // both leaves the card open.
    touches->onTouchEnded = [dim, yes, no, answered = std::move(answered)](Touch* touch, Event*) {
        const Vec2 at = touch->getLocation();
        const bool onYes = yes->getWorldBounds().containsPoint(at);
        if (!onYes && !no->getWorldBounds().containsPoint(at)) return;
        // Copied before closing, which may destroy this listener together with `answered`.
        std::function<void(bool)> answer = answered;
        closeCard(dim);
        if (answer) answer(onYes);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, dim);
    return dim;
}

Node* createNoticeCard(const std::string& message, bool chinese) {
    Node* card = nullptr;
    LayerColor* dim = createBackdrop("NoticeCard", Size(440, 280), card);
    const Size size = card->getContentSize();
    auto* text = label(message, 32, PLUM);
    text->setName("message");
    // Fixes the wrapping width. Centred at height 190, the area ends at 135, clear of the OK pill,
    // whose top is at 102.
    text->setTextAreaSize(Size(380, 110));
    text->setTextHorizontalAlignment(TextAlign::Center);
    text->setPosition(size.width / 2, size.height - 90);
    card->addChild(text);
    Node* ok = pill("ok", MINT, chinese ? "好的" : "OK");
    ok->setPosition(size.width / 2, 62);
    card->addChild(ok);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    touches->onTouchEnded = [dim, ok](Touch* touch, Event*) {
        if (ok->getWorldBounds().containsPoint(touch->getLocation())) closeCard(dim);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, dim);
    return dim;
}

bool showCard(Node* card) {
    // A refused card is not queued; the caller has to act on the false.
    if (!card || isCardShowing()) return false;
    Director::getInstance()->setNotificationNode(card);
    return true;
}

bool isCardShowing() {
    // Looks at the director's slot itself, so a notification node set by other code counts as a
    // card too.
    return Director::getInstance()->getNotificationNode() != nullptr;
}

} // namespace desktop
