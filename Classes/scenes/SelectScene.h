#pragma once

#include "stage/core/Scene.h"

class SelectScene : public stage::Scene {
public:
    static SelectScene* create();
    bool init() override;
    ~SelectScene() override;
    const char* typeName() const override { return "SelectScene"; }
};
