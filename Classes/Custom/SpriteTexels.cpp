/*
 * Maps points in a sprite's node space to texels of its texture's CPU image. The constructor turns
 * the sprite's quad into a local rectangle, an origin and two edge vectors in texture pixels, plus
 * the texel bounds that lookups are clamped to. Point lookups go through texelIndex, while the
 * separable overlap test resolves columns and rows on their own and then reads whole alpha rows or
 * masks.
 */
#include "Custom/SpriteTexels.h"

#include "stage/core/Sprite.h"
#include "stage/render/Image.h"
#include "stage/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace paint {

SpriteTexels::SpriteTexels(stage::Sprite* sprite) {
    if (!sprite) return;
    stage::Sprite::Quad q;
    if (!sprite->quad(q)) return;
    stage::Texture* texture = sprite->getTexture();
    const stage::Image* image = texture->pixels();
    // The UVs are scaled by the texture's size but index the image, so the two sizes must agree.
    if (!image || image->width() != texture->width() || image->height() != texture->height()) return;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Corners bottom-left, bottom-right, top-right, top-left, in texture pixels.
    stage::Vec2 px[4];
    for (int i = 0; i < 4; ++i)
        px[i] = {q.uv[i].x * tw, q.uv[i].y * th};
    quadMin = q.pos[0];
    quadMax = q.pos[2];
    // Lookups divide by these extents; the negated tests turn away NaN as well as zero or negative
    // sizes.
    if (!(quadMax.x > quadMin.x) || !(quadMax.y > quadMin.y)) return;
    origin = px[0];
    alongS = px[1] - px[0];
    alongT = px[3] - px[0];
    float lox = px[0].x, hix = px[0].x, loy = px[0].y, hiy = px[0].y;
    for (const stage::Vec2& p : px) {
        lox = std::min(lox, p.x);
        hix = std::max(hix, p.x);
        loy = std::min(loy, p.y);
        hiy = std::max(hiy, p.y);
    }
    minX = std::max(0, static_cast<int>(std::lround(lox)));
    minY = std::max(0, static_cast<int>(std::lround(loy)));
    // Inclusive bounds: edges at 10 and 20 give texels 10 to 19.
    maxX = std::min(image->width(), static_cast<int>(std::lround(hix))) - 1;
    maxY = std::min(image->height(), static_cast<int>(std::lround(hiy))) - 1;
    if (maxX < minX || maxY < minY) return;
    // Set only once every check has passed, because texelIndex takes a null image_ to mean no
    // texels.
    texture_ = texture;
    image_ = image;
}

bool SpriteTexels::texelIndex(stage::Vec2 local, int& x, int& y) const {
    if (!image_) return false;
    if (!(local.x >= quadMin.x && local.x < quadMax.x && local.y >= quadMin.y && local.y < quadMax.y))
        return false;
    const float s = (local.x - quadMin.x) / (quadMax.x - quadMin.x);
    const float t = (local.y - quadMin.y) / (quadMax.y - quadMin.y);
    const stage::Vec2 texel = origin + alongS * s + alongT * t;
    // On a mirrored quad s = 0 can land exactly on the far edge, such as 20, which the clamp
    // brings back to 19.
    x = std::clamp(static_cast<int>(std::floor(texel.x)), minX, maxX);
    y = std::clamp(static_cast<int>(std::floor(texel.y)), minY, maxY);
    return true;
}

// The same arithmetic as texelIndex, one axis: the other axis adds an exact zero there.
int SpriteTexels::columnAt(float localX) const {
    // -1 cannot be mistaken for a column, as minX is at least 0.
    if (!(localX >= quadMin.x && localX < quadMax.x)) return -1;
    const float s = (localX - quadMin.x) / (quadMax.x - quadMin.x);
    return std::clamp(static_cast<int>(std::floor(origin.x + alongS.x * s)), minX, maxX);
}

int SpriteTexels::rowAt(float localY) const {
    if (!(localY >= quadMin.y && localY < quadMax.y)) return -1;
    const float t = (localY - quadMin.y) / (quadMax.y - quadMin.y);
    return std::clamp(static_cast<int>(std::floor(origin.y + alongT.y * t)), minY, maxY);
}

// Needs a loaded image and a row from rowAt. The 3 points at the first alpha byte, so callers add
// column * 4.
const uint8_t* SpriteTexels::alphaRow(int row) const {
    return image_->data() + static_cast<size_t>(row) * image_->width() * 4 + 3;
}

const stage::AlphaMask* SpriteTexels::alphaMask(uint8_t threshold) const {
    return texture_ ? texture_->alphaMask(threshold) : nullptr;
}

Rgba SpriteTexels::texelAt(stage::Vec2 local) const {
    int x = 0, y = 0;
    if (!texelIndex(local, x, y)) return {};
    const uint8_t* p = image_->data() + (static_cast<size_t>(y) * image_->width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

uint8_t SpriteTexels::alphaAt(stage::Vec2 local) const {
    int x = 0, y = 0;
    if (!texelIndex(local, x, y)) return 0;
    return image_->data()[(static_cast<size_t>(y) * image_->width() + x) * 4 + 3];
}

} // namespace paint
