/*
 * Collects the quads of several particle systems into one vertex and index list and draws them
 * with a single call. The addChild overloads here go through adopt, which refuses other nodes and
 * hands the system the batch's texture; setTexture and visit rely on that when they cast children
 * without checking. The particle limit is shared among the children each time the batch is
 * visited.
 */
#include "stage/particles/ParticleBatchNode.h"

#include "stage/core/Log.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/render/Texture.h"

namespace stage {

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture* texture, int capacity) {
    auto* batch = new ParticleBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool ParticleBatchNode::initWithTexture(Texture* texture, int capacity) {
    if (!Node::init()) return false;
    // A null texture still batches (untextured quads); the system that lacked it has logged why.
    texture_ = texture;
    // Zero or a negative capacity falls back to 500.
    capacity_ = capacity > 0 ? capacity : 500;
    return true;
}

void ParticleBatchNode::setTexture(Texture* texture) {
    texture_ = texture;
    for (Node* child : getChildren())
        static_cast<ParticleSystem*>(child)->setTexture(texture);
}

void ParticleBatchNode::setBlendFunc(BlendFunc blend) {
    blend_ = blend;
    blendSet_ = true;
}

bool ParticleBatchNode::adopt(Node* child) {
    auto* system = dynamic_cast<ParticleSystem*>(child);
    if (!system) {
        STAGE_ASSERT(system != nullptr && "a particle batch holds particle systems only");
        return false;
    }
    // Has to run before the child is added, while the count still tells whether it is the first. A
    // blend set through setBlendFunc wins.
    if (!blendSet_ && getChildrenCount() == 0) blend_ = system->getBlendFunc();
    system->setTexture(texture_.get());
    return true;
}

void ParticleBatchNode::addChild(Node* child, int localZOrder) {
    if (adopt(child)) Node::addChild(child, localZOrder);
}

void ParticleBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (adopt(child)) Node::addChild(child, localZOrder, tag);
}

void ParticleBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    if (adopt(child)) Node::addChild(child, localZOrder, name);
}

void ParticleBatchNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible() || !renderer) return;
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // Clearing keeps the vectors' allocated memory, so later frames can reuse it.
    vertices_.clear();
    indices_.clear();
    int room = capacity_;
    for (Node* child : getChildren()) {
        if (!child->isVisible() || room <= 0) continue;
        const auto* system = static_cast<const ParticleSystem*>(child);
        // Earlier children use up the limit first: with a capacity of 500, a first system that
        // appends 400 leaves 100 for the next.
        room -=
            system->appendQuads(world.concat(child->getNodeToParentTransform()), vertices_, indices_, room);
    }
    if (indices_.empty()) return;
    renderer->drawTriangles(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                            indices_.data(), static_cast<int>(indices_.size()), blend_);
}

} // namespace stage
