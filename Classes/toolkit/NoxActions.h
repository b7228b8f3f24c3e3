#pragma once

#include <functional>

namespace stage {
class Node;
}

namespace nox {

// The stock animations that give every button and popup the same feel. Each does nothing for a
// null node and runs the built action on the node.
class NoxActions {
  public:
    static void ButtonAction(stage::Node* node);
    static void ItemAction(stage::Node* node);
    static void ButtonActionForever(stage::Node* node);
    static void ButtonActionyuan(stage::Node* node);
    static void PulseNode(stage::Node* node, float a, float b, float duration, bool repeat, bool stopFirst);
    static void RoteNode(stage::Node* node, float a, float b, float duration, bool repeat, bool stopFirst);
    static void BulgeNode(stage::Node* node, float fromX, float fromY, float toX, float toY,
                          std::function<void()> call = nullptr);
    static void BulgeNode(stage::Node* node, float from, float to, std::function<void()> call = nullptr);
    static void BulgeNodeReverse(stage::Node* node, float to, float from,
                                 std::function<void()> call = nullptr);
};

} // namespace nox
