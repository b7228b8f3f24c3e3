#include "desktop/HostCards.h"

#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Scene.h"
#include "stage/core/Touch.h"
#include "stage/render/Renderer.h"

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
const Color4B SKY{0x8F, 0xD3, 0xFF, 255};
const Color4B LAVENDER{0xB8, 0xA1, 0xFF, 255};

// A filled rectangle with round corners, drawn as a fan around its centre.
class RoundedBox : public Node {
public:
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
        const float r = std::min(radius_, std::min(w, h) / 2);
        constexpr int STEPS = 6;
        const Vec2 corners[4] = {{w - r, h - r}, {r, h - r}, {r, r}, {w - r, r}};
        std::vector<Vertex> v;
        v.push_back(vertex(t, {w / 2, h / 2}));
        for (int c = 0; c < 4; ++c) {
            for (int s = 0; s <= STEPS; ++s) {
                const float a = static_cast<float>(M_PI / 2 * (c + static_cast<double>(s) / STEPS));
                v.push_back(vertex(t, {corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)}));
            }
        }
        std::vector<int> indices;
        const int rim = static_cast<int>(v.size()) - 1;
        for (int i = 1; i <= rim; ++i) {
            indices.push_back(0);
            indices.push_back(i);
            indices.push_back(i == rim ? 1 : i + 1);
        }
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

// Capital letters, digits and '?' in a 5 x 7 pixel font: seven rows, top first, bit 4 leftmost.
struct Glyph {
    char c;
    unsigned char rows[7];
};
constexpr Glyph GLYPHS[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 25, 21, 19, 17, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'Y', {17, 17, 10, 4, 4, 4, 4}},
    {'?', {14, 17, 1, 2, 4, 0, 4}},      {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},     {'4', {2, 6, 10, 18, 31, 2, 2}},
    {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
};

const Glyph* glyphFor(char c) {
    for (const Glyph& g : GLYPHS)
        if (g.c == c) return &g;
    return nullptr; // drawn as a space
}

// A line of the pixel font, `pixel` design units per font pixel, centred on its position.
class PixelText : public Node {
public:
    static PixelText* create(const std::string& text, float pixel, Color4B color) {
        auto* label = new PixelText();
        label->init();
        label->pixel_ = pixel;
        label->color_ = color;
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setText(text);
        label->autorelease();
        return label;
    }
    const char* typeName() const override { return "PixelText"; }
    void setText(const std::string& text) {
        text_ = text;
        const float columns = text.empty() ? 0 : static_cast<float>(text.size() * 6 - 1);
        setContentSize(Size(columns * pixel_, 7 * pixel_));
    }
    const std::string& getText() const { return text_; }
    void draw(Renderer* renderer, const AffineTransform& t) override {
        if (!renderer) return;
        std::vector<Vertex> v;
        std::vector<int> indices;
        for (size_t i = 0; i < text_.size(); ++i) {
            const Glyph* g = glyphFor(text_[i]);
            if (!g) continue;
            for (int row = 0; row < 7; ++row) {
                for (int col = 0; col < 5; ++col) {
                    if (!(g->rows[row] & (16 >> col))) continue;
                    const float x = (static_cast<float>(i * 6) + static_cast<float>(col)) * pixel_;
                    const float y = static_cast<float>(6 - row) * pixel_;
                    const int base = static_cast<int>(v.size());
                    for (const Vec2 p : {Vec2(x, y), Vec2(x + pixel_, y), Vec2(x + pixel_, y + pixel_), Vec2(x, y + pixel_)}) {
                        const Vec2 q = t.apply(p);
                        v.push_back({q.x, q.y, 0, 0, color_});
                    }
                    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
                }
            }
        }
        if (v.empty()) return;
        renderer->drawTriangles(nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                                static_cast<int>(indices.size()), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }

private:
    std::string text_;
    float pixel_ = 1;
    Color4B color_;
};

// The dimmed window with a card in its middle; it claims and swallows every touch.
LayerColor* createBackdrop(const std::string& name, const Size& cardSize, Node*& card) {
    const Size win = Director::getInstance()->getWinSize();
    LayerColor* dim = LayerColor::create(Color4B(40, 20, 45, 170), win.width, win.height);
    dim->setName(name);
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
    if (Director::getInstance()->getNotificationNode() == card) Director::getInstance()->setNotificationNode(nullptr);
}

} // namespace

Node* createRewardCard(float seconds, std::function<void()> finished) {
    Node* card = nullptr;
    LayerColor* dim = createBackdrop("RewardCard", Size(480, 300), card);
    const Size size = card->getContentSize();
    auto* title = PixelText::create("REWARD VIDEO", 5, PLUM);
    title->setName("title");
    title->setPosition(size.width / 2, size.height - 60);
    card->addChild(title);
    auto* count = PixelText::create(std::to_string(static_cast<int>(std::ceil(seconds))), 10, ROSE);
    count->setName("countdown");
    count->setPosition(size.width / 2, size.height / 2);
    card->addChild(count);
    Node* track = RoundedBox::create(Size(400, 24), LAVENDER, 12);
    track->setPosition(size.width / 2, 50);
    card->addChild(track);
    Node* bar = RoundedBox::create(Size(400, 24), MINT, 12);
    bar->setName("bar");
    bar->setAnchorPoint(Vec2(0, 0.5f));
    bar->setPosition(size.width / 2 - 200, 50);
    card->addChild(bar);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, dim);

    auto elapsed = std::make_shared<double>(0);
    dim->schedule(
        [dim, count, bar, seconds, elapsed, finished = std::move(finished)](float dt) {
            *elapsed += dt;
            const double left = std::max(0.0, seconds - *elapsed);
            count->setText(std::to_string(static_cast<int>(std::ceil(left - 1e-9))));
            bar->setContentSize(Size(static_cast<float>(400 * left / seconds), 24));
            if (left > 1e-9) return;
            std::function<void()> done = finished; // the card and this callback go first
            dim->unschedule("countdown");
            closeCard(dim);
            if (done) done();
        },
        "countdown");
    return dim;
}

Node* createQuitCard(std::function<void(bool yes)> answered) {
    Node* card = nullptr;
    LayerColor* dim = createBackdrop("QuitCard", Size(480, 280), card);
    const Size size = card->getContentSize();
    auto* title = PixelText::create("QUIT TRESSMOOR?", 4, PLUM);
    title->setName("title");
    title->setPosition(size.width / 2, size.height - 70);
    card->addChild(title);
    Node* yes = RoundedBox::create(Size(170, 80), ROSE, 24);
    yes->setName("yes");
    yes->setPosition(size.width / 2 - 110, 80);
    card->addChild(yes);
    Node* no = RoundedBox::create(Size(170, 80), SKY, 24);
    no->setName("no");
    no->setPosition(size.width / 2 + 110, 80);
    card->addChild(no);
    for (Node* button : {yes, no}) {
        auto* label = PixelText::create(button == yes ? "YES" : "NO", 6, PLUM);
        label->setPosition(85, 40);
        button->addChild(label);
    }

    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    touches->onTouchEnded = [dim, yes, no, answered = std::move(answered)](Touch* touch, Event*) {
        const Vec2 at = touch->getLocation();
        const bool onYes = yes->getWorldBounds().containsPoint(at);
        if (!onYes && !no->getWorldBounds().containsPoint(at)) return;
        std::function<void(bool)> answer = answered;
        closeCard(dim);
        if (answer) answer(onYes);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, dim);
    return dim;
}

bool showCard(Node* card) {
    if (!card || isCardShowing()) return false;
    Director::getInstance()->setNotificationNode(card);
    return true;
}

bool isCardShowing() { return Director::getInstance()->getNotificationNode() != nullptr; }

} // namespace desktop
