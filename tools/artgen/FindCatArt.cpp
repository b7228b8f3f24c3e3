// Pictures of find the cat: the cosy room behind the boxes, the gift box in its parts (inside,
// front, lid), the cat peeking and cheering, the puff of an empty box, and the "FindCatAni"
// armature that opens and closes a box. Written into both language folders.
#include "ArmatureFile.h"
#include "Atlas.h"
#include "Generators.h"

#include <cmath>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const char* const kFolders[] = {"Minigames_ch", "Minigames_en"};
const Rgb kBox = pal::lavender;
const Rgb kRibbon = pal::rose;

// The inside of the box, seen over the front's top edge: 150 x 60.
Picture boxBack() {
    Picture p(150, 60);
    cairo_t* cr = p.cr();
    roundRect(cr, 4, 4, 142, 52, 12);
    fillOutline(cr, darker(kBox, 0.3), 4.5);
    return p;
}

// The front of the box with its ribbon: 156 x 116.
Picture boxFront() {
    Picture p(156, 116);
    cairo_t* cr = p.cr();
    roundRect(cr, 6, 4, 144, 106, 14);
    fillOutline(cr, kBox, 5);
    cairo_rectangle(cr, 66, 6, 24, 102);
    setColor(cr, kRibbon);
    cairo_fill(cr);
    cairo_move_to(cr, 66, 6);
    cairo_line_to(cr, 66, 108);
    cairo_move_to(cr, 90, 6);
    cairo_line_to(cr, 90, 108);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        star(cr, 26 + (i % 3) * 16 + (i / 3) * 78, 32 + (i / 3 == 0 ? i : 5 - i) * 18, 6, 2.6, 5, i * 0.3);
        setColor(cr, pal::cream, 0.8);
        cairo_fill(cr);
    }
    gloss(cr, 12, 8, 132, 26, 0.3);
    return p;
}

// The lid with its bow: 176 x 74 (the lid's band is the lower 34 pixels).
Picture boxLid() {
    Picture p(176, 74);
    cairo_t* cr = p.cr();
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 88, 34);
        cairo_curve_to(cr, 88 + s * 20, 2, 88 + s * 52, 4, 88 + s * 44, 26);
        cairo_curve_to(cr, 88 + s * 40, 36, 88 + s * 16, 38, 88, 34);
        cairo_close_path(cr);
        fillOutline(cr, kRibbon, 4);
    }
    roundRect(cr, 4, 36, 168, 34, 12);
    fillOutline(cr, lighter(kBox, 0.2), 5);
    cairo_rectangle(cr, 76, 38, 24, 30);
    setColor(cr, kRibbon);
    cairo_fill(cr);
    ellipse(cr, 88, 34, 10, 9);
    fillOutline(cr, kRibbon, 4);
    gloss(cr, 10, 38, 156, 12, 0.35);
    return p;
}

// The cat from the chest up, 128 x 112: peeking (paws on the rim) or cheering (eyes shut, paws up).
Picture cat(bool happy) {
    Picture p(128, 112);
    cairo_t* cr = p.cr();
    const Rgb fur = pal::sunshine, stripe = hex(0xF0A84A);
    const double cx = 64;
    if (happy) {
        for (int s : {-1, 1}) {
            ellipse(cr, cx + s * 48, 30, 12, 14);
            fillOutline(cr, fur, 4);
        }
    }
    // Ears.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, cx + s * 16, 24);
        cairo_line_to(cr, cx + s * 38, 4);
        cairo_line_to(cr, cx + s * 42, 38);
        cairo_close_path(cr);
        fillOutline(cr, fur, 4.5);
        cairo_move_to(cr, cx + s * 22, 26);
        cairo_line_to(cr, cx + s * 36, 14);
        cairo_line_to(cr, cx + s * 38, 34);
        cairo_close_path(cr);
        setColor(cr, pal::blush);
        cairo_fill(cr);
    }
    // Chest and head.
    ellipse(cr, cx, 96, 34, 22);
    fillOutline(cr, fur, 4.5);
    ellipse(cr, cx, 52, 42, 36);
    fillOutline(cr, fur, 4.5);
    for (int i = -1; i <= 1; ++i) {
        roundRect(cr, cx + i * 12 - 3, 17, 6, 14, 3);
        setColor(cr, stripe);
        cairo_fill(cr);
    }
    // Muzzle.
    ellipse(cr, cx, 66, 18, 12);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    if (happy) {
        for (int s : {-1, 1}) {
            cairo_arc(cr, cx + s * 16, 52, 7, 1.1 * kPi, 1.9 * kPi);
            setColor(cr, pal::plum);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
        }
        cairo_arc(cr, cx, 66, 9, 0.1 * kPi, 0.9 * kPi);
        cairo_close_path(cr);
        fillOutline(cr, pal::red, 2.5);
    } else {
        for (int s : {-1, 1}) {
            ellipse(cr, cx + s * 16, 50, 6, 8);
            setColor(cr, pal::plum);
            cairo_fill(cr);
            ellipse(cr, cx + s * 16 + 2, 47, 2.2, 2.2);
            setColor(cr, pal::white);
            cairo_fill(cr);
        }
        cairo_move_to(cr, cx - 7, 68);
        cairo_curve_to(cr, cx - 4, 73, cx, 71, cx, 67);
        cairo_curve_to(cr, cx, 71, cx + 4, 73, cx + 7, 68);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // Paws on the rim.
        for (int s : {-1, 1}) {
            ellipse(cr, cx + s * 30, 102, 14, 9);
            fillOutline(cr, fur, 4);
        }
    }
    ellipse(cr, cx, 62, 5, 3.5);
    setColor(cr, pal::rose);
    cairo_fill(cr);
    for (int s : {-1, 1}) {
        for (int w = -1; w <= 1; w += 2) {
            cairo_move_to(cr, cx + s * 22, 64 + w * 3);
            cairo_line_to(cr, cx + s * 44, 60 + w * 7);
        }
        ellipse(cr, cx + s * 28, 66, 6, 3.5);
    }
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return p;
}

// A puff of dust: the box was empty. 120 x 70.
Picture puff() {
    Picture p(120, 70);
    cairo_t* cr = p.cr();
    const double xs[5] = {24, 46, 70, 94, 60}, ys[5] = {44, 30, 28, 44, 48}, rs[5] = {18, 22, 20, 18, 20};
    for (int i = 0; i < 5; ++i) {
        ellipse(cr, xs[i], ys[i], rs[i], rs[i] * 0.85);
        fillOutline(cr, hex(0xE9E4F2), 3.5);
    }
    return p;
}

Picture heartPicture() {
    Picture p(44, 40);
    heart(p.cr(), 22, 22, 34);
    fillOutline(p.cr(), pal::rose, 3.5);
    return p;
}

// The room: a striped wall with a window, a wooden floor and a big round rug under the places of
// the boxes (0.2 to 0.6 of the height from the bottom), 640 x 960.
void room(Output& out, const std::string& dir) {
    Picture p(640, 960);
    cairo_t* cr = p.cr();
    const double floorTop = 300;
    cairo_rectangle(cr, 0, 0, 640, 960);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        cairo_rectangle(cr, i * 80 + 20, 0, 40, floorTop);
        setColor(cr, lighter(pal::rose, 0.72));
        cairo_fill(cr);
    }
    roundRect(cr, 230, 120, 180, 140, 18);
    fillOutline(cr, pal::sky, 6);
    cloud(cr, 300, 175, 70, 0.9);
    cairo_move_to(cr, 320, 120);
    cairo_line_to(cr, 320, 260);
    cairo_move_to(cr, 230, 190);
    cairo_line_to(cr, 410, 190);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, floorTop - 24, 640, 24);
    setColor(cr, hex(0xE9B27A));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, floorTop, 640, 960 - floorTop);
    setColor(cr, hex(0xF6CF97));
    cairo_fill(cr);
    for (int i = 0; i < 11; ++i) {
        cairo_move_to(cr, 0, floorTop + 50 + i * 62);
        cairo_line_to(cr, 640, floorTop + 50 + i * 62);
    }
    setColor(cr, hex(0xE3B47A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipse(cr, 320, 590, 312, 270);
    fillOutline(cr, lighter(pal::mint, 0.2), 6);
    ellipse(cr, 320, 590, 262, 222);
    setColor(cr, lighter(pal::mint, 0.5));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // A ball of wool in the corner.
    ellipse(cr, 70, 905, 34, 34);
    fillOutline(cr, pal::rose, 4.5);
    for (int i = -1; i <= 1; ++i) {
        cairo_arc(cr, 70 + i * 12, 905, 30, -0.6, 0.6);
        setColor(cr, pal::plum, 0.6);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    out.save(p, dir + "/FindCat/findcat_bg.png");
}

} // namespace

void generateFindCat(Output& out) {
    std::vector<AtlasEntry> sheet;
    sheet.push_back({"findcat_box_back.png", boxBack()});
    sheet.push_back({"findcat_box_front.png", boxFront()});
    sheet.push_back({"findcat_box_lid.png", boxLid()});
    sheet.push_back({"findcat_cat.png", cat(false)});
    sheet.push_back({"findcat_cat_happy.png", cat(true)});
    sheet.push_back({"findcat_puff.png", puff()});
    sheet.push_back({"findcat_heart.png", heartPicture()});

    // Armature space: the node's origin is the middle of the box's front. The cat sits inside,
    // between the box's back and front, its chest hidden behind the front when it is down.
    const std::vector<ArmBone> bones = {
        {"root"},
        {"back", "root", 0, 44, 0, {"findcat_box_back.png"}, 0},
        {"cat", "root", 0, 0, 1, {"findcat_cat.png", "findcat_cat_happy.png"}, -1},
        {"front", "root", 0, 0, 2, {"findcat_box_front.png"}, 0},
        {"lid", "root", 0, 58, 3, {"findcat_box_lid.png"}, 0},
        {"puff", "root", 0, 70, 4, {"findcat_puff.png"}, -1},
        {"heart", "root", 40, 90, 5, {"findcat_heart.png"}, -1},
    };
    const int down = -30, up = 84; // the cat's y when hidden and when it peeks out
    std::vector<ArmAnimation> anims;
    // 0: show the cat: the lid lifts, the cat peeks out, ducks back and the lid comes down.
    anims.push_back(
        {"show_cat",
         48,
         false,
         {{"lid",
           {{0}, {8, -70, 70, -30, 1, 1, 1, 0, "out"}, {38, -70, 70, -30}, {46, 0, 0, 0, 1, 1, 1, 0, "in"}}},
          {"cat",
           {{0, 0, down},
            {12, 0, up, 0, 1, 1, 1, 0, "out"},
            {34, 0, up},
            {42, 0, down, 0, 1, 1, 1, 0, "in"},
            {43, 0, down, 0, 1, 1, 1, -1}}}}});
    // 1: show an empty box: the lid lifts over a puff of dust.
    anims.push_back(
        {"show_empty",
         48,
         false,
         {{"lid",
           {{0}, {8, 70, 70, 30, 1, 1, 1, 0, "out"}, {38, 70, 70, 30}, {46, 0, 0, 0, 1, 1, 1, 0, "in"}}},
          {"puff",
           {{0, 0, 0, 0, 0.4, 0.4, 0, -1},
            {8, 0, 0, 0, 0.5, 0.5, 1, 0},
            {30, 0, 16, 0, 1.1, 1.1, 0, 0},
            {31, 0, 0, 0, 1, 1, 0, -1}}}}});
    // 2: closed and waiting, a little sway; 3: a shake. Neither is asked for by the game.
    anims.push_back({"idle", 24, true, {{"lid", {{0}, {12, 0, 2}, {24}}}}});
    anims.push_back({"shake",
                     12,
                     false,
                     {{"front", {{0}, {3, 0, 0, -6}, {6, 0, 0, 6}, {9, 0, 0, -3}, {12}}},
                      {"lid", {{0}, {3, 0, 0, -6}, {6, 0, 0, 6}, {9, 0, 0, -3}, {12}}}}});
    // 4: a right pick: the lid flies off, the cat cheers and a heart floats up.
    anims.push_back(
        {"open_cat",
         30,
         false,
         {{"lid", {{0}, {10, 60, 120, 30, 1, 1, 0, 0, "out"}, {11, 60, 120, 30, 1, 1, 0, -1}}},
          {"cat",
           {{0, 0, down, 0, 1, 1, 1, 1},
            {10, 0, up + 10, 0, 1.1, 1.1, 1, 1, "out"},
            {16, 0, up, 0, 1, 1, 1, 1}}},
          {"heart",
           {{0, 0, 0, 0, 0.2, 0.2, 0, 0}, {12, 0, 0, 0, 1, 1, 1, 0, "out"}, {30, 0, 40, 0, 1, 1, 0, 0}}}}});
    // 5: an empty box opened: the lid comes off over a puff of dust.
    anims.push_back(
        {"open_empty",
         30,
         false,
         {{"lid", {{0}, {10, -50, 90, -20, 1, 1, 1, 0, "out"}}},
          {"puff",
           {{0, 0, 0, 0, 0.4, 0.4, 0, 0}, {8, 0, 0, 0, 0.6, 0.6, 1, 0}, {30, 0, 20, 0, 1.1, 1.1, 0, 0}}}}});
    // 6: opened after a wrong pick: the lid tips back and what the box holds shows.
    anims.push_back({"open_wrong",
                     24,
                     false,
                     {{"lid", {{0}, {10, -40, 70, -25, 1, 1, 1, 0, "out"}}},
                      {"cat", {{0, 0, down, 0, 1, 1, 1, 0}, {12, 0, up, 0, 1, 1, 1, 0, "out"}}}}});

    for (const char* dir : kFolders) {
        const std::string d = dir;
        std::vector<AtlasEntry> entries = copyEntries(sheet);
        writeSpriteSheet(out.path(d + "/FindCat"), "FindCatAni", entries);
        out.note(d + "/FindCat/FindCatAni.plist");
        out.note(d + "/FindCat/FindCatAni.png");
        writeArmature(out.path(d + "/FindCat/FindCatAni.json"), "FindCatAni", 24, bones, anims);
        out.note(d + "/FindCat/FindCatAni.json");
        room(out, d);
    }
}

} // namespace artgen
