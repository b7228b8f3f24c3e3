#pragma once

#include "Atlas.h"
#include "Draw.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// Builds a skeleton in the subset of the Spine 3.8 JSON format that the game reads (written down
// in docs/formats.md, "Skeletons"): bones, slots, a default skin with region and bounding-box
// attachments, animations with bone rotate/translate/scale and slot colour/attachment timelines,
// and events. Skeleton space is y up, angles are degrees counter-clockwise, times are seconds.
namespace artgen {

struct Key {
    double time = 0;
    double a = 0, b = 0; // angle, or x and y
    bool stepped = false;
};

struct SlotKey {
    double time = 0;
    std::string value; // attachment name ("" hides the slot) or an RRGGBBAA colour
    bool stepped = false;
};

struct BoneTimelines {
    std::vector<Key> rotate, translate, scale;
};

struct SlotTimelines {
    std::vector<SlotKey> color, attachment;
};

struct Animation {
    std::vector<std::pair<std::string, BoneTimelines>> bones;
    std::vector<std::pair<std::string, SlotTimelines>> slots;
    std::vector<std::pair<double, std::string>> events;

    BoneTimelines& bone(const std::string& name);
    SlotTimelines& slot(const std::string& name);
    // Helpers for smooth loops without curves: `keys` linear steps of a sine over `period`,
    // starting at `phase` (0..1 of a period), repeated to fill `length` seconds.
    void swing(const std::string& bone, double amplitude, double period, double length, double phase = 0);
    void bob(const std::string& bone, double dx, double dy, double period, double length, double phase = 0);
    void breathe(const std::string& bone, double sx, double sy, double period, double length,
                 double phase = 0);
    // Closes the eyes at each listed time for 0.12 s.
    void blink(const std::string& slot, const std::string& open, const std::string& closed,
               const std::vector<double>& times, double length);
};

class Skeleton {
  public:
    // x, y and rotation are relative to the parent bone (the root when parent is "").
    void bone(const std::string& name, const std::string& parent, double x, double y, double rotation = 0,
              double length = 0);
    // The same, with the position and rotation given in skeleton space (setup pose).
    void boneAt(const std::string& name, const std::string& parent, double worldX, double worldY,
                double worldRotation = 0, double length = 0);
    void slot(const std::string& name, const std::string& bone, const std::string& attachment,
              const std::string& color = "");
    // Places a picture whose centre sits at (cx, cy) in skeleton space in the setup pose,
    // upright unless `rotation` is given. The picture joins the skeleton's atlas under
    // `attachment`, which must be unique in the skeleton. A scale other than 1 is written on the
    // attachment (negative mirrors), so a picture put in its place later keeps that scale.
    void region(const std::string& slot, const std::string& attachment, Picture picture, double cx, double cy,
                double rotation = 0, double scaleX = 1, double scaleY = 1);
    // A polygon given in skeleton space (setup pose), stored relative to the slot's bone.
    void boundingBox(const std::string& slot, const std::string& attachment,
                     const std::vector<std::pair<double, double>>& points);
    void event(const std::string& name) { events_.push_back(name); }
    Animation& animation(const std::string& name);

    // Draws the pose of `animation` at `time` (the setup pose for "") with the bounding boxes
    // outlined: a proof sheet for whoever draws the parts.
    void renderPose(const std::string& animation, double time, const std::string& path) const;

    // Writes <dir>/<base>.json, <dir>/<base>.atlas and <dir>/<base>.png.
    void write(const std::string& dir, const std::string& base);

  private:
    struct Bone {
        std::string name, parent;
        double x, y, rotation, length;
        // World transform of the setup pose: columns (a, c) and (b, d), origin (wx, wy).
        double a, b, c, d, wx, wy, worldRotation;
    };
    struct Slot {
        std::string name, bone, attachment, color;
    };
    struct Attachment {
        std::string slot, name;
        bool box = false;
        double x = 0, y = 0, rotation = 0, width = 0, height = 0, scaleX = 1, scaleY = 1;
        std::vector<std::pair<double, double>> vertices;
    };

    const Bone& findBone(const std::string& name) const;
    const Slot& findSlot(const std::string& name) const;
    std::pair<double, double> toLocal(const Bone& bone, double x, double y) const;

    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Attachment> attachments_;
    std::vector<AtlasEntry> pictures_;
    std::vector<std::string> events_;
    std::vector<std::pair<std::string, Animation>> animations_;
    double minX_ = 1e9, minY_ = 1e9, maxX_ = -1e9, maxY_ = -1e9;
};

} // namespace artgen
