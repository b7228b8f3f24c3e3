/*
 * Declares a node that collects shape calls and a node that limits where its subtree appears.
 * Adding a shape only stores it, and nothing reaches the renderer until draw runs. draw leaves the
 * list as it is, so a shape that changes every frame needs clear before it is added again.
 */
#pragma once

#include "stage/core/Node.h"

#include <vector>

namespace stage {

// Shapes in plain colour, kept in node space until cleared.
class DrawNode : public Node {
  public:
    // Returns an autoreleased node, which must be retained to outlive the next drain of the pool.
    static DrawNode* create();
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Half a unit on either side makes a line one node unit thick, so it scales with the node.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
        drawSegment(from, to, 0.5f, color);
    }
    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    void drawSolidCircle(const Vec2& centre, float radius, int segments, const Color4F& color);
    // Convex polygon: filled, with an optional border.
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    void clear();
    // Read at draw time for the whole batch, so it also affects shapes added earlier.
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    const char* typeName() const override { return "DrawNode"; }

  private:
    // Points are in node space and the colour is without the node's opacity, which draw multiplies
    // in.
    struct Tri {
        Vec2 p[3];
        Color4B color;
    };
    std::vector<Tri> triangles_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

// Draws its children only inside a rectangle of its own space.
class ClippingNode : public Node {
  public:
    static ClippingNode* create(const Rect& region);
    void setClippingRegion(const Rect& region) { region_ = region; }
    const Rect& getClippingRegion() const { return region_; }
    // When off, the children are drawn unclipped and the region is kept.
    void setClippingEnabled(bool on) { enabled_ = on; }
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    const char* typeName() const override { return "ClippingNode"; }

  private:
    Rect region_;
    bool enabled_ = true;
};

} // namespace stage
