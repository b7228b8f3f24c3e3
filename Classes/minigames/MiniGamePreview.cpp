/*
 * Shows one game from the catalogue and turns taps on its buttons into scene changes. create calls
 * build once, which loads the layout, fits it to the window and connects the buttons. The start
 * button then replaces the scene with the game's own, while Button_Back and the back key both go
 * through onBackKey to the list. gameIndex_ picks the pictures as well as the game that is
 * started.
 */
#include "minigames/MiniGamePreview.h"

#include "minigames/MiniBaseLayer.h"
#include "minigames/MiniGTools.h"
#include "minigames/MiniGame.h"
#include "minigames/MiniGameCatalog.h"
#include "stage/core/Director.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/LayoutReader.h"

using namespace stage;

Scene* MiniGamePreview::createScene(int gameIndex) {
    Scene* scene = Scene::create();
    scene->addChild(MiniGamePreview::create(gameIndex));
    return scene;
}

MiniGamePreview* MiniGamePreview::create(int gameIndex) {
    auto* layer = new MiniGamePreview(gameIndex);
    layer->autorelease();
    // The layer is returned even when build fails, so createScene has a child to add in either
    // case; leaving the empty preview is handed to MiniGame.
    if (!layer->build()) MiniGame::leaveForMissingLayout(layer);
    return layer;
}

bool MiniGamePreview::build() {
    const MiniGameInfo* info = miniGameInfo(gameIndex_);
    // An index outside the catalogue skips the layout, so the one test below covers both failures.
    Node* root = info ? ui::LayoutReader::createNode(folder_ + "Mini_UI_Select.json") : nullptr;
    if (!root) return false;
    addChild(root);
    const Size win = Director::getInstance()->getWinSize();
    minilayout::stretchToWindow(root->findChildByName("Image_Bg"));
    Node* top = root->findChildByName("Panel_Top");
    minilayout::putAtTop(top);
    const float topHeight = top ? top->getContentSize().height : 0;
    if (auto* startButton = dynamic_cast<ui::Widget*>(root->findChildByName("Button_Start"))) {
        // A button 100 wide in a window 960 wide goes to x = 900; with a centred anchor that
        // leaves 10 free at the right edge.
        startButton->setPositionX(win.width - startButton->getContentSize().width / 2 - 10);
        startButton->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::ENDED) start();
        });
    }
    // Our own way back for a child without a back key: the list, as the back key does.
    if (auto* back = dynamic_cast<ui::Widget*>(root->findChildByName("Button_Back"))) {
        back->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type != ui::TouchEventType::ENDED) return;
            MiniGTools::getInstance()->playEffect(EFFECT_BUTTON);
            onBackKey();
        });
    }
    if (Node* bar = root->findChildByName("Image_Bar")) {
        bar->setPosition(0, win.height - bar->getContentSize().height);
        minilayout::spanWidth(bar);
    }
    // The middle of the space below the top panel: with a window 640 high and a panel of 100, y is
    // 270.
    if (Node* preview = root->findChildByName("Image_Preview"))
        preview->setPosition(win.width / 2, (win.height - topHeight) / 2);
    if (auto* picture = dynamic_cast<ui::ImageView*>(root->findChildByName("Image_Game")))
        picture->loadTexture(folder_ + info->previewImage);
    if (auto* title = dynamic_cast<ui::ImageView*>(root->findChildByName("Image_Name_Title"))) {
        title->loadTexture(folder_ + info->titleImage);
        // Centred over the window as the list's title is, wide windows included.
        title->setPositionX(win.width / 2);
    }
    return true;
}

void MiniGamePreview::onEnter() {
    MiniLayer::onEnter();
    setKeyboardEnabled(true);
}

void MiniGamePreview::onExit() {
    setKeyboardEnabled(false);
    MiniLayer::onExit();
}

void MiniGamePreview::start() {
    MiniGTools::getInstance()->playEffect(EFFECT_BUTTON);
    // A game that cannot be created leaves the preview where it is (the catalogue logs why).
    MiniBaseLayer* game = createMiniGameLayer(gameIndex_);
    // Leaving here, before the flag is stored, means a game that failed to start is not recorded
    // as run.
    if (!game) return;
    MiniGTools::getInstance()->preloadAllEffect();
    UserDefault::getInstance()->setBoolForKey(HAS_RUN_MINIGAME, true);
    UserDefault::getInstance()->flush();
    Scene* scene = Scene::create();
    scene->addChild(game);
    Director::getInstance()->replaceScene(scene);
}

void MiniGamePreview::onBackKey() {
    // Switched off at once, without waiting for onExit, so that another press of the key does not
    // ask for the list again.
    setKeyboardEnabled(false);
    Director::getInstance()->replaceScene(MiniGame::createScene());
}
