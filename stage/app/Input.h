#pragma once

#include "stage/base/Geometry.h"

#include <functional>
#include <string>

namespace stage {

// Touches and keys into the event dispatcher, from the window's mouse and keyboard or from a
// script. One finger: touch 0.
namespace input {
void touchDown(Vec2 designPoint);
void touchMove(Vec2 designPoint);
void touchUp(Vec2 designPoint);
void touchCancel();
bool isTouching();
// The back key: pressed and released.
void back();

// Typed text goes to whoever edits text now (a text field), from the window's text input or a
// script. Setting a handler turns the platform's text input on; an empty one turns it off.
enum class TextKey { Text, Backspace, Enter };
using TextHandler = std::function<void(TextKey key, const std::string& utf8)>;
void setTextHandler(TextHandler handler);
bool hasTextHandler();
void typeText(const std::string& utf8);
void typeKey(TextKey key);
} // namespace input

} // namespace stage
