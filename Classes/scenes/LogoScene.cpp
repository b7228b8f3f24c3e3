/*
 * Shows the logo form as its child and drops unused textures when it goes; create() gives an
 * autoreleased scene, or null when the base init fails.
 */
#include "scenes/LogoScene.h"

#include "GUI/Form/LogoForm.h"
#include "GUI/Form/UIFactory.h"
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

bool LogoScene::init() {
    if (!stage::Scene::init()) return false;
    if (auto* form = UIFactory::getInstance()->showLogoForm()) addChild(form);
    return true;
}

LogoScene::~LogoScene() {
    SceneManager::getInstance()->removeUnusedTextures();
}
