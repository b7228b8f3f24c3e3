#pragma once

#include "stage/core/Scene.h"

// The window-sized layer behind popups that takes every touch beginning on it.
class UIMask : public stage::LayerColor {
  public:
    // Black, alpha 0 when transparent, else 85.
    static UIMask* create(int tag, bool transparent);
    static void cols(stage::Node* node);
    int getMaskTag() const { return maskTag; }

  private:
    explicit UIMask(int tag) : maskTag(tag) {}
    bool initMask(bool transparent);
    int maskTag;
};
