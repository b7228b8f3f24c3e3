#pragma once

#include "stage/base/RefPtr.h"
#include "stage/core/Node.h"
#include "stage/particles/ParticleEmitter.h"
#include "stage/render/Renderer.h"

#include <string>
#include <vector>

namespace stage {

class ParticleBatchNode;
class Texture;

// A particle system node: emits from its origin, updated every frame while it runs, drawn as one
// batch of textured quads with its blend function. With auto-remove on, it leaves its parent once
// it has stopped and its last particle has died.
class ParticleSystem : public Node {
  public:
    // From a particle plist; null (with a log line) when the file is missing or damaged.
    static ParticleSystem* create(const std::string& plistFile);
    // An empty system for code to configure; it emits nothing until given a rate and a life.
    static ParticleSystem* createWithTotalParticles(int numberOfParticles);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, const std::string& source);

    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, const std::string& source);
    const char* typeName() const override { return "ParticleSystem"; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    void resetSystem() { emitter_.resetSystem(); }
    void stopSystem() { emitter_.stopSystem(); }
    bool isActive() const { return emitter_.isActive(); }
    int getParticleCount() const { return emitter_.getParticleCount(); }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    void setPositionType(ParticlePositionType type) { emitter_.setPositionType(type); }
    ParticlePositionType getPositionType() const { return emitter_.getPositionType(); }
    void setStartColor(const Color4F& c) { emitter_.setStartColor(c); }
    void setStartColorVar(const Color4F& c) { emitter_.setStartColorVar(c); }
    void setEndColor(const Color4F& c) { emitter_.setEndColor(c); }
    void setEndColorVar(const Color4F& c) { emitter_.setEndColorVar(c); }
    Color4F getStartColor() const { return emitter_.getStartColor(); }
    Color4F getEndColor() const { return emitter_.getEndColor(); }
    void setEmissionRate(float perSecond) { emitter_.setEmissionRate(perSecond); }
    float getEmissionRate() const { return emitter_.getEmissionRate(); }
    void setTotalParticles(int total) { emitter_.setTotalParticles(total); }
    int getTotalParticles() const { return emitter_.getTotalParticles(); }
    void setDuration(float seconds) { emitter_.setDuration(seconds); }
    float getDuration() const { return emitter_.getDuration(); }

    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc blend) { emitter_.setBlendFunc(blend); }
    BlendFunc getBlendFunc() const { return emitter_.config().blend; }

    ParticleEmitter& emitter() { return emitter_; }
    const ParticleEmitter& emitter() const { return emitter_; }

    // Appends up to maxQuads of this system's quads, in the space `transform` maps to (world
    // space from a draw); answers how many it appended.
    int appendQuads(const AffineTransform& transform, std::vector<Vertex>& vertices,
                    std::vector<int>& indices, int maxQuads) const;

  private:
    ParticleEmitter emitter_;
    RefPtr<Texture> texture_;
    bool autoRemove_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace stage
