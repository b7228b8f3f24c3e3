// Pictures of hit the mouse: the field with its four tracks, the mouse houses, the fence line, the
// top bar, the three mice (running and knocked out), the toy hammer, the escape labels and the
// "HitMouseAni" armature that draws the hammer and the mice. Written into both language folders.
#include "ArmatureFile.h"
#include "Atlas.h"
#include "Generators.h"

#include <cmath>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const char* const kFolders[] = {"Minigames_ch", "Minigames_en"};

struct MouseLook {
    Rgb fur;
    Rgb belly;
    int accessory; // 0 none, 1 scarf, 2 goggles
};

const MouseLook kLooks[3] = {
    {hex(0xB9B3C9), hex(0xEDE8F5), 0}, // plain grey
    {hex(0xC98F6B), hex(0xF6DCC8), 1}, // brown, with a scarf: the one that sidesteps
    {hex(0xF4F0F8), hex(0xFFE3EC), 2}, // white, with goggles: the quick one
};

// A cartoon mouse facing the player, 100 x 116. pose 0 and 1 are the two running steps, 2 dizzy.
Picture mouse(const MouseLook& look, int pose) {
    Picture p(100, 116);
    cairo_t* cr = p.cr();
    const double cx = 50;
    // Tail curling out to the side.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 66, 96);
    cairo_curve_to(cr, 92, 100, 96, 76, 84, 68);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::blush);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Feet, alternating while running.
    const double lift = pose == 0 ? -6 : pose == 1 ? 6 : 0;
    ellipse(cr, cx - 16, 106 + lift, 10, 7);
    fillOutline(cr, pal::blush, 3.5);
    ellipse(cr, cx + 16, 106 - lift, 10, 7);
    fillOutline(cr, pal::blush, 3.5);
    // Body and belly.
    ellipse(cr, cx, 82, 28, 26);
    fillOutline(cr, look.fur, 4.5);
    ellipse(cr, cx, 86, 17, 16);
    setColor(cr, look.belly);
    cairo_fill(cr);
    // Ears.
    for (int s : {-1, 1}) {
        ellipse(cr, cx + s * 27, 24, 18, 18);
        fillOutline(cr, look.fur, 4.5);
        ellipse(cr, cx + s * 27, 25, 10, 10);
        setColor(cr, pal::blush);
        cairo_fill(cr);
    }
    // Head.
    ellipse(cr, cx, 46, 30, 27);
    fillOutline(cr, look.fur, 4.5);
    if (look.accessory == 1) {
        roundRect(cr, cx - 26, 64, 52, 12, 6);
        fillOutline(cr, pal::red, 3);
        roundRect(cr, cx + 10, 68, 10, 22, 4);
        fillOutline(cr, pal::red, 3);
    }
    // Face.
    if (pose == 2) {
        // Dizzy: spiral eyes.
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            for (int i = 0; i <= 30; ++i) {
                const double a = i * 0.45, r = 1 + i * 0.25;
                cairo_line_to(cr, cx + s * 12 + r * std::cos(a), 42 + r * std::sin(a));
            }
            setColor(cr, pal::plum);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
        ellipse(cr, cx, 60, 6, 5);
        setColor(cr, pal::plum);
        cairo_fill(cr);
    } else {
        for (int s : {-1, 1}) {
            ellipse(cr, cx + s * 12, 42, 5, 6.5);
            setColor(cr, pal::plum);
            cairo_fill(cr);
            ellipse(cr, cx + s * 12 + 1.5, 39.5, 1.8, 1.8);
            setColor(cr, pal::white);
            cairo_fill(cr);
        }
        cairo_arc(cr, cx, 56, 6, 0.15 * kPi, 0.85 * kPi);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    if (look.accessory == 2) {
        // Goggles pushed up on the forehead.
        cairo_move_to(cr, cx - 28, 30);
        cairo_line_to(cr, cx + 28, 30);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int s : {-1, 1}) {
            ellipse(cr, cx + s * 11, 29, 9, 8);
            fillOutline(cr, pal::sky, 3);
            ellipse(cr, cx + s * 11 - 2, 27, 3, 2.5);
            setColor(cr, pal::white, 0.8);
            cairo_fill(cr);
        }
    }
    // Nose and cheeks.
    ellipse(cr, cx, 51, 4.5, 3.5);
    setColor(cr, pal::rose);
    cairo_fill(cr);
    for (int s : {-1, 1}) {
        ellipse(cr, cx + s * 20, 53, 5, 3);
        setColor(cr, pal::blush, 0.7);
        cairo_fill(cr);
    }
    return p;
}

// Little stars that circle a dizzy mouse's head.
Picture dizzyStars() {
    Picture p(96, 36);
    cairo_t* cr = p.cr();
    const double xs[3] = {18, 48, 78}, ys[3] = {22, 14, 22};
    for (int i = 0; i < 3; ++i) {
        star(cr, xs[i], ys[i], 11, 5, 5, i * 0.4);
        fillOutline(cr, pal::sunshine, 2.5);
    }
    return p;
}

// A squeaky toy hammer, handle down: 84 x 160, the grip at the bottom edge.
Picture hammer() {
    Picture p(84, 160);
    cairo_t* cr = p.cr();
    roundRect(cr, 34, 44, 16, 112, 8);
    fillOutline(cr, pal::sunshine, 4.5);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 36, 112 + i * 14, 12, 5);
        setColor(cr, pal::gold);
        cairo_fill(cr);
    }
    roundRect(cr, 6, 6, 72, 48, 18);
    fillOutline(cr, pal::rose, 5);
    roundRect(cr, 6, 18, 10, 24, 4);
    fillOutline(cr, lighter(pal::rose, 0.4), 3);
    roundRect(cr, 68, 18, 10, 24, 4);
    fillOutline(cr, lighter(pal::rose, 0.4), 3);
    gloss(cr, 18, 10, 48, 16);
    return p;
}

Picture escapeLabel(const char* caption) {
    Picture p(112, 52);
    text(p.cr(), caption, 56, 26, 40, pal::red, 6, pal::white);
    return p;
}

void field(Output& out, const std::string& dir) {
    Picture p(640, 700);
    cairo_t* cr = p.cr();
    verticalGradient(cr, 0, 0, 640, 700, {0.60, 0.90, 0.72}, {0.42, 0.80, 0.62});
    // A scatter of clover dots and daisies, placed on a fixed pattern.
    for (int i = 0; i < 40; ++i) {
        const double x = std::fmod(i * 157.3, 640), y = std::fmod(i * 91.7 + 30, 700);
        if (i % 5 == 0) {
            for (int k = 0; k < 5; ++k) {
                const double a = k * 2 * kPi / 5;
                ellipse(cr, x + 6 * std::cos(a), y + 6 * std::sin(a), 4, 4);
                setColor(cr, pal::white, 0.9);
                cairo_fill(cr);
            }
            ellipse(cr, x, y, 3, 3);
            setColor(cr, pal::sunshine);
            cairo_fill(cr);
        } else {
            ellipse(cr, x, y, 5, 3);
            setColor(cr, darker(pal::mint, 0.25), 0.5);
            cairo_fill(cr);
        }
    }
    out.save(p, dir + "/HitMouse/hitmouse_bg.png");
}

// The four tracks, 600 wide like the board the lanes are measured on; the strike band (y 540 to
// 640 of the field) is marked with a soft glow.
void board(Output& out, const std::string& dir) {
    Picture p(600, 700);
    cairo_t* cr = p.cr();
    for (int k = 0; k < 4; ++k) {
        roundRect(cr, k * 150 + 12, -20, 126, 740, 40);
        fillOutline(cr, hex(0xE8C49A), 4);
        for (int i = 0; i < 9; ++i) {
            ellipse(cr, k * 150 + 40 + (i % 3) * 30, 60 + i * 75, 6, 3.5);
            setColor(cr, hex(0xC99A6E), 0.7);
            cairo_fill(cr);
        }
    }
    // 700 - 640 = 60 from the top, 100 high.
    roundRect(cr, 6, 60, 588, 100, 24);
    setColor(cr, pal::sunshine, 0.28);
    cairo_fill_preserve(cr);
    setColor(cr, pal::white, 0.7);
    cairo_set_line_width(cr, 3);
    double dash[2] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    out.save(p, dir + "/HitMouse/hitmouse_board.png");
}

// Sky over four mouse houses, one at the top of each track (lane centres 95, 245, 395, 545).
void houses(Output& out, const std::string& dir) {
    Picture p(640, 260);
    cairo_t* cr = p.cr();
    verticalGradient(cr, 0, 0, 640, 260, {0.62, 0.85, 1.0}, {0.86, 0.95, 1.0});
    cloud(cr, 110, 50, 120, 0.9);
    cloud(cr, 470, 36, 150, 0.9);
    const Rgb roofs[4] = {pal::rose, pal::lavender, pal::sunshine, pal::sky};
    for (int k = 0; k < 4; ++k) {
        const double cx = 95 + k * 150;
        // A cheese-wedge house with a round door.
        cairo_move_to(cr, cx - 58, 250);
        cairo_line_to(cr, cx - 58, 150);
        cairo_line_to(cr, cx, 100);
        cairo_line_to(cr, cx + 58, 150);
        cairo_line_to(cr, cx + 58, 250);
        cairo_close_path(cr);
        fillOutline(cr, pal::cream, 4.5);
        cairo_move_to(cr, cx - 70, 156);
        cairo_line_to(cr, cx, 92);
        cairo_line_to(cr, cx + 70, 156);
        cairo_line_to(cr, cx + 62, 164);
        cairo_line_to(cr, cx, 110);
        cairo_line_to(cr, cx - 62, 164);
        cairo_close_path(cr);
        fillOutline(cr, roofs[k], 4);
        cairo_arc(cr, cx, 222, 26, kPi, 2 * kPi);
        cairo_line_to(cr, cx + 26, 252);
        cairo_line_to(cr, cx - 26, 252);
        cairo_close_path(cr);
        fillOutline(cr, pal::plum, 3);
        ellipse(cr, cx + 34, 182, 9, 9);
        fillOutline(cr, pal::sky, 3);
    }
    out.save(p, dir + "/HitMouse/hitmouse_house.png");
}

// The sky above the houses on a window taller than 2:3, 640 x 540: its lowest row meets the
// houses' top row, the second cloud's top (cut off by the houses' picture) carries on in it, and
// its top row is plain so the game can draw it on for taller windows still.
void housesSky(Output& out, const std::string& dir) {
    const double h = 540;
    Picture p(640, static_cast<int>(h));
    cairo_t* cr = p.cr();
    verticalGradient(cr, 0, 0, 640, h, {0.5, 0.78, 0.98}, {0.62, 0.85, 1.0});
    cloud(cr, 470, h + 36, 150, 0.9);
    cloud(cr, 170, 330, 130, 0.9);
    cloud(cr, 520, 190, 110, 0.85);
    cloud(cr, 90, 90, 100, 0.85);
    out.save(p, dir + "/HitMouse/hitmouse_sky.png");
}

void fence(Output& out, const std::string& dir) {
    Picture p(640, 28);
    cairo_t* cr = p.cr();
    roundRect(cr, -10, 6, 660, 16, 8);
    fillOutline(cr, hex(0xF2C38B), 4);
    for (int i = 0; i < 16; ++i) {
        ellipse(cr, 20 + i * 40, 14, 3, 3);
        setColor(cr, hex(0xC99A6E));
        cairo_fill(cr);
    }
    out.save(p, dir + "/HitMouse/hitmouse_line.png");
}

} // namespace

void generateHitMouse(Output& out) {
    std::vector<AtlasEntry> sheet;
    for (int k = 0; k < 3; ++k) {
        const std::string n = "hitmouse_mouse" + std::to_string(k);
        sheet.push_back({n + "_run1.png", mouse(kLooks[k], 0)});
        sheet.push_back({n + "_run2.png", mouse(kLooks[k], 1)});
        sheet.push_back({n + "_ko.png", mouse(kLooks[k], 2)});
    }
    sheet.push_back({"hitmouse_stars.png", dizzyStars()});
    sheet.push_back({"hitmouse_hammer.png", hammer()});
    sheet.push_back({"ani_suzi_2s.png", escapeLabel("-2s")});
    sheet.push_back({"ani_suzi_5s.png", escapeLabel("-5s")});
    sheet.push_back({"ani_suzi_10s.png", escapeLabel("-10s")});

    // Armature space: the node's origin is the hammer's grip, and a mouse's centre.
    std::vector<ArmBone> bones = {{"root"},
                                  {"hammer", "root", 0, 0, 10},
                                  {"hammer_pic", "hammer", 0, 80, 10, {"hitmouse_hammer.png"}, -1}};
    for (int k = 0; k < 3; ++k) {
        const std::string n = "mouse" + std::to_string(k);
        const std::string f = "hitmouse_mouse" + std::to_string(k);
        bones.push_back({n, "root", 0, 0, 1, {f + "_run1.png", f + "_run2.png", f + "_ko.png"}, -1});
        bones.push_back({n + "_stars", n, 0, 52, 2, {"hitmouse_stars.png"}, -1});
    }
    std::vector<ArmAnimation> anims;
    // 0: the strike, raised to down in 3 frames, a bounce, and back up.
    anims.push_back({"hammer_hit",
                     10,
                     false,
                     {{"hammer",
                       {{0, 0, 0, 20},
                        {3, 0, 0, 182, 1, 1, 1, 0, "in"},
                        {5, 0, 0, 170},
                        {6, 0, 0, 178},
                        {10, 0, 0, 20, 1, 1, 1, 0, "out"}}},
                      {"hammer_pic", {{0, 0, 0, 0}, {3, 0, 0, 0, 1.1, 0.85}, {6}}}}});
    // 1: at rest, raised, bobbing a little.
    anims.push_back(
        {"hammer_idle",
         24,
         true,
         {{"hammer",
           {{0, 0, 0, 20, 1, 1, 1, 0, "inOut"}, {12, 0, 4, 28, 1, 1, 1, 0, "inOut"}, {24, 0, 0, 20}}},
          {"hammer_pic", {{0}}}}});
    // Then per kind its run and its knock-out, in the order of the kinds' animation indices
    // (kind 1: 2 and 3, kind 2: 4 and 5, kind 0: 6 and 7).
    for (int k : {1, 2, 0}) {
        const std::string n = "mouse" + std::to_string(k);
        const int step = k == 2 ? 3 : 4; // the quick one patters faster
        anims.push_back({n + "_run",
                         step * 2,
                         true,
                         {{n,
                           {{0, 0, 0, -4, 1, 1, 1, 0, nullptr, false},
                            {step, 0, 3, 4, 1, 1, 1, 1, nullptr, false},
                            {step * 2, 0, 0, -4, 1, 1, 1, 0, nullptr, false}}}}});
        anims.push_back(
            {n + "_ko",
             20,
             false,
             {{n,
               {{0, 0, 0, 0, 1.25, 0.75, 1, 2, "out"},
                {6, 0, 0, 0, 1, 1, 1, 2},
                {14, 0, 0, 0, 1, 1, 1, 2},
                {20, 0, -6, 0, 0.9, 0.9, 0, 2}}},
              {n + "_stars",
               {{0, 0, 0, -20, 1, 1, 1, 0}, {14, 0, 0, 40, 1, 1, 1, 0}, {20, 0, 0, 60, 1, 1, 0, 0}}}}});
    }

    for (const char* dir : kFolders) {
        const std::string d = dir;
        std::vector<AtlasEntry> entries = copyEntries(sheet);
        writeSpriteSheet(out.path(d + "/HitMouse"), "hitmouse", entries);
        out.note(d + "/HitMouse/hitmouse.plist");
        out.note(d + "/HitMouse/hitmouse.png");
        writeArmature(out.path(d + "/HitMouse/HitMouseAni.json"), "HitMouseAni", 24, bones, anims);
        out.note(d + "/HitMouse/HitMouseAni.json");
        field(out, d);
        board(out, d);
        houses(out, d);
        housesSky(out, d);
        fence(out, d);
    }
}

} // namespace artgen
