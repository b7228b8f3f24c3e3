#pragma once

#include "stage/base/Geometry.h"

#include <string>

namespace stage {
class Node;
namespace ui {
class Widget;
}
} // namespace stage

// Small helpers for laying out loaded interface files on windows of any shape.
namespace formlayout {

// Loads an interface file; null (the reader logs) when it is missing.
stage::Node* load(const std::string& file);
// The named descendant; null with one log line naming the file's root when absent.
stage::Node* child(stage::Node* root, const std::string& name);
stage::ui::Widget* widget(stage::Node* root, const std::string& name);
// Multiplies the node's position by the layout scale.
// Returns how far the node moved (nothing for a missing node).
stage::Vec2 scalePosition(stage::Node* node);
// Multiplies the node's position and sets its scale to the layout scale.
void scalePositionAndSize(stage::Node* node);
// Sets the node's scale to the layout scale.
void scaleSize(stage::Node* node);

} // namespace formlayout
