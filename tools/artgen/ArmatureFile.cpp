/*
 * Turns bones and animations into the JSON text of an armature file. The whole text is built in
 * memory and written in one go at the end. Values equal to their defaults are left out, so a
 * reader has to assume the defaults of the structs in the header.
 */
#include "ArmatureFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace artgen {

namespace {

// Numbers as short as they are exact to 0.01, so the files read well and diff cleanly.
std::string num(double v) {
    // Rounding comes first so that a tiny negative such as -0.001 becomes zero, which the test
    // below then prints as "0" and not "-0".
    const double r = std::round(v * 100) / 100;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", r == 0 ? 0.0 : r);
    std::string s = buf;
    // 12.50 becomes "12.5" and 3.00 becomes "3". The dot stops the loop, so 100.00 keeps its whole
    // zeros.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// The text goes in unescaped, so names must not contain quotes, backslashes or control characters.
std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

} // namespace

void writeArmature(const std::string& path, const std::string& name, int frameRate,
                   const std::vector<ArmBone>& bones, const std::vector<ArmAnimation>& animations) {
    std::ostringstream o;
    o << "{\"armature\": 1, \"name\": " << quoted(name) << ", \"frameRate\": " << frameRate
      << ",\n \"bones\": [\n";
    for (size_t i = 0; i < bones.size(); ++i) {
        const ArmBone& b = bones[i];
        o << "  {\"name\": " << quoted(b.name);
        // The name is always written first, so each optional field can bring its own leading
        // comma.
        if (!b.parent.empty()) o << ", \"parent\": " << quoted(b.parent);
        if (b.x != 0) o << ", \"x\": " << num(b.x);
        if (b.y != 0) o << ", \"y\": " << num(b.y);
        if (b.z != 0) o << ", \"z\": " << b.z;
        if (!b.displays.empty()) {
            o << ", \"displays\": [";
            for (size_t d = 0; d < b.displays.size(); ++d)
                o << (d ? ", " : "") << quoted(b.displays[d]);
            o << "], \"display\": " << b.display;
        }
        o << "}" << (i + 1 < bones.size() ? ",\n" : "\n");
    }
    o << " ],\n \"animations\": [\n";
    for (size_t a = 0; a < animations.size(); ++a) {
        const ArmAnimation& anim = animations[a];
        o << "  {\"name\": " << quoted(anim.name) << ", \"duration\": " << anim.duration
          << ", \"loop\": " << (anim.loop ? "true" : "false") << ", \"bones\": {\n";
        for (size_t t = 0; t < anim.bones.size(); ++t) {
            const ArmTimeline& tl = anim.bones[t];
            // A bone without pictures has no display to key.
            bool pictures = false;
            // A timeline whose bone is not in the list counts as having no pictures.
            for (const ArmBone& b : bones)
                if (b.name == tl.bone) pictures = !b.displays.empty();
            o << "    " << quoted(tl.bone) << ": [";
            for (size_t k = 0; k < tl.keys.size(); ++k) {
                const ArmKey& key = tl.keys[k];
                o << (k ? ",\n      " : "") << "{\"frame\": " << key.frame;
                if (key.x != 0) o << ", \"x\": " << num(key.x);
                if (key.y != 0) o << ", \"y\": " << num(key.y);
                if (key.rotation != 0) o << ", \"rotation\": " << num(key.rotation);
                if (key.scaleX != 1) o << ", \"scaleX\": " << num(key.scaleX);
                if (key.scaleY != 1) o << ", \"scaleY\": " << num(key.scaleY);
                if (key.alpha != 1) o << ", \"alpha\": " << num(key.alpha);
                // Written even when it is 0, unlike the fields above.
                if (pictures) o << ", \"display\": " << key.display;
                if (key.ease) o << ", \"ease\": " << quoted(key.ease);
                if (!key.tween) o << ", \"tween\": false";
                o << "}";
            }
            o << "]" << (t + 1 < anim.bones.size() ? ",\n" : "\n");
        }
        o << "  }}" << (a + 1 < animations.size() ? ",\n" : "\n");
    }
    o << " ]}\n";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps "\n" as one byte, so the files are the same on every platform.
    std::ofstream f(path, std::ios::binary);
    f << o.str();
    // A failed open also leaves the stream in a failed state, so this test catches it too.
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

} // namespace artgen
