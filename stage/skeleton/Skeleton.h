#pragma once

#include "stage/base/Color.h"
#include "stage/base/Geometry.h"
#include "stage/base/RefPtr.h"
#include "stage/skeleton/SkeletonData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace stage {

class Texture;

// A bone's local pose and its world transform in skeleton space: world = (a b; c d) * local +
// (worldX, worldY).
struct Bone {
    const BoneData* data = nullptr;
    Bone* parent = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    void setToSetupPose();
    Vec2 localToWorld(Vec2 local) const {
        return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
    }
    // Counter-clockwise degrees of the bone's x axis in skeleton space.
    float worldRotation() const;
};

struct Slot {
    const SlotData* data = nullptr;
    Bone* bone = nullptr;
    Color4F color;
    const Attachment* attachment = nullptr;

    const std::string& name() const { return data->name; }
    void setAlpha(float alpha) { color.a = alpha; }
};

// How a picture put into a region attachment is sized.
enum class TextureFit {
    TextureSize, // the texture's pixel size (times the skeleton's scale), centred where the old picture was
    AttachmentSize, // stretched over the attachment's own rectangle
};

// One posable instance of a skeleton. Slots are drawn in slot order.
class Skeleton {
  public:
    explicit Skeleton(SkeletonData* data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    SkeletonData* data() const { return data_.get(); }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    // The attachment a slot would show under `name`: a replaced picture first, then the skin.
    const Attachment* getAttachment(int slot, const std::string& name) const;
    // Shows `attachmentName` in the slot; "" hides it. False (one log line) for an unknown slot
    // or attachment.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    // Puts `texture` into the slot's region attachment `attachmentName` (this skeleton only) and
    // shows it. An attachment the skin lacks is made on the slot's bone origin (with a log line).
    bool setAttachmentTexture(const std::string& slotName, const std::string& attachmentName,
                              Texture* texture, TextureFit fit = TextureFit::TextureSize);
    // The same for the slot's current attachment (or its setup attachment when it shows none).
    bool setSlotTexture(const std::string& slotName, Texture* texture,
                        TextureFit fit = TextureFit::TextureSize);

    // Quad corners of a region attachment in skeleton space: x, y of bottom left, top left, top
    // right, bottom right.
    void computeRegionVertices(const Slot& slot, const RegionAttachment& region, float out[8]) const;
    // Bounds of the visible region attachments in skeleton space; Rect::ZERO when none shows.
    Rect getAttachmentBounds() const;

    Color4F color; // multiplies every slot

  private:
    RefPtr<SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::map<std::pair<int, std::string>, std::unique_ptr<RegionAttachment>> replaced_;
};

} // namespace stage
