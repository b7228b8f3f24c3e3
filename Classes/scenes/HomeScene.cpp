/*
 * Shows the home form as its child and drops unused textures when it goes; create() gives an
 * autoreleased scene, or null when the base init fails.
 */
#include "scenes/HomeScene.h"

#include "GUI/Form/HomeForm.h"
#include "GUI/Form/UIFactory.h"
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

bool HomeScene::init() {
    if (!stage::Scene::init()) return false;
    if (auto* form = UIFactory::getInstance()->showHomeForm()) addChild(form);
    return true;
}

HomeScene::~HomeScene() {
    SceneManager::getInstance()->removeUnusedTextures();
}
