/*
 * Draws a panel's background and can clip what is drawn inside it. draw() paints the colour first
 * and the picture over it, and visit() wraps the whole traversal in a clip rectangle when clipping
 * is on. The picture is optional, so its sprite exists only after setBackGroundImage() was given a
 * file.
 */
#include "stage/ui/Layout.h"

#include "stage/core/Sprite.h"
#include "stage/render/Renderer.h"
#include "stage/ui/WidgetDraw.h"

namespace stage::ui {

Layout* Layout::create() {
    return makeWidget<Layout>();
}

Layout::~Layout() {
    releaseSprite(bgSprite_);
}

void Layout::setBackGroundColor(const Color3B& color) {
    hasColor_ = true;
    bgColor_ = color;
}

// Switches the colour on as well, so an opacity without a colour shows the default white.
void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    hasColor_ = true;
    bgOpacity_ = opacity;
}

void Layout::clearBackGroundColor() {
    hasColor_ = false;
}

void Layout::setBackGroundImage(const std::string& file) {
    // The name is kept even when loading fails, and a clone then tries it again.
    bgImage_ = file;
    if (file.empty()) {
        releaseSprite(bgSprite_);
        return;
    }
    if (!bgSprite_) bgSprite_ = makePictureSprite();
    if (!loadPicture(bgSprite_, file)) {
        releaseSprite(bgSprite_);
        return;
    }
    bgSprite_->setAnchorPoint(Vec2());
    setContentSize(getContentSize()); // stretch over the panel
}

void Layout::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (bgSprite_) {
        const Size picture = bgSprite_->getContentSize();
        if (picture.width > 0 && picture.height > 0)
            bgSprite_->setScale(size.width / picture.width, size.height / picture.height);
    }
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!clipping_ || !renderer) {
        Widget::visit(renderer, parentTransform);
        return;
    }
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // The clip rectangle is pushed before the base visit and popped after it, so it holds for the
    // panel's own drawing as well as its children. Each push needs its pop; the early returns
    // above come before the push.
    renderer->pushClip(world.applyToRect(Rect(Vec2(), getContentSize())));
    Widget::visit(renderer, parentTransform);
    renderer->popClip();
}

void Layout::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    const uint8_t opacity = getDisplayedOpacity();
    const Color3B tint = widgetDrawColor(this);
    if (hasColor_) {
        const Size& s = getContentSize();
        // Scales one channel by another as fractions of 255: 128 and 128 give 16384 / 255 = 64.
        // The product is an int, so it doesn't overflow a byte.
        const auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
        const Color4B c(mul(bgColor_.r, tint.r), mul(bgColor_.g, tint.g), mul(bgColor_.b, tint.b),
                        mul(bgOpacity_, opacity));
        const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = transform.apply(corners[i]);
            v[i] = {p.x, p.y, 0, 0, c};
        }
        // Two triangles share the diagonal from corner 0 to corner 2.
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        renderer->drawTriangles(nullptr, v, 4, indices, 6);
    }
    drawHeld(bgSprite_, renderer, transform, tint, opacity);
}

Widget* Layout::createCloneInstance() const {
    return Layout::create();
}

void Layout::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* l = dynamic_cast<const Layout*>(model);
    if (!l) return;
    // Fields are set directly, because the colour setters would switch hasColor_ on for a model
    // that has it off.
    hasColor_ = l->hasColor_;
    bgColor_ = l->bgColor_;
    bgOpacity_ = l->bgOpacity_;
    clipping_ = l->clipping_;
    if (!l->bgImage_.empty()) setBackGroundImage(l->bgImage_);
    setContentSize(l->getContentSize());
}

} // namespace stage::ui
