/*
 * Poses a skeleton from keyed animations, places pictures on their bones and looks up loaded parts
 * by name. AnimationData::apply finds the current key of a timeline by binary search, eases
 * towards the next one through Curve and writes the value, combined with the setup pose, into the
 * skeleton's bones and slots. Timelines refer to bones and slots by index without a range check,
 * so the skeleton has to come from the same data as the animation.
 */
#include "stage/skeleton/SkeletonData.h"

#include "stage/render/Texture.h"
#include "stage/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

float cubic(float p1, float p2, float t) {
    // Bezier from 0 to 1 with control values p1, p2.
    const float u = 1 - t;
    // The term for the start point is zero and the end point is 1, so only three terms remain.
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

// Index of the last key whose time is at or before `time`; -1 when time is before the first.
template <typename Key> int keyAt(const std::vector<Key>& keys, float time) {
    // The first key later than time, minus one. With key times 0, 1, 1, 2 and time 1 it gives
    // index 2, so of keys sharing a time the last one wins. The keys have to be sorted by time.
    const auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Needs a key after i; callers check that first.
template <typename Key> float shareBetween(const std::vector<Key>& keys, int i, float time) {
    const Key& k = keys[static_cast<size_t>(i)];
    const Key& next = keys[static_cast<size_t>(i) + 1];
    const float span = next.time - k.time;
    // A zero span counts as fully arrived, which avoids dividing by zero.
    const float t = span > 0 ? std::clamp((time - k.time) / span, 0.0f, 1.0f) : 1.0f;
    return k.curve.apply(t);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

float Curve::apply(float t) const {
    switch (kind) {
    case Kind::Linear:
        return t;
    case Kind::Stepped:
        return t >= 1 ? 1.0f : 0.0f;
    case Kind::Bezier:
        break;
    }
    // Find the curve parameter whose x is t by bisection (x is monotonic for control x in 0..1),
    // then read its y.
    float lo = 0, hi = 1;
    // 24 halvings narrow the interval to about 0.00000006, close to what a float can tell apart
    // near 1.
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) / 2;
        if (cubic(cx1, cx2, mid) < t)
            lo = mid;
        else
            hi = mid;
    }
    return cubic(cy1, cy2, (lo + hi) / 2);
}

void RegionAttachment::placeRegion(const AtlasRegion* region) {
    float left = -width / 2 * scaleX, bottom = -height / 2 * scaleY;
    float right = width / 2 * scaleX, top = height / 2 * scaleY;
    if (region) {
        // The atlas may have cut transparent margins: place the packed part inside the original.
        const float sx = width / static_cast<float>(region->origWidth) * scaleX;
        const float sy = height / static_cast<float>(region->origHeight) * scaleY;
        left += static_cast<float>(region->offsetX) * sx;
        bottom += static_cast<float>(region->offsetY) * sy;
        right = left + static_cast<float>(region->width) * sx;
        top = bottom + static_cast<float>(region->height) * sy;
    }
    const float cosR = std::cos(rotation * kDegToRad), sinR = std::sin(rotation * kDegToRad);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        // Rotation turns the corner around the attachment's own centre, so x and y are added only
        // afterwards.
        offsets[i] = corners[i] * cosR - corners[i + 1] * sinR + x;
        offsets[i + 1] = corners[i] * sinR + corners[i + 1] * cosR + y;
    }
    const float u = region ? region->u : 0, v = region ? region->v : 0;
    const float u2 = region ? region->u2 : 1, v2 = region ? region->v2 : 1;
    if (region && region->rotate) {
        // Stored turned clockwise: the picture's top left sits at the page's top right.
        const float r[8] = {u, v, u2, v, u2, v2, u, v2};
        std::copy(r, r + 8, uvs);
    } else {
        // The corners start at the bottom left, which takes v2 because v is the picture's top
        // edge.
        const float r[8] = {u, v2, u, v, u2, v, u2, v2};
        std::copy(r, r + 8, uvs);
    }
}

// Writes absolute values derived from the setup pose instead of adding to the current pose, so
// applying the same time twice gives the same result.
void AnimationData::apply(Skeleton& skeleton, float time) const {
    std::vector<Bone>& bones = skeleton.bones();
    for (const BoneTimeline& timeline : this->bones) {
        const int i = keyAt(timeline.keys, time);
        if (i < 0) continue;
        float x = timeline.keys[static_cast<size_t>(i)].x, y = timeline.keys[static_cast<size_t>(i)].y;
        // After the last key there is nothing to ease towards, and its value holds.
        if (static_cast<size_t>(i) + 1 < timeline.keys.size()) {
            const float t = shareBetween(timeline.keys, i, time);
            const BoneKey& next = timeline.keys[static_cast<size_t>(i) + 1];
            x = lerp(x, next.x, t);
            y = lerp(y, next.y, t);
        }
        Bone& bone = bones[static_cast<size_t>(timeline.bone)];
        const BoneData& setup = *bone.data;
        switch (timeline.kind) {
        case BoneTimeline::Kind::Rotate:
            bone.rotation = setup.rotation + x;
            break;
        case BoneTimeline::Kind::Translate:
            bone.x = setup.x + x;
            bone.y = setup.y + y;
            break;
        case BoneTimeline::Kind::Scale:
            // Scale keys are factors on the setup scale: setup 2 with key 0.5 gives 1.
            bone.scaleX = setup.scaleX * x;
            bone.scaleY = setup.scaleY * y;
            break;
        }
    }
    std::vector<Slot>& slots = skeleton.slots();
    for (const SlotColorTimeline& timeline : colors) {
        const int i = keyAt(timeline.keys, time);
        if (i < 0) continue;
        Color4F c = timeline.keys[static_cast<size_t>(i)].color;
        if (static_cast<size_t>(i) + 1 < timeline.keys.size()) {
            const float t = shareBetween(timeline.keys, i, time);
            const Color4F& n = timeline.keys[static_cast<size_t>(i) + 1].color;
            c = {lerp(c.r, n.r, t), lerp(c.g, n.g, t), lerp(c.b, n.b, t), lerp(c.a, n.a, t)};
        }
        slots[static_cast<size_t>(timeline.slot)].color = c;
    }
    for (const SlotAttachmentTimeline& timeline : attachments) {
        const int i = keyAt(timeline.keys, time);
        if (i < 0) continue;
        const std::string& name = timeline.keys[static_cast<size_t>(i)].name;
        // Attachments switch at the key's time without blending; an empty name hides the slot's
        // picture.
        slots[static_cast<size_t>(timeline.slot)].attachment =
            name.empty() ? nullptr : skeleton.getAttachment(timeline.slot, name);
    }
}

int SkeletonData::findBone(const std::string& name) const {
    for (const BoneData& b : bones_)
        if (b.name == name) return b.index;
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (const SlotData& s : slots_)
        if (s.name == name) return s.index;
    return -1;
}

const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const AnimationData& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

const EventData* SkeletonData::findEvent(const std::string& name) const {
    for (const EventData& e : events_)
        if (e.name == name) return &e;
    return nullptr;
}

// The skin map keeps ownership of the returned attachment.
const Attachment* SkeletonData::attachment(int slot, const std::string& name) const {
    const auto it = skin_.find({slot, name});
    return it == skin_.end() ? nullptr : it->second.get();
}

} // namespace stage
