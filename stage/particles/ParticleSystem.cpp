/*
 * Turns a particle configuration into a scene node whose motion is simulated by its emitter and
 * whose picture is built as textured quads. Creation reads the configuration, checks its capacity,
 * seeds the emitter and, for a plist, finds a texture. While the node is on stage the scheduler
 * calls update, which tells the emitter where it is and may take a finished system out of its
 * parent. Drawing only reads the emitter: appendQuads turns live particles into vertices and
 * indices, either for the node's own draw or for a caller that gathers several systems into shared
 * buffers.
 */
#include "stage/particles/ParticleSystem.h"

#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/particles/ParticleBatchNode.h"
#include "stage/render/Image.h"
#include "stage/render/Texture.h"
#include "stage/render/TextureCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace stage {

namespace {

// Keeps the trailing slash so a file name can be appended directly: "fx/star.plist" gives "fx/",
// and "star.plist" gives an empty string, which leaves the name unchanged.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The texture file as named beside the plist, then as a name of its own; else the embedded image.
Texture* loadTexture(const ParticleConfig& config, const std::string& source) {
    FileUtils* files = FileUtils::getInstance();
    const std::string& name = config.textureFileName;
    if (!name.empty()) {
        for (const std::string& candidate : {folderOf(source) + name, name}) {
            const std::string full = files->fullPathForFilename(candidate);
            // An unresolved candidate moves on to the next name; a file that is found but cannot
            // be loaded ends the search.
            if (full.empty()) continue;
            if (Texture* texture = TextureCache::getInstance()->addImage(full)) return texture;
            break; // the cache has logged the unreadable file; the embedded copy may still serve
        }
    }
    if (!config.textureImage.empty()) {
        // Cached under the plist, so the hundredth star of a game decodes nothing.
        const std::string key = files->fullPathForFilename(source) + "#embedded";
        // The cache is asked before decoding, so systems made from the same plist share one
        // texture for as long as the cache holds it.
        TextureCache* cache = TextureCache::getInstance();
        if (Texture* cached = cache->getTextureForKey(key)) return cached;
        Image image;
        if (image.loadData(config.textureImage.data(), config.textureImage.size())) {
            Texture* texture = Texture::createWithImage(image, false);
            if (texture) {
                texture->setPath(key);
                cache->addTexture(key, texture);
            }
            return texture;
        }
        STAGE_LOG_WARN("particle file %s: embedded texture is not an image", source.c_str());
        return nullptr;
    }
    STAGE_LOG_WARN("particle file %s: missing texture %s", source.c_str(), name.c_str());
    return nullptr;
}

// Clamping comes before the conversion because per-second colour deltas can carry a channel
// outside 0..1. Opacity scales alpha alone, as the colours are not premultiplied: alpha 1 at
// opacity 0.5 gives 127.5, rounded to 128.
Color4B toBytes(const Color4F& c, float opacity) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a * opacity));
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    if (!system->initWithFile(plistFile)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

// The count goes through the same range check as a loaded configuration, so a negative or
// excessive one yields null. No texture is set here.
ParticleSystem* ParticleSystem::createWithTotalParticles(int numberOfParticles) {
    ParticleConfig config;
    config.totalParticles = numberOfParticles;
    return createWithConfig(config, "");
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, const std::string& source) {
    auto* system = new ParticleSystem();
    if (!system->initWithConfig(config, source)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const std::optional<ParticleConfig> config = loadParticleConfig(plistFile);
    if (!config) return false;
    if (!initWithConfig(*config, plistFile)) return false;
    // Comes after the node is initialised, since setting a texture also sets the content size. A
    // null texture does not fail the load: the system still runs, without a picture.
    setTexture(loadTexture(*config, plistFile));
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& source) {
    if (!Node::init()) return false;
    // Zero is accepted. The check precedes building the emitter, so a rejected configuration never
    // reaches it.
    if (config.totalParticles < 0 || config.totalParticles > ParticleConfig::MAX_TOTAL_PARTICLES) {
        STAGE_LOG_WARN("particle system %s: %d particles is out of range", source.c_str(),
                       config.totalParticles);
        return false;
    }
    // Each initialisation draws a fresh seed, so two systems with the same configuration do not
    // move in step.
    emitter_ = ParticleEmitter(config, ParticleEmitter::nextSeed());
    // The emitter sits at the node's origin; the anchor does not move it.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    return true;
}

// A null texture clears the picture but leaves the content size as it was.
void ParticleSystem::setTexture(Texture* texture) {
    texture_ = texture;
    if (texture)
        setContentSize(Size(static_cast<float>(texture->width()), static_cast<float>(texture->height())));
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Updates are tied to being on stage: a system that has left it keeps its particles but stops
    // ageing them until it enters again.
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    Vec2 at;
    // The type is read every frame, so changing it takes effect at the next update. The position
    // must be in the space the emitter expects for that type; grouped systems ignore it, so it
    // stays at its default.
    switch (emitter_.getPositionType()) {
    case ParticlePositionType::Free:
        at = convertToWorldSpace(Vec2::ZERO);
        break;
    case ParticlePositionType::Relative:
        at = getPosition();
        break;
    case ParticlePositionType::Grouped:
        break;
    }
    emitter_.update(dt, at);
    // Tested after the emitter has advanced, so the system leaves in the same frame its last
    // particle dies. Without a parent there is nothing to leave.
    if (autoRemove_ && emitter_.isFinished() && getParent()) {
        // Stay alive to the end of the frame: the scheduler is still inside this call.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

int ParticleSystem::appendQuads(const AffineTransform& transform, std::vector<Vertex>& vertices,
                                std::vector<int>& indices, int maxQuads) const {
    const float opacity = static_cast<float>(getDisplayedOpacity()) / 255.f;
    int appended = 0;
    for (const Particle& p : emitter_.particles()) {
        // Counts appended quads only, so particles skipped for having no size do not use up the
        // caller's limit.
        if (appended >= maxQuads) break;
        if (p.size <= 0) continue;
        const Vec2 c = emitter_.drawPosition(p);
        const float h = p.size / 2;
        // Clockwise rotation in a y-up space.
        const float r = p.rotation * std::numbers::pi_v<float> / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        auto corner = [&](float x, float y) {
            // Rotates the corner about the particle's centre first, then applies the node
            // transform. At 90 degrees the offset (0, h) becomes (h, 0): up turns to the right.
            return transform.apply(Vec2(c.x + x * cs + y * sn, c.y - x * sn + y * cs));
        };
        const Color4B color = toBytes(p.color, opacity);
        const Vec2 bl = corner(-h, -h), br = corner(h, -h), tl = corner(-h, h), tr = corner(h, h);
        // Taken before this quad's vertices are added, so indices stay right in a buffer that
        // already holds others. With four vertices present, the quad's indices are 4, 5, 6, 6, 5,
        // 7.
        const int base = static_cast<int>(vertices.size());
        // The bottom corners take v = 1 and the top ones v = 0, because texture rows run from the
        // top while y points up.
        vertices.push_back({bl.x, bl.y, 0, 1, color});
        vertices.push_back({br.x, br.y, 1, 1, color});
        vertices.push_back({tl.x, tl.y, 0, 0, color});
        vertices.push_back({tr.x, tr.y, 1, 0, color});
        for (int i : {0, 1, 2, 2, 1, 3})
            indices.push_back(base + i);
        ++appended;
    }
    return appended;
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform) {
    // Inside a batch node the batch draws it.
    if (!renderer || emitter_.getParticleCount() == 0 || dynamic_cast<ParticleBatchNode*>(getParent()))
        return;
    // Clearing keeps the capacity, so a steady system does not allocate buffers every frame.
    vertices_.clear();
    indices_.clear();
    appendQuads(transform, vertices_, indices_, INT_MAX);
    // Live particles may all have shrunk to nothing, leaving no quads to submit.
    if (indices_.empty()) return;
    renderer->drawTriangles(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                            indices_.data(), static_cast<int>(indices_.size()), getBlendFunc());
}

} // namespace stage
