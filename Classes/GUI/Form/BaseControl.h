#pragma once

#include "stage/core/Node.h"

// The plain node the visit's tools, problems and tool bar build on.
class BaseControl : public stage::Node {
  public:
    bool init() override { return Node::init(); }
    void onEnter() override { Node::onEnter(); }
    void onExit() override { Node::onExit(); }
};
