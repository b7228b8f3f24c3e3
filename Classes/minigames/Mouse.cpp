/*
 * Builds an armature that runs or is knocked out, taking both animations from its kind's row in
 * hitmouse::KINDS.
 */
#include "minigames/Mouse.h"

#include "minigames/HitMouseRules.h"
#include "stage/armature/ArmatureDataManager.h"

#include <algorithm>

Mouse* Mouse::create(const std::string& armatureName, MOUSE kind) {
    stage::ArmatureData* data = stage::ArmatureDataManager::getInstance()->getArmatureData(armatureName);
    if (!data) return nullptr;
    auto* mouse = new Mouse();
    if (!mouse->initWithData(data)) {
        mouse->release();
        return nullptr;
    }
    // The kind later indexes KINDS unchecked, so it is held in range here: -1 becomes 0.
    // setMouse() itself does not clamp.
    mouse->setMouse(std::clamp(kind, 0, static_cast<int>(hitmouse::KINDS.size()) - 1));
    mouse->autorelease();
    return mouse;
}

void Mouse::playRunAnimation() {
    setMovementEventCallFunc(nullptr);
    playWithIndex(hitmouse::KINDS[kind_].runAnimation);
}

void Mouse::playKnockOutAnimation() {
    playWithIndex(hitmouse::KINDS[kind_].knockAnimation);
}

stage::Rect Mouse::collisionRect() const {
    return hitmouse::mouseCollisionRect(getPosition(), getContentSize());
}
