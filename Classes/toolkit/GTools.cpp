/*
 * Places nodes relative to the current window size and converts design units to world space or
 * screen pixels; the layout helpers skip a null node.
 */
#include "toolkit/GTools.h"

#include "platform/NoxSDK.h"
#include "shell/Metrics.h"
#include "stage/core/Clock.h"
#include "stage/core/Director.h"
#include "stage/core/Node.h"

GTools* GTools::getInstance() {
    static GTools* instance = new GTools();
    return instance;
}

void GTools::layoutCenter(stage::Node* node) {
    if (!node) return;
    const stage::Size win = stage::Director::getInstance()->getWinSize();
    node->setPosition(win.width / 2, win.height / 2);
}

void GTools::layoutRight(stage::Node* node) {
    if (!node) return;
    const stage::Size win = stage::Director::getInstance()->getWinSize();
    // With NOX_DEFAULT_W at 640, a node authored at x = 600 lies 40 from the edge; a window 720
    // wide puts it at 680. Call it once per authored position, as a second call would shift the
    // node again, to 760.
    node->setPositionX(win.width - (NOX_DEFAULT_W - node->getPositionX()));
}

stage::Rect GTools::toWorldRect(stage::Node* node) {
    if (!node) return stage::Rect::ZERO;
    stage::Rect box = node->getBoundingBox();
    // The bounding box is in the parent's space, so the parent does the conversion; without a
    // parent it stays as it is.
    if (stage::Node* parent = node->getParent()) box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

long GTools::currentMachineTime() {
    return static_cast<long>(stage::Clock::now());
}

void GTools::showNativeWithRect(const stage::Rect& rect, bool centred) {
    const int x = centred ? -1 : static_cast<int>(rect.origin.x * GAME_DESTINY_X);
    NoxSDK::showNativeAdWithRect(x, static_cast<int>(rect.origin.y * GAME_DESTINY_Y),
                                 static_cast<int>(rect.size.width * GAME_DESTINY_X),
                                 static_cast<int>(rect.size.height * GAME_DESTINY_Y), 0);
}
