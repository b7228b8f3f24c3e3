#pragma once

// Helpers the widgets share: pictures by file or frame name, and drawing a picture that is held
// by a widget rather than added as a child.

#include "stage/base/Color.h"
#include "stage/base/Geometry.h"

#include <string>

namespace stage {
class Node;
class Renderer;
class Sprite;
namespace ui {
class Widget;

// A frame of a loaded sprite sheet by that name, else the file under res/ (one log line when
// neither exists). Returns whether the picture was found; the sprite keeps its old one if not.
bool loadPicture(Sprite* sprite, const std::string& file);
// A retained sprite with no picture yet.
Sprite* makePictureSprite();
void releaseSprite(Sprite*& sprite);
// The colour a widget's own pictures draw with: its displayed colour, darkened when not bright.
Color3B widgetDrawColor(const Widget* widget);
// Draws `sprite` (not in the tree) as if it were a child of the node drawn with `transform`.
void drawHeld(Sprite* sprite, Renderer* renderer, const AffineTransform& transform, Color3B color,
              uint8_t opacity);
// Node properties shared by every node type: identity, geometry and looks.
void copyNodeProperties(Node* to, const Node* from);
// A copy of any node the layouts build; null (one log line) for a type that cannot be copied.
Node* cloneNode(const Node* node);

} // namespace ui
} // namespace stage
