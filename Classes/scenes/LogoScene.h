/*
 * Declares the logo's scene; create() returns null when init() fails.
 */
#pragma once

#include "stage/core/Scene.h"

class LogoScene : public stage::Scene {
  public:
    static LogoScene* create();
    bool init() override;
    ~LogoScene() override;
    const char* typeName() const override { return "LogoScene"; }
};
