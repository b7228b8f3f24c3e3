#include "minigames/MiniLayer.h"

#include "platform/NoxSDK.h"
#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"

using namespace stage;

MiniLayer::MiniLayer() : folder_(NoxSDK::getGameLanguage()) {
    Layer::init();
    // The back key must still reach a paused game (to resume it): its listener hangs on a child
    // that pauses with nothing.
    keyNode_ = Node::create();
    addChild(keyNode_);
}

MiniLayer::~MiniLayer() {
    setKeyboardEnabled(false);
}

void MiniLayer::setKeyboardEnabled(bool enabled) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled && !keyListener_) {
        keyListener_ = EventListenerKeyboard::create();
        keyListener_->retain();
        keyListener_->onKeyReleased = [this](KeyCode key, Event* event) {
            if (key != KeyCode::Back) return;
            if (event) event->stopPropagation();
            onBackKey();
        };
        dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, keyNode_);
    } else if (!enabled && keyListener_) {
        dispatcher->removeEventListener(keyListener_);
        keyListener_->release();
        keyListener_ = nullptr;
    }
}

namespace minilayout {

void stretchToWindow(Node* node) {
    if (!node) return;
    const Size win = Director::getInstance()->getWinSize();
    const Size size = node->getContentSize();
    node->setAnchorPoint(Vec2::ZERO);
    node->setPosition(Vec2::ZERO);
    if (size.width > 0 && size.height > 0) node->setScale(win.width / size.width, win.height / size.height);
}

void putAtTop(Node* node) {
    if (!node) return;
    const Size win = Director::getInstance()->getWinSize();
    node->setPositionY(win.height - node->getContentSize().height);
}

void spanWidth(Node* node) {
    if (!node || node->getContentSize().width <= 0) return;
    node->setScaleX(Director::getInstance()->getWinSize().width / node->getContentSize().width);
}

} // namespace minilayout
