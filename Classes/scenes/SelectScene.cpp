#include "scenes/SelectScene.h"

#include "shell/SceneManager.h"

SelectScene* SelectScene::create() {
    auto* scene = new SelectScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool SelectScene::init() { return stage::Scene::init(); }

SelectScene::~SelectScene() { SceneManager::getInstance()->removeUnusedTextures(); }
