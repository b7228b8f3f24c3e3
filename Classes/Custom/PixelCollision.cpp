#include "Custom/PixelCollision.h"

#include "Custom/SpriteTexels.h"
#include "stage/core/Log.h"
#include "stage/core/Sprite.h"
#include "stage/render/AlphaMask.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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

namespace {

// Two texels meet when both are drawn and their alphas add up past the limit (1 or 0).
inline unsigned hits(unsigned alphaA, unsigned alphaB) {
    return static_cast<unsigned>(alphaA != 0) & static_cast<unsigned>(alphaB != 0) &
           static_cast<unsigned>(alphaA + alphaB > COMBINED_ALPHA_LIMIT);
}

// The alpha byte (the fourth in memory) of an RGBA pixel read as one word.
inline unsigned alphaOfWord(uint32_t pixel) {
    if constexpr (std::endian::native == std::endian::little)
        return pixel >> 24;
    else
        return pixel & 0xFFu;
}

// Neither rotated nor skewed: a world column maps to one texel column, a world row to one row.
bool separable(const SpriteTexels& texels, const stage::AffineTransform& worldToNode) {
    return worldToNode.b == 0 && worldToNode.c == 0 && texels.axisAligned();
}

// The per-pixel test for unrotated sprites: the texel columns of both are worked out once, then
// every row compares two alpha rows. Reads the same texels as the general walk.
bool overlapSeparable(const SpriteTexels& a, const stage::AffineTransform& worldToA, const SpriteTexels& b,
                      const stage::AffineTransform& worldToB, int cx0, int cx1, int cy0, int cy1) {
    const float anyY = static_cast<float>(cy0) + 0.5f, anyX = static_cast<float>(cx0) + 0.5f;
    // Only the columns where both pictures have texels can hit.
    std::vector<int> columnsA, columnsB;
    columnsA.reserve(static_cast<size_t>(cx1 - cx0));
    columnsB.reserve(static_cast<size_t>(cx1 - cx0));
    for (int cx = cx0; cx < cx1; ++cx) {
        const float x = static_cast<float>(cx) + 0.5f;
        const int colA = a.columnAt(worldToA.apply(stage::Vec2(x, anyY)).x);
        const int colB = b.columnAt(worldToB.apply(stage::Vec2(x, anyY)).x);
        if (colA < 0 || colB < 0) continue;
        columnsA.push_back(colA * 4);
        columnsB.push_back(colB * 4);
    }
    if (columnsA.empty()) return false;
    const size_t n = columnsA.size();
    const int* offA = columnsA.data();
    const int* offB = columnsB.data();
    // At scale 1 both pictures are read texel after texel: one straight run per row.
    bool straight = true;
    for (size_t i = 1; i < n && straight; ++i)
        straight = offA[i] == offA[i - 1] + 4 && offB[i] == offB[i - 1] + 4;
    // Then 64 texels of each are compared at once in the textures' alpha masks: bits drawn in
    // both are candidates; where both alphas are above half the limit the sum is surely above it,
    // the other candidates have their alphas read.
    const stage::AlphaMask* drawnA = straight ? a.alphaMask(0) : nullptr;
    const stage::AlphaMask* drawnB = straight ? b.alphaMask(0) : nullptr;
    const stage::AlphaMask* strongA = straight ? a.alphaMask(COMBINED_ALPHA_LIMIT / 2) : nullptr;
    const stage::AlphaMask* strongB = straight ? b.alphaMask(COMBINED_ALPHA_LIMIT / 2) : nullptr;
    const bool masked = drawnA && drawnB && strongA && strongB;
    const int firstA = offA[0] / 4, firstB = offB[0] / 4;
    for (int cy = cy0; cy < cy1; ++cy) {
        const float y = static_cast<float>(cy) + 0.5f;
        const int rowA = a.rowAt(worldToA.apply(stage::Vec2(anyX, y)).y);
        const int rowB = b.rowAt(worldToB.apply(stage::Vec2(anyX, y)).y);
        if (rowA < 0 || rowB < 0) continue;
        const uint8_t* alphaA = a.alphaRow(rowA);
        const uint8_t* alphaB = b.alphaRow(rowB);
        if (masked) {
            for (size_t k = 0; k < n; k += 64) {
                const int count = static_cast<int>(std::min<size_t>(64, n - k));
                const int xA = firstA + static_cast<int>(k), xB = firstB + static_cast<int>(k);
                uint64_t both = drawnA->bitsAt(xA, rowA, count) & drawnB->bitsAt(xB, rowB, count);
                if (both == 0) continue;
                if (both & strongA->bitsAt(xA, rowA, count) & strongB->bitsAt(xB, rowB, count)) return true;
                for (; both != 0; both &= both - 1) {
                    const size_t i = k + static_cast<size_t>(std::countr_zero(both));
                    if (hits(alphaA[offA[i]], alphaB[offB[i]])) return true;
                }
            }
            continue;
        }
        // No early exit inside the row, so the loop stays branch-free.
        unsigned hit = 0;
        if (straight) {
            // Whole RGBA words, alpha in the top byte: a loop the compiler can vectorise.
            const uint8_t* runA = alphaA + offA[0] - 3;
            const uint8_t* runB = alphaB + offB[0] - 3;
            for (size_t i = 0; i < n; ++i) {
                uint32_t pixelA, pixelB;
                std::memcpy(&pixelA, runA + 4 * i, 4);
                std::memcpy(&pixelB, runB + 4 * i, 4);
                hit |= hits(alphaOfWord(pixelA), alphaOfWord(pixelB));
            }
        } else {
            for (size_t i = 0; i < n; ++i)
                hit |= hits(alphaA[offA[i]], alphaB[offB[i]]);
        }
        if (hit) return true;
    }
    return false;
}

} // namespace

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
    if (separable(a, worldToA) && separable(b, worldToB))
        return overlapSeparable(a, worldToA, b, worldToB, cx0, cx1, cy0, cy1);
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
