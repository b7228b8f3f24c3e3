/*
 * Scene node that ties one skeleton to one animation state and draws it. Each update advances the
 * state, which calls listeners and then poses the skeleton; draw later reads that pose, turns
 * visible region attachments into quads and sends them to the renderer in batches that share a
 * texture. Slot order is kept throughout, because later slots must cover earlier ones.
 */
#include "stage/skeleton/SkeletonAnimation.h"

#include "stage/base/RefPtr.h"
#include "stage/render/Renderer.h"
#include "stage/render/Texture.h"

#include <algorithm>

namespace stage {

namespace {
uint8_t toByte(float v) {
    // Clamps first, since a product of colors may leave 0..1 and the cast would not fit a byte;
    // adding 0.5 rounds to nearest, so 0.5 becomes 128.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

SkeletonAnimation* SkeletonAnimation::create(const std::string& jsonFile, const std::string& atlasFile,
                                             float scale) {
    SkeletonData* data = SkeletonData::create(jsonFile, atlasFile, scale);
    return data ? createWithData(data) : nullptr;
}

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data) {
    auto* node = new SkeletonAnimation();
    // Fails on null data, among other causes; the node is then released here and the caller gets
    // null.
    if (!node->initWithData(data)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::initWithData(SkeletonData* data) {
    if (!data || !Node::init()) return false;
    skeleton_ = std::make_unique<Skeleton>(data);
    // The state keeps a reference to the skeleton, so the skeleton must exist first and must not
    // be replaced while the state lives.
    state_ = std::make_unique<AnimationState>(*skeleton_);
    scheduleUpdate();
    return true;
}

Rect SkeletonAnimation::getWorldAttachmentBounds() const {
    return getNodeToWorldTransform().applyToRect(getAttachmentBounds());
}

void SkeletonAnimation::update(float dt) {
    // A listener may remove this node from the scene; keep it alive until the update is done.
    RefPtr<SkeletonAnimation> keep(this);
    state_->update(dt);
}

void SkeletonAnimation::draw(Renderer* renderer, const AffineTransform& transform) {
    lastBatches_ = 0;
    if (!renderer) return;
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color4F& sc = skeleton_->color;
    Texture* batchTexture = nullptr;
    vertices_.clear();
    indices_.clear();

    // Sends the collected quads and empties both arrays, so indices start from 0 again in the next
    // batch. With nothing collected it draws nothing, which covers the first texture change.
    auto flush = [&]() {
        if (!indices_.empty()) {
            renderer->drawTriangles(batchTexture, vertices_.data(), static_cast<int>(vertices_.size()),
                                    indices_.data(), static_cast<int>(indices_.size()));
            ++lastBatches_;
        }
        vertices_.clear();
        indices_.clear();
    };

    for (const Slot& slot : skeleton_->slots()) {
        if (!slot.attachment || slot.attachment->type != AttachmentType::Region) continue;
        const auto& region = static_cast<const RegionAttachment&>(*slot.attachment);
        Texture* texture = region.texture.get();
        const Color4F& rc = region.color;
        const float alpha = sc.a * slot.color.a * rc.a * opacity;
        if (!texture || alpha <= 0) continue;
        // Only neighbouring slots can share a batch: textures A, A, B, A take three draws, since
        // merging the last A would break the slot order. Skipped slots do not split a batch.
        if (texture != batchTexture) {
            flush();
            batchTexture = texture;
        }
        // Skeleton, slot and region colors are factors around 0..1, while the node's tint is
        // 0..255 and is divided down; opacity was already divided above.
        const Color4B color(toByte(sc.r * slot.color.r * rc.r * tint.r / 255.0f),
                            toByte(sc.g * slot.color.g * rc.g * tint.g / 255.0f),
                            toByte(sc.b * slot.color.b * rc.b * tint.b / 255.0f), toByte(alpha));
        float world[8];
        skeleton_->computeRegionVertices(slot, region, world);
        const int base = static_cast<int>(vertices_.size());
        for (int i = 0; i < 8; i += 2) {
            // Points are transformed here and not by the renderer, so quads from different bones
            // fit in one draw.
            const Vec2 p = transform.apply({world[i], world[i + 1]});
            vertices_.push_back({p.x, p.y, region.uvs[i], region.uvs[i + 1], color});
        }
        // Two triangles share the diagonal from corner 0 to corner 2; the second quad of a batch
        // has base 4 and gives 4, 5, 6, 6, 7, 4.
        for (int i : {0, 1, 2, 2, 3, 0})
            indices_.push_back(base + i);
    }
    // The last batch has no texture change after it to send it.
    flush();
}

} // namespace stage
