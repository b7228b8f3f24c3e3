#include "stage/app/Input.h"

#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Touch.h"

namespace stage::input {

namespace {
Touch* current = nullptr;
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
} // namespace

void touchDown(Vec2 p) {
    if (current) touchCancel();
    current = new Touch(0, p);
    dispatcher()->dispatchTouchBegan(current);
}

void touchMove(Vec2 p) {
    if (!current) return;
    current->moveTo(p);
    dispatcher()->dispatchTouchMoved(current);
}

void touchUp(Vec2 p) {
    if (!current) return;
    current->moveTo(p);
    Touch* t = current;
    current = nullptr;
    dispatcher()->dispatchTouchEnded(t);
    t->release();
}

void touchCancel() {
    if (!current) return;
    Touch* t = current;
    current = nullptr;
    dispatcher()->dispatchTouchCancelled(t);
    t->release();
}

bool isTouching() { return current != nullptr; }

void back() {
    dispatcher()->dispatchKey(KeyCode::Back, true);
    dispatcher()->dispatchKey(KeyCode::Back, false);
}

} // namespace stage::input
