/*
 * Builds the window-sized nodes that a scene tree starts from, and a plain colour fill. The
 * factories create a node, run its init step and hand it out autoreleased, or return null when
 * that step fails. LayerColor keeps no colour of its own: it stores colour and alpha as the node's
 * colour and opacity, and draw reads back the displayed values.
 */
#include "stage/core/Scene.h"

#include "stage/core/Director.h"
#include "stage/render/Renderer.h"

namespace stage {

namespace {
template <typename T> T* made(T* node) {
    // A node joins the autorelease pool only once init has succeeded, so a failed one can be
    // deleted directly without being released a second time.
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}
} // namespace

Scene* Scene::create() {
    return made(new Scene());
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() {
    return made(new Layer());
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Layer::init sets the window size, so it must run before setContentSize puts in the requested
    // one.
    if (!Layer::init()) return false;
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& t) {
    const uint8_t alpha = getDisplayedOpacity();
    if (alpha == 0 || !renderer) return;
    const Color3B c = getDisplayedColor();
    const Color4B color(c.r, c.g, c.b, alpha);
    const float w = contentSize_.width, h = contentSize_.height;
    // The corners run from the origin along x, then up and back, so the two triangles share the
    // diagonal from p0 to p2.
    const Vec2 p0 = t.apply({0, 0}), p1 = t.apply({w, 0}), p2 = t.apply({w, h}), p3 = t.apply({0, h});
    const Vertex v[4] = {{p0.x, p0.y, 0, 1, color},
                         {p1.x, p1.y, 1, 1, color},
                         {p2.x, p2.y, 1, 0, color},
                         {p3.x, p3.y, 0, 0, color}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer->drawTriangles(nullptr, v, 4, indices, 6, blend_);
}

} // namespace stage
