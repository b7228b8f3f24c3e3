/*
 * Declares the title screen's scene; create() returns null when init() fails.
 */
#pragma once

#include "stage/core/Scene.h"

class HomeScene : public stage::Scene {
  public:
    static HomeScene* create();
    bool init() override;
    ~HomeScene() override;
    const char* typeName() const override { return "HomeScene"; }
};
