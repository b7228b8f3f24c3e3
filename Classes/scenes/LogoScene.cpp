#include "scenes/LogoScene.h"

#include "shell/SceneManager.h"

LogoScene* LogoScene::create() {
    auto* scene = new LogoScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool LogoScene::init() { return stage::Scene::init(); }

LogoScene::~LogoScene() { SceneManager::getInstance()->removeUnusedTextures(); }
