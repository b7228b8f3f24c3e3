/*
 * Holds one posable copy of shared skeleton data: bones with local and world transforms, and slots
 * that point at the attachment they show. Setup or animation values go into the local pose first;
 * updateWorldTransform must then run before vertices or bounds are read, because those use only
 * the world values. A slot's attachment is a plain pointer, either into the shared data or into
 * this skeleton's own map of replaced pictures, and lookups try the map first.
 */
#include "stage/skeleton/Skeleton.h"

#include "stage/core/Log.h"
#include "stage/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
} // namespace

void Bone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

// The world x axis is the column (a, c), so its angle is atan2(c, a), between -180 and 180: a root
// turned by 90 degrees has a = 0, c = 1 and gives 90.
float Bone::worldRotation() const {
    return std::atan2(c, a) * kRadToDeg;
}

Skeleton::Skeleton(SkeletonData* data) : data_(data) {
    if (!data) return;
    // Sized once, before any address is taken: children and slots keep pointers into this vector,
    // so resizing it later would leave them dangling.
    bones_.resize(data->bones().size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& bd = data->bones()[i];
        bones_[i].data = &bd;
        bones_[i].parent = bd.parent >= 0 ? &bones_[static_cast<size_t>(bd.parent)] : nullptr;
    }
    slots_.resize(data->slots().size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotData& sd = data->slots()[i];
        slots_[i].data = &sd;
        slots_[i].bone = &bones_[static_cast<size_t>(sd.bone)];
    }
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_)
        b.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.color = s.data->color;
        // The lookup goes through getAttachment, so a picture put in with setAttachmentTexture
        // under the setup name survives a reset to the setup pose.
        s.attachment =
            s.data->attachment.empty() ? nullptr : getAttachment(static_cast<int>(i), s.data->attachment);
    }
}

void Skeleton::updateWorldTransform() {
    // Parents precede children, so one pass in bone order is enough.
    for (Bone& bone : bones_) {
        const float r = bone.rotation * kDegToRad;
        const float cosR = std::cos(r), sinR = std::sin(r);
        // Rotation times scale: the scale acts along the bone's own axes before the turn.
        const float la = cosR * bone.scaleX, lb = -sinR * bone.scaleY;
        const float lc = sinR * bone.scaleX, ld = cosR * bone.scaleY;
        if (!bone.parent) {
            bone.a = la;
            bone.b = lb;
            bone.c = lc;
            bone.d = ld;
            bone.worldX = bone.x;
            bone.worldY = bone.y;
            continue;
        }
        const Bone& p = *bone.parent;
        // The parent's matrix carries the child's local position. With the parent at (10, 0)
        // turned by 90 degrees (a 0, b -1, c 1, d 0) and the child at (5, 0), the child lands at
        // (10, 5).
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
    }
}

Bone* Skeleton::findBone(const std::string& name) {
    for (Bone& b : bones_)
        if (b.data->name == name) return &b;
    return nullptr;
}

Slot* Skeleton::findSlot(const std::string& name) {
    for (Slot& s : slots_)
        if (s.data->name == name) return &s;
    return nullptr;
}

// The slot index is part of the key, so the same attachment name can be replaced in one slot and
// untouched in another.
const Attachment* Skeleton::getAttachment(int slot, const std::string& name) const {
    const auto it = replaced_.find({slot, name});
    if (it != replaced_.end()) return it->second.get();
    return data_ ? data_->attachment(slot, name) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    Slot* slot = findSlot(slotName);
    if (!slot) {
        STAGE_LOG_WARN("skeleton slot missing: %s", slotName.c_str());
        return false;
    }
    // Hiding needs no lookup, so it succeeds for any slot that exists. A failed lookup further
    // down leaves the slot showing what it showed before.
    if (attachmentName.empty()) {
        slot->attachment = nullptr;
        return true;
    }
    const Attachment* attachment = getAttachment(slot->data->index, attachmentName);
    if (!attachment) {
        STAGE_LOG_WARN("skeleton attachment missing: %s in slot %s", attachmentName.c_str(),
                       slotName.c_str());
        return false;
    }
    slot->attachment = attachment;
    return true;
}

// Builds or reuses this skeleton's own region attachment for the slot and name, copies the skin's
// placement into it, sizes it and shows it. The shared data is not touched, so other skeletons
// made from it keep their picture.
bool Skeleton::setAttachmentTexture(const std::string& slotName, const std::string& attachmentName,
                                    Texture* texture, TextureFit fit) {
    Slot* slot = findSlot(slotName);
    if (!slot) {
        STAGE_LOG_WARN("skeleton slot missing: %s", slotName.c_str());
        return false;
    }
    if (!texture || attachmentName.empty()) {
        STAGE_LOG_WARN("skeleton slot %s: no picture to put in", slotName.c_str());
        return false;
    }
    const int index = slot->data->index;
    // The map owns each attachment through a unique_ptr, so its address holds when entries are
    // added, and a repeated call refills the same object that a slot may already point at.
    auto& own = replaced_[{index, attachmentName}];
    const bool fresh = !own;
    if (fresh) own = std::make_unique<RegionAttachment>();
    own->name = attachmentName;
    // Placement always starts from the skin's picture, so a later fit never builds on an earlier one.
    const Attachment* base = data_->attachment(index, attachmentName);
    if (base && base->type == AttachmentType::Region) {
        const auto& r = static_cast<const RegionAttachment&>(*base);
        own->path = r.path;
        own->x = r.x;
        own->y = r.y;
        own->rotation = r.rotation;
        own->scaleX = r.scaleX;
        own->scaleY = r.scaleY;
        own->width = r.width;
        own->height = r.height;
        own->color = r.color;
    } else {
        // Warns only when the entry is new, so swapping pictures repeatedly does not flood the
        // log.
        if (fresh)
            STAGE_LOG_WARN("skeleton attachment missing: %s in slot %s; placed on the bone",
                           attachmentName.c_str(), slotName.c_str());
        // With no region rectangle to stretch over, the texture's own size is the only one
        // available.
        fit = TextureFit::TextureSize;
    }
    if (fit == TextureFit::TextureSize) {
        // Pixels are brought to the skeleton's units: a 200 pixel wide texture at scale 0.5
        // becomes 100 wide.
        own->width = static_cast<float>(texture->width()) * data_->scale();
        own->height = static_cast<float>(texture->height()) * data_->scale();
    }
    own->texture = texture;
    // Comes after position, size and texture are set, so the placement is worked out from the
    // final values.
    own->placeRegion(nullptr);
    slot->attachment = own.get();
    return true;
}

bool Skeleton::setSlotTexture(const std::string& slotName, Texture* texture, TextureFit fit) {
    Slot* slot = findSlot(slotName);
    if (!slot) {
        STAGE_LOG_WARN("skeleton slot missing: %s", slotName.c_str());
        return false;
    }
    // A replaced attachment carries the name it was stored under, so a second call finds the same
    // entry and changes its picture again. A slot that shows nothing falls back to its setup name
    // and becomes visible.
    const std::string name = slot->attachment ? slot->attachment->name : slot->data->attachment;
    if (name.empty()) {
        STAGE_LOG_WARN("skeleton slot %s has no attachment to take a picture", slotName.c_str());
        return false;
    }
    return setAttachmentTexture(slotName, name, texture, fit);
}

// Takes the four corner offsets, which are relative to the slot's bone, through that bone's world
// transform. The result is only as current as the last updateWorldTransform.
void Skeleton::computeRegionVertices(const Slot& slot, const RegionAttachment& region, float out[8]) const {
    const Bone& b = *slot.bone;
    for (int i = 0; i < 8; i += 2) {
        const float lx = region.offsets[i], ly = region.offsets[i + 1];
        out[i] = b.a * lx + b.b * ly + b.worldX;
        out[i + 1] = b.c * lx + b.d * ly + b.worldY;
    }
}

Rect Skeleton::getAttachmentBounds() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Slot& slot : slots_) {
        if (!slot.attachment || slot.attachment->type != AttachmentType::Region) continue;
        const auto& region = static_cast<const RegionAttachment&>(*slot.attachment);
        // Fully transparent regions do not widen the bounds. Only slot and region alpha count
        // here; the skeleton's own color is not consulted.
        if (slot.color.a * region.color.a <= 0) continue;
        float v[8];
        computeRegionVertices(slot, region, v);
        for (int i = 0; i < 8; i += 2) {
            // The first corner seeds both ends. Starting from 0 would stretch the box to the
            // origin: corners from x 10 to 30 must give x 10 and width 20, not x 0 and width 30.
            if (!any) {
                minX = maxX = v[i];
                minY = maxY = v[i + 1];
                any = true;
            }
            minX = std::min(minX, v[i]);
            maxX = std::max(maxX, v[i]);
            minY = std::min(minY, v[i + 1]);
            maxY = std::max(maxY, v[i + 1]);
        }
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::ZERO;
}

} // namespace stage
