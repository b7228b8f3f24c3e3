#pragma once

#include "stage/base/Geometry.h"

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
} // namespace input

} // namespace stage
