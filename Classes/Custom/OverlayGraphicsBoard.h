#pragma once

#include "stage/base/RefPtr.h"
#include "stage/core/Node.h"

#include <string>
#include <vector>

namespace stage {
class Sprite;
}
class GraphicsBoard;

// A stack of Stencil boards, one per chosen colour; the last is the current one. A new colour sits
// on top of the old paint until its first stroke, which drops the older layers. The overlay has
// no size of its own: each layer stands at the overlay's origin with the overlay's anchor, and
// points given to it are in its parent's space.
class OverlayGraphicsBoard : public stage::Node {
  public:
    // Null when the first layer cannot be made. The last flag has no effect.
    static OverlayGraphicsBoard* Create(const std::string& picture, const std::string& brush,
                                        const stage::Color4B& colour, bool unused = false);

    // Pushes a new Stencil layer on top; null (and nothing changes) when it cannot be made.
    GraphicsBoard* ChangeGraphicsBoard(const std::string& picture, const std::string& brush,
                                       const stage::Color4B& colour, bool unused = false);
    bool IsCurrentNative(const std::string& picture) const {
        return !current_.empty() && picture == current_;
    }
    GraphicsBoard* getLatestGraphicsBoard() const;
    const std::vector<stage::RefPtr<GraphicsBoard>>& getLayers() const { return layers_; }

    void SetBrush(stage::Sprite* brush, const stage::Color4B& colour);
    void SetEraser(stage::Sprite* brush, bool fill);
    // Paints or erases, as the last SetBrush or SetEraser chose.
    void BrushMove(const stage::Vec2& from, const stage::Vec2& to);
    void EraserMove(const stage::Vec2& from, const stage::Vec2& to);
    void ClearGraphicsBoards();

    void setAnchorPoint(const stage::Vec2& anchor) override;
    const char* typeName() const override { return "OverlayGraphicsBoard"; }

  private:
    OverlayGraphicsBoard() = default;
    void stroke(const stage::Vec2& from, const stage::Vec2& to);

    std::vector<stage::RefPtr<GraphicsBoard>> layers_;
    std::string current_;
    stage::Vec2 layerAnchor_{0.5f, 0.5f};
};
