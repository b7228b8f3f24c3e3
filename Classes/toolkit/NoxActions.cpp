/*
 * Builds short scale and rotation animations and runs them on a node, ignoring a null one. Some
 * first stop whatever the node is running, so that repeated presses do not pile up; the others run
 * alongside it. Scales are absolute, except in ButtonActionyuan, which works from the node's own.
 */
#include "toolkit/NoxActions.h"

#include "stage/core/Action.h"
#include "stage/core/Node.h"

using namespace stage;

namespace nox {

namespace {
// Squash, stretch, settle: 0.1 s each.
Sequence* pressBounce() {
    // The last step goes to scale 1, not to the earlier scale: a node drawn at 0.5 ends up at full
    // size.
    return Sequence::create(ScaleTo::create(0.1f, 1.2f, 0.8f), ScaleTo::create(0.1f, 0.8f, 1.2f),
                            ScaleTo::create(0.1f, 1, 1));
}
} // namespace

void NoxActions::ButtonAction(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(pressBounce());
}

void NoxActions::ItemAction(Node* node) {
    if (!node) return;
    // Nothing is stopped here, so movement already running on the node goes on during the bounce.
    node->runAction(pressBounce());
}

void NoxActions::ButtonActionForever(Node* node) {
    if (!node) return;
    node->stopAllActions();
    // One round takes 1.3 s: 0.3 s of bounce and a 1 s pause.
    node->runAction(RepeatForever::create(Sequence::create(pressBounce(), DelayTime::create(1))));
}

void NoxActions::ButtonActionyuan(Node* node) {
    if (!node) return;
    node->stopAllActions();
    const float s = node->getScale();
    // A node at scale 0.5 goes to 0.4, then 0.6, and back to 0.5.
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 0.8f * s), ScaleTo::create(0.1f, 1.2f * s),
                                     ScaleTo::create(0.1f, s)));
}

void NoxActions::PulseNode(Node* node, float a, float b, float duration, bool repeat, bool stopFirst) {
    if (!node) return;
    if (stopFirst) node->stopAllActions();
    // A single pulse takes twice the duration and leaves the node at scale b, so b should be the
    // resting size.
    auto* pulse = Sequence::create(EaseExponentialIn::create(ScaleTo::create(duration, a)),
                                   EaseExponentialOut::create(ScaleTo::create(duration, b)));
    if (repeat)
        node->runAction(RepeatForever::create(pulse));
    else
        node->runAction(pulse);
}

void NoxActions::RoteNode(Node* node, float a, float b, float duration, bool repeat, bool stopFirst) {
    if (!node) return;
    if (stopFirst) node->stopAllActions();
    auto* swing = Sequence::create(RotateTo::create(duration, a), RotateTo::create(duration, 0),
                                   RotateTo::create(duration, b), RotateTo::create(duration, 0));
    // A swing has four parts and ends upright. With a duration of 0.1 s, three swings take 1.2 s
    // and the rest 2 s, so a round lasts 3.2 s.
    auto* round = Sequence::create(Repeat::create(swing, 3), DelayTime::create(2));
    if (repeat)
        node->runAction(RepeatForever::create(round));
    else
        node->runAction(round);
}

void NoxActions::BulgeNode(Node* node, float fromX, float fromY, float toX, float toY,
                           std::function<void()> call) {
    if (!node) return;
    // The start scale is set at once, before the first frame of the animation; the easing then
    // overshoots the target slightly and settles on it.
    node->setScale(fromX, fromY);
    std::vector<FiniteTimeAction*> steps{EaseBackOut::create(ScaleTo::create(0.3f, toX, toY))};
    // The callback is the last step of the sequence, so it does not run if the node's actions are
    // stopped before the end.
    if (call) steps.push_back(CallFunc::create(std::move(call)));
    node->runAction(Sequence::create(steps));
}

void NoxActions::BulgeNode(Node* node, float from, float to, std::function<void()> call) {
    BulgeNode(node, from, from, to, to, std::move(call));
}

// The target comes first and the start second, the reverse of BulgeNode; swapping them would play
// the change backwards.
void NoxActions::BulgeNodeReverse(Node* node, float to, float from, std::function<void()> call) {
    if (!node) return;
    node->setScale(from);
    std::vector<FiniteTimeAction*> steps{EaseBackIn::create(ScaleTo::create(0.4f, to))};
    if (call) steps.push_back(CallFunc::create(std::move(call)));
    node->runAction(Sequence::create(steps));
}

} // namespace nox
