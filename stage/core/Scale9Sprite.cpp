/*
 * Draws a picture as a 4 by 4 grid of vertices, so that its nine cells can stretch by different
 * amounts. The factories set the picture first and then the cap insets; draw turns the insets into
 * four edges per axis in picture pixels, and sliceEdges gives the matching edges in node space.
 * All cells go to the renderer in one call with one texture.
 */
#include "stage/core/Scale9Sprite.h"

#include "stage/core/Log.h"
#include "stage/render/Renderer.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/render/Texture.h"

#include <algorithm>

namespace stage {

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new Scale9Sprite();
    s->init();
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Scale9Sprite* s = create();
    // The sprite is already autoreleased here, so the failure path just returns null and must not
    // delete it.
    if (!s->setTexture(file)) return nullptr;
    s->setCapInsets(capInsets);
    return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    Scale9Sprite* s = create();
    if (!s->setSpriteFrame(name)) return nullptr;
    s->setCapInsets(capInsets);
    return s;
}

// For example, picture 30, cap0 10, centre 10 and target 100 give 0, 10, 90, 100. With target 10
// the caps total 20 and are halved, which gives 0, 5, 5, 10.
void Scale9Sprite::sliceEdges(float picture, float cap0, float centre, float target, float out[4]) {
    float first = std::clamp(cap0, 0.0f, picture);
    float last = std::clamp(picture - cap0 - centre, 0.0f, picture - first);
    if (centre <= 0) first = last = 0; // no insets on this axis: the whole picture stretches
    const float caps = first + last;
    // Without this, edge 2 would fall before edge 1 and the slices would overlap.
    if (caps > target && caps > 0) {
        first = first * target / caps;
        last = last * target / caps;
    }
    out[0] = 0;
    out[1] = first;
    out[2] = target - last;
    out[3] = target;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& t) {
    const uint8_t alpha = getDisplayedOpacity();
    Texture* texture = getTexture();
    if (!renderer || alpha == 0 || !texture || texture->width() <= 0 || texture->height() <= 0) return;
    if (frame_->isRotated()) {
        // Sheets packed with turned frames are not sliced: the whole picture stretches.
        Sprite::draw(renderer, t);
        return;
    }
    const Rect& r = frame_->getRect();
    const Size target = getContentSize();
    const Rect centre = capInsets_.size.width > 0 && capInsets_.size.height > 0
                            ? capInsets_
                            : Rect(0, 0, r.size.width, r.size.height);
    // Picture pixels of the slice edges (x from the left, y from the top) and where they go in
    // node space (x from the left, y from the bottom).
    float px[4] = {0, centre.origin.x, centre.origin.x + centre.size.width, r.size.width};
    float py[4] = {0, centre.origin.y, centre.origin.y + centre.size.height, r.size.height};
    for (float* edges : {px, py})
        for (int i = 1; i < 3; ++i)
            edges[i] = std::clamp(edges[i], 0.0f, edges[3]);
    float nx[4], ny[4];
    sliceEdges(r.size.width, px[1], px[2] - px[1], target.width, nx);
    sliceEdges(r.size.height, py[1], py[2] - py[1], target.height, ny);
    const Color3B c = getDisplayedColor();
    const Color4B color(c.r, c.g, c.b, alpha);
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    Vertex v[16];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Row 0 is the top of the picture while node space has y pointing up, hence the
            // subtraction from the height.
            const Vec2 p = t.apply(Vec2(nx[col], target.height - ny[row]));
            v[row * 4 + col] = {p.x, p.y, (r.origin.x + px[col]) / tw, (r.origin.y + py[row]) / th, color};
        }
    }
    int indices[54];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // These are the cell's top-left, top-right, bottom-left and bottom-right vertices;
            // nine cells of two triangles fill the 54 indices.
            const int a = row * 4 + col, b = a + 1, d = a + 4, e = d + 1;
            for (int i : {a, b, e, a, e, d})
                indices[n++] = i;
        }
    }
    renderer->drawTriangles(texture, v, 16, indices, n, blend_);
}

} // namespace stage
