// Reader of the skeleton JSON subset the game's skeletons use (bones, slots, the default skin's
// region and bounding-box attachments, events and animations). RapidJSON stays in this file.
#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/skeleton/SkeletonData.h"

#include "stage/base/JsonFields.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

using Value = rapidjson::Value;

// Larger magnitudes are no skeleton of ours and would overflow later float maths.
constexpr double kMaxMagnitude = 1e7;

// Returns -1 for anything that is not a hexadecimal digit, so callers have to test before
// combining digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// Fills a SkeletonData from parsed JSON, working through the sections in the order their cross
// references need. The methods return false at the first problem, and that stops the whole read.
// What was stored up to then stays in the data, so the caller has to discard it after a failure.
class SkeletonJsonReader : public JsonFields {
  public:
    SkeletonJsonReader(SkeletonData& data, Atlas* atlas, float scale, std::string name)
        : JsonFields(kMaxMagnitude), data_(data), atlas_(atlas), scale_(scale), name_(std::move(name)) {}

    bool read(const char* json, size_t size);

  private:
    bool color(const Value& obj, const char* key, Color4F& out, const std::string& where);
    bool curve(const Value& key, Curve& out, const std::string& where);

    bool readBones(const Value& bones);
    bool readSlots(const Value& slots);
    bool readSkin(const Value& attachments);
    bool readAttachment(int slot, const std::string& name, const Value& map);
    bool readEvents(const Value& events);
    bool readAnimation(const std::string& name, const Value& map);
    bool readBoneTimelines(AnimationData& animation, const Value& bones);
    bool readSlotTimelines(AnimationData& animation, const Value& slots);
    bool readEventTimeline(AnimationData& animation, const Value& events);
    bool keyTime(const Value& key, float& time, float previous, const std::string& where);

    SkeletonData& data_;
    // Not owned; createWithJson stores the atlas in the data's RefPtr before reading starts. Null
    // leaves regions without textures.
    Atlas* atlas_;
    float scale_;
    std::string name_;
};

// An empty or absent colour leaves out as the caller set it, so the default colour stands.
bool SkeletonJsonReader::color(const Value& obj, const char* key, Color4F& out, const std::string& where) {
    std::string hex;
    if (!text(obj, key, "", hex, where)) return false;
    if (hex.empty()) return true;
    if (hex.size() != 8 && hex.size() != 6) return fail(where + ": colour " + hex + " is not RRGGBBAA");
    // Alpha starts at 1 so that a six-digit colour is opaque: ff8000 gives about 1, 0.5, 0, 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return fail(where + ": colour " + hex + " is not hexadecimal");
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// A key without a curve keeps the Curve default, which is linear. Three forms are accepted: a
// name, an array of four numbers, or four separate fields.
bool SkeletonJsonReader::curve(const Value& key, Curve& out, const std::string& where) {
    const auto it = key.FindMember("curve");
    if (it == key.MemberEnd()) return true;
    const Value& c = it->value;
    float v[4] = {0, 0, 1, 1};
    if (c.IsString()) {
        const std::string s(c.GetString(), c.GetStringLength());
        if (s == "stepped")
            out.kind = Curve::Kind::Stepped;
        else if (s != "linear")
            return fail(where + ": unknown curve " + s);
        return true;
    }
    if (c.IsArray()) { // older form: [cx1, cy1, cx2, cy2]
        if (c.Size() != 4) return fail(where + ": curve needs four numbers");
        for (rapidjson::SizeType i = 0; i < 4; ++i) {
            // The range is checked on the double, before the narrowing to float.
            if (!c[i].IsNumber() || !std::isfinite(c[i].GetDouble()) ||
                std::fabs(c[i].GetDouble()) > kMaxMagnitude)
                return fail(where + ": curve value is not a number");
            v[i] = static_cast<float>(c[i].GetDouble());
        }
    } else if (c.IsNumber()) { // "curve": cx1, "c2": cy1, "c3": cx2, "c4": cy2
        // Fields left out fall back to the end points of a straight curve: curve 0.25 with only c3
        // 0.75 given yields 0.25, 0, 0.75, 1.
        if (!number(key, "curve", 0, v[0], where) || !number(key, "c2", 0, v[1], where) ||
            !number(key, "c3", 1, v[2], where) || !number(key, "c4", 1, v[3], where))
            return false;
    } else {
        return fail(where + ": curve has the wrong type");
    }
    out.kind = Curve::Kind::Bezier;
    // Control x outside 0..1 would make time run backwards.
    out.cx1 = std::clamp(v[0], 0.0f, 1.0f);
    // Control y is not clamped, so an eased value may swing past a key before settling on it.
    out.cy1 = v[1];
    out.cx2 = std::clamp(v[2], 0.0f, 1.0f);
    out.cy2 = v[3];
    return true;
}

// The order of sections matters: slots look up bones, the skin looks up slots, and animations look
// up bones, slots, attachments and events. Moving a section ahead of one it refers to would make
// valid names count as missing. Bones are required; the other sections may be absent.
bool SkeletonJsonReader::read(const char* json, size_t size) {
    rapidjson::Document doc;
    std::string error;
    if (!parseJson(doc, json, size, error)) return fail("not valid JSON (" + error + ")");
    if (!doc.IsObject()) return fail("top level is not an object");
    const Value& root = doc;

    // An empty array is refused as well, since a skeleton needs a root bone.
    const auto bones = root.FindMember("bones");
    if (bones == root.MemberEnd() || !bones->value.IsArray() || bones->value.Empty())
        return fail("no bones array");
    if (!readBones(bones->value)) return false;

    const auto slots = root.FindMember("slots");
    if (slots != root.MemberEnd() && (!slots->value.IsArray() || !readSlots(slots->value)))
        return fail("slots is not an array");

    const auto skins = root.FindMember("skins");
    if (skins != root.MemberEnd()) {
        const Value& s = skins->value;
        const Value* defaultSkin = nullptr;
        if (s.IsArray()) {
            // In the array form a skin is an object with a name and its attachments in a nested
            // field. Skins with another name are skipped, and if several are called default the
            // last one with attachments is used.
            for (const Value& skin : s.GetArray()) {
                if (!skin.IsObject()) return fail("a skin is not an object");
                const auto n = skin.FindMember("name");
                if (n != skin.MemberEnd() && n->value.IsString() &&
                    std::string(n->value.GetString()) == "default") {
                    const auto a = skin.FindMember("attachments");
                    if (a != skin.MemberEnd()) defaultSkin = &a->value;
                }
            }
        } else if (s.IsObject()) {
            // In the object form the skin's name is the key and its value maps slots to
            // attachments directly.
            const auto d = s.FindMember("default");
            if (d != s.MemberEnd()) defaultSkin = &d->value;
        } else {
            return fail("skins has the wrong type");
        }
        if (defaultSkin && !readSkin(*defaultSkin)) return fail("default skin is unreadable");
    }

    // This check has to wait until the skin is read, because slots name their setup attachment
    // before any attachment exists. Without a default skin, a slot that names one fails here.
    for (const SlotData& slot : data_.slots_) {
        if (!slot.attachment.empty() && !data_.attachment(slot.index, slot.attachment))
            return fail("slot " + slot.name + " shows missing attachment " + slot.attachment);
    }

    // Events come before animations because event keys store pointers into this vector. Adding an
    // event after an animation has been read could move the elements and leave those pointers
    // dangling.
    const auto events = root.FindMember("events");
    if (events != root.MemberEnd() && (!events->value.IsObject() || !readEvents(events->value)))
        return fail("events is not an object");

    const auto animations = root.FindMember("animations");
    if (animations != root.MemberEnd()) {
        if (!animations->value.IsObject()) return fail("animations is not an object");
        for (const auto& a : animations->value.GetObject()) {
            if (!a.value.IsObject()) return fail("animation is not an object");
            if (!readAnimation(std::string(a.name.GetString(), a.name.GetStringLength()), a.value))
                return false;
        }
    }
    return true;
}

// Stores bones in file order, so a parent has a lower index than its children and a pose can be
// worked out in one forward pass. Names have to be unique because later sections refer to bones by
// name.
bool SkeletonJsonReader::readBones(const Value& bones) {
    for (const Value& b : bones.GetArray()) {
        if (!b.IsObject()) return fail("a bone is not an object");
        BoneData bone;
        // The index equals the position in the vector, which lets timelines and slots address a
        // bone directly.
        bone.index = static_cast<int>(data_.bones_.size());
        const std::string where = "bone " + std::to_string(bone.index);
        std::string parent, transform;
        if (!text(b, "name", "", bone.name, where) || !text(b, "parent", "", parent, where) ||
            !text(b, "transform", "normal", transform, where) ||
            !number(b, "length", 0, bone.length, where) || !number(b, "x", 0, bone.x, where) ||
            !number(b, "y", 0, bone.y, where) || !number(b, "rotation", 0, bone.rotation, where) ||
            !number(b, "scaleX", 1, bone.scaleX, where) || !number(b, "scaleY", 1, bone.scaleY, where))
            return false;
        if (bone.name.empty()) return fail(where + " has no name");
        if (data_.findBone(bone.name) >= 0) return fail("bone " + bone.name + " appears twice");
        if (transform != "normal")
            return fail("bone " + bone.name + ": only the normal transform is supported");
        if (!parent.empty()) {
            // The current bone is not stored yet, so only earlier bones can be found. A bone that
            // names itself or a later one as parent is refused, which rules out cycles.
            bone.parent = data_.findBone(parent);
            if (bone.parent < 0)
                return fail("bone " + bone.name + ": parent " + parent + " not found before it");
        } else if (bone.index != 0) {
            return fail("bone " + bone.name + " has no parent");
        }
        // Only lengths and positions take the load scale. Scaling scaleX and scaleY too would
        // apply it twice to whatever hangs on the bone.
        bone.length *= scale_;
        bone.x *= scale_;
        bone.y *= scale_;
        data_.bones_.push_back(std::move(bone));
    }
    return true;
}

// Keeps the slots in file order, which is also the order they are drawn in. The attachment is kept
// as a name here and checked by read once the skin is known.
bool SkeletonJsonReader::readSlots(const Value& slots) {
    for (const Value& s : slots.GetArray()) {
        if (!s.IsObject()) return fail("a slot is not an object");
        SlotData slot;
        slot.index = static_cast<int>(data_.slots_.size());
        const std::string where = "slot " + std::to_string(slot.index);
        std::string bone;
        if (!text(s, "name", "", slot.name, where) || !text(s, "bone", "", bone, where) ||
            !color(s, "color", slot.color, where) || !text(s, "attachment", "", slot.attachment, where))
            return false;
        if (slot.name.empty()) return fail(where + " has no name");
        if (data_.findSlot(slot.name) >= 0) return fail("slot " + slot.name + " appears twice");
        // A slot without a bone field ends here too, since no stored bone has an empty name.
        slot.bone = data_.findBone(bone);
        if (slot.bone < 0) return fail("slot " + slot.name + ": bone " + bone + " not found");
        data_.slots_.push_back(std::move(slot));
    }
    return true;
}

// Walks a map of slot name to attachment name to attachment. The slots must already be stored, as
// an unknown slot name fails the read.
bool SkeletonJsonReader::readSkin(const Value& attachments) {
    if (!attachments.IsObject()) return fail("skin attachments is not an object");
    for (const auto& slotEntry : attachments.GetObject()) {
        const std::string slotName(slotEntry.name.GetString(), slotEntry.name.GetStringLength());
        const int slot = data_.findSlot(slotName);
        if (slot < 0) return fail("skin names missing slot " + slotName);
        if (!slotEntry.value.IsObject()) return fail("skin slot " + slotName + " is not an object");
        for (const auto& a : slotEntry.value.GetObject()) {
            if (!a.value.IsObject()) return fail("attachment in slot " + slotName + " is not an object");
            if (!readAttachment(slot, std::string(a.name.GetString(), a.name.GetStringLength()), a.value))
                return false;
        }
    }
    return true;
}

// Attachments are stored under the map key, the name slots and animation keys use. The name field
// only supplies the default for path, which selects the atlas region. Key head with neither field
// looks up region head; with name head2 it looks up head2, yet the attachment is still found as
// head.
bool SkeletonJsonReader::readAttachment(int slot, const std::string& name, const Value& map) {
    const std::string where = "attachment " + name;
    std::string type, realName;
    if (!text(map, "type", "region", type, where) || !text(map, "name", name, realName, where)) return false;
    if (type == "region") {
        auto region = std::make_unique<RegionAttachment>();
        region->name = name;
        if (!text(map, "path", realName, region->path, where) || !number(map, "x", 0, region->x, where) ||
            !number(map, "y", 0, region->y, where) || !number(map, "rotation", 0, region->rotation, where) ||
            !number(map, "scaleX", 1, region->scaleX, where) ||
            !number(map, "scaleY", 1, region->scaleY, where) ||
            !number(map, "width", 32, region->width, where) ||
            !number(map, "height", 32, region->height, where) || !color(map, "color", region->color, where))
            return false;
        // The load scale goes into position and size, while scaleX and scaleY stay as pure
        // factors. Width 100 at load scale 0.5 becomes 50.
        region->x *= scale_;
        region->y *= scale_;
        region->width *= scale_;
        region->height *= scale_;
        const AtlasRegion* atlasRegion = nullptr;
        // Without an atlas the regions stay untextured and no warning is logged. With one, a
        // region it lacks costs a warning but does not fail the read; its texture stays null.
        if (atlas_) {
            atlasRegion = atlas_->findRegion(region->path);
            if (atlasRegion)
                region->texture = atlas_->textureOf(*atlasRegion);
            else
                STAGE_LOG_WARN("skeleton %s: atlas has no region %s", name_.c_str(), region->path.c_str());
        }
        // Has to follow the scaling above, because the quad's corners are computed once from the
        // scaled size and position. A null region gives a full-size quad with texture coordinates
        // from 0 to 1.
        region->placeRegion(atlasRegion);
        // The map takes ownership. A second attachment with the same slot and name replaces the
        // first.
        data_.skin_[{slot, name}] = std::move(region);
        return true;
    }
    if (type == "boundingbox") {
        auto box = std::make_unique<BoundingBoxAttachment>();
        box->name = name;
        int count = 0;
        if (!integer(map, "vertexCount", 0, count, where)) return false;
        const auto v = map.FindMember("vertices");
        if (v == map.MemberEnd() || !v->value.IsArray()) return fail(where + ": no vertices");
        // Testing for fewer than three comes first, so a negative count never reaches the cast to
        // size_t, where it would turn into a huge number. A count of 4 needs exactly 8 values.
        if (count < 3 || static_cast<size_t>(count) * 2 != v->value.Size())
            return fail(where +
                        ": vertexCount does not match the vertices (weighted boxes are not supported)");
        for (const Value& n : v->value.GetArray()) {
            if (!n.IsNumber() || !std::isfinite(n.GetDouble()) || std::fabs(n.GetDouble()) > kMaxMagnitude)
                return fail(where + ": vertex is not a number");
            // Vertices are positions in bone space, so the load scale applies to them as it does
            // to the bones.
            box->vertices.push_back(static_cast<float>(n.GetDouble()) * scale_);
        }
        data_.skin_[{slot, name}] = std::move(box);
        return true;
    }
    return fail(where + ": unsupported type " + type);
}

// Reads the event definitions. Their values act as defaults for the event keys of an animation,
// which may override them one by one.
bool SkeletonJsonReader::readEvents(const Value& events) {
    for (const auto& e : events.GetObject()) {
        EventData event;
        event.name.assign(e.name.GetString(), e.name.GetStringLength());
        const std::string where = "event " + event.name;
        if (!e.value.IsObject()) return fail(where + " is not an object");
        if (!integer(e.value, "int", 0, event.intValue, where) ||
            !number(e.value, "float", 0, event.floatValue, where) ||
            !text(e.value, "string", "", event.stringValue, where))
            return false;
        data_.events_.push_back(std::move(event));
    }
    return true;
}

// Reads a key's time and checks it against the previous key of the same list. Equal times pass,
// falling ones do not: after 0.5 another 0.5 is accepted and 0.4 is refused. The binary search in
// AnimationData::apply relies on this order.
bool SkeletonJsonReader::keyTime(const Value& key, float& time, float previous, const std::string& where) {
    if (!key.IsObject()) return fail(where + ": key is not an object");
    if (!number(key, "time", 0, time, where)) return false;
    if (time < 0 || time < previous) return fail(where + ": key times must rise from 0");
    return true;
}

// Builds the animation locally and stores it only when its sections could be read. Its duration
// starts at 0, and the timeline readers raise it to the latest key time they meet, so an animation
// with only keys at 0 has duration 0.
bool SkeletonJsonReader::readAnimation(const std::string& name, const Value& map) {
    AnimationData animation;
    animation.name = name;
    const auto bones = map.FindMember("bones");
    if (bones != map.MemberEnd() && !readBoneTimelines(animation, bones->value))
        return fail(name + ": bad bones");
    const auto slots = map.FindMember("slots");
    if (slots != map.MemberEnd() && !readSlotTimelines(animation, slots->value))
        return fail(name + ": bad slots");
    const auto events = map.FindMember("events");
    if (events != map.MemberEnd() && !readEventTimeline(animation, events->value))
        return fail(name + ": bad events");
    data_.animations_.push_back(std::move(animation));
    return true;
}

// Makes one timeline per bone and kind. An unknown bone or kind fails the read instead of being
// skipped, so an animation is not played with parts missing.
bool SkeletonJsonReader::readBoneTimelines(AnimationData& animation, const Value& bones) {
    if (!bones.IsObject()) return fail("animation " + animation.name + ": bones is not an object");
    for (const auto& b : bones.GetObject()) {
        const std::string boneName(b.name.GetString(), b.name.GetStringLength());
        const int bone = data_.findBone(boneName);
        if (bone < 0) return fail("animation " + animation.name + " keys missing bone " + boneName);
        if (!b.value.IsObject())
            return fail("animation " + animation.name + ": bone " + boneName + " is not an object");
        for (const auto& t : b.value.GetObject()) {
            const std::string kind(t.name.GetString(), t.name.GetStringLength());
            const std::string where = animation.name + "/" + boneName + "/" + kind;
            BoneTimeline timeline;
            timeline.bone = bone;
            // Translation is a length and takes the load scale, so a key of 10 at scale 0.5 moves
            // the bone by 5. Angles and scale factors are not lengths and use a unit of 1.
            float defaultValue = 0, unit = scale_;
            if (kind == "rotate") {
                timeline.kind = BoneTimeline::Kind::Rotate;
                unit = 1;
            } else if (kind == "translate") {
                timeline.kind = BoneTimeline::Kind::Translate;
            } else if (kind == "scale") {
                timeline.kind = BoneTimeline::Kind::Scale;
                // Scale keys multiply the setup scale, so an axis left out has to default to 1; a
                // default of 0 would flatten the bone.
                defaultValue = 1;
                unit = 1;
            } else {
                return fail(where + ": unsupported timeline");
            }
            if (!t.value.IsArray()) return fail(where + " is not an array");
            for (const Value& k : t.value.GetArray()) {
                BoneKey key;
                const float previous = timeline.keys.empty() ? 0 : timeline.keys.back().time;
                if (!keyTime(k, key.time, previous, where) || !curve(k, key.curve, where)) return false;
                if (timeline.kind == BoneTimeline::Kind::Rotate) {
                    // Rotation uses x alone and leaves y at 0, which lets the three kinds share
                    // one key type.
                    if (!number(k, "angle", 0, key.x, where)) return false;
                } else if (!number(k, "x", defaultValue, key.x, where) ||
                           !number(k, "y", defaultValue, key.y, where)) {
                    return false;
                }
                key.x *= unit;
                key.y *= unit;
                animation.duration = std::max(animation.duration, key.time);
                timeline.keys.push_back(key);
            }
            // Timelines without keys are dropped, as they could not change the pose.
            if (!timeline.keys.empty()) animation.bones.push_back(std::move(timeline));
        }
    }
    return true;
}

// Reads the colour and attachment timelines of a slot. It needs the slots and the skin in place,
// because slot names and attachment names are both checked against them.
bool SkeletonJsonReader::readSlotTimelines(AnimationData& animation, const Value& slots) {
    if (!slots.IsObject()) return fail("animation " + animation.name + ": slots is not an object");
    for (const auto& s : slots.GetObject()) {
        const std::string slotName(s.name.GetString(), s.name.GetStringLength());
        const int slot = data_.findSlot(slotName);
        if (slot < 0) return fail("animation " + animation.name + " keys missing slot " + slotName);
        if (!s.value.IsObject())
            return fail("animation " + animation.name + ": slot " + slotName + " is not an object");
        for (const auto& t : s.value.GetObject()) {
            const std::string kind(t.name.GetString(), t.name.GetStringLength());
            const std::string where = animation.name + "/" + slotName + "/" + kind;
            if (!t.value.IsArray()) return fail(where + " is not an array");
            if (kind == "color") {
                SlotColorTimeline timeline;
                timeline.slot = slot;
                for (const Value& k : t.value.GetArray()) {
                    // A key without a colour keeps the default Color4F, not the slot's setup
                    // colour.
                    ColorKey key;
                    const float previous = timeline.keys.empty() ? 0 : timeline.keys.back().time;
                    if (!keyTime(k, key.time, previous, where) || !curve(k, key.curve, where) ||
                        !color(k, "color", key.color, where))
                        return false;
                    animation.duration = std::max(animation.duration, key.time);
                    timeline.keys.push_back(key);
                }
                if (!timeline.keys.empty()) animation.colors.push_back(std::move(timeline));
            } else if (kind == "attachment") {
                SlotAttachmentTimeline timeline;
                timeline.slot = slot;
                for (const Value& k : t.value.GetArray()) {
                    // Attachment keys carry no curve, since a picture is swapped at once and not
                    // blended.
                    AttachmentKey key;
                    const float previous = timeline.keys.empty() ? 0 : timeline.keys.back().time;
                    if (!keyTime(k, key.time, previous, where) || !text(k, "name", "", key.name, where))
                        return false;
                    // Missing attachments are caught at load time, not when the key is first
                    // reached during play. An empty name is allowed and hides the attachment.
                    if (!key.name.empty() && !data_.attachment(slot, key.name))
                        return fail(where + " shows missing attachment " + key.name);
                    animation.duration = std::max(animation.duration, key.time);
                    timeline.keys.push_back(std::move(key));
                }
                if (!timeline.keys.empty()) animation.attachments.push_back(std::move(timeline));
            } else {
                return fail(where + ": unsupported timeline");
            }
        }
    }
    return true;
}

// Events form one list per animation, so times have to rise across the whole list even where
// neighbouring keys name different events.
bool SkeletonJsonReader::readEventTimeline(AnimationData& animation, const Value& events) {
    const std::string where = animation.name + "/events";
    if (!events.IsArray()) return fail(where + " is not an array");
    for (const Value& k : events.GetArray()) {
        SkeletonEvent event;
        const float previous = animation.events.empty() ? 0 : animation.events.back().time;
        std::string name;
        if (!keyTime(k, event.time, previous, where) || !text(k, "name", "", name, where)) return false;
        // Points into the data's event vector, which is complete by now and must not grow
        // afterwards.
        event.data = data_.findEvent(name);
        if (!event.data) return fail(where + ": event " + name + " is not defined");
        // Values the key leaves out come from the definition: an event defined with int 3 fires
        // with 3 unless its key gives another number.
        if (!integer(k, "int", event.data->intValue, event.intValue, where) ||
            !number(k, "float", event.data->floatValue, event.floatValue, where) ||
            !text(k, "string", event.data->stringValue, event.stringValue, where))
            return false;
        // An event after the last pose key lengthens the animation: pose keys ending at 1.0 and an
        // event at 1.2 give a duration of 1.2.
        animation.duration = std::max(animation.duration, event.time);
        animation.events.push_back(std::move(event));
    }
    return true;
}

// Gives the reader a fresh object to fill and hands it out only after a complete read. The bytes
// are needed only during the call, because names and values are copied into the data.
SkeletonData* SkeletonData::createWithJson(const char* json, size_t size, Atlas* atlas, float scale,
                                           const std::string& nameForLog) {
    auto* data = new SkeletonData();
    data->scale_ = scale;
    // Set before reading, so the data holds the atlas its regions take their textures from.
    data->atlas_ = atlas;
    SkeletonJsonReader reader(*data, atlas, scale, nameForLog);
    if (!reader.read(json, size)) {
        STAGE_LOG_WARN("skeleton %s unreadable: %s", nameForLog.c_str(), reader.error().c_str());
        // The object may be half filled at this point, so it is released and the caller gets null.
        data->release();
        return nullptr;
    }
    // Returned autoreleased: a caller that wants to keep the data has to hold a reference of its
    // own.
    data->autorelease();
    return data;
}

// Works out the atlas name, checks that the skeleton file exists, loads the atlas and passes the
// file's bytes to createWithJson. Unlike that function it requires an atlas and returns null
// without one.
SkeletonData* SkeletonData::create(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    std::string atlasName = atlasFile;
    if (atlasName.empty()) {
        const size_t dot = jsonFile.rfind('.');
        const size_t slash = jsonFile.rfind('/');
        const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        atlasName = (hasExt ? jsonFile.substr(0, dot) : jsonFile) + ".atlas";
    }
    FileUtils* files = FileUtils::getInstance();
    // Checked before the atlas is loaded, so a missing skeleton is reported under its own name and
    // no atlas is loaded for nothing.
    if (!files->isFileExist(jsonFile)) {
        STAGE_LOG_WARN("skeleton missing: %s", jsonFile.c_str());
        return nullptr;
    }
    Atlas* atlas = Atlas::create(atlasName);
    if (!atlas) return nullptr;
    const std::string json = files->getStringFromFile(jsonFile);
    return createWithJson(json.data(), json.size(), atlas, scale, jsonFile);
}

} // namespace stage
