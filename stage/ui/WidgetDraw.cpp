/*
 * Fills, draws and releases sprites that a widget keeps outside the node tree, and copies whole
 * node trees. A held sprite starts in makePictureSprite, gets its picture from loadPicture, is
 * drawn by drawHeld in the colour widgetDrawColor works out, and ends in releaseSprite. cloneNode
 * leaves widgets to their own clone(). For other types it builds a new node, copies the shared
 * properties and comes back through cloneChildrenInto for each child.
 */
#include "stage/ui/WidgetDraw.h"

#include "stage/core/DrawNode.h"
#include "stage/core/Log.h"
#include "stage/core/Sprite.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/Widget.h"

#include <typeinfo>

namespace stage::ui {

bool loadPicture(Sprite* sprite, const std::string& file) {
    if (!sprite || file.empty()) return false;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(file)) {
        sprite->setSpriteFrame(frame);
        return true;
    }
    return sprite->setTexture(file);
}

Sprite* makePictureSprite() {
    Sprite* sprite = Sprite::create();
    // This reference belongs to the caller, who gives it back through releaseSprite; no parent
    // node keeps the sprite alive.
    sprite->retain();
    return sprite;
}

void releaseSprite(Sprite*& sprite) {
    if (sprite) sprite->release();
    // The pointer is passed by reference and cleared here, so a second call does nothing.
    sprite = nullptr;
}

Color3B widgetDrawColor(const Widget* widget) {
    Color3B c = widget->getDisplayedColor();
    if (!widget->isBright()) {
        // Integer halving rounds down: 255 becomes 127 and 1 becomes 0. Opacity is not touched.
        c.r = static_cast<uint8_t>(c.r / 2);
        c.g = static_cast<uint8_t>(c.g / 2);
        c.b = static_cast<uint8_t>(c.b / 2);
    }
    return c;
}

void drawHeld(Sprite* sprite, Renderer* renderer, const AffineTransform& transform, Color3B color,
              uint8_t opacity) {
    // A sprite fresh from makePictureSprite has no texture until a picture loads, so it is skipped
    // here.
    if (!sprite || !sprite->getTexture()) return;
    // With no parent to inherit from, the sprite gets its colour and opacity again at each draw,
    // replacing what it had.
    sprite->setColor(color);
    sprite->setOpacity(opacity);
    sprite->draw(renderer, transform.concat(sprite->getNodeToParentTransform()));
}

void copyNodeProperties(Node* to, const Node* from) {
    to->setName(from->getName());
    to->setTag(from->getTag());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setIgnoreAnchorPointForPosition(from->isIgnoreAnchorPointForPosition());
    to->setContentSize(from->getContentSize());
    to->setPosition(from->getPosition());
    to->setScaleX(from->getScaleX());
    to->setScaleY(from->getScaleY());
    to->setRotation(from->getRotation());
    to->setVisible(from->isVisible());
    to->setOpacity(from->getOpacity());
    to->setColor(from->getColor());
    to->setCascadeOpacityEnabled(from->isCascadeOpacityEnabled());
    to->setCascadeColorEnabled(from->isCascadeColorEnabled());
    to->setLocalZOrder(from->getLocalZOrder());
}

namespace {

void cloneChildrenInto(Node* to, const Node* from) {
    for (Node* child : from->getChildren()) {
        if (Node* copy = cloneNode(child)) to->addChild(copy, child->getLocalZOrder());
    }
}

} // namespace

Node* cloneNode(const Node* node) {
    if (!node) return nullptr;
    // This returns before the property and child copying below, so clone() alone decides what a
    // copied widget carries.
    if (const auto* widget = dynamic_cast<const Widget*>(node)) return widget->clone();

    Node* copy = nullptr;
    if (const auto* skeleton = dynamic_cast<const SkeletonAnimation*>(node)) {
        auto* source = const_cast<SkeletonAnimation*>(skeleton);
        auto* s = SkeletonAnimation::createWithData(source->skeleton().data());
        if (s) {
            // Only the animation on track 0 is carried over, and it loops in the copy. With
            // nothing playing there, the copy gets no animation.
            if (const AnimationData* current = source->state().getCurrent(0))
                s->setAnimation(0, current->name, true);
            s->setTimeScale(source->getTimeScale());
        }
        copy = s;
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(node)) {
        auto* p = ParticleSystem::createWithConfig(particles->emitter().config(), node->getName());
        if (p) {
            p->setTexture(particles->getTexture());
            p->setPositionType(particles->getPositionType());
            p->setAutoRemoveOnFinish(particles->isAutoRemoveOnFinish());
        }
        copy = p;
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(node);
               sprite && typeid(*node) == typeid(Sprite)) {
        // The exact type test keeps subclasses of Sprite out: they would lose their own state
        // here, so they fall through to the warning instead.
        Sprite* s = sprite->getSpriteFrame() ? Sprite::createWithSpriteFrame(sprite->getSpriteFrame())
                                             : Sprite::create();
        s->setFlippedX(sprite->isFlippedX());
        s->setFlippedY(sprite->isFlippedY());
        s->setBlendFunc(sprite->getBlendFunc());
        copy = s;
    } else if (const auto* clip = dynamic_cast<const ClippingNode*>(node);
               clip && typeid(*node) == typeid(ClippingNode)) {
        copy = ClippingNode::create(clip->getClippingRegion());
    } else if (typeid(*node) == typeid(Node)) {
        copy = Node::create();
    }
    if (!copy) {
        // Reached for an unsupported type and also when a create call above returned null. The
        // parent's copy then goes on without this node and its whole subtree.
        STAGE_LOG_WARN("clone: cannot copy node '%s' of type %s", node->getName().c_str(), node->typeName());
        return nullptr;
    }
    copyNodeProperties(copy, node);
    cloneChildrenInto(copy, node);
    return copy;
}

} // namespace stage::ui
