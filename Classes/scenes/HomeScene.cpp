#include "scenes/HomeScene.h"

#include "shell/SceneManager.h"

HomeScene* HomeScene::create() {
    auto* scene = new HomeScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool HomeScene::init() { return stage::Scene::init(); }

HomeScene::~HomeScene() { SceneManager::getInstance()->removeUnusedTextures(); }
