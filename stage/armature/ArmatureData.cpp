// Reader of our armature JSON and the pose maths over its data. RapidJSON stays in this file.
#include "stage/armature/ArmatureData.h"

#include "stage/core/Log.h"

#include "stage/base/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace stage {

namespace {

using Value = rapidjson::Value;

// Larger magnitudes are no armature of ours and would overflow later float maths.
constexpr double kMaxMagnitude = 1e6;
// One million stays below 2^24, so key frames and durations convert to float exactly when
// samplePose divides by their difference.
constexpr int kMaxFrames = 1000000;

// Reshapes the linear progress t between two keys, where t runs from 0 to 1. The curves all start
// at 0 and end at 1, so a bone meets both keys exactly. InOut joins two parabolas at the middle:
// 0.25 gives 0.125 and 0.75 gives 0.875.
float ease(ArmatureEase e, float t) {
    switch (e) {
    case ArmatureEase::In:
        return t * t;
    case ArmatureEase::Out:
        return t * (2 - t);
    case ArmatureEase::InOut:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case ArmatureEase::Linear:
        break;
    }
    return t;
}

} // namespace

// Fills an ArmatureData in place as its friend. A failed read leaves the object half filled, so
// createWithJson discards it and hands nothing out.
class ArmatureJsonReader : public JsonFields {
  public:
    ArmatureJsonReader(ArmatureData& data, std::string name)
        : JsonFields(kMaxMagnitude), data_(data), name_(std::move(name)) {}

    bool read(const char* json, size_t size);

  private:
    bool readBones(const Value& bones);
    bool orderBones();
    bool readAnimation(const Value& anim, const std::string& where);
    bool readKey(const Value& key, const ArmatureBoneData& bone, bool tween, int previous, ArmatureKey& out,
                 const std::string& where);

    ArmatureData& data_;
    std::string name_;
    // Bone name to its index in data_.bones_. readBones fills it, and it serves to spot
    // duplicates, resolve parents and match the bones named in animations.
    std::map<std::string, int> boneIndex_;
};

// Reads in order of dependence: bones first, then their order, then animations, because
// readAnimation looks up bone names and checks display indices against the bones already stored.
bool ArmatureJsonReader::read(const char* json, size_t size) {
    rapidjson::Document doc;
    std::string error;
    if (!parseJson(doc, json, size, error)) return fail("not JSON: " + error);
    if (!doc.IsObject()) return fail("not an object");
    const Value& root = doc;
    const auto version = root.FindMember("armature");
    if (version == root.MemberEnd() || !version->value.IsInt() || version->value.GetInt() != 1)
        return fail("\"armature\" is not format version 1");
    const auto name = root.FindMember("name");
    if (name == root.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0)
        return fail("no name");
    data_.name_ = name->value.GetString();
    if (!number(root, "frameRate", 24, data_.frameRate_, "armature")) return false;
    if (data_.frameRate_ <= 0 || data_.frameRate_ > 240) return fail("frameRate out of range");

    const auto bones = root.FindMember("bones");
    if (bones == root.MemberEnd() || !bones->value.IsArray() || bones->value.Empty()) return fail("no bones");
    // orderBones needs the parent indices that readBones resolves, so the short circuit also keeps
    // it from running on unresolved bones.
    if (!readBones(bones->value) || !orderBones()) return false;

    const auto anims = root.FindMember("animations");
    // An armature without animations is valid and has just its setup pose; one without bones is
    // refused above.
    if (anims == root.MemberEnd()) return true;
    if (!anims->value.IsArray()) return fail("animations is not an array");
    for (rapidjson::SizeType i = 0; i < anims->value.Size(); ++i)
        if (!readAnimation(anims->value[i], "animation " + std::to_string(i))) return false;
    return true;
}

// Works in two passes. The first stores the bones and notes parent names; the second turns those
// names into indices, so a child may be listed before its parent. parents[i] belongs to
// data_.bones_[i], as both lists grow together at the end of the loop.
bool ArmatureJsonReader::readBones(const Value& bones) {
    std::vector<std::string> parents;
    for (rapidjson::SizeType i = 0; i < bones.Size(); ++i) {
        const Value& b = bones[i];
        const std::string where = "bone " + std::to_string(i);
        if (!b.IsObject()) return fail(where + " is not an object");
        ArmatureBoneData bone;
        const auto name = b.FindMember("name");
        if (name == b.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0)
            return fail(where + " has no name");
        bone.name = name->value.GetString();
        if (boneIndex_.count(bone.name)) return fail("bone " + bone.name + " appears twice");
        const auto parent = b.FindMember("parent");
        std::string parentName;
        if (parent != b.MemberEnd()) {
            if (!parent->value.IsString()) return fail("bone " + bone.name + ": parent is not a name");
            parentName = parent->value.GetString();
        }
        const std::string at = "bone " + bone.name;
        if (!number(b, "x", 0, bone.x, at) || !number(b, "y", 0, bone.y, at) ||
            !number(b, "rotation", 0, bone.rotation, at) || !number(b, "scaleX", 1, bone.scaleX, at) ||
            !number(b, "scaleY", 1, bone.scaleY, at) || !number(b, "alpha", 1, bone.alpha, at) ||
            !integer(b, "z", 0, -10000, 10000, bone.z, at))
            return false;
        const auto displays = b.FindMember("displays");
        if (displays != b.MemberEnd()) {
            if (!displays->value.IsArray()) return fail(at + ": displays is not an array");
            for (const Value& d : displays->value.GetArray()) {
                if (!d.IsString() || d.GetStringLength() == 0)
                    return fail(at + ": a display is not a frame name");
                bone.displays.emplace_back(d.GetString());
            }
        }
        // The highest index allowed follows from the list just read: three displays give the range
        // -1 to 2, while a bone with none can take only -1.
        if (!integer(b, "display", bone.displays.empty() ? -1 : 0, -1,
                     static_cast<int>(bone.displays.size()) - 1, bone.display, at))
            return false;
        // The index is taken before the push, when the size equals the position the new bone will
        // get.
        boneIndex_[bone.name] = static_cast<int>(data_.bones_.size());
        data_.bones_.push_back(std::move(bone));
        parents.push_back(std::move(parentName));
    }
    for (size_t i = 0; i < parents.size(); ++i) {
        // An empty name marks a root bone, whose parent stays -1.
        if (parents[i].empty()) continue;
        const auto it = boneIndex_.find(parents[i]);
        // A bone that names itself is found here and passes; orderBones then rejects it as a
        // cycle.
        if (it == boneIndex_.end())
            return fail("bone " + data_.bones_[i].name + ": missing parent " + parents[i]);
        data_.bones_[i].parent = it->second;
    }
    return true;
}

// Builds both index lists. Each pass places the bones whose parent is placed, so with hand (parent
// arm), arm (parent body) and body in file order, three passes give the update order 2, 1, 0.
bool ArmatureJsonReader::orderBones() {
    // Parents may be listed after their children; a bone is placed once its parent is.
    const size_t n = data_.bones_.size();
    std::vector<char> placed(n, 0);
    while (data_.updateOrder_.size() < n) {
        bool progress = false;
        for (size_t i = 0; i < n; ++i) {
            const int parent = data_.bones_[i].parent;
            if (placed[i] || (parent >= 0 && !placed[parent])) continue;
            placed[i] = 1;
            data_.updateOrder_.push_back(static_cast<int>(i));
            progress = true;
        }
        // A pass without progress means that the bones left all wait for an unplaced parent.
        // Without this check the outer loop would never end.
        if (!progress) {
            for (size_t i = 0; i < n; ++i)
                if (!placed[i]) return fail("bone " + data_.bones_[i].name + " is in a cycle of parents");
        }
    }
    data_.drawOrder_.resize(n);
    for (size_t i = 0; i < n; ++i)
        data_.drawOrder_[i] = static_cast<int>(i);
    // The sort must be stable so that bones of equal z keep their file order: z values 0, 5, 0
    // draw as 0, 2, 1.
    std::stable_sort(data_.drawOrder_.begin(), data_.drawOrder_.end(),
                     [this](int a, int b) { return data_.bones_[a].z < data_.bones_[b].z; });
    return true;
}

// Builds the animation in a local and appends it only once every timeline has been read.
bool ArmatureJsonReader::readAnimation(const Value& anim, const std::string& where) {
    if (!anim.IsObject()) return fail(where + " is not an object");
    ArmatureAnimationData out;
    const auto name = anim.FindMember("name");
    if (name == anim.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0)
        return fail(where + " has no name");
    out.name = name->value.GetString();
    const std::string at = "animation " + out.name;
    // The animation's own tween flag is not stored; it is just the default handed to each of its
    // keys.
    bool tween = true;
    if (!integer(anim, "duration", 1, 1, kMaxFrames, out.duration, at) ||
        !flag(anim, "loop", false, out.loop, at) || !flag(anim, "tween", true, tween, at))
        return false;
    const auto bones = anim.FindMember("bones");
    // An animation without bones is accepted and shows the setup pose for its whole duration.
    if (bones != anim.MemberEnd()) {
        if (!bones->value.IsObject()) return fail(at + ": bones is not an object");
        for (auto it = bones->value.MemberBegin(); it != bones->value.MemberEnd(); ++it) {
            const std::string boneName = it->name.GetString();
            const auto found = boneIndex_.find(boneName);
            if (found == boneIndex_.end()) return fail(at + ": unknown bone " + boneName);
            // samplePose reads the first key of a timeline without checking, so an empty key list
            // must not get through.
            if (!it->value.IsArray() || it->value.Empty())
                return fail(at + ": bone " + boneName + " has no keys");
            ArmatureTimeline timeline;
            timeline.bone = found->second;
            // Starting at -1 lets the first key lie on frame 0.
            int previous = -1;
            for (const Value& k : it->value.GetArray()) {
                ArmatureKey key;
                if (!readKey(k, data_.bones_[found->second], tween, previous, key, at + " bone " + boneName))
                    return false;
                // A key on the last frame is allowed: with a duration of 24, frame 24 passes and
                // 25 fails.
                if (key.frame > out.duration) return fail(at + ": a key lies past the duration");
                previous = key.frame;
                timeline.keys.push_back(key);
            }
            out.timelines.push_back(std::move(timeline));
        }
    }
    data_.animations_.push_back(std::move(out));
    return true;
}

bool ArmatureJsonReader::readKey(const Value& k, const ArmatureBoneData& bone, bool tween, int previous,
                                 ArmatureKey& key, const std::string& where) {
    if (!k.IsObject()) return fail(where + ": a key is not an object");
    if (!integer(k, "frame", 0, 0, kMaxFrames, key.frame, where)) return false;
    // Frames must rise strictly, since samplePose divides by the distance between neighbouring
    // keys. Frames 0, 10, 10 would make that distance zero.
    if (key.frame <= previous) return fail(where + ": key frames do not rise");
    const int lastDisplay = static_cast<int>(bone.displays.size()) - 1;
    // These defaults are neutral for position, rotation and scale: adding 0 or multiplying by 1
    // keeps the setup pose. Alpha is different, as the key's value replaces the setup one.
    if (!number(k, "x", 0, key.x, where) || !number(k, "y", 0, key.y, where) ||
        !number(k, "rotation", 0, key.rotation, where) || !number(k, "scaleX", 1, key.scaleX, where) ||
        !number(k, "scaleY", 1, key.scaleY, where) || !number(k, "alpha", 1, key.alpha, where) ||
        !integer(k, "display", lastDisplay < 0 ? -1 : 0, -1, lastDisplay, key.display, where) ||
        !flag(k, "tween", tween, key.tween, where))
        return false;
    // A key without an ease keeps Linear from ArmatureKey; an unknown word fails the whole file.
    const auto e = k.FindMember("ease");
    if (e != k.MemberEnd()) {
        const std::string name = e->value.IsString() ? e->value.GetString() : "";
        if (name == "linear")
            key.ease = ArmatureEase::Linear;
        else if (name == "in")
            key.ease = ArmatureEase::In;
        else if (name == "out")
            key.ease = ArmatureEase::Out;
        else if (name == "inOut")
            key.ease = ArmatureEase::InOut;
        else
            return fail(where + ": unknown ease");
    }
    return true;
}

// The result is autoreleased, so a caller that keeps it must take its own reference, as
// ArmatureDataManager does with a RefPtr.
ArmatureData* ArmatureData::createWithJson(const char* json, size_t size, const std::string& nameForLog) {
    auto* data = new ArmatureData();
    ArmatureJsonReader reader(*data, nameForLog);
    if (!reader.read(json, size)) {
        STAGE_LOG_WARN("armature %s unreadable: %s", nameForLog.c_str(), reader.error().c_str());
        data->release();
        return nullptr;
    }
    data->autorelease();
    return data;
}

// Searches in file order, so the first animation wins if two share a name.
int ArmatureData::findAnimation(const std::string& name) const {
    for (size_t i = 0; i < animations_.size(); ++i)
        if (animations_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Writes the setup pose of every bone first, then lays the animation's timelines over it. Bones
// without a timeline therefore keep their setup pose, and nothing from an earlier call survives in
// a reused `out`.
void ArmatureData::samplePose(const ArmatureAnimationData* animation, float frame,
                              std::vector<ArmatureBonePose>& out) const {
    out.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        const ArmatureBoneData& b = bones_[i];
        out[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.alpha, b.display};
    }
    if (!animation) return;
    for (const ArmatureTimeline& tl : animation->timelines) {
        const std::vector<ArmatureKey>& keys = tl.keys;
        // The last key at or before the frame (the first key also covers the frames before it).
        size_t k = 0;
        // With keys at 0, 10 and 20, frame 12 stops at the key on 10. Past the last key the scan
        // stays there, so that key holds to the end.
        while (k + 1 < keys.size() && keys[k + 1].frame <= frame)
            ++k;
        const ArmatureKey& a = keys[k];
        ArmatureKey v = a;
        // Before the first key the progress would be negative, so that key's values are used
        // unblended.
        if (k + 1 < keys.size() && a.tween && frame > a.frame) {
            const ArmatureKey& b = keys[k + 1];
            // Between keys at 10 and 20, frame 15 gives 0.5. With x going from 0 to 8 that is 4
            // for Linear but 2 for In.
            const float t = ease(a.ease, (frame - a.frame) / static_cast<float>(b.frame - a.frame));
            auto mix = [t](float from, float to) { return from + (to - from) * t; };
            v.x = mix(a.x, b.x);
            v.y = mix(a.y, b.y);
            // Degrees mix as plain numbers, without taking the shorter way round: from 350 to 10
            // the bone turns back through 340 degrees, while from 350 to 370 it turns on by 20.
            v.rotation = mix(a.rotation, b.rotation);
            v.scaleX = mix(a.scaleX, b.scaleX);
            v.scaleY = mix(a.scaleY, b.scaleY);
            v.alpha = mix(a.alpha, b.alpha);
        }
        ArmatureBonePose& p = out[tl.bone];
        p.x += v.x;
        p.y += v.y;
        p.rotation += v.rotation;
        p.scaleX *= v.scaleX;
        p.scaleY *= v.scaleY;
        p.alpha = std::clamp(v.alpha, 0.0f, 1.0f);
        // The display is not blended. It comes from the earlier key and switches only when the
        // frame reaches the next one.
        p.display = v.display;
    }
}

// Expects one pose per bone, as samplePose produces. Following updateOrder_ means that out[parent]
// has been computed in this call before a child reads it; in plain index order a child could pick
// up a stale parent.
void ArmatureData::boneTransforms(const std::vector<ArmatureBonePose>& pose,
                                  std::vector<AffineTransform>& out) const {
    out.resize(bones_.size());
    for (int i : updateOrder_) {
        const ArmatureBonePose& p = pose[i];
        // Clockwise degrees, as node rotation.
        const float rad = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        AffineTransform local;
        local.a = cs * p.scaleX;
        local.b = sn * p.scaleX;
        local.c = -sn * p.scaleY;
        local.d = cs * p.scaleY;
        local.tx = p.x;
        local.ty = p.y;
        const int parent = bones_[i].parent;
        // A root's local transform is already in armature space; a child's is combined with its
        // parent's finished one.
        out[i] = parent >= 0 ? out[parent].concat(local) : local;
    }
}

} // namespace stage
