#pragma once

#include "stage/core/Scene.h"

#include <string>

namespace stage {
class EventListenerKeyboard;
class Sprite;
} // namespace stage

// A full-window layer of the mini-games that hears the back key while it is switched on, and
// knows the language folder its layouts and pictures come from ("Minigames_ch/" or
// "Minigames_en/", read when the layer is made).
class MiniLayer : public stage::Layer {
  public:
    ~MiniLayer() override;
    void setKeyboardEnabled(bool enabled);
    const std::string& folder() const { return folder_; }

  protected:
    MiniLayer();
    virtual void onBackKey() {}
    std::string folder_;

  private:
    stage::EventListenerKeyboard* keyListener_ = nullptr;
    stage::Node* keyNode_ = nullptr;
};

// The pieces of a layout every screen of the module places the same way.
namespace minilayout {
// Anchor (0, 0) at (0, 0), stretched to the window on each axis.
void stretchToWindow(stage::Node* node);
// Its bottom edge where its top must be for it to touch the window's top.
void putAtTop(stage::Node* node);
// Scaled across the whole window width.
void spanWidth(stage::Node* node);
// Scaled across the whole window width, by as much upright, so round things stay round.
void spanWidthUniformly(stage::Node* node);
enum class Edge { Top, Bottom };
// Fills `height` beyond one edge of a picture with that edge's row of pixels stretched over it,
// so a plain sky, wall or floor grows with a tall window while the picture keeps its shape. The
// strip goes beside the picture in its parent; none is made for a height of 0 or less.
stage::Sprite* extendEdge(stage::Node* picture, Edge edge, float height);
} // namespace minilayout
