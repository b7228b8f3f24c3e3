/*
 * Breaks shapes down into flat-coloured triangles and draws them as one batch. The shape methods
 * all end in drawTriangle, which appends to triangles_, and draw later moves the stored points
 * through the node's transform. The clipping node adds no geometry: it puts a clip rectangle
 * around the normal visit of its subtree.
 */
#include "stage/core/DrawNode.h"

#include "stage/render/Renderer.h"

#include <cmath>

namespace stage {

namespace {
Color4B toBytes(const Color4F& c) {
    auto b = [](float v) {
        return static_cast<uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255));
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
constexpr float PI = 3.14159265358979323846f;
} // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->init();
    node->autorelease();
    return node;
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    triangles_.push_back({{a, b, c}, toBytes(color)});
}

// The two points are opposite corners, and the rectangle is split along the diagonal between them.
void DrawNode::drawSolidRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    drawTriangle(o, {d.x, o.y}, d, color);
    drawTriangle(o, d, {o.x, d.y}, color);
}

// Builds a flat-ended quad around the line, with radius as half its thickness. From (0,0) to
// (10,0) with radius 2, n is (0,10) * 0.2 = (0,2), so the quad covers y from -2 to 2.
void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const Vec2 dir = to - from;
    const float len = dir.length();
    // A segment without length has no direction, and dividing by len below would fail.
    if (len <= 0) return;
    const Vec2 n = Vec2(-dir.y, dir.x) * (radius / len);
    drawTriangle(from + n, to + n, to - n, color);
    drawTriangle(from + n, to - n, from - n, color);
}

// Each edge is one unit thick and centred on the outline, so half a unit lies outside the
// rectangle.
void DrawNode::drawRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    drawSegment(o, {d.x, o.y}, 0.5f, color);
    drawSegment({d.x, o.y}, d, 0.5f, color);
    drawSegment(d, {o.x, d.y}, 0.5f, color);
    drawSegment({o.x, d.y}, o, 0.5f, color);
}

void DrawNode::drawSolidCircle(const Vec2& c, float radius, int segments, const Color4F& color) {
    // Fewer than three slices would enclose no area.
    segments = std::max(3, segments);
    for (int i = 0; i < segments; ++i) {
        // Angles come from the index instead of a running sum, so one slice's a1 equals the next
        // slice's a0 and no gap opens between them.
        const float a0 = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        drawTriangle(c, c + Vec2(std::cos(a0), std::sin(a0)) * radius,
                     c + Vec2(std::cos(a1), std::sin(a1)) * radius, color);
    }
}

void DrawNode::drawDot(const Vec2& c, float radius, const Color4F& color) {
    drawSolidCircle(c, radius, 24, color);
}

// Fills with a fan from points[0], giving count - 2 triangles, so five points make three. The fan
// is right only for convex outlines. borderWidth is used as a segment radius: a value of 2 gives
// an edge 4 units across.
void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!points || count < 3) return;
    if (fill.a > 0)
        for (int i = 1; i + 1 < count; ++i)
            drawTriangle(points[0], points[i], points[i + 1], fill);
    if (borderWidth > 0 && border.a > 0)
        for (int i = 0; i < count; ++i)
            drawSegment(points[i], points[(i + 1) % count], borderWidth, border);
}

void DrawNode::clear() {
    triangles_.clear();
}

// Opacity is applied to a copy of the colour, so fading the node leaves the stored shapes
// unchanged: alpha 200 at opacity 128 draws as 100. Each triangle has its own three vertices,
// which lets neighbours differ in colour.
void DrawNode::draw(Renderer* renderer, const AffineTransform& t) {
    if (!renderer || triangles_.empty()) return;
    const uint8_t alpha = getDisplayedOpacity();
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(triangles_.size() * 3);
    idx.reserve(triangles_.size() * 3);
    for (const Tri& tri : triangles_) {
        Color4B c = tri.color;
        c.a = static_cast<uint8_t>(c.a * alpha / 255);
        for (const Vec2& p : tri.p) {
            const Vec2 w = t.apply(p);
            idx.push_back(static_cast<int>(v.size()));
            v.push_back({w.x, w.y, 0, 0, c});
        }
    }
    renderer->drawTriangles(nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                            static_cast<int>(idx.size()), blend_);
}

ClippingNode* ClippingNode::create(const Rect& region) {
    auto* node = new ClippingNode();
    node->init();
    node->region_ = region;
    node->autorelease();
    return node;
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!visible_) return;
    if (!enabled_ || !renderer) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // The region is in this node's own space, so its own transform is joined to the parent's
    // before clipping.
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    renderer->pushClip(world.applyToRect(region_));
    Node::visit(renderer, parentTransform);
    // Must pair with pushClip, or the clip would carry over to nodes drawn afterwards.
    renderer->popClip();
}

} // namespace stage
