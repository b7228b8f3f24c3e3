#include "Custom/PixelCollision.h"

#include "Custom/SpriteTexels.h"
#include "stage/core/Log.h"
#include "stage/core/Sprite.h"

#include <algorithm>
#include <cmath>

PixelCollision* PixelCollision::getInstance() {
    static PixelCollision instance;
    return &instance;
}

bool PixelCollision::collidesWithSprite(stage::Sprite* a, stage::Sprite* b, bool pixelPerfect) {
    STAGE_ASSERT(a && b);
    if (!a || !b) return false;
    return collide(a, b, a->getWorldBounds(), pixelPerfect);
}

bool PixelCollision::collidesWithSprite_houmian(stage::Sprite* a, stage::Sprite* b) {
    STAGE_ASSERT(a && b);
    if (!a || !b) return false;
    return collide(a, b, a->getWorldBounds().unionWithRect(stage::Rect(-50, -50, 200, 200)), true);
}

bool PixelCollision::collide(stage::Sprite* a, stage::Sprite* b, const stage::Rect& boxA, bool pixelPerfect) {
    const stage::Rect boxB = b->getWorldBounds();
    if (!boxA.intersectsRect(boxB)) return false;
    if (!pixelPerfect) return true;
    if (!a->isVisible() || !b->isVisible()) return false;
    // Pixels of a lie inside its own box, so the widened box only lets more pairs reach this test.
    const stage::Rect realA = a->getWorldBounds();
    const float x0 = std::max({boxA.getMinX(), boxB.getMinX(), realA.getMinX()});
    const float x1 = std::min({boxA.getMaxX(), boxB.getMaxX(), realA.getMaxX()});
    const float y0 = std::max({boxA.getMinY(), boxB.getMinY(), realA.getMinY()});
    const float y1 = std::min({boxA.getMaxY(), boxB.getMaxY(), realA.getMaxY()});
    if (!(x1 > x0) || !(y1 > y0)) return false;
    const paint::SpriteTexels texelsA(a), texelsB(b);
    if (!texelsA.valid() || !texelsB.valid()) return false;
    return paint::opaquePixelsOverlap(texelsA, a->getWorldToNodeTransform(), texelsB,
                                      b->getWorldToNodeTransform(), stage::Rect(x0, y0, x1 - x0, y1 - y0));
}

namespace paint {

bool opaquePixelsOverlap(const SpriteTexels& a, const stage::AffineTransform& worldToA, const SpriteTexels& b,
                         const stage::AffineTransform& worldToB, const stage::Rect& area) {
    // A screen is a few thousand units across; anything far beyond is not a real sprite.
    constexpr float LIMIT = 1.0e6f;
    if (!(area.size.width > 0) || !(area.size.height > 0) || !(std::fabs(area.getMinX()) < LIMIT) ||
        !(std::fabs(area.getMinY()) < LIMIT) || !(area.size.width < LIMIT) || !(area.size.height < LIMIT))
        return false;
    const int cx0 = static_cast<int>(std::floor(area.getMinX()));
    const int cx1 = static_cast<int>(std::ceil(area.getMaxX()));
    const int cy0 = static_cast<int>(std::floor(area.getMinY()));
    const int cy1 = static_cast<int>(std::ceil(area.getMaxY()));
    for (int cy = cy0; cy < cy1; ++cy) {
        for (int cx = cx0; cx < cx1; ++cx) {
            const stage::Vec2 world(static_cast<float>(cx) + 0.5f, static_cast<float>(cy) + 0.5f);
            const int alphaA = a.alphaAt(worldToA.apply(world));
            if (alphaA == 0) continue;
            const int alphaB = b.alphaAt(worldToB.apply(world));
            if (alphaB != 0 && alphaA + alphaB > COMBINED_ALPHA_LIMIT) return true;
        }
    }
    return false;
}

} // namespace paint
