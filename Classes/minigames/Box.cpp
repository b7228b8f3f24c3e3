/*
 * Plays a box's animations, picked by whether it holds the cat, and gives the rectangle it covers.
 */
#include "minigames/Box.h"

#include "minigames/FindCatRules.h"
#include "stage/armature/ArmatureDataManager.h"
#include "stage/core/Action.h"

Box* Box::create(const std::string& armatureName, BOXSTATE state) {
    stage::ArmatureData* data = stage::ArmatureDataManager::getInstance()->getArmatureData(armatureName);
    if (!data) return nullptr;
    auto* box = new Box();
    if (!box->initWithData(data)) {
        box->release();
        return nullptr;
    }
    // This hides a bone, so it comes after the armature is built. The box is returned
    // autoreleased: the caller has to retain it or add it to a parent to keep it.
    box->setState(state);
    box->autorelease();
    return box;
}

void Box::setState(BOXSTATE state) {
    state_ = state;
    // An empty box never shows the cat, whatever its animation does.
    setBoneHidden("cat", state == BOX_EMPTY);
}

void Box::playInitAnimation() {
    playWithIndex(state_ == BOX_CAT ? findcat::ANI_SHOW_CAT : findcat::ANI_SHOW_EMPTY);
}

// The animation is picked at the call, not when the delay ends, so a setState in between does not
// change it.
void Box::playOpenAnimation(float delay) {
    playAfter(state_ == BOX_CAT ? findcat::ANI_OPEN_CAT : findcat::ANI_OPEN_EMPTY, delay);
}

void Box::playOpenWrongAnimation(float delay) {
    playAfter(findcat::ANI_OPEN_WRONG, delay);
}

void Box::playAfter(int index, float delay) {
    if (delay <= 0) {
        playWithIndex(index);
        return;
    }
    runAction(stage::Sequence::create(stage::DelayTime::create(delay),
                                      stage::CallFunc::create([this, index] { playWithIndex(index); })));
}

// Uses the unscaled content size, centred on the position: at (100, 80) with size 40 by 20 the
// rectangle starts at (80, 70).
stage::Rect Box::collisionRect() const {
    const stage::Size& s = getContentSize();
    return stage::Rect(getPositionX() - s.width / 2, getPositionY() - s.height / 2, s.width, s.height);
}
