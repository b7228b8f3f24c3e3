#pragma once

#include "stage/base/RefPtr.h"
#include "stage/core/Node.h"
#include "stage/render/Renderer.h"

#include <vector>

namespace stage {

class ParticleSystem;
class Texture;

// Draws its particle-system children, which all take its texture, in one batch. Children other
// than particle systems are refused.
class ParticleBatchNode : public Node {
  public:
    static ParticleBatchNode* createWithTexture(Texture* texture, int capacity = 500);
    bool initWithTexture(Texture* texture, int capacity);
    const char* typeName() const override { return "ParticleBatchNode"; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* texture);
    // Taken from the first system added unless set.
    void setBlendFunc(BlendFunc blend);
    BlendFunc getBlendFunc() const { return blend_; }
    // Particles drawn at most per frame, over all children.
    int getCapacity() const { return capacity_; }

  private:
    bool adopt(Node* child);

    RefPtr<Texture> texture_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool blendSet_ = false;
    int capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace stage
