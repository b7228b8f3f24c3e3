/*
 * Restarts the hub's music and shows the select form, keeping a pointer to it for getSelectForm.
 * Without a form the scene still starts, and that pointer stays null.
 */
#include "scenes/SelectScene.h"

#include "GUI/Form/SelectForm.h"
#include "GUI/Form/UIFactory.h"
#include "shell/SceneManager.h"
#include "sound/SoundManage.h"

namespace {
constexpr int MUSIC_HUB = 1;
}

SelectScene* SelectScene::create() {
    auto* scene = new SelectScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool SelectScene::init() {
    if (!stage::Scene::init()) return false;
    SoundManage::getInstance()->stopMusic();
    SoundManage::getInstance()->playMusic(MUSIC_HUB);
    selectForm = UIFactory::getInstance()->showSelectForm();
    if (selectForm) addChild(selectForm);
    return true;
}

SelectScene::~SelectScene() {
    SceneManager::getInstance()->removeUnusedTextures();
}
