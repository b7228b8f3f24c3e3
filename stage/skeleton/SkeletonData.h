#pragma once

#include "stage/base/Color.h"
#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"
#include "stage/skeleton/Atlas.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace stage {

class Texture;

// Setup pose of a bone. Lengths and positions are in skeleton units (y up), rotation in degrees
// counter-clockwise. Parents come before their children.
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;
    std::string attachment; // shown in the setup pose; "" for none
};

enum class AttachmentType { Region, BoundingBox };

struct Attachment {
    explicit Attachment(AttachmentType t) : type(t) {}
    virtual ~Attachment() = default;
    AttachmentType type;
    std::string name;
};

// A picture placed on a bone. `offsets` are the quad's corners in bone space (bottom left, top
// left, top right, bottom right) and `uvs` the matching texture coordinates.
struct RegionAttachment : Attachment {
    RegionAttachment() : Attachment(AttachmentType::Region) {}
    std::string path;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;
    RefPtr<Texture> texture; // null when the atlas page picture is not loaded
    float offsets[8] = {};
    float uvs[8] = {};

    // Recomputes `offsets` and `uvs` for a region of an atlas, or for a whole texture (region null).
    void placeRegion(const AtlasRegion* region);
};

// A polygon in bone space, used for hit tests.
struct BoundingBoxAttachment : Attachment {
    BoundingBoxAttachment() : Attachment(AttachmentType::BoundingBox) {}
    std::vector<float> vertices; // x, y pairs
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonEvent {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// How a key eases into the next one.
struct Curve {
    enum class Kind { Linear, Stepped, Bezier } kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // Eased share 0..1 of the way to the next key for a time share t in 0..1.
    float apply(float t) const;
};

struct BoneKey {
    float time = 0;
    float x = 0, y = 0; // angle in x for rotation
    Curve curve;
};

struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale } kind = Kind::Rotate;
    int bone = 0;
    std::vector<BoneKey> keys;
};

struct ColorKey {
    float time = 0;
    Color4F color;
    Curve curve;
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

struct AttachmentKey {
    float time = 0;
    std::string name; // "" hides the slot's attachment
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

class Skeleton;

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<SlotAttachmentTimeline> attachments;
    std::vector<SkeletonEvent> events; // ascending time

    // Poses the skeleton at `time` seconds into the animation (already wrapped for loops). Only
    // what the animation keys changes; keys ahead of the first one leave the value alone.
    void apply(Skeleton& skeleton, float time) const;
};

// Everything read from a skeleton file; shared by every skeleton made from it.
class SkeletonData : public Ref {
  public:
    // `atlasFile` "" takes the json's name with ".atlas". Null and one log line on a missing or
    // malformed file. `scale` multiplies every length and position.
    static SkeletonData* create(const std::string& jsonFile, const std::string& atlasFile = "",
                                float scale = 1);
    // From bytes; without an atlas regions stay unresolved (no textures, no warnings).
    static SkeletonData* createWithJson(const char* json, size_t size, Atlas* atlas, float scale,
                                        const std::string& nameForLog);

    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<EventData>& events() const { return events_; }
    const std::vector<AnimationData>& animations() const { return animations_; }
    float scale() const { return scale_; }

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;
    // The default skin's attachment `name` for a slot, or null.
    const Attachment* attachment(int slot, const std::string& name) const;

  private:
    friend class SkeletonJsonReader;
    SkeletonData() = default;

    float scale_ = 1;
    RefPtr<Atlas> atlas_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<EventData> events_;
    std::vector<AnimationData> animations_;
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> skin_;
};

} // namespace stage
