#pragma once

#include "stage/base/Geometry.h"

#include <string>
#include <vector>

namespace stage {
class Node;
}

// Small layout and time helpers shared by the screens.
class GTools {
  public:
    static GTools* getInstance();

    // Centre of the window.
    void layoutCenter(stage::Node* node);
    // Keeps the node's distance from the right edge as authored on a 640-wide design.
    void layoutRight(stage::Node* node);
    // The node's bounding box in world space (origin converted, size kept).
    stage::Rect toWorldRect(stage::Node* node);
    static long currentMachineTime();
    // Asks the host for a native advert over `rect` (design units), in screen pixels; a centred
    // advert passes x = -1.
    static void showNativeWithRect(const stage::Rect& rect, bool centred);

    std::vector<std::string> texts;
};
