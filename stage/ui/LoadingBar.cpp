/*
 * Draws a picture cut to a percentage of its width, as a progress bar. The sprite supplies the
 * texture and the quad; draw cuts that quad, stretches it to the bar's content size and submits it
 * as two triangles. Loading a picture resets the content size to the picture's, so a custom size
 * has to be set afterwards.
 */
#include "stage/ui/LoadingBar.h"

#include "stage/core/Sprite.h"
#include "stage/render/Renderer.h"
#include "stage/ui/WidgetDraw.h"

#include <algorithm>
#include <cmath>

namespace stage::ui {

LoadingBar* LoadingBar::create() {
    LoadingBar* b = makeWidget<LoadingBar>();
    if (!b) return nullptr;
    b->setAnchorPoint(Vec2(0.5f, 0.5f));
    b->sprite_ = makePictureSprite();
    b->sprite_->setAnchorPoint(Vec2());
    return b;
}

// A picture that fails to load still gives a bar, not null.
LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    LoadingBar* b = create();
    if (!b) return nullptr;
    b->loadTexture(file);
    b->setPercent(percent);
    return b;
}

LoadingBar::~LoadingBar() {
    releaseSprite(sprite_);
}

bool LoadingBar::loadTexture(const std::string& file) {
    if (!loadPicture(sprite_, file)) return false;
    file_ = file;
    setContentSize(sprite_->getContentSize());
    return true;
}

void LoadingBar::setPercent(float percent) {
    // NaN would pass through clamp, as its comparisons are all false. Infinity also becomes 0
    // here, not 100.
    if (!std::isfinite(percent)) percent = 0;
    percent_ = std::clamp(percent, 0.f, 100.f);
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
}

void LoadingBar::draw(Renderer* renderer, const AffineTransform& transform) {
    Sprite::Quad q;
    const uint8_t alpha = getDisplayedOpacity();
    if (!renderer || alpha == 0 || percent_ <= 0 || !sprite_->quad(q)) return;
    // Corners: bottom-left, bottom-right, top-right, top-left. Cut the quad along x, keeping the
    // texture coordinates in step, so rotated sheet frames cut the right way too.
    const float p = percent_ / 100;
    const auto lerp = [](Vec2 a, Vec2 b, float t) { return a + (b - a) * t; };
    Vec2 pos[4], uv[4];
    // The left edge stays and the right corners move: at 25 percent a quad from x 0 to 200 ends at
    // 50, a quarter of the way through its texture coordinates.
    if (direction_ == Direction::LEFT) {
        pos[0] = q.pos[0], uv[0] = q.uv[0];
        pos[3] = q.pos[3], uv[3] = q.uv[3];
        pos[1] = lerp(q.pos[0], q.pos[1], p), uv[1] = lerp(q.uv[0], q.uv[1], p);
        pos[2] = lerp(q.pos[3], q.pos[2], p), uv[2] = lerp(q.uv[3], q.uv[2], p);
    } else {
        // The mirror case keeps the right edge, so the same 25 percent covers x 150 to 200.
        pos[1] = q.pos[1], uv[1] = q.uv[1];
        pos[2] = q.pos[2], uv[2] = q.uv[2];
        pos[0] = lerp(q.pos[1], q.pos[0], p), uv[0] = lerp(q.uv[1], q.uv[0], p);
        pos[3] = lerp(q.pos[2], q.pos[3], p), uv[3] = lerp(q.uv[2], q.uv[3], p);
    }
    // The picture stretches over the bar's size.
    const Size picture = sprite_->getContentSize();
    const Size& size = getContentSize();
    // Scaling follows the cut: a 200 wide picture in a 300 wide bar gives 1.5, so a cut at 50
    // shows at 75. An empty picture falls back to 1 to avoid dividing by zero.
    const float sx = picture.width > 0 ? size.width / picture.width : 1;
    const float sy = picture.height > 0 ? size.height / picture.height : 1;
    const Color4B color(widgetDrawColor(this), alpha);
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 world = transform.apply(Vec2(pos[i].x * sx, pos[i].y * sy));
        v[i] = {world.x, world.y, uv[i].x, uv[i].y, color};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer->drawTriangles(sprite_->getTexture(), v, 4, indices, 6);
}

Widget* LoadingBar::createCloneInstance() const {
    return LoadingBar::create();
}

void LoadingBar::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* b = dynamic_cast<const LoadingBar*>(model);
    if (!b) return;
    file_ = b->file_;
    // Takes over the model's frame instead of loading the file again.
    if (b->sprite_->getSpriteFrame()) sprite_->setSpriteFrame(b->sprite_->getSpriteFrame());
    percent_ = b->percent_;
    direction_ = b->direction_;
    // The model's size, not the picture's, keeps a stretched bar stretched in the copy.
    setContentSize(b->getContentSize());
}

} // namespace stage::ui
