/*
 * Holds a 2D skeleton in memory and writes it as Spine JSON together with the atlas of its
 * pictures. Building has an order: a bone needs its parent, a slot its bone, and a region or
 * bounding box its slot; a missing name ends the program. World positions are worked out as bones
 * are added, so pictures and boxes are given in world coordinates and stored relative to their
 * bone. Animations collect keys by bone and slot name, which write() checks as it prints them.
 * renderPose() draws the same data as proof pictures.
 */
#include "Skeleton.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Prints three decimals and cuts trailing zeros: 1.500 becomes 1.5 and 2.000 becomes 2. The point
// stops the trimming, so 100.000 keeps its hundreds. Values that would round to zero return early,
// which avoids a "-0".
std::string num(double v) {
    if (std::fabs(v) < 0.0005) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string quote(const std::string& s) {
    return "\"" + s + "\"";
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "artgen: %s\n", what.c_str());
    std::exit(1);
}

// Sample times of a loop: every eighth of a period up to and including `length`.
std::vector<double> loopTimes(double period, double length) {
    std::vector<double> times;
    const double step = period / 8;
    // Rounding keeps a quotient such as 15.9999 from losing the last key. A period of 1 and a
    // length of 2 give steps of 0.125 and 17 times; a length that is no multiple of the step ends
    // on the nearest step instead.
    const int count = static_cast<int>(std::lround(length / step));
    for (int i = 0; i <= count; ++i)
        times.push_back(i * step);
    return times;
}

} // namespace

// Finds the bone's timelines or appends empty ones. The name is not checked here: a misspelt one
// gets timelines of its own and stops the program later, in write().
BoneTimelines& Animation::bone(const std::string& name) {
    for (auto& [n, t] : bones)
        if (n == name) return t;
    bones.emplace_back(name, BoneTimelines{});
    return bones.back().second;
}

SlotTimelines& Animation::slot(const std::string& name) {
    for (auto& [n, t] : slots)
        if (n == name) return t;
    slots.emplace_back(name, SlotTimelines{});
    return slots.back().second;
}

// With amplitude 10, period 2 and phase 0 the keys read 0 at time 0, about 7.07 at 0.25 and 10 at
// 0.5. Phase counts in periods, so 0.25 starts at the peak. A length of whole periods ends on the
// starting value, which a loop needs to join up. Keys are appended unsorted, so a second swing of
// the same bone in one animation would put time 0 after the first one's end.
void Animation::swing(const std::string& b, double amplitude, double period, double length, double phase) {
    auto& keys = bone(b).rotate;
    for (double t : loopTimes(period, length))
        keys.push_back({t, amplitude * std::sin(2 * kPi * (t / period + phase)), 0, false});
}

void Animation::bob(const std::string& b, double dx, double dy, double period, double length, double phase) {
    auto& keys = bone(b).translate;
    for (double t : loopTimes(period, length)) {
        double s = std::sin(2 * kPi * (t / period + phase));
        keys.push_back({t, dx * s, dy * s, false});
    }
}

void Animation::breathe(const std::string& b, double sx, double sy, double period, double length,
                        double phase) {
    auto& keys = bone(b).scale;
    for (double t : loopTimes(period, length)) {
        // 0 at the start of a period, 1 at its middle.
        double s = 0.5 - 0.5 * std::cos(2 * kPi * (t / period + phase));
        keys.push_back({t, 1 + (sx - 1) * s, 1 + (sy - 1) * s, false});
    }
}

// A closing lasts 0.12 seconds. Keys follow the order of times, so these should ascend, lie more
// than 0.12 apart and end at least 0.12 before length. The last open key makes the timeline reach
// the full length.
void Animation::blink(const std::string& s, const std::string& open, const std::string& closed,
                      const std::vector<double>& times, double length) {
    auto& keys = slot(s).attachment;
    keys.push_back({0, open, false});
    for (double t : times) {
        keys.push_back({t, closed, false});
        keys.push_back({t + 0.12, open, false});
    }
    keys.push_back({length, open, false});
}

void Skeleton::bone(const std::string& name, const std::string& parent, double x, double y, double rotation,
                    double length) {
    Bone b{name, parent, x, y, rotation, length, 1, 0, 0, 1, x, y, rotation};
    const double r = rotation * kPi / 180;
    const double la = std::cos(r), lb = -std::sin(r), lc = std::sin(r), ld = std::cos(r);
    if (!parent.empty()) {
        // The parent must have been added already. That also keeps bones_ in parent-first order,
        // on which renderPose() and the written bone list rely.
        const Bone& p = findBone(parent);
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
        // The parent's matrix turns the local offset before its position is added: under a parent
        // at (100, 50) turned by 90 degrees, (10, 0) lands at (100, 60).
        b.wx = p.a * x + p.b * y + p.wx;
        b.wy = p.c * x + p.d * y + p.wy;
        b.worldRotation = p.worldRotation + rotation;
    } else {
        b.a = la;
        b.b = lb;
        b.c = lc;
        b.d = ld;
    }
    bones_.push_back(b);
}

// Converts a world place and angle to the parent's terms and lets bone() work the world values out
// again. Subtracting the angles is enough because setup bones have no scale. An empty parent is
// looked up like other names, so roots go through bone().
void Skeleton::boneAt(const std::string& name, const std::string& parent, double worldX, double worldY,
                      double worldRotation, double length) {
    const Bone& p = findBone(parent);
    auto [lx, ly] = toLocal(p, worldX, worldY);
    bone(name, parent, lx, ly, worldRotation - p.worldRotation, length);
}

void Skeleton::slot(const std::string& name, const std::string& bone, const std::string& attachment,
                    const std::string& color) {
    // Called for its check alone. Slots keep the order in which they are added, which is the
    // drawing order: later ones cover earlier ones.
    findBone(bone);
    slots_.push_back({name, bone, attachment, color});
}

const Skeleton::Bone& Skeleton::findBone(const std::string& name) const {
    for (const auto& b : bones_)
        if (b.name == name) return b;
    fail("no bone " + name);
}

const Skeleton::Slot& Skeleton::findSlot(const std::string& name) const {
    for (const auto& s : slots_)
        if (s.name == name) return s;
    fail("no slot " + name);
}

std::pair<double, double> Skeleton::toLocal(const Bone& b, double x, double y) const {
    // The setup pose has no scale, so the inverse of the rotation is its transpose.
    const double dx = x - b.wx, dy = y - b.wy;
    // For a bone at (100, 50) turned by 90 degrees, a = 0, b = -1, c = 1 and d = 0, so the world
    // point (100, 60) becomes (10, 0).
    return {b.a * dx + b.c * dy, b.b * dx + b.d * dy};
}

void Skeleton::region(const std::string& slot, const std::string& attachment, Picture picture, double cx,
                      double cy, double rotation, double scaleX, double scaleY) {
    // Names must be unique over the whole skeleton, not just within a slot, since pictures are
    // looked up by attachment name alone.
    for (const auto& e : pictures_)
        if (e.name == attachment) fail("duplicate region " + attachment);
    const Bone& b = findBone(findSlot(slot).bone);
    auto [lx, ly] = toLocal(b, cx, cy);
    Attachment a;
    a.slot = slot;
    a.name = attachment;
    a.x = lx;
    a.y = ly;
    a.rotation = rotation - b.worldRotation;
    a.width = picture.width();
    a.height = picture.height();
    a.scaleX = scaleX;
    a.scaleY = scaleY;
    const double r = rotation * kPi / 180;
    // Half extents of the upright box round the turned picture: 100 by 40 turned by 90 degrees
    // gives hw = 20 and hh = 50. Absolute values keep a mirrored picture, with negative scale,
    // from shrinking the box. The bounds describe the setup pose and feed both the JSON header and
    // the proof canvas.
    const double sw = a.width * std::fabs(scaleX), sh = a.height * std::fabs(scaleY);
    const double hw = (std::fabs(std::cos(r)) * sw + std::fabs(std::sin(r)) * sh) / 2;
    const double hh = (std::fabs(std::sin(r)) * sw + std::fabs(std::cos(r)) * sh) / 2;
    minX_ = std::min(minX_, cx - hw);
    maxX_ = std::max(maxX_, cx + hw);
    minY_ = std::min(minY_, cy - hh);
    maxY_ = std::max(maxY_, cy + hh);
    attachments_.push_back(a);
    pictures_.push_back({attachment, std::move(picture)});
}

void Skeleton::boundingBox(const std::string& slot, const std::string& attachment,
                           const std::vector<std::pair<double, double>>& points) {
    // The points come in world coordinates and are stored in the bone's, so the box follows the
    // bone. Boxes have no picture and leave the bounds unchanged.
    const Bone& b = findBone(findSlot(slot).bone);
    Attachment a;
    a.slot = slot;
    a.name = attachment;
    a.box = true;
    for (auto [x, y] : points)
        a.vertices.push_back(toLocal(b, x, y));
    attachments_.push_back(a);
}

Animation& Skeleton::animation(const std::string& name) {
    for (auto& [n, a] : animations_)
        if (n == name) return a;
    animations_.emplace_back(name, Animation{});
    return animations_.back().second;
}

namespace {

// Linear interpolation of a key list at time t, or the fallback when there are no keys.
template <class Get> double sample(const std::vector<Key>& keys, double t, double fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // t is at or after the previous key here, so the span divided by below is above zero, and
        // a stepped value changes right on its key. Between values 0 and 10 at times 0 and 1, t =
        // 0.25 gives 2.5.
        if (t < keys[i].time) {
            const Key& k0 = keys[i - 1];
            if (k0.stepped) return get(k0);
            double u = (t - k0.time) / (keys[i].time - k0.time);
            return get(k0) + (get(keys[i]) - get(k0)) * u;
        }
    }
    return get(keys.back());
}

} // namespace

// Poses the bones, then paints the slots in order. An animation name that is not found leaves anim
// null and gives the setup pose; write() passes an empty name for that.
void Skeleton::renderPose(const std::string& animName, double time, const std::string& path) const {
    const Animation* anim = nullptr;
    for (const auto& [n, a] : animations_)
        if (n == animName) anim = &a;
    struct World {
        double a, b, c, d, x, y;
    };
    std::map<std::string, World> world;
    for (const Bone& b : bones_) {
        double rot = b.rotation, x = b.x, y = b.y, sx = 1, sy = 1;
        if (anim) {
            for (const auto& [n, t] : anim->bones) {
                if (n != b.name) continue;
                // Rotation and translation keys are offsets added to the setup values, while scale
                // keys replace the setup scale of 1, hence the fallbacks 0 and 1.
                rot += sample(t.rotate, time, 0, [](const Key& k) { return k.a; });
                x += sample(t.translate, time, 0, [](const Key& k) { return k.a; });
                y += sample(t.translate, time, 0, [](const Key& k) { return k.b; });
                sx = sample(t.scale, time, 1, [](const Key& k) { return k.a; });
                sy = sample(t.scale, time, 1, [](const Key& k) { return k.b; });
            }
        }
        const double r = rot * kPi / 180;
        // Scale multiplies the matrix columns, so it acts along the bone's own axes before the
        // rotation, and children inherit it through the parent's matrix.
        const double la = std::cos(r) * sx, lb = -std::sin(r) * sy, lc = std::sin(r) * sx,
                     ld = std::cos(r) * sy;
        World w{la, lb, lc, ld, x, y};
        if (!b.parent.empty()) {
            const World& p = world.at(b.parent);
            w = {p.a * la + p.b * lc, p.a * lb + p.b * ld,     p.c * la + p.d * lc,
                 p.c * lb + p.d * ld, p.a * x + p.b * y + p.x, p.c * x + p.d * y + p.y};
        }
        world[b.name] = w;
    }
    const int margin = 40;
    // The canvas fits the setup pose plus 40 pixels a side; parts that an animation carries
    // farther are cut off.
    Picture canvas(static_cast<int>(maxX_ - minX_) + 2 * margin,
                   static_cast<int>(maxY_ - minY_) + 2 * margin);
    cairo_t* cr = canvas.cr();
    setColor(cr, hex(0xEEEEEE));
    cairo_paint(cr);
    for (const Slot& s : slots_) {
        std::string current = s.attachment;
        std::string color = s.color.empty() ? "ffffffff" : s.color;
        if (anim) {
            for (const auto& [n, t] : anim->slots) {
                if (n != s.name) continue;
                // The last key at or before the time wins, for colours as well, which are not
                // blended here. An empty attachment value hides the slot.
                for (const auto& k : t.attachment)
                    if (k.time <= time) current = k.value;
                for (const auto& k : t.color)
                    if (k.time <= time) color = k.value;
            }
        }
        // Colours are eight hex digits, RRGGBBAA. The proof applies just the alpha: ffffff80 gives
        // 128 / 255, about 0.5.
        const double alpha = std::stoi(color.substr(6, 2), nullptr, 16) / 255.0;
        const World& w = world.at(s.bone);
        for (const Attachment& a : attachments_) {
            if (a.slot != s.name || a.name != current) continue;
            cairo_save(cr);
            // World y points up and cairo's down, so the view is flipped and shifted until the
            // world's (minX_, maxY_) lands at (40, 40).
            cairo_translate(cr, margin - minX_, margin + maxY_);
            cairo_scale(cr, 1, -1);
            // cairo_matrix_t lists its values by column, so c comes before b.
            cairo_matrix_t m{w.a, w.c, w.b, w.d, w.x, w.y};
            cairo_transform(cr, &m);
            if (a.box) {
                for (size_t i = 0; i < a.vertices.size(); ++i)
                    (i ? cairo_line_to : cairo_move_to)(cr, a.vertices[i].first, a.vertices[i].second);
                cairo_close_path(cr);
                // The path outlives the restore, so the outline is stroked 2 pixels wide whatever
                // the bone's scale.
                cairo_restore(cr);
                cairo_set_source_rgba(cr, 1, 0, 0, 0.8);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
                continue;
            }
            cairo_translate(cr, a.x, a.y);
            cairo_rotate(cr, a.rotation * kPi / 180);
            // This second flip undoes the view's for the picture, whose rows run downward. The
            // half sizes taken off below put its centre on the attachment point.
            cairo_scale(cr, a.scaleX, -a.scaleY);
            for (const auto& e : pictures_) {
                if (e.name != a.name) continue;
                cairo_set_source_surface(cr, e.picture.surface(), -a.width / 2, -a.height / 2);
                cairo_paint_with_alpha(cr, alpha);
            }
            cairo_restore(cr);
        }
    }
    canvas.save(path);
}

void Skeleton::write(const std::string& dir, const std::string& base) {
    std::filesystem::create_directories(dir);
    std::ostringstream o;
    o << "{\n\"skeleton\": {\"hash\": \"" << base << "\", \"spine\": \"3.8.99\", \"x\": " << num(minX_)
      << ", \"y\": " << num(minY_) << ", \"width\": " << num(maxX_ - minX_)
      << ", \"height\": " << num(maxY_ - minY_) << ", \"images\": \"\"},\n";

    o << "\"bones\": [\n";
    for (size_t i = 0; i < bones_.size(); ++i) {
        const Bone& b = bones_[i];
        o << "  {\"name\": " << quote(b.name);
        if (!b.parent.empty()) o << ", \"parent\": " << quote(b.parent);
        if (b.length != 0) o << ", \"length\": " << num(b.length);
        if (b.rotation != 0) o << ", \"rotation\": " << num(b.rotation);
        if (b.x != 0) o << ", \"x\": " << num(b.x);
        if (b.y != 0) o << ", \"y\": " << num(b.y);
        o << "}" << (i + 1 < bones_.size() ? ",\n" : "\n");
    }
    o << "],\n\"slots\": [\n";
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        o << "  {\"name\": " << quote(s.name) << ", \"bone\": " << quote(s.bone);
        if (!s.color.empty()) o << ", \"color\": " << quote(s.color);
        if (!s.attachment.empty()) o << ", \"attachment\": " << quote(s.attachment);
        o << "}" << (i + 1 < slots_.size() ? ",\n" : "\n");
    }
    o << "],\n\"skins\": [\n  {\"name\": \"default\", \"attachments\": {\n";
    // Attachments are grouped under their slot. The slot's heading is written with its first
    // attachment, so slots without one get no entry, and firstSlot stays true until a slot has
    // been written, which keeps a comma from opening the list.
    bool firstSlot = true;
    for (const Slot& s : slots_) {
        bool any = false;
        for (const auto& a : attachments_) {
            if (a.slot != s.name) continue;
            o << (any ? ",\n" : (firstSlot ? "" : ",\n")) << (any ? "" : "    " + quote(s.name) + ": {\n");
            any = true;
            o << "      " << quote(a.name) << ": {";
            if (a.box) {
                o << "\"type\": \"boundingbox\", \"vertexCount\": " << a.vertices.size()
                  << ", \"vertices\": [";
                for (size_t v = 0; v < a.vertices.size(); ++v)
                    o << (v ? ", " : "") << num(a.vertices[v].first) << ", " << num(a.vertices[v].second);
                o << "]}";
            } else {
                o << "\"x\": " << num(a.x) << ", \"y\": " << num(a.y);
                if (std::fabs(a.rotation) > 0.0005) o << ", \"rotation\": " << num(a.rotation);
                if (a.scaleX != 1) o << ", \"scaleX\": " << num(a.scaleX);
                if (a.scaleY != 1) o << ", \"scaleY\": " << num(a.scaleY);
                o << ", \"width\": " << num(a.width) << ", \"height\": " << num(a.height) << "}";
            }
        }
        if (any) {
            o << "\n    }";
            firstSlot = false;
        }
    }
    o << "\n  }}\n],\n";

    o << "\"events\": {";
    for (size_t i = 0; i < events_.size(); ++i)
        o << (i ? ", " : "") << quote(events_[i]) << ": {}";
    o << "},\n";

    // Rotation passes null for y and writes one value under the name in x; translation and scale
    // write two. A key without a curve is linear in this format, as in sample().
    auto keyList = [&](const std::vector<Key>& keys, const char* x, const char* y) {
        std::string s = "[";
        for (size_t i = 0; i < keys.size(); ++i) {
            s += (i ? ", " : "") + std::string("{\"time\": ") + num(keys[i].time);
            if (y) {
                s += ", \"" + std::string(x) + "\": " + num(keys[i].a) + ", \"" + y + "\": " + num(keys[i].b);
            } else {
                s += ", \"" + std::string(x) + "\": " + num(keys[i].a);
            }
            if (keys[i].stepped) s += ", \"curve\": \"stepped\"";
            s += "}";
        }
        return s + "]";
    };

    o << "\"animations\": {\n";
    for (size_t ai = 0; ai < animations_.size(); ++ai) {
        const auto& [name, anim] = animations_[ai];
        o << "  " << quote(name) << ": {\n";
        // Sections are collected first so that commas go just between those present; an animation
        // may lack some of them.
        std::vector<std::string> parts;
        if (!anim.slots.empty()) {
            std::string s = "    \"slots\": {\n";
            for (size_t i = 0; i < anim.slots.size(); ++i) {
                const auto& [slotName, t] = anim.slots[i];
                findSlot(slotName);
                s += "      " + quote(slotName) + ": {";
                bool first = true;
                if (!t.color.empty()) {
                    s += "\"color\": [";
                    for (size_t k = 0; k < t.color.size(); ++k) {
                        s += (k ? ", " : "") + std::string("{\"time\": ") + num(t.color[k].time) +
                             ", \"color\": " + quote(t.color[k].value);
                        if (t.color[k].stepped) s += ", \"curve\": \"stepped\"";
                        s += "}";
                    }
                    s += "]";
                    first = false;
                }
                if (!t.attachment.empty()) {
                    s += first ? "" : ", ";
                    s += "\"attachment\": [";
                    for (size_t k = 0; k < t.attachment.size(); ++k) {
                        // An empty value becomes null, which hides the slot from that time on.
                        const auto& v = t.attachment[k].value;
                        s += (k ? ", " : "") + std::string("{\"time\": ") + num(t.attachment[k].time) +
                             ", \"name\": " + (v.empty() ? std::string("null") : quote(v)) + "}";
                    }
                    s += "]";
                }
                s += i + 1 < anim.slots.size() ? "},\n" : "}\n";
            }
            parts.push_back(s + "    }");
        }
        if (!anim.bones.empty()) {
            std::string s = "    \"bones\": {\n";
            for (size_t i = 0; i < anim.bones.size(); ++i) {
                const auto& [boneName, t] = anim.bones[i];
                findBone(boneName);
                std::vector<std::string> lines;
                if (!t.rotate.empty()) lines.push_back("\"rotate\": " + keyList(t.rotate, "angle", nullptr));
                if (!t.translate.empty()) lines.push_back("\"translate\": " + keyList(t.translate, "x", "y"));
                if (!t.scale.empty()) lines.push_back("\"scale\": " + keyList(t.scale, "x", "y"));
                s += "      " + quote(boneName) + ": {\n";
                for (size_t l = 0; l < lines.size(); ++l)
                    s += "        " + lines[l] + (l + 1 < lines.size() ? ",\n" : "\n");
                s += i + 1 < anim.bones.size() ? "      },\n" : "      }\n";
            }
            parts.push_back(s + "    }");
        }
        if (!anim.events.empty()) {
            std::string s = "    \"events\": [";
            for (size_t i = 0; i < anim.events.size(); ++i)
                s += (i ? ", " : "") + std::string("{\"time\": ") + num(anim.events[i].first) +
                     ", \"name\": " + quote(anim.events[i].second) + "}";
            parts.push_back(s + "]");
        }
        for (size_t p = 0; p < parts.size(); ++p)
            o << parts[p] << (p + 1 < parts.size() ? ",\n" : "\n");
        o << "  }" << (ai + 1 < animations_.size() ? ",\n" : "\n");
    }
    o << "}\n}\n";

    std::ofstream out(dir + "/" + base + ".json", std::ios::binary);
    out << o.str();
    if (!out) fail("cannot write " + dir + "/" + base + ".json");
    // Proof sheets on request: ARTGEN_PROOFS=<folder> draws each animation at a few times.
    if (const char* proofs = std::getenv("ARTGEN_PROOFS")) {
        renderPose("", 0, std::string(proofs) + "/" + base + "_setup.png");
        // Times past a timeline's last key hold that key's value, so short animations still give
        // five pictures.
        for (const auto& [name, anim] : animations_)
            for (double t : {0.0, 0.3, 0.6, 1.0, 1.5})
                renderPose(name, t, std::string(proofs) + "/" + base + "_" + name + "_" + num(t) + ".png");
    }
    // The JSON gives regions no path, so they are found in the atlas by attachment name, the same
    // name kept in pictures_.
    writeAtlas(dir, base, pictures_);
}

} // namespace artgen
