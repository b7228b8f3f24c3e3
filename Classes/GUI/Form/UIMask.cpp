/*
 * Builds a dark or fully transparent layer the size of the visible window that blocks touches from
 * reaching what lies behind it.
 */
#include "GUI/Form/UIMask.h"

#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"

using namespace stage;

UIMask* UIMask::create(int tag, bool transparent) {
    auto* mask = new UIMask(tag);
    if (!mask->initMask(transparent)) {
        mask->release();
        return nullptr;
    }
    mask->autorelease();
    return mask;
}

bool UIMask::initMask(bool transparent) {
    Size size = Director::getInstance()->getVisibleSize();
    if (!initWithColor(Color4B(0, 0, 0, transparent ? 0 : 85), size.width, size.height)) return false;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further, even when the
    // mask has alpha 0.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void UIMask::cols(Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}
