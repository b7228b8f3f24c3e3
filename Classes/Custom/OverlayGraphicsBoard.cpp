/*
 * Stacks boards so that a newly chosen picture lies over the earlier ones, and passes brush,
 * eraser and strokes to the top board. A stroke first drops all boards below the top one, then
 * converts its points from the overlay's parent space into the overlay's own, which is the space
 * the board expects.
 */
#include "Custom/OverlayGraphicsBoard.h"

#include "Custom/GraphicsBoard.h"

using stage::Vec2;

OverlayGraphicsBoard* OverlayGraphicsBoard::Create(const std::string& picture, const std::string& brush,
                                                   const stage::Color4B& colour, bool) {
    auto* overlay = new OverlayGraphicsBoard();
    if (!overlay->init() || !overlay->ChangeGraphicsBoard(picture, brush, colour)) {
        delete overlay;
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

GraphicsBoard* OverlayGraphicsBoard::ChangeGraphicsBoard(const std::string& picture, const std::string& brush,
                                                         const stage::Color4B& colour, bool) {
    GraphicsBoard* board = GraphicsBoard::Create(picture, brush, EGraphicsBoardMode::Stencil, colour);
    if (!board) return nullptr;
    // Takes the overlay's latest anchor, so a layer added after setAnchorPoint lines up with the
    // others.
    board->setAnchorPoint(layerAnchor_);
    board->setPosition(Vec2(0, 0));
    addChild(board);
    layers_.emplace_back(board);
    // Set only once the board exists, so a failed change leaves IsCurrentNative answering for the
    // old top layer.
    current_ = picture;
    return board;
}

GraphicsBoard* OverlayGraphicsBoard::getLatestGraphicsBoard() const {
    return layers_.empty() ? nullptr : layers_.back().get();
}

void OverlayGraphicsBoard::SetBrush(stage::Sprite* brush, const stage::Color4B& colour) {
    if (GraphicsBoard* board = getLatestGraphicsBoard()) board->SetBrush(brush, colour);
}

void OverlayGraphicsBoard::SetEraser(stage::Sprite* brush, bool fill) {
    if (GraphicsBoard* board = getLatestGraphicsBoard()) board->SetEraser(brush, fill);
}

void OverlayGraphicsBoard::stroke(const Vec2& from, const Vec2& to) {
    if (layers_.empty()) return;
    // A counted copy, not a reference into layers_, because the vector is overwritten below while
    // the board is still needed.
    stage::RefPtr<GraphicsBoard> latest = layers_.back();
    // Stops before the last entry: of three layers, 0 and 1 go. This happens even when the move is
    // too short to stamp.
    for (size_t i = 0; i + 1 < layers_.size(); ++i)
        layers_[i]->removeFromParent();
    layers_.assign(1, latest);
    const stage::AffineTransform toLocal = getNodeToParentTransform().inverse();
    latest->BrushMove(toLocal.apply(from), toLocal.apply(to));
}

void OverlayGraphicsBoard::BrushMove(const Vec2& from, const Vec2& to) {
    stroke(from, to);
}

void OverlayGraphicsBoard::EraserMove(const Vec2& from, const Vec2& to) {
    stroke(from, to);
}

void OverlayGraphicsBoard::ClearGraphicsBoards() {
    for (const auto& layer : layers_)
        layer->removeFromParent();
    layers_.clear();
    // With the name empty, IsCurrentNative answers false until another board is added.
    current_.clear();
}

void OverlayGraphicsBoard::setAnchorPoint(const Vec2& anchor) {
    // The overlay has no size, so its own anchor moves nothing; its layers carry it.
    Node::setAnchorPoint(anchor);
    layerAnchor_ = anchor;
    for (const auto& layer : layers_)
        layer->setAnchorPoint(anchor);
}
