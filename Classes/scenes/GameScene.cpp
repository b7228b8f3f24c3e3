#include "scenes/GameScene.h"

#include "shell/SceneManager.h"

GameScene* GameScene::create() {
    auto* scene = new GameScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool GameScene::init() { return stage::Scene::init(); }

GameScene::~GameScene() { SceneManager::getInstance()->removeUnusedTextures(); }
