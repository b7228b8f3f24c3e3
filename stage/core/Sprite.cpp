/*
 * Shows one sprite frame, a region of a texture, as a textured quad. Setting a picture by file,
 * texture, rectangle or frame name ends in the setSpriteFrame that takes a pointer, which stores
 * the frame, drops the cached quad and takes over the content size. For drawing, cachedQuad calls
 * computeQuad only when its result would be out of date, and draw then applies transform, colour
 * and opacity anew. The quad's geometry comes from the frame's sizes, not from the content size.
 */
#include "stage/core/Sprite.h"

#include "stage/core/Log.h"
#include "stage/render/Renderer.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/render/TextureCache.h"

#include <algorithm>
#include <utility>

namespace stage {

namespace {
// A sprite that failed is not in the autorelease pool yet, so it has to be deleted here.
Sprite* finish(Sprite* sprite, bool ok) {
    if (ok) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}
} // namespace

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return finish(s, s->init());
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    return finish(s, s->init() && s->setTexture(file));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new Sprite();
    const bool ok = s->init() && texture;
    if (ok) s->setTexture(texture);
    return finish(s, ok);
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto* s = new Sprite();
    const bool ok = s->init() && texture;
    if (ok) {
        s->setTexture(texture);
        s->setTextureRect(rect);
    }
    return finish(s, ok);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    const bool ok = s->init() && frame;
    if (ok) s->setSpriteFrame(frame);
    return finish(s, ok);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* s = new Sprite();
    return finish(s, s->init() && s->setSpriteFrame(name));
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::setTexture(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    // Returns before touching the frame, so a failed load keeps the present picture.
    if (!texture) return false;
    setTexture(texture);
    return true;
}

namespace {
// A picture from a file that is mostly empty canvas (the hair pictures share one head-sized
// canvas) is drawn as its drawn part only, one transparent texel around it kept so that filtering
// at the edges reads what it always read: the same pixels on screen, far fewer of them shaded.
// The sprite keeps the canvas as its size, so layout and pixel tests see the whole picture.
SpriteFrame* frameForPicture(Texture* texture) {
    // For example, a 100 by 100 canvas drawn from (10, 20) over 30 by 40 is trimmed to left 9, top
    // 19 and 32 by 42. That is 1344 texels, under nine tenths of 10000, so the trimmed frame is
    // used. Its offset is 9 + 16 - 50 = -25 across and 50 - (19 + 21) = 10 up.
    const Rect& drawn = texture->drawnBounds();
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    if (texture->path().empty() || texture->isTarget() || drawn.size.width <= 0)
        return SpriteFrame::createWithTexture(texture);
    const float left = std::max(0.0f, drawn.getMinX() - 1), top = std::max(0.0f, drawn.getMinY() - 1);
    const float right = std::min(w, drawn.getMaxX() + 1), bottom = std::min(h, drawn.getMaxY() + 1);
    const Rect trimmed(left, top, right - left, bottom - top);
    if (trimmed.size.width * trimmed.size.height > 0.9f * w * h)
        return SpriteFrame::createWithTexture(texture);
    // Offset of the drawn part's centre from the canvas centre, y up.
    const Vec2 offset(left + trimmed.size.width / 2 - w / 2, h / 2 - (top + trimmed.size.height / 2));
    return SpriteFrame::create(texture, trimmed, false, offset, Size(w, h));
}
} // namespace

void Sprite::setTexture(Texture* texture) {
    if (!texture) {
        frame_.reset();
        quadValid_ = false;
        setContentSize(Size::ZERO);
        return;
    }
    setSpriteFrame(frameForPicture(texture));
}

void Sprite::setTextureRect(const Rect& rect) {
    Texture* texture = getTexture();
    if (!texture) return;
    // The rectangle is in pixels of the whole texture, not of the current frame, and its size
    // becomes the content size.
    setSpriteFrame(SpriteFrame::create(texture, rect, false, Vec2(), rect.size));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // The check in cachedQuad does not compare frames, so without this a new frame would still be
    // drawn with the old region.
    quadValid_ = false;
    setContentSize(frame ? frame->getOriginalSize() : Size::ZERO);
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        STAGE_LOG_WARN("missing sprite frame: %s", name.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::quad(Quad& q) const {
    const Quad* cached = cachedQuad();
    if (!cached) return false;
    q = *cached;
    return true;
}

// The result points into the sprite itself, and a later call may overwrite it; quad() hands out a
// copy instead.
const Sprite::Quad* Sprite::cachedQuad() const {
    Texture* texture = getTexture();
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    // The flips mirror the quad and the texture size divides its uv, so a change in either makes
    // the cached copy stale.
    if (quadValid_ && quadFlipX_ == flipX_ && quadFlipY_ == flipY_ && quadTextureWidth_ == texture->width() &&
        quadTextureHeight_ == texture->height())
        return &quad_;
    computeQuad(texture, quad_);
    quadValid_ = true;
    quadFlipX_ = flipX_;
    quadFlipY_ = flipY_;
    quadTextureWidth_ = texture->width();
    quadTextureHeight_ = texture->height();
    return &quad_;
}

void Sprite::computeQuad(Texture* texture, Quad& q) const {
    const Rect& r = frame_->getRect();
    const Size original = frame_->getOriginalSize();
    const Vec2 offset = frame_->getOffset();
    // Centring the region in the original size and adding the offset undoes the trim: for an
    // original 100 wide, a region 32 wide and offset -25, x0 is 34 - 25 = 9. Flipped, it becomes
    // 100 - 9 - 32 = 59, the gap that was on the right.
    float x0 = (original.width - r.size.width) / 2 + offset.x;
    float y0 = (original.height - r.size.height) / 2 + offset.y;
    // A flipped picture mirrors where its trimmed part sits, too.
    if (flipX_) x0 = original.width - x0 - r.size.width;
    if (flipY_) y0 = original.height - y0 - r.size.height;
    q.pos[0] = {x0, y0};
    q.pos[1] = {x0 + r.size.width, y0};
    q.pos[2] = {x0 + r.size.width, y0 + r.size.height};
    q.pos[3] = {x0, y0 + r.size.height};

    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    // Picture corners (bottom-left, bottom-right, top-right, top-left) in texture pixels.
    Vec2 px[4];
    if (frame_->isRotated()) {
        // Stored turned a quarter clockwise: the picture's top-left sits at the region's top-right.
        const float left = r.origin.x, top = r.origin.y;
        // The frame's size is that of the upright picture, so width and height trade places on the
        // sheet: a 40 by 10 picture covers 10 across and 40 down.
        const float right = left + r.size.height, bottom = top + r.size.width;
        px[0] = {left, top};
        px[1] = {left, bottom};
        px[2] = {right, bottom};
        px[3] = {right, top};
    } else {
        const float left = r.origin.x, top = r.origin.y;
        const float right = left + r.size.width, bottom = top + r.size.height;
        px[0] = {left, bottom};
        px[1] = {right, bottom};
        px[2] = {right, top};
        px[3] = {left, top};
    }
    // Only the texture corners are swapped; the positions keep their order, so the winding of the
    // quad does not change.
    if (flipX_) {
        std::swap(px[0], px[1]);
        std::swap(px[2], px[3]);
    }
    if (flipY_) {
        std::swap(px[0], px[3]);
        std::swap(px[1], px[2]);
    }
    for (int i = 0; i < 4; ++i)
        q.uv[i] = {px[i].x / tw, px[i].y / th};
}

void Sprite::draw(Renderer* renderer, const AffineTransform& t) {
    const uint8_t alpha = getDisplayedOpacity();
    if (!renderer || alpha == 0) return;
    const Quad* q = cachedQuad();
    if (!q) return;
    const Color3B c = getDisplayedColor();
    const Color4B color(c.r, c.g, c.b, alpha);
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = t.apply(q->pos[i]);
        v[i] = {p.x, p.y, q->uv[i].x, q->uv[i].y, color};
    }
    renderer->drawQuad(getTexture(), v, blend_);
}

} // namespace stage
