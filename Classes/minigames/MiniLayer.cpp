/*
 * Switches a layer's back-key listener on and off, and fits layout pieces to a window of any
 * shape. The listener lives from setKeyboardEnabled(true) until it is switched off or the layer is
 * destroyed, and hands a released back key to the virtual onBackKey(). The placement helpers work
 * from the window size and a node's content size, and do nothing for a null node. extendEdge()
 * measures the picture as it stands, so call it after the picture has been scaled and placed.
 */
#include "minigames/MiniLayer.h"

#include "platform/NoxSDK.h"
#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Sprite.h"
#include "stage/render/Texture.h"
#include "stage/ui/ImageView.h"

using namespace stage;

MiniLayer::MiniLayer() : folder_(NoxSDK::getGameLanguage()) {
    Layer::init();
    // The back key must still reach a paused game (to resume it): its listener hangs on a child
    // that pauses with nothing.
    keyNode_ = Node::create();
    addChild(keyNode_);
}

MiniLayer::~MiniLayer() {
    // The listener's lambda holds this, so it has to leave the dispatcher before the object is
    // gone.
    setKeyboardEnabled(false);
}

void MiniLayer::setKeyboardEnabled(bool enabled) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled && !keyListener_) {
        keyListener_ = EventListenerKeyboard::create();
        // Paired with the release below; it keeps keyListener_ valid until then.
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

void spanWidthUniformly(Node* node) {
    if (!node || node->getContentSize().width <= 0) return;
    node->setScale(Director::getInstance()->getWinSize().width / node->getContentSize().width);
}

Sprite* extendEdge(Node* picture, Edge edge, float height) {
    if (!picture || !picture->getParent() || height <= 0) return nullptr;
    Texture* texture = nullptr;
    if (auto* image = dynamic_cast<ui::ImageView*>(picture))
        texture = image->getRenderer() ? image->getRenderer()->getTexture() : nullptr;
    else if (auto* sprite = dynamic_cast<Sprite*>(picture))
        texture = sprite->getTexture();
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    const float w = static_cast<float>(texture->width());
    // Rows count down from the top: in a texture 512 pixels high the bottom edge is row 511.
    const float row = edge == Edge::Top ? 0.f : static_cast<float>(texture->height() - 1);
    Sprite* strip = Sprite::createWithTexture(texture, Rect(0, row, w, 1));
    if (!strip) return nullptr;
    const Rect box = picture->getBoundingBox();
    // The anchor makes the strip grow away from the picture: up from its top edge or down from its
    // bottom edge.
    strip->setAnchorPoint(Vec2(0, edge == Edge::Top ? 0.f : 1.f));
    strip->setPosition(box.getMinX(), edge == Edge::Top ? box.getMaxY() : box.getMinY());
    // The source is w by 1 pixels, so a 640-pixel row under a box 960 wide, with a height of 50,
    // gets the scale (1.5, 50).
    strip->setScale(box.size.width / w, height);
    picture->getParent()->addChild(strip, picture->getLocalZOrder());
    return strip;
}

} // namespace minilayout
