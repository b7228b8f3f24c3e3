/*
 * Builds sprite frames in two steps, a bare constructor and then init, which refuses a null
 * texture; the half-made object is then deleted and the caller gets null.
 */
#include "stage/render/SpriteFrame.h"

#include "stage/core/Log.h"

namespace stage {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->init(texture, rect, rotated, offset, originalSize)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    // The null goes on to create instead of being answered here, so init logs the one warning
    // whichever factory was called.
    if (!texture) return create(nullptr, Rect(), false, Vec2(), Size());
    const Size size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return create(texture, Rect(Vec2(), size), false, Vec2(), size);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    if (!texture) {
        STAGE_LOG_WARN("sprite frame without a texture");
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

} // namespace stage
