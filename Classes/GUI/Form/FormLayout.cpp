/*
 * Finds nodes in loaded layouts and fits them to the window with the layout scale. Lookups pass
 * through child, which accepts a null root, so calls can be chained and a missing node costs a log
 * line.
 */
#include "GUI/Form/FormLayout.h"

#include "shell/Metrics.h"
#include "stage/core/Log.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/Widget.h"

namespace formlayout {

stage::Node* load(const std::string& file) {
    return stage::ui::LayoutReader::createNode(file);
}

stage::Node* child(stage::Node* root, const std::string& name) {
    if (!root) return nullptr;
    stage::Node* found = root->findChildByName(name);
    if (!found) STAGE_LOG_WARN("missing node: %s under %s", name.c_str(), root->getName().c_str());
    return found;
}

stage::ui::Widget* widget(stage::Node* root, const std::string& name) {
    stage::Node* found = child(root, name);
    auto* w = dynamic_cast<stage::ui::Widget*>(found);
    // An absent node was already logged by child, so only a wrong type is logged here.
    if (found && !w) STAGE_LOG_WARN("node %s is not a widget", name.c_str());
    return w;
}

stage::Vec2 scalePosition(stage::Node* node) {
    if (!node) return stage::Vec2();
    const stage::Vec2 authored = node->getPosition();
    node->setPosition(authored.x * NOX_SCALE_X, authored.y * NOX_SCALE_Y);
    return node->getPosition() - authored;
}

void scaleSize(stage::Node* node) {
    if (node) node->setScale(NOX_SCALE_X, NOX_SCALE_Y);
}

// Call this once per node: the position is multiplied again on a second call, while the scale is
// simply set.
void scalePositionAndSize(stage::Node* node) {
    scalePosition(node);
    scaleSize(node);
}

} // namespace formlayout
