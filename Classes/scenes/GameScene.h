#pragma once

#include "stage/core/Scene.h"

class GameScene : public stage::Scene {
public:
    static GameScene* create();
    bool init() override;
    ~GameScene() override;
    const char* typeName() const override { return "GameScene"; }
};
