#include "stage/render/Renderer.h"

#include "stage/base/RefPtr.h"
#include "stage/core/Log.h"
#include "stage/render/DrawRecord.h"
#include "stage/render/GLDriver.h"
#include "stage/render/Image.h"
#include "stage/render/Texture.h"
#include "stage/render/WindowFrame.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace stage {

namespace {

// Design space of one surface (the window's frame or a bound target) in its pixels.
struct Surface {
    RefPtr<Texture> target; // null for the frame
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;
    float designHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::vector<SDL_Rect> clips; // in surface pixels, each already intersected with the one below
};

SDL_BlendFactor sdlFactor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero:
        return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One:
        return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcAlpha:
        return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor:
        return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusSrcColor:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcColor:
        return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::DstAlpha:
        return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
        return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
    return SDL_BLENDFACTOR_ONE;
}

// The built-in mode for the blend functions SDL has one for, and the nearest one for the rest.
SDL_BlendMode builtinBlend(BlendFunc f, bool* exact) {
    *exact = true;
    if (f == BlendFunc::ALPHA_NON_PREMULTIPLIED) return SDL_BLENDMODE_BLEND;
    if (f == BlendFunc::ADDITIVE) return SDL_BLENDMODE_ADD;
    if (f == BlendFunc::DISABLE) return SDL_BLENDMODE_NONE;
    *exact = false;
    if (f.dst == BlendFactor::One) return SDL_BLENDMODE_ADD;
    if (f.src == BlendFactor::DstColor || f.dst == BlendFactor::SrcColor) return SDL_BLENDMODE_MOD;
    if (f.src == BlendFactor::One && f.dst == BlendFactor::Zero) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

SDL_BlendMode customBlend(BlendFunc f) {
    // Alpha accumulates as in normal blending, so targets stay straight alpha.
    return SDL_ComposeCustomBlendMode(sdlFactor(f.src), sdlFactor(f.dst), SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD);
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect* out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    *out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return out->w > 0 && out->h > 0;
}

int findDriver(const char* name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

// Area of a convex polygon (pixels), by the shoelace formula.
double polygonArea(const SDL_FPoint* p, int n) {
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint& a = p[i];
        const SDL_FPoint& b = p[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}

// Keeps the part of a convex polygon on one side of an axis-aligned line: where coordinate `axis`
// (0 x, 1 y) is >= edge when keepAbove, else <= edge. At most n + 1 points come out.
int clipPolygon(const SDL_FPoint* in, int n, SDL_FPoint* out, int axis, float edge, bool keepAbove) {
    const auto coord = [axis](const SDL_FPoint& p) { return axis == 0 ? p.x : p.y; };
    const auto inside = [&](const SDL_FPoint& p) { return keepAbove ? coord(p) >= edge : coord(p) <= edge; };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint& a = in[i];
        const SDL_FPoint& b = in[(i + 1) % n];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out[m++] = a;
        if (ina != inb) {
            const float t = (edge - coord(a)) / (coord(b) - coord(a));
            out[m++] = SDL_FPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return m;
}

// Pixels inside `clip` that the triangles cover: what the GPU shades for one geometry call.
double coveredArea(const SDL_Vertex* v, const int* idx, int indexCount, const SDL_Rect& clip) {
    const float cx0 = static_cast<float>(clip.x), cy0 = static_cast<float>(clip.y);
    const float cx1 = static_cast<float>(clip.x + clip.w), cy1 = static_cast<float>(clip.y + clip.h);
    double area = 0;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const SDL_FPoint a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
        const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
        if (maxX <= cx0 || minX >= cx1 || maxY <= cy0 || minY >= cy1) continue;
        if (minX >= cx0 && maxX <= cx1 && minY >= cy0 && maxY <= cy1) {
            area += std::abs(static_cast<double>(b.x - a.x) * (c.y - a.y) -
                             static_cast<double>(c.x - a.x) * (b.y - a.y)) /
                    2;
            continue;
        }
        SDL_FPoint p[8] = {a, b, c}, q[8];
        int n = clipPolygon(p, 3, q, 0, cx0, true);
        n = clipPolygon(q, n, p, 0, cx1, false);
        n = clipPolygon(p, n, q, 1, cy0, true);
        n = clipPolygon(q, n, p, 1, cy1, false);
        if (n >= 3) area += polygonArea(p, n);
    }
    return area;
}

// The pixels whose centres a rectangle covers, as GL rasterises it.
SDL_Rect pixelsOf(const SDL_FRect& r) {
    const int x0 = static_cast<int>(std::ceil(r.x - 0.5f)), y0 = static_cast<int>(std::ceil(r.y - 0.5f));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w - 0.5f));
    const int y1 = static_cast<int>(std::ceil(r.y + r.h - 0.5f));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool isWhole(float f) {
    return std::abs(f - std::round(f)) < 1e-3f;
}

// Whether one quad (four vertices, two triangles split along a diagonal) covers every pixel of
// `area`: its corners lie on the corners of an axis-aligned rectangle that contains the area.
bool quadCovers(const SDL_Vertex* v, int vertexCount, const int* idx, int indexCount, const SDL_Rect& area) {
    if (vertexCount != 4 || indexCount != 6) return false;
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    if (minX > static_cast<float>(area.x) || minY > static_cast<float>(area.y) ||
        maxX < static_cast<float>(area.x + area.w) || maxY < static_cast<float>(area.y + area.h))
        return false;
    // Corner of each vertex: bit 0 right, bit 1 bottom.
    int corner[4];
    int seen = 0;
    for (int i = 0; i < 4; ++i) {
        const bool left = v[i].position.x == minX, right = v[i].position.x == maxX;
        const bool top = v[i].position.y == minY, bottom = v[i].position.y == maxY;
        if (left == right || top == bottom) return false;
        corner[i] = (right ? 1 : 0) | (bottom ? 2 : 0);
        seen |= 1 << corner[i];
    }
    if (seen != 0xF) return false;
    int first = 0, second = 0;
    for (int i = 0; i < 3; ++i) {
        first |= 1 << corner[idx[i]];
        second |= 1 << corner[idx[3 + i]];
    }
    const int shared = first & second;
    // Two different triangles sharing a diagonal: corners 0 and 3, or 1 and 2.
    return first != second && (first | second) == 0xF && (shared == 0x9 || shared == 0x6);
}

// One quad of a batch that is an axis-aligned rectangle on screen: two triangles over the same
// four corners, every corner the same colour, its texture coordinates changing evenly across it.
struct AxisQuad {
    float x0, y0, x1, y1;           // pixels, x0 < x1, y0 < y1
    SDL_FPoint uv, uvRight, uvDown; // at the top left, and the change across the whole width / height
    SDL_Color color;

    // Where texture coordinates u0..u1 (across) and v0..v1 (down) lie on screen, within the quad;
    // its coordinates must follow x and y alone.
    void columns(float u0, float u1, float& left, float& right) const {
        const float a = x0 + (u0 - uv.x) / uvRight.x * (x1 - x0),
                    b = x0 + (u1 - uv.x) / uvRight.x * (x1 - x0);
        left = std::max(x0, std::min(a, b));
        right = std::min(x1, std::max(a, b));
    }
    void rows(float v0, float v1, float& top, float& bottom) const {
        const float a = y0 + (v0 - uv.y) / uvDown.y * (y1 - y0), b = y0 + (v1 - uv.y) / uvDown.y * (y1 - y0);
        top = std::max(y0, std::min(a, b));
        bottom = std::min(y1, std::max(a, b));
    }
};

bool axisQuad(const SDL_Vertex* v, const int* idx, AxisQuad& out) {
    int corners[4] = {-1, -1, -1, -1};
    int distinct = 0;
    for (int i = 0; i < 6 && distinct <= 4; ++i) {
        const int k = idx[i];
        bool seen = false;
        for (int j = 0; j < distinct; ++j)
            seen = seen || corners[j] == k;
        if (!seen) {
            if (distinct == 4) return false;
            corners[distinct++] = k;
        }
    }
    if (distinct != 4) return false;
    float minX = v[corners[0]].position.x, maxX = minX, minY = v[corners[0]].position.y, maxY = minY;
    for (int c : corners) {
        minX = std::min(minX, v[c].position.x);
        maxX = std::max(maxX, v[c].position.x);
        minY = std::min(minY, v[c].position.y);
        maxY = std::max(maxY, v[c].position.y);
    }
    if (!(minX < maxX && minY < maxY)) return false;
    int at[4] = {-1, -1, -1, -1}; // vertex of each corner: bit 0 right, bit 1 bottom
    for (int c : corners) {
        const SDL_FPoint p = v[c].position;
        if ((p.x != minX && p.x != maxX) || (p.y != minY && p.y != maxY)) return false;
        const int corner = (p.x == maxX ? 1 : 0) | (p.y == maxY ? 2 : 0);
        if (at[corner] >= 0) return false;
        at[corner] = c;
    }
    int first = 0, second = 0;
    for (int i = 0; i < 3; ++i) {
        for (int corner = 0; corner < 4; ++corner) {
            if (at[corner] == idx[i]) first |= 1 << corner;
            if (at[corner] == idx[3 + i]) second |= 1 << corner;
        }
    }
    const int shared = first & second;
    if (first == second || (first | second) != 0xF || (shared != 0x9 && shared != 0x6)) return false;
    const SDL_Vertex &tl = v[at[0]], &tr = v[at[1]], &bl = v[at[2]], &br = v[at[3]];
    const auto sameColor = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (!sameColor(tl.color, tr.color) || !sameColor(tl.color, bl.color) || !sameColor(tl.color, br.color))
        return false;
    const float du = tr.tex_coord.x - tl.tex_coord.x + bl.tex_coord.x - br.tex_coord.x;
    const float dv = tr.tex_coord.y - tl.tex_coord.y + bl.tex_coord.y - br.tex_coord.y;
    if (std::abs(du) > 1e-6f || std::abs(dv) > 1e-6f) return false;
    out = AxisQuad{minX,
                   minY,
                   maxX,
                   maxY,
                   tl.tex_coord,
                   {tr.tex_coord.x - tl.tex_coord.x, tr.tex_coord.y - tl.tex_coord.y},
                   {bl.tex_coord.x - tl.tex_coord.x, bl.tex_coord.y - tl.tex_coord.y},
                   tl.color};
    return true;
}

// The pixels whose centres lie inside [x0, x1] x [y0, y1] with room to spare: all of them surely
// rasterised by anything covering that rectangle.
SDL_Rect pixelsSurelyInside(float x0, float y0, float x1, float y1) {
    const int px0 = static_cast<int>(std::ceil(x0 - 0.5f + 1e-3f)),
              py0 = static_cast<int>(std::ceil(y0 - 0.5f + 1e-3f));
    const int px1 = static_cast<int>(std::floor(x1 - 0.5f - 1e-3f)) + 1;
    const int py1 = static_cast<int>(std::floor(y1 - 0.5f - 1e-3f)) + 1;
    return SDL_Rect{px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

} // namespace

struct Renderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool headless = false;
    bool fullscreen = false;
    int windowedX = 0, windowedY = 0, windowedW = 0, windowedH = 0; // before full screen
    std::string driver;
    int frameWidth = 0;
    int frameHeight = 0;
    float designWidth = 0;
    float designHeight = 0;

    Surface frame;
    std::vector<Surface> targets; // bound targets, innermost last

    // The batch being collected.
    RefPtr<Texture> batchTexture;
    BlendFunc batchBlend;
    BlendFunc batchRequested; // what its draws asked for (batchBlend may skip blending)
    // The batch: the first batchVertexCount / batchIndexCount entries. The vectors only grow, so
    // adding a sprite writes into storage that is already there.
    std::vector<SDL_Vertex> batchVertices;
    std::vector<int> batchIndices;
    size_t batchVertexCount = 0, batchIndexCount = 0;

    int drawCalls = 0;
    int lastDrawCalls = 0;
    // Pixels shaded this frame and the last: the clipped screen area of every triangle drawn,
    // fills and targets' clears included (the frame's own plain clear is not).
    double shaded = 0;
    double lastShaded = 0;
    std::function<void(const RecordedDraw&)> observer;

    // The frame's fill of the design rectangle, needed only where the backdrop was drawn over the
    // whole frame (a design rectangle off whole pixels); it waits for the first draw.
    bool clearPending = false;
    bool clearSkippable = false; // design rectangle on whole pixels
    Color4B clearColor;
    SDL_FRect clearRect{};
    size_t clearClipDepth = 0; // clips of the frame when it began
    std::vector<SDL_Vertex> backdropVertices;
    std::vector<int> backdropIndices;

    struct QueuedBatch {
        bool fill = false; // the frame's fill of the clear colour, not a batch
        RefPtr<Texture> texture;
        BlendFunc blend;
        bool clipped = false;
        SDL_Rect clip{};
        // The first vertexCount / indexCount entries; the vectors only grow, like the batch's.
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        size_t vertexCount = 0, indexCount = 0;
    };
    std::vector<QueuedBatch> queue; // the first `queued` wait for SDL, the rest keep their buffers
    size_t queued = 0;
    // Headless frames wait for the GL driver to finish them: nobody presents, so a software
    // driver would otherwise queue frame after frame and rasterise them in long bursts.
    void (*finishFrame)() = nullptr;

    Surface& current() { return targets.empty() ? frame : targets.back(); }

    void layoutFrame() {
        int w = frameWidth, h = frameHeight;
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
        frame.pixelWidth = w;
        frame.pixelHeight = h;
        const float dw = designWidth > 0 ? designWidth : static_cast<float>(frameWidth);
        const float dh = designHeight > 0 ? designHeight : static_cast<float>(frameHeight);
        frame.scale = std::min(static_cast<float>(w) / dw, static_cast<float>(h) / dh);
        frame.offsetX = (static_cast<float>(w) - dw * frame.scale) / 2;
        frame.offsetY = (static_cast<float>(h) - dh * frame.scale) / 2;
        frame.designHeight = dh;
    }

    SDL_FPoint toPixels(const Surface& s, float x, float y) const {
        return {s.offsetX + x * s.scale, s.offsetY + (s.designHeight - y) * s.scale};
    }

    SDL_BlendMode applyBlend(SDL_Texture* texture, BlendFunc blend) {
        bool exact = false;
        const SDL_BlendMode builtin = builtinBlend(blend, &exact);
        if (!exact) {
            const SDL_BlendMode custom = customBlend(blend);
            const int rc = texture ? SDL_SetTextureBlendMode(texture, custom)
                                   : SDL_SetRenderDrawBlendMode(renderer, custom);
            if (rc == 0) return custom;
        }
        if (texture)
            SDL_SetTextureBlendMode(texture, builtin);
        else
            SDL_SetRenderDrawBlendMode(renderer, builtin);
        return builtin;
    }

    SDL_Texture* surfaceTexture() {
        const Surface& s = current();
        return s.target ? s.target->sdlTexture() : nullptr;
    }

    // One geometry call with the clip and blend mode already set.
    void submit(Texture* picture, SDL_BlendMode blend, const SDL_Rect* clip, const SDL_Vertex* vertices,
                int vertexCount, const int* indices, int indexCount) {
        SDL_Texture* texture = picture ? picture->sdlTexture() : nullptr;
        if (SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount) != 0)
            STAGE_LOG_ERROR("draw failed: %s", SDL_GetError());
        const Surface& s = current();
        shaded += coveredArea(vertices, indices, indexCount,
                              clip ? *clip : SDL_Rect{0, 0, s.pixelWidth, s.pixelHeight});
        if (observer) {
            RecordedDraw r;
            r.surface = surfaceTexture();
            r.texture = texture;
            r.picture = picture;
            r.clip = clip;
            r.blend = blend;
            r.vertices = vertices;
            r.vertexCount = vertexCount;
            r.indices = indices;
            r.indexCount = indexCount;
            observer(r);
        }
    }

    // The backdrop where the frame leaves bars. On a frame of whole pixels it is drawn in the bars
    // alone, since the frame's own fill would cover the rest with no blending.
    void drawBars(const SDL_FRect& design, const SDL_Rect& inner) {
        backdropGeometry(frame.pixelWidth, frame.pixelHeight, design.x, design.y, design.w, design.h,
                         backdropVertices, backdropIndices);
        if (backdropIndices.empty()) return;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        const int w = frame.pixelWidth, h = frame.pixelHeight;
        const auto draw = [&](const SDL_Rect* clip) {
            SDL_RenderSetClipRect(renderer, clip);
            submit(nullptr, SDL_BLENDMODE_BLEND, clip, backdropVertices.data(),
                   static_cast<int>(backdropVertices.size()), backdropIndices.data(),
                   static_cast<int>(backdropIndices.size()));
        };
        if (!clearSkippable) {
            draw(nullptr);
            return;
        }
        const int x1 = inner.x + inner.w, y1 = inner.y + inner.h;
        const SDL_Rect bars[] = {{0, 0, w, inner.y},
                                 {0, y1, w, h - y1},
                                 {0, inner.y, inner.x, inner.h},
                                 {x1, inner.y, w - x1, inner.h}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) draw(&bar);
    }

    // The frame's fill joins the queue, so that a picture covering the frame drops it too.
    void fillClear() {
        if (!clearPending) return;
        clearPending = false;
        if (queued == queue.size()) queue.emplace_back();
        QueuedBatch& q = queue[queued++];
        q.fill = true;
        q.texture = nullptr;
    }

    void submitFill() {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        SDL_RenderFillRectF(renderer, &clearRect);
        SDL_Rect covered;
        if (intersect(pixelsOf(clearRect), SDL_Rect{0, 0, frame.pixelWidth, frame.pixelHeight}, &covered))
            shaded += static_cast<double>(covered.w) * covered.h;
        if (observer) {
            RecordedDraw r;
            r.kind = RecordedDraw::Kind::Fill;
            r.fill = clearRect;
            r.color = SDL_Color{clearColor.r, clearColor.g, clearColor.b, clearColor.a};
            observer(r);
        }
    }

    // One batch to SDL: its clip, its blend mode, its triangles.
    void submitBatch(Texture* texture, BlendFunc blend, const SDL_Rect* clip, const SDL_Vertex* v,
                     size_t vertexCount, const int* idx, size_t indexCount) {
        SDL_RenderSetClipRect(renderer, clip);
        const SDL_BlendMode mode = applyBlend(texture ? texture->sdlTexture() : nullptr, blend);
        submit(texture, mode, clip, v, static_cast<int>(vertexCount), idx, static_cast<int>(indexCount));
        ++drawCalls;
    }

    // Ends the batch being collected. The frame's batches wait in a queue until the frame ends
    // (or a target, a read or a change of their pictures needs them drawn), so that a later
    // opaque picture covering the whole frame can drop them unseen; batches into a target go to
    // SDL at once.
    void flush() {
        if (batchIndexCount == 0 || !renderer) {
            batchVertexCount = batchIndexCount = 0;
            batchTexture = nullptr;
            return;
        }
        Surface& s = current();
        if (targets.empty()) {
            if (queued == queue.size()) queue.emplace_back();
            QueuedBatch& q = queue[queued++];
            q.fill = false;
            q.texture = batchTexture;
            q.blend = batchBlend;
            q.clipped = !s.clips.empty();
            if (q.clipped) q.clip = s.clips.back();
            // The buffers trade places: the batch writes on into the queue entry's old ones.
            q.vertices.swap(batchVertices);
            q.indices.swap(batchIndices);
            q.vertexCount = batchVertexCount;
            q.indexCount = batchIndexCount;
        } else {
            submitBatch(batchTexture.get(), batchBlend, s.clips.empty() ? nullptr : &s.clips.back(),
                        batchVertices.data(), batchVertexCount, batchIndices.data(), batchIndexCount);
        }
        batchVertexCount = batchIndexCount = 0;
        batchTexture = nullptr;
    }

    // Pixels that a later batch paints fully opaque are not drawn by the batches below it: the
    // frame's queue is walked from the top, each batch loses the parts of its rectangles (and
    // whole triangles) that lie under the opaque rectangles found above it, and then adds its
    // own. Its rectangles also lose the parts where their pictures are empty. What is left of a
    // rectangle is drawn as pieces with edges on whole pixels and the texture coordinates it had
    // there, so every pixel left shows what it showed.
    struct Hidden {
        std::vector<SDL_Rect> above; // opaque pixels of the batches above, largest first
        std::vector<SDL_Rect> own;   // those of the batch being cut
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    } hidden;

    static constexpr size_t kMostCovers = 8;
    static constexpr long kLeastCover = 4096; // pixels: smaller covers are not worth the cuts

    void addCover(const SDL_Rect& r) {
        if (static_cast<long>(r.w) * r.h < kLeastCover) return;
        std::vector<SDL_Rect>& above = hidden.above;
        for (const SDL_Rect& a : above)
            if (contains(a, r)) return;
        const auto area = [](const SDL_Rect& a) { return static_cast<long>(a.w) * a.h; };
        auto at =
            std::find_if(above.begin(), above.end(), [&](const SDL_Rect& a) { return area(a) < area(r); });
        above.insert(at, r);
        if (above.size() > kMostCovers) above.pop_back();
    }

    // The pixels of one quad of `q` that it paints fully opaque, if any.
    bool coverOf(const QueuedBatch& q, const AxisQuad& a, SDL_Rect& out) const {
        float x0 = a.x0, y0 = a.y0, x1 = a.x1, y1 = a.y1;
        const bool unblended = q.blend == BlendFunc::DISABLE;
        if (!unblended) {
            if (!(q.blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) || a.color.a != 255) return false;
            if (q.texture) {
                if (!straight(a)) return false;
                const Rect& o = q.texture->opaqueRect();
                const float w = static_cast<float>(q.texture->width()),
                            h = static_cast<float>(q.texture->height());
                if (o.size.width < 3 || o.size.height < 3 || w <= 0 || h <= 0) return false;
                // One texel in from its edges, so that filtering reads opaque texels alone.
                const float u0 = (o.getMinX() + 1) / w, u1 = (o.getMaxX() - 1) / w;
                const float v0 = (o.getMinY() + 1) / h, v1 = (o.getMaxY() - 1) / h;
                a.columns(u0, u1, x0, x1);
                a.rows(v0, v1, y0, y1);
                if (!(x0 < x1 && y0 < y1)) return false;
            }
        }
        SDL_Rect r = pixelsSurelyInside(x0, y0, x1, y1);
        if (q.clipped && !intersect(r, q.clip, &r)) return false;
        out = r;
        return r.w > 0 && r.h > 0;
    }

    // Writes the quad `a` restricted to [x0, x1] x [y0, y1] into the rebuilt batch.
    void emitPiece(const AxisQuad& a, float x0, float y0, float x1, float y1) {
        const int base = static_cast<int>(hidden.vertices.size());
        const float w = a.x1 - a.x0, h = a.y1 - a.y0;
        for (int corner = 0; corner < 4; ++corner) {
            const float x = corner & 1 ? x1 : x0, y = corner & 2 ? y1 : y0;
            const float s = (x - a.x0) / w, t = (y - a.y0) / h;
            hidden.vertices.push_back(SDL_Vertex{
                {x, y},
                a.color,
                {a.uv.x + s * a.uvRight.x + t * a.uvDown.x, a.uv.y + s * a.uvRight.y + t * a.uvDown.y}});
        }
        for (int k : {0, 1, 2, 2, 1, 3})
            hidden.indices.push_back(base + k);
    }

    // Copies triangles into the rebuilt batch as they were, corners shared as before.
    void keep(const SDL_Vertex* v, const int* idx, int count) {
        const int base = static_cast<int>(hidden.vertices.size());
        int seen[6];
        int distinct = 0;
        for (int i = 0; i < count; ++i) {
            int at = 0;
            while (at < distinct && seen[at] != idx[i])
                ++at;
            if (at == distinct) {
                seen[distinct++] = idx[i];
                hidden.vertices.push_back(v[idx[i]]);
            }
            hidden.indices.push_back(base + at);
        }
    }

    // Texture coordinates that follow x and y alone (no quarter turn).
    static bool straight(const AxisQuad& a) {
        return a.uvRight.y == 0 && a.uvDown.x == 0 && a.uvRight.x != 0 && a.uvDown.y != 0;
    }

    // The part of the quad's rows from screen y `top` to `bottom` that its picture draws: where
    // its texels are all fully transparent it blends or adds nothing. One texel is kept around
    // the drawn part, so that filtering reads what it read. False when nothing there is drawn.
    static bool drawnPart(const QueuedBatch& q, const AxisQuad& a, float top, float bottom, float& x0,
                          float& y0, float& x1, float& y1) {
        const float w = static_cast<float>(q.texture->width()), h = static_cast<float>(q.texture->height());
        const float uA = a.uv.x * w, uB = (a.uv.x + a.uvRight.x) * w;
        const float vA = a.uv.y * h, vB = (a.uv.y + a.uvDown.y) * h;
        const auto vAt = [&](float y) { return (a.uv.y + (y - a.y0) / (a.y1 - a.y0) * a.uvDown.y) * h; };
        const float rowA = vAt(top), rowB = vAt(bottom);
        const float quadTop = std::min(vA, vB), quadBottom = std::max(vA, vB);
        const float rows0 = std::max(quadTop, std::min(rowA, rowB) - 1);
        const float rows1 = std::min(quadBottom, std::max(rowA, rowB) + 1);
        const Rect texels(std::min(uA, uB), rows0, std::abs(uB - uA), rows1 - rows0);
        const Rect part = q.texture->drawnPartOf(texels);
        if (part.size.width <= 0 || part.size.height <= 0) return false;
        const float u0 = std::max(texels.getMinX(), part.getMinX() - 1) / w;
        const float u1 = std::min(texels.getMaxX(), part.getMaxX() + 1) / w;
        const float v0 = std::max(quadTop, part.getMinY() - 1) / h;
        const float v1 = std::min(quadBottom, part.getMaxY() + 1) / h;
        // Edges that stay where they were keep their exact positions.
        x0 = a.x0;
        x1 = a.x1;
        y0 = a.y0;
        y1 = a.y1;
        if (u0 * w > texels.getMinX() || u1 * w < texels.getMaxX()) {
            a.columns(u0, u1, x0, x1);
        }
        if (v0 * h > quadTop || v1 * h < quadBottom) {
            a.rows(v0, v1, y0, y1);
        }
        return x0 < x1 && y0 < y1;
    }

    // The quad less its empty margins and less the covers above it; false when it is left
    // whole. A picture sampled at its nearest texel is only ever dropped whole: new corners would
    // move its texture coordinates by rounding, which can pick the texel beside.
    bool cutQuad(const QueuedBatch& q, const AxisQuad& a, bool linear) {
        struct Piece {
            float x0, y0, x1, y1;
        };
        constexpr int kMostPieces = 24;
        Piece pieces[kMostPieces];
        int count = 1;
        pieces[0] = {a.x0, a.y0, a.x1, a.y1};
        bool cut = false;
        if (q.texture && straight(a) &&
            (q.blend == BlendFunc::ALPHA_NON_PREMULTIPLIED || q.blend == BlendFunc::ADDITIVE)) {
            Piece whole = pieces[0];
            if (!drawnPart(q, a, a.y0, a.y1, whole.x0, whole.y0, whole.x1, whole.y1)) return true;
            if (linear) {
                // Bands across the drawn part, each as wide as what it draws, edges on whole pixels.
                const int bands =
                    std::clamp(static_cast<int>(std::lround((whole.y1 - whole.y0) / 24)), 1, 12);
                count = 0;
                float top = whole.y0;
                for (int b = 1; b <= bands; ++b) {
                    const float bottom =
                        b == bands
                            ? whole.y1
                            : std::round(whole.y0 + (whole.y1 - whole.y0) * static_cast<float>(b) / bands);
                    if (bottom <= top) continue;
                    Piece p = whole;
                    if (bands == 1 || drawnPart(q, a, top, bottom, p.x0, p.y0, p.x1, p.y1)) {
                        p.x0 = std::max(p.x0, whole.x0);
                        p.x1 = std::min(p.x1, whole.x1);
                        p.y0 = top;
                        p.y1 = bottom;
                        if (p.x0 < p.x1) pieces[count++] = p;
                    }
                    top = bottom;
                }
                if (count == 0) return true;
                cut =
                    count > 1 || whole.x0 != a.x0 || whole.y0 != a.y0 || whole.x1 != a.x1 || whole.y1 != a.y1;
            }
        }
        float bx0 = pieces[0].x0, by0 = pieces[0].y0, bx1 = pieces[0].x1, by1 = pieces[0].y1;
        for (int i = 1; i < count; ++i) {
            bx0 = std::min(bx0, pieces[i].x0);
            by0 = std::min(by0, pieces[i].y0);
            bx1 = std::max(bx1, pieces[i].x1);
            by1 = std::max(by1, pieces[i].y1);
        }
        SDL_Rect drawn = pixelsOf(SDL_FRect{bx0, by0, bx1 - bx0, by1 - by0});
        if (q.clipped && !intersect(drawn, q.clip, &drawn)) return true; // nothing of it shows
        if (drawn.w <= 0 || drawn.h <= 0) return true;
        for (const SDL_Rect& c : hidden.above) {
            SDL_Rect overlap;
            if (!intersect(drawn, c, &overlap)) continue;
            if (contains(c, drawn)) return true;
            if (!linear || static_cast<long>(overlap.w) * overlap.h < kLeastCover / 4) continue;
            const float cx0 = static_cast<float>(c.x), cy0 = static_cast<float>(c.y);
            const float cx1 = static_cast<float>(c.x + c.w), cy1 = static_cast<float>(c.y + c.h);
            Piece next[kMostPieces];
            int n = 0;
            bool fits = true;
            for (int i = 0; i < count && fits; ++i) {
                const Piece& p = pieces[i];
                if (p.x1 <= cx0 || p.x0 >= cx1 || p.y1 <= cy0 || p.y0 >= cy1) {
                    if (n == kMostPieces) {
                        fits = false;
                        break;
                    }
                    next[n++] = p;
                    continue;
                }
                Piece parts[4];
                int m = 0;
                if (p.y0 < cy0) parts[m++] = {p.x0, p.y0, p.x1, cy0};
                if (p.y1 > cy1) parts[m++] = {p.x0, cy1, p.x1, p.y1};
                const float my0 = std::max(p.y0, cy0), my1 = std::min(p.y1, cy1);
                if (p.x0 < cx0) parts[m++] = {p.x0, my0, cx0, my1};
                if (p.x1 > cx1) parts[m++] = {cx1, my0, p.x1, my1};
                if (n + m > kMostPieces) {
                    fits = false;
                    break;
                }
                for (int k = 0; k < m; ++k)
                    next[n++] = parts[k];
            }
            if (!fits) break;
            std::copy(next, next + n, pieces);
            count = n;
            cut = true;
        }
        if (!cut) return false;
        for (int i = 0; i < count; ++i)
            emitPiece(a, pieces[i].x0, pieces[i].y0, pieces[i].x1, pieces[i].y1);
        return true;
    }

    // Whether a triangle surely lies under one cover.
    bool triangleHidden(const QueuedBatch& q, const int* idx) const {
        const SDL_FPoint a = q.vertices[static_cast<size_t>(idx[0])].position;
        const SDL_FPoint b = q.vertices[static_cast<size_t>(idx[1])].position;
        const SDL_FPoint c = q.vertices[static_cast<size_t>(idx[2])].position;
        const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
        const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
        const SDL_Rect box = pixelsOf(SDL_FRect{minX, minY, maxX - minX, maxY - minY});
        if (box.w <= 0 || box.h <= 0) return false;
        return std::any_of(hidden.above.begin(), hidden.above.end(),
                           [&](const SDL_Rect& r) { return contains(r, box); });
    }

    void hideCovered() {
        hidden.above.clear();
        for (size_t i = queued; i-- > 0;) {
            QueuedBatch& q = queue[i];
            if (q.fill) continue;
            const SDL_Vertex* v = q.vertices.data();
            const int* idx = q.indices.data();
            const size_t n = q.indexCount;
            SDL_ScaleMode scale = SDL_ScaleModeNearest;
            const bool linear =
                !q.texture ||
                (q.texture->sdlTexture() && SDL_GetTextureScaleMode(q.texture->sdlTexture(), &scale) == 0 &&
                 scale != SDL_ScaleModeNearest);
            // Its own covers, for the batches below, are taken from its quads as drawn (before
            // their empty margins are cut off, which would split them).
            hidden.own.clear();
            const bool rebuild = !hidden.above.empty() || q.texture;
            hidden.vertices.clear();
            hidden.indices.clear();
            bool changed = false;
            AxisQuad a;
            SDL_Rect r;
            for (size_t k = 0; k + 3 <= n;) {
                if (k + 6 <= n && axisQuad(v, idx + k, a)) {
                    if (coverOf(q, a, r)) hidden.own.push_back(r);
                    if (rebuild && cutQuad(q, a, linear))
                        changed = true;
                    else if (rebuild)
                        keep(v, idx + k, 6);
                    k += 6;
                    continue;
                }
                if (!hidden.above.empty() && triangleHidden(q, idx + k))
                    changed = true;
                else if (rebuild)
                    keep(v, idx + k, 3);
                k += 3;
            }
            if (changed) {
                q.vertices.swap(hidden.vertices);
                q.indices.swap(hidden.indices);
                q.vertexCount = q.vertices.size();
                q.indexCount = q.indices.size();
            }
            for (const SDL_Rect& r : hidden.own)
                addCover(r);
        }
    }

    void submitQueue() {
        if (queued > 1) hideCovered();
        for (size_t i = 0; i < queued; ++i) {
            QueuedBatch& q = queue[i];
            if (q.fill) {
                submitFill();
                continue;
            }
            if (q.indexCount == 0) {
                q.texture = nullptr;
                continue;
            }
            submitBatch(q.texture.get(), q.blend, q.clipped ? &q.clip : nullptr, q.vertices.data(),
                        q.vertexCount, q.indices.data(), q.indexCount);
            q.texture = nullptr;
        }
        queued = 0;
    }

    void dropQueue() {
        for (size_t i = 0; i < queued; ++i)
            queue[i].texture = nullptr;
        queued = 0;
        batchVertexCount = batchIndexCount = 0;
        batchTexture = nullptr;
    }

    // Everything drawn so far reaches SDL, in order.
    void drain() {
        flush();
        fillClear();
        submitQueue();
    }

    // Adds checked triangles to the batch, flushing first when the texture or blending changes.
    void append(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                BlendFunc blend) {
        Surface& s = current();
        if (!s.clips.empty() && (s.clips.back().w <= 0 || s.clips.back().h <= 0)) return; // clipped away
        // A picture with nothing drawn (a touch area) changes no pixel blended or added: not drawn.
        if (texture && !texture->isTarget() &&
            (texture->drawnBounds().size.width <= 0 || texture->drawnBounds().size.height <= 0) &&
            (blend == BlendFunc::ALPHA_NON_PREMULTIPLIED || blend == BlendFunc::ADDITIVE))
            return;
        if (texture && !texture->prepareForDraw()) return;
        if (texture && texture == current().target.get()) {
            STAGE_ASSERT(texture != current().target.get()); // a target cannot draw into itself
            return;
        }
        // An opaque picture drawn at full opacity covers what lies below exactly as blending would,
        // so it is drawn without reading the pixels below. Mixed in one batch with the same picture
        // drawn translucent, the batch blends: the same pixels, one draw.
        const bool opaque =
            texture && texture->isOpaque() && blend == BlendFunc::ALPHA_NON_PREMULTIPLIED &&
            std::all_of(vertices, vertices + vertexCount, [](const Vertex& v) { return v.color.a == 255; });
        const BlendFunc effective = opaque ? BlendFunc::DISABLE : blend;
        // An opaque picture over the whole frame hides whatever the frame drew so far: it is
        // dropped before it reaches SDL. Only the frame queues: binding a target drains it.
        bool covers = false;
        if (targets.empty() && clearSkippable && effective == BlendFunc::DISABLE && vertexCount == 4 &&
            frame.clips.size() == clearClipDepth) {
            SDL_Vertex corners[4];
            for (int i = 0; i < 4; ++i)
                corners[i].position = toPixels(s, vertices[i].x, vertices[i].y);
            covers = quadCovers(corners, vertexCount, indices, indexCount, pixelsOf(clearRect));
        }
        if (covers)
            dropQueue();
        else
            fillClear();
        if (batchIndexCount > 0 && batchTexture.get() == texture && batchRequested == blend)
            batchBlend = batchBlend == effective ? effective : blend;
        else if (batchIndexCount > 0 && (batchTexture.get() != texture || !(batchBlend == effective)))
            flush();
        if (batchIndexCount == 0) {
            batchTexture = texture;
            batchBlend = effective;
            batchRequested = blend;
        }
        // Written through pointers: this runs once per sprite per frame.
        const size_t base = batchVertexCount, indexBase = batchIndexCount;
        batchVertexCount += static_cast<size_t>(vertexCount);
        batchIndexCount += static_cast<size_t>(indexCount);
        if (batchVertices.size() < batchVertexCount)
            batchVertices.resize(std::max(batchVertexCount, 2 * batchVertices.size()));
        if (batchIndices.size() < batchIndexCount)
            batchIndices.resize(std::max(batchIndexCount, 2 * batchIndices.size()));
        SDL_Vertex* out = batchVertices.data() + base;
        for (int i = 0; i < vertexCount; ++i) {
            const Vertex& v = vertices[i];
            out[i] = SDL_Vertex{toPixels(s, v.x, v.y), SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                SDL_FPoint{v.u, v.v}};
        }
        int* outIndex = batchIndices.data() + indexBase;
        const int first = static_cast<int>(base);
        for (int i = 0; i < indexCount; ++i)
            outIndex[i] = first + indices[i];
    }

    void bindSurface(const Surface& s) {
        SDL_SetRenderTarget(renderer, s.target ? s.target->sdlTexture() : nullptr);
    }

    bool readPixels(Image& out, int width, int height) {
        Image image(width, height);
        if (image.empty()) return false;
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), width * 4) != 0) {
            STAGE_LOG_WARN("cannot read pixels: %s", SDL_GetError());
            return false;
        }
        out = std::move(image);
        return true;
    }
};

Renderer* Renderer::getInstance() {
    // Never destroyed: textures released during exit must still find it.
    static Renderer* instance = new Renderer();
    return instance;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::open(const std::string& title, int frameWidth, int frameHeight, bool headless) {
    if (isOpen()) close();
    if (frameWidth <= 0 || frameHeight <= 0) {
        STAGE_LOG_ERROR("bad frame size %dx%d", frameWidth, frameHeight);
        return false;
    }
    Impl& d = *impl_;
    keepGLDriverLoaded();
    if (headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // Choosing a backend by name turns SDL's command batching off unless asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        STAGE_LOG_ERROR("cannot start video: %s", SDL_GetError());
        return false;
    }

    int windowWidth = frameWidth, windowHeight = frameHeight;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (headless) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // Leave room for the window's title bar and frame.
            const float fit =
                std::min(static_cast<float>(usable.w) / static_cast<float>(frameWidth),
                         static_cast<float>(usable.h) * 0.94f / static_cast<float>(frameHeight));
            if (fit < 1) {
                windowWidth = std::max(1, static_cast<int>(std::floor(static_cast<float>(frameWidth) * fit)));
                windowHeight =
                    std::max(1, static_cast<int>(std::floor(static_cast<float>(frameHeight) * fit)));
            }
        }
    }
    d.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                windowHeight, flags);
    if (!d.window) {
        STAGE_LOG_ERROR("cannot open window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    for (const char* name : {"opengl", "opengles2"}) {
        const int index = findDriver(name);
        if (index < 0) continue;
        d.renderer =
            SDL_CreateRenderer(d.window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (d.renderer) break;
        STAGE_LOG_INFO("render driver %s unavailable: %s", name, SDL_GetError());
    }
    if (!d.renderer) {
        // Plays, but without custom blend modes; headless tests insist on OpenGL.
        STAGE_LOG_WARN("no OpenGL renderer; falling back to SDL's software renderer");
        d.renderer = SDL_CreateRenderer(d.window, findDriver("software"), SDL_RENDERER_SOFTWARE);
    }
    if (!d.renderer) {
        STAGE_LOG_ERROR("cannot create a renderer: %s", SDL_GetError());
        SDL_DestroyWindow(d.window);
        d.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_RendererInfo info;
    d.driver = SDL_GetRendererInfo(d.renderer, &info) == 0 ? info.name : "";
    d.headless = headless;
    d.finishFrame = nullptr;
    if (headless && (d.driver == "opengl" || d.driver == "opengles2"))
        d.finishFrame = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    d.fullscreen = false;
    d.frameWidth = frameWidth;
    d.frameHeight = frameHeight;
    d.designWidth = static_cast<float>(frameWidth);
    d.designHeight = static_cast<float>(frameHeight);
    d.drawCalls = d.lastDrawCalls = 0;
    d.shaded = d.lastShaded = 0;
    d.clearPending = false;
    d.layoutFrame();
    if (windowWidth == frameWidth && windowHeight == frameHeight)
        STAGE_LOG_INFO("renderer %s, window %dx%d%s", d.driver.c_str(), windowWidth, windowHeight,
                       headless ? " (headless)" : "");
    else
        STAGE_LOG_INFO("renderer %s, window %dx%d (asked %dx%d; the screen is smaller)", d.driver.c_str(),
                       windowWidth, windowHeight, frameWidth, frameHeight);
    return true;
}

void Renderer::close() {
    Impl& d = *impl_;
    if (!d.renderer) return;
    d.drain();
    d.clearPending = false;
    d.targets.clear();
    d.frame.clips.clear();
    SDL_SetRenderTarget(d.renderer, nullptr);
    Texture::forgetAllGpuTextures();
    SDL_DestroyRenderer(d.renderer);
    d.renderer = nullptr;
    SDL_DestroyWindow(d.window);
    d.window = nullptr;
    d.driver.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Renderer::isOpen() const {
    return impl_->renderer != nullptr;
}
bool Renderer::isHeadless() const {
    return impl_->headless;
}
std::string Renderer::driverName() const {
    return impl_->driver;
}

void Renderer::setDesignSize(float width, float height) {
    if (!(width > 0) || !(height > 0)) {
        STAGE_LOG_WARN("bad design size %gx%g", static_cast<double>(width), static_cast<double>(height));
        return;
    }
    impl_->flush();
    impl_->designWidth = width;
    impl_->designHeight = height;
    impl_->layoutFrame();
}

Size Renderer::getDesignSize() const {
    return {impl_->designWidth, impl_->designHeight};
}
Size Renderer::getFrameSize() const {
    return {static_cast<float>(impl_->frameWidth), static_cast<float>(impl_->frameHeight)};
}

Vec2 Renderer::windowToDesign(int x, int y) const {
    Impl& d = *impl_;
    d.layoutFrame();
    float px = static_cast<float>(x), py = static_cast<float>(y);
    if (d.window) {
        // Window coordinates and output pixels differ on scaled displays.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(d.window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            px = px * static_cast<float>(d.frame.pixelWidth) / static_cast<float>(ww);
            py = py * static_cast<float>(d.frame.pixelHeight) / static_cast<float>(wh);
        }
    }
    return {(px - d.frame.offsetX) / d.frame.scale,
            d.frame.designHeight - (py - d.frame.offsetY) / d.frame.scale};
}

void Renderer::beginFrame(Color4B clear) {
    Impl& d = *impl_;
    if (!d.renderer) return;
    d.drain();
    STAGE_ASSERT(d.targets.empty());
    d.targets.clear();
    d.frame.clips.clear();
    d.bindSurface(d.frame);
    d.layoutFrame();
    d.drawCalls = 0;
    d.shaded = 0;
    SDL_RenderSetClipRect(d.renderer, nullptr);
    const SDL_FRect design{d.frame.offsetX, d.frame.offsetY, d.designWidth * d.frame.scale,
                           d.designHeight * d.frame.scale};
    // Pixel edges of the design rectangle; where it leaves bars, they get the backdrop and
    // nothing drawn for the game reaches them.
    const int x0 = static_cast<int>(std::lround(design.x)), y0 = static_cast<int>(std::lround(design.y));
    const int x1 = static_cast<int>(std::lround(design.x + design.w));
    const int y1 = static_cast<int>(std::lround(design.y + design.h));
    d.clearSkippable = isWhole(design.x) && isWhole(design.y) && isWhole(design.x + design.w) &&
                       isWhole(design.y + design.h);
    d.clearColor = clear;
    d.clearRect = design;
    const bool plain = x0 <= 0 && y0 <= 0 && x1 >= d.frame.pixelWidth && y1 >= d.frame.pixelHeight;
    // Every frame starts from a plain clear, which the GL driver does without shading: a frame
    // that starts without one makes a software driver load the last frame's pixels into its
    // tiles first (at start-up its threads fault the whole frame's memory in at once). It is not
    // counted as shaded.
    SDL_SetRenderDrawColor(d.renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(d.renderer);
    if (d.observer) {
        RecordedDraw r;
        r.kind = RecordedDraw::Kind::Clear;
        r.color = SDL_Color{clear.r, clear.g, clear.b, clear.a};
        d.observer(r);
    }
    if (!plain) {
        const SDL_Rect inner{x0, y0, x1 - x0, y1 - y0};
        d.drawBars(design, inner);
        d.frame.clips.push_back(inner);
    }
    d.clearClipDepth = d.frame.clips.size();
    // The clear already holds the design rectangle's colour unless the backdrop was drawn over
    // the whole frame (a design rectangle off whole pixels): only then does its fill wait.
    d.clearPending = !plain && !d.clearSkippable;
}

void Renderer::endFrame() {
    Impl& d = *impl_;
    if (!d.renderer) return;
    d.drain();
    d.lastDrawCalls = d.drawCalls;
    d.lastShaded = d.shaded;
    if (d.headless) {
        SDL_RenderFlush(d.renderer);
        if (d.finishFrame) d.finishFrame();
    } else
        SDL_RenderPresent(d.renderer);
}

void Renderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendFunc blend) {
    Impl& d = *impl_;
    if (!d.renderer || !vertices || !indices || vertexCount <= 0 || indexCount <= 0) return;
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            STAGE_ASSERT(indices[i] >= 0 && indices[i] < vertexCount);
            return;
        }
    }
    d.append(texture, vertices, vertexCount, indices, indexCount, blend);
}

void Renderer::drawQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc blend) {
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    Impl& d = *impl_;
    if (d.renderer) d.append(texture, corners, 4, indices, 6, blend);
}

void Renderer::pushClip(const Rect& r) {
    Impl& d = *impl_;
    d.flush();
    Surface& s = d.current();
    const SDL_FPoint topLeft = d.toPixels(s, r.getMinX(), r.getMaxY());
    const SDL_FPoint bottomRight = d.toPixels(s, r.getMaxX(), r.getMinY());
    const int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    const int x1 = static_cast<int>(std::lround(bottomRight.x)),
              y1 = static_cast<int>(std::lround(bottomRight.y));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    const SDL_Rect outer = s.clips.empty() ? SDL_Rect{0, 0, s.pixelWidth, s.pixelHeight} : s.clips.back();
    intersect(clip, outer, &clip);
    s.clips.push_back(clip);
}

void Renderer::popClip() {
    Impl& d = *impl_;
    d.flush();
    Surface& s = d.current();
    STAGE_ASSERT(!s.clips.empty());
    if (!s.clips.empty()) s.clips.pop_back();
}

void Renderer::flush() {
    impl_->drain();
}

void Renderer::textureChanging(Texture* texture) {
    Impl& d = *impl_;
    for (size_t i = 0; i < d.queued; ++i) {
        if (d.queue[i].texture.get() == texture) {
            // Earlier batches showed the old pixels; the batch being collected shows the new.
            d.submitQueue();
            return;
        }
    }
}

void Renderer::beginTarget(Texture* target, Color4B clear, bool clearFirst) {
    Impl& d = *impl_;
    if (!target || !target->isTarget()) {
        STAGE_LOG_WARN("render target missing or not a target");
        // Keep begin and end paired: draws until endTarget go nowhere visible.
        d.flush();
        Surface none;
        none.clips.push_back(SDL_Rect{0, 0, 0, 0});
        none.target = d.targets.empty() ? nullptr : d.targets.back().target;
        d.targets.push_back(none);
        return;
    }
    if (!d.renderer) {
        if (clearFirst) {
            Image cleared(target->width(), target->height());
            for (int y = 0; y < cleared.height(); ++y)
                for (int x = 0; x < cleared.width(); ++x)
                    cleared.setPixel(x, y, clear.r, clear.g, clear.b, clear.a);
            target->updatePixels(cleared);
        }
        return;
    }
    d.drain();
    if (!target->prepareForDraw()) return;
    Surface s;
    s.target = target;
    s.scale = 1;
    s.designHeight = static_cast<float>(target->height());
    s.pixelWidth = target->width();
    s.pixelHeight = target->height();
    d.targets.push_back(s);
    d.bindSurface(s);
    if (clearFirst) {
        SDL_RenderSetClipRect(d.renderer, nullptr);
        SDL_SetRenderDrawColor(d.renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(d.renderer);
        d.shaded += static_cast<double>(s.pixelWidth) * s.pixelHeight;
        if (d.observer) {
            RecordedDraw r;
            r.kind = RecordedDraw::Kind::Clear;
            r.surface = target->sdlTexture();
            r.color = SDL_Color{clear.r, clear.g, clear.b, clear.a};
            d.observer(r);
        }
    }
}

void Renderer::endTarget() {
    Impl& d = *impl_;
    if (!d.renderer) return;
    d.flush();
    STAGE_ASSERT(!d.targets.empty());
    if (d.targets.empty()) return;
    d.targets.pop_back();
    d.bindSurface(d.current());
}

bool Renderer::readFrame(Image& out) {
    Impl& d = *impl_;
    if (!d.renderer) {
        STAGE_LOG_WARN("no renderer to read the frame from");
        return false;
    }
    d.flush();
    if (!d.targets.empty()) SDL_SetRenderTarget(d.renderer, nullptr);
    d.fillClear();
    d.submitQueue();
    d.layoutFrame();
    const bool ok = d.readPixels(out, d.frame.pixelWidth, d.frame.pixelHeight);
    if (!d.targets.empty()) d.bindSurface(d.current());
    return ok;
}

bool Renderer::readTarget(Texture* target, Image& out) {
    Impl& d = *impl_;
    if (!target || !target->isTarget()) {
        STAGE_LOG_WARN("read of a texture that is not a render target");
        return false;
    }
    if (!d.renderer || !target->sdlTexture()) {
        // CPU-only target (no renderer): its pixels are all there is.
        if (!target->hasPixels()) return false;
        out = *target->pixels();
        return true;
    }
    d.flush();
    const bool bound = !d.targets.empty() && d.targets.back().target.get() == target;
    if (!bound) SDL_SetRenderTarget(d.renderer, target->sdlTexture());
    const bool ok = d.readPixels(out, target->width(), target->height());
    if (!bound) d.bindSurface(d.current());
    return ok;
}

SDL_Renderer* Renderer::sdlRenderer() const {
    return impl_->renderer;
}
SDL_Window* Renderer::sdlWindow() const {
    return impl_->window;
}

void Renderer::setFullscreen(bool on) {
    Impl& d = *impl_;
    if (!d.window || d.headless || on == d.fullscreen) return;
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(d.window);
    if (on) {
        SDL_GetWindowPosition(d.window, &d.windowedX, &d.windowedY);
        SDL_GetWindowSize(d.window, &d.windowedW, &d.windowedH);
        // Without a window manager nobody honours the full-screen request: the window would keep
        // its place while its drawable grows to the screen, leaving a sliver of the game. So the
        // window first covers the screen by itself, then asks to be full screen.
        if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0) {
            SDL_SetWindowBordered(d.window, SDL_FALSE);
            SDL_SetWindowPosition(d.window, bounds.x, bounds.y);
            SDL_SetWindowSize(d.window, bounds.w, bounds.h);
        }
        if (SDL_SetWindowFullscreen(d.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            STAGE_LOG_WARN("full screen refused: %s", SDL_GetError());
        d.fullscreen = true;
        return;
    }
    SDL_SetWindowFullscreen(d.window, 0);
    SDL_SetWindowBordered(d.window, SDL_TRUE);
    if (d.windowedW > 0) {
        SDL_SetWindowSize(d.window, d.windowedW, d.windowedH);
        SDL_SetWindowPosition(d.window, d.windowedX, d.windowedY);
    }
    d.fullscreen = false;
}

bool Renderer::isFullscreen() const {
    return impl_->fullscreen;
}
int Renderer::lastDrawCalls() const {
    return impl_->lastDrawCalls;
}
double Renderer::lastShadedPixels() const {
    return impl_->lastShaded;
}
void Renderer::setDrawObserver(std::function<void(const RecordedDraw&)> observer) {
    impl_->observer = std::move(observer);
}

} // namespace stage
