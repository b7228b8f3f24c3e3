/*
 * Builds the game list and handles entering and leaving the module. The list comes from a layout
 * file: its first row serves as a model, is cloned into three rows, and carries the game buttons
 * only in the top one. A tapped button passes its tag as the game index to the preview, which
 * replaces this scene. The close button and the back key both end in leaveFromList(), where a
 * stored flag, reset on first entry, picks the result code.
 */
#include "minigames/MiniGame.h"

#include "minigames/MiniBaseLayer.h"
#include "minigames/MiniGTools.h"
#include "minigames/MiniGameCatalog.h"
#include "minigames/MiniGamePreview.h"
#include "minigames/MiniLoadingLayer.h"
#include "stage/base/RefPtr.h"
#include "stage/core/Director.h"
#include "stage/core/Log.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/ListView.h"

#include <string>

using namespace stage;

namespace {
// Where the three games' buttons sit across the first row, as shares of the window width.
constexpr float ITEM_X[MINI_GAME_COUNT] = {0.2f, 0.5f, 0.8f};
constexpr int ROWS = 3;
} // namespace

Scene* MiniGame::loadMiniGame(bool firstEntry) {
    if (firstEntry) {
        // Cleared on first entry only, so a later return to the loading screen keeps the record
        // that a game was started.
        UserDefault::getInstance()->setBoolForKey(HAS_RUN_MINIGAME, false);
        UserDefault::getInstance()->flush();
        // Arms returnGameMainScene(); without it a request to leave would do nothing.
        MiniGTools::getInstance()->enterModule();
    }
    Scene* scene = Scene::create();
    scene->addChild(MiniLoadingLayer::create());
    return scene;
}

Scene* MiniGame::createScene() {
    Scene* scene = Scene::create();
    scene->addChild(MiniGame::create());
    return scene;
}

MiniGame* MiniGame::create() {
    auto* layer = new MiniGame();
    // The layer is not yet in the autorelease pool here, so a failed one has to be deleted by
    // hand.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void MiniGame::leaveFromList() {
    const bool started = UserDefault::getInstance()->getBoolForKey(HAS_RUN_MINIGAME, false);
    // A missing key reads as false and therefore counts as left without playing.
    MiniGTools::getInstance()->returnGameMainScene(started ? 0 : 2);
}

void MiniGame::leaveForMissingLayout(Node* screen) {
    // Called from init(), when the screen is not yet in a running scene; popping at once would hit
    // whatever scene is on top then. The timer fires only after the screen has entered.
    screen->scheduleOnce([](float) { leaveFromList(); }, 0, "MINI_LEAVE");
}

std::string MiniGame::dumpJson() {
    std::string screen = "none";
    std::string fields;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (MiniGTools::getInstance()->isInModule() && scene) {
        // The screen is recognised by the type of the scene's direct children, so a layer nested
        // deeper would not be found. The extra fields carry their own leading comma, giving for
        // example {"screen": "preview", "game": 1}.
        for (Node* child : scene->getChildren()) {
            if (dynamic_cast<MiniLoadingLayer*>(child)) screen = "loading";
            if (dynamic_cast<MiniGame*>(child)) screen = "list";
            if (auto* preview = dynamic_cast<MiniGamePreview*>(child)) {
                screen = "preview";
                fields = ", \"game\": " + std::to_string(preview->getGameIndex());
            }
            if (auto* game = dynamic_cast<MiniBaseLayer*>(child)) {
                screen = "game";
                fields = ", " + game->dumpFields();
            }
        }
    }
    return "{\"screen\": \"" + screen + "\"" + fields + "}";
}

bool MiniGame::init() {
    Node* root = ui::LayoutReader::createNode(folder_ + "Mini_UI_List.json");
    if (!root) {
        // Success is still reported, since create() would delete a failed layer and the scheduled
        // leave along with it.
        leaveForMissingLayout(this);
        return true;
    }
    addChild(root);
    const Size win = Director::getInstance()->getWinSize();
    minilayout::stretchToWindow(root->findChildByName("Image_Bg"));
    if (Node* coins = root->findChildByName("Image_CoinBg")) coins->setVisible(false);

    Node* top = root->findChildByName("Panel_Top");
    minilayout::putAtTop(top);
    // Without a top panel the height is 0 and the list gets the whole window.
    const float topHeight = top ? top->getContentSize().height : 0;
    closeButton_ = dynamic_cast<ui::Widget*>(root->findChildByName("Button_Close"));
    if (closeButton_) {
        closeButton_->setPositionX(win.width - closeButton_->getContentSize().width / 2 - 10);
        closeButton_->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { onCloseTouched(s, t); });
    }
    if (Node* title = root->findChildByName("Img_Title")) title->setPositionX(win.width / 2);
    if (Node* bar = root->findChildByName("Image_Bar")) {
        bar->setPosition(0, win.height - bar->getContentSize().height);
        minilayout::spanWidth(bar);
    }

    auto* list = dynamic_cast<ui::ListView*>(root->findChildByName("ListView_Items"));
    ui::Widget* row = list && !list->getItems().empty() ? list->getItem(0) : nullptr;
    if (!row) {
        STAGE_LOG_WARN("%sMini_UI_List.json has no ListView_Items/Panel_Row", folder_.c_str());
        // The screen stays up without games, and the back key still leaves it.
        return true;
    }
    list->setContentSize(Size(win.width, win.height - topHeight));
    // Holds a reference to the model row, because removeAllItems() drops the list's own and could
    // destroy the row before it is cloned.
    RefPtr<ui::Widget> model(row);
    list->removeAllItems();
    for (int r = 0; r < ROWS; ++r) {
        ui::Widget* copy = model->clone();
        for (int k = 0; k < MINI_GAME_COUNT; ++k) {
            // Layout names count from 1 while game indexes count from 0, so k = 0 looks for
            // Item_1.
            Node* item = copy->findChildByName("Item_" + std::to_string(k + 1));
            if (!item) continue;
            if (r > 0) {
                // Rows below the first keep only their background.
                copy->removeChild(item, true);
                continue;
            }
            if (auto* image = dynamic_cast<ui::ImageView*>(item))
                image->loadTexture(folder_ + miniGameInfo(k)->listIcon);
            item->setPositionX(win.width * ITEM_X[k]);
            // The tag is how onItemTouched() learns the game index, so it must stay equal to k.
            item->setTag(k);
            if (auto* widget = dynamic_cast<ui::Widget*>(item)) {
                widget->setTouchEnabled(true);
                widget->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { onItemTouched(s, t); });
            }
        }
        list->pushBackCustomItem(copy);
    }
    list->doLayout();
    MiniGTools::getInstance()->showNormalPopAd();
    MiniGTools::getInstance()->showBannerAd();
    return true;
}

void MiniGame::onEnter() {
    // The keyboard is switched on after the base has entered and off before it exits, so back keys
    // arrive only while the list is on stage.
    MiniLayer::onEnter();
    setKeyboardEnabled(true);
}

void MiniGame::onExit() {
    setKeyboardEnabled(false);
    MiniLayer::onExit();
}

void MiniGame::onItemTouched(Ref* sender, ui::TouchEventType type) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    switch (type) {
    case ui::TouchEventType::BEGAN:
        item->setScale(1.1f);
        break;
    case ui::TouchEventType::MOVED:
    case ui::TouchEventType::CANCELED:
        // A finger that moves only loses the enlarged look; an ENDED event after it still opens
        // the game.
        item->setScale(1);
        break;
    case ui::TouchEventType::ENDED:
        MiniGTools::getInstance()->playEffect(EFFECT_BUTTON);
        item->setScale(1);
        // Replacing instead of pushing keeps the module one scene deep, so the single pop on
        // leaving reaches the scene below.
        Director::getInstance()->replaceScene(MiniGamePreview::createScene(item->getTag()));
        break;
    }
}

void MiniGame::onCloseTouched(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED) return;
    MiniGTools::getInstance()->playEffect(EFFECT_BUTTON);
    close();
}

void MiniGame::onBackKey() {
    close();
}

void MiniGame::close() {
    // Both ways of closing are shut before leaving, so a second key press or tap does not repeat
    // it. A null button is accepted by delayEnableWidget().
    setKeyboardEnabled(false);
    MiniGTools::delayEnableWidget(closeButton_);
    leaveFromList();
}
