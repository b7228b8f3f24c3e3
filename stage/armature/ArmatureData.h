#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"

#include <cstddef>
#include <string>
#include <vector>

namespace stage {

// How a key eases into the next one (quadratic in, out, in-out; or none).
enum class ArmatureEase { Linear, In, Out, InOut };

// Setup pose of a bone, in the parent bone's space: design units, y up, rotation clockwise degrees
// as the scene graph's. `displays` are sprite-frame names; `display` is the one shown in the setup
// pose (-1 none).
struct ArmatureBoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
    int z = 0;
    int display = -1;
    std::vector<std::string> displays;
};

// A key of one bone: offsets added to the setup position and rotation, factors on the setup scale,
// an absolute alpha and the display shown from this key on (-1 hides the bone).
struct ArmatureKey {
    int frame = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
    int display = 0;
    bool tween = true;
    ArmatureEase ease = ArmatureEase::Linear;
};

struct ArmatureTimeline {
    int bone = 0;
    std::vector<ArmatureKey> keys; // frames rising
};

struct ArmatureAnimationData {
    std::string name;
    int duration = 1; // frames
    bool loop = false;
    std::vector<ArmatureTimeline> timelines;
};

// A bone's pose at one instant, in its parent's space.
struct ArmatureBonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
    int display = -1;
};

// One armature read from our JSON armature format (docs/formats.md "Armatures"). Immutable once
// read and shared by every node built from it.
class ArmatureData : public Ref {
  public:
    // Null, with one log line naming `nameForLog` and the fault, for a file that is not a whole
    // valid armature.
    static ArmatureData* createWithJson(const char* json, size_t size, const std::string& nameForLog);

    const std::string& name() const { return name_; }
    float frameRate() const { return frameRate_; }
    const std::vector<ArmatureBoneData>& bones() const { return bones_; }
    // Bone indices with every parent before its children.
    const std::vector<int>& updateOrder() const { return updateOrder_; }
    // Bone indices back to front (z, then file order).
    const std::vector<int>& drawOrder() const { return drawOrder_; }
    const std::vector<ArmatureAnimationData>& animations() const { return animations_; }
    // -1 when there is none of that name.
    int findAnimation(const std::string& name) const;

    // Every bone's pose in `animation` (null: the setup pose) at `frame` (fractional frames).
    void samplePose(const ArmatureAnimationData* animation, float frame,
                    std::vector<ArmatureBonePose>& out) const;
    // World transforms (armature space) of the bones for a pose, by bone index.
    void boneTransforms(const std::vector<ArmatureBonePose>& pose, std::vector<AffineTransform>& out) const;

  private:
    friend class ArmatureJsonReader;
    ArmatureData() = default;

    std::string name_;
    float frameRate_ = 24;
    std::vector<ArmatureBoneData> bones_;
    std::vector<int> updateOrder_;
    std::vector<int> drawOrder_;
    std::vector<ArmatureAnimationData> animations_;
};

} // namespace stage
