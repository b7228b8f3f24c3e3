// The splash a water drop makes when the hair dryer dries it: a ring of sky-blue droplets and a
// few sparkles bursting out of the drop's centre, shrinking and fading away so nothing stays on
// the hair. About 80 x 80, origin at the drop's centre.

#include "Generators.h"
#include "Skeleton.h"

#include <cmath>
#include <functional>
#include <string>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLength = 0.5; // the whole burst, in seconds

const Rgb kWater = hex(0x6EC4FF);
const Rgb kWaterLine = hex(0x3C8FD6);

// A flying droplet, round end at the top of the picture and its tail pointing down.
Picture droplet(int w, int h) {
    return centred(w, h, [w, h](cairo_t* cr) {
        const double r = w / 2.0 - 2;
        const double cy = -h / 2.0 + 2 + r;
        const double tip = h / 2.0 - 2;
        cairo_move_to(cr, 0, tip);
        cairo_curve_to(cr, -r * 0.45, tip - (tip - cy) * 0.45, -r, cy + r * 0.55, -r, cy);
        cairo_arc(cr, 0, cy, r, kPi, 2 * kPi);
        cairo_curve_to(cr, r, cy + r * 0.55, r * 0.45, tip - (tip - cy) * 0.45, 0, tip);
        cairo_close_path(cr);
        fillOutline(cr, kWater, 2, kWaterLine);
        ellipse(cr, -r * 0.35, cy - r * 0.3, r * 0.28, r * 0.4);
        setColor(cr, pal::white, 0.85);
        cairo_fill(cr);
    });
}

// A small round bead that trails a droplet.
Picture bead(int size) {
    return centred(size, size, [size](cairo_t* cr) {
        const double r = size / 2.0 - 1.5;
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        fillOutline(cr, lighter(kWater, 0.25), 1.5, kWaterLine);
        cairo_arc(cr, -r * 0.35, -r * 0.35, r * 0.3, 0, 2 * kPi);
        setColor(cr, pal::white, 0.9);
        cairo_fill(cr);
    });
}

Picture sparklePicture(int size) {
    return centred(size, size, [size](cairo_t* cr) {
        const double r = size / 2.0 - 1.5;
        star(cr, 0, 0, r, r * 0.32, 4);
        fillOutline(cr, hex(0xF4FBFF), 1.5, lighter(kWaterLine, 0.2));
        cairo_arc(cr, 0, 0, r * 0.16, 0, 2 * kPi);
        setColor(cr, lighter(pal::sunshine, 0.3));
        cairo_fill(cr);
    });
}

// A soft ring of spray around the drop.
Picture ringPicture(int size) {
    return centred(size, size, [size](cairo_t* cr) {
        const double r = size / 2.0 - 3;
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        setColor(cr, lighter(kWater, 0.4), 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, r - 3, 0, 2 * kPi);
        setColor(cr, pal::white, 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
}

void fadeOut(Animation& a, const std::string& slot, double holdUntil) {
    a.slot(slot).color.push_back({0, "ffffffff"});
    a.slot(slot).color.push_back({holdUntil, "ffffffff"});
    a.slot(slot).color.push_back({kLength, "ffffff00"});
}

void splashSkeleton(Output& out) {
    Skeleton sk;
    sk.bone("root", "", 0, 0);

    // The ring sits behind everything and spreads out while it fades.
    sk.bone("ring", "root", 0, 0);
    sk.slot("ring", "ring", "ring");
    sk.region("ring", "ring", ringPicture(52), 0, 0);

    // Droplet groups: a droplet and its trailing bead fly out along the group's direction. The
    // setup pose shows the burst a moment in (groups 20 from the centre).
    struct Group {
        double angle; // direction, degrees counter-clockwise from +x
        double reach; // how far out the group flies beyond the setup pose
    };
    const Group groups[] = {{90, 14}, {28, 16}, {152, 16}, {-32, 12}, {-148, 12}};
    const double setupDistance = 20;
    int index = 0;
    for (const Group& g : groups) {
        ++index;
        const std::string name = "drops" + std::to_string(index);
        const double r = g.angle * kPi / 180;
        const double ux = std::cos(r), uy = std::sin(r);
        sk.boneAt(name, "root", ux * setupDistance, uy * setupDistance, g.angle - 90);
        sk.slot(name + "_bead", name, name + "_bead");
        sk.slot(name, name, name);
        // The bead trails the droplet towards the centre and a little to one side.
        const double side = index % 2 ? 1 : -1;
        sk.region(name + "_bead", name + "_bead", bead(8), ux * (setupDistance - 10) - uy * 5 * side,
                  uy * (setupDistance - 10) + ux * 5 * side);
        sk.region(name, name, droplet(14, 20), ux * setupDistance, uy * setupDistance, g.angle - 90);
    }

    // Sparkles between the droplets twinkle on and off as the burst opens.
    struct Spark {
        double x, y, size;
    };
    const Spark sparks[] = {{-22, 24, 16}, {26, 2, 12}, {-6, -26, 14}};
    index = 0;
    for (const Spark& s : sparks) {
        ++index;
        const std::string name = "sparkle" + std::to_string(index);
        sk.boneAt(name, "root", s.x, s.y);
        sk.slot(name, name, name);
        sk.region(name, name, sparklePicture(static_cast<int>(s.size)), s.x, s.y);
    }

    Animation& a = sk.animation("animation");
    a.bone("ring").scale.push_back({0, 0.3, 0.3});
    a.bone("ring").scale.push_back({0.15, 1.0, 1.0});
    a.bone("ring").scale.push_back({kLength, 1.5, 1.5});
    fadeOut(a, "ring", 0.1);

    index = 0;
    for (const Group& g : groups) {
        ++index;
        const std::string name = "drops" + std::to_string(index);
        const double r = g.angle * kPi / 180;
        const double ux = std::cos(r), uy = std::sin(r);
        // Out fast from the centre, then slowing down as they lose their push.
        auto& move = a.bone(name).translate;
        move.push_back({0, -ux * (setupDistance - 4), -uy * (setupDistance - 4)});
        move.push_back({0.12, 0, 0});
        move.push_back({0.3, ux * g.reach * 0.75, uy * g.reach * 0.75});
        move.push_back({kLength, ux * g.reach, uy * g.reach});
        auto& scale = a.bone(name).scale;
        scale.push_back({0, 0.4, 0.4});
        scale.push_back({0.12, 1.1, 1.1});
        scale.push_back({0.25, 1.0, 1.0});
        scale.push_back({kLength, 0.4, 0.4});
        fadeOut(a, name, 0.25);
        fadeOut(a, name + "_bead", 0.2);
    }

    const double sparkStart[] = {0.06, 0.12, 0.18};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "sparkle" + std::to_string(i + 1);
        const double t0 = sparkStart[i];
        auto& scale = a.bone(name).scale;
        scale.push_back({0, 0, 0});
        scale.push_back({t0, 0, 0});
        scale.push_back({t0 + 0.1, 1.2, 1.2});
        scale.push_back({kLength, 0.3, 0.3});
        auto& spin = a.bone(name).rotate;
        spin.push_back({0, 0});
        spin.push_back({kLength, i % 2 ? -90.0 : 90.0});
        fadeOut(a, name, t0 + 0.12);
    }

    sk.write(out.path("hair"), "shuidi");
    for (const char* ext : {".json", ".atlas", ".png"})
        out.note(std::string("hair/shuidi") + ext);
}

} // namespace

void generateSplash(Output& out) {
    splashSkeleton(out);
}

} // namespace artgen
