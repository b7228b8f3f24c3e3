/*
 * Turns touches, the back key and typed text into calls on the director's event dispatcher or on
 * the one text handler. A touch lives in a single slot from its down to its up or cancel, so a
 * move or an up without a down is ignored.
 */
#include "stage/app/Input.h"

#include "stage/core/Director.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Touch.h"

#include <SDL.h>

namespace stage::input {

namespace {
Touch* current = nullptr;
TextHandler textHandler;
EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}
} // namespace

void touchDown(Vec2 p) {
    // A second press with no up in between cancels the first touch, or that touch would never end
    // for its listeners.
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
    // Emptied before the dispatch, so a listener that asks isTouching() or starts a new touch
    // finds the slot free.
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

bool isTouching() {
    return current != nullptr;
}

void back() {
    dispatcher()->dispatchKey(KeyCode::Back, true);
    dispatcher()->dispatchKey(KeyCode::Back, false);
}

void setTextHandler(TextHandler handler) {
    const bool was = static_cast<bool>(textHandler);
    textHandler = std::move(handler);
    const bool now = static_cast<bool>(textHandler);
    // Swapping one handler for another leaves the platform's text input running.
    if (was == now || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (now)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool hasTextHandler() {
    return static_cast<bool>(textHandler);
}

void typeText(const std::string& utf8) {
    // A copy: the handler may end editing and replace itself.
    if (TextHandler handler = textHandler) handler(TextKey::Text, utf8);
}

void typeKey(TextKey key) {
    if (TextHandler handler = textHandler) handler(key, "");
}

} // namespace stage::input
