/*
 * Draws the title-side artwork with cairo: backgrounds, splashes, captions, buttons and the app
 * icon as still pictures, and the loading mascot, shop cover, start button and title as animated
 * skeletons. generateTitle runs the drawing helpers in turn and hands each the same Output, which
 * supplies the paths and saves the files. The skeleton builders work in a fixed order: bones with
 * parents first, then slots, regions, animations, the write, and a note for each resulting file.
 * Bone, slot and attachment names are plain strings that tie those steps together, so a rename
 * must reach all of them. Skeleton positions have y pointing up, while the drawing callbacks work
 * in cairo pixels with y pointing down.
 */
#include "Characters.h"
#include "Generators.h"
#include "Skeleton.h"

#include <cmath>
#include <cstdio>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Backgrounds are 640 x 1140: the 640 x 960 design plus 90 on top and bottom for taller screens.
constexpr int kBgW = 640, kBgH = 1140;

// Word art: every letter in its own pastel, ringed in plum, with a white inner rim.
void rainbowWord(cairo_t* cr, const std::vector<std::string>& glyphs, double cx, double cy, double size,
                 double maxWidth = 1e9) {
    // Colours are picked by index modulo 5, so a sixth letter starts again at rose. The 5 in that
    // modulo has to follow the length of this array.
    const Rgb colors[] = {pal::rose, pal::sunshine, pal::mint, pal::sky, pal::lavender};
    // Fills widths with one entry per glyph at the current size and returns their sum. It captures
    // size by reference, so a second call after size changes measures at the new size.
    auto measure = [&](std::vector<double>& widths) {
        double total = 0;
        widths.clear();
        for (const auto& g : glyphs) {
            widths.push_back(textWidth(cr, g, size));
            total += widths.back();
        }
        return total;
    };
    std::vector<double> widths;
    double total = measure(widths);
    // One proportional step brings a wide word down to maxWidth: a word 500 wide at size 104 with
    // a limit of 430 becomes size 104 * 0.86 = 89.44. The widths must then be measured again,
    // because the loop below advances by them. The default limit of 1e9 leaves the size alone in
    // practice.
    if (total > maxWidth) {
        size *= maxWidth / total;
        total = measure(widths);
    }
    // Starting half the total width to the left of cx centres the whole word. An empty glyph list
    // gives a total of 0 and draws nothing.
    double x = cx - total / 2;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // Letters bob up and down a little, like beads on a string.
        double y = cy + ((i % 2) ? size * 0.05 : -size * 0.05);
        // A plum copy goes down first, 4% of the size lower, and shows as a drop shadow under the
        // coloured letter painted next. Both are placed by the middle of the letter, hence the
        // half width added to x.
        text(cr, glyphs[i], x + widths[i] / 2, y + size * 0.04, size, pal::plum, size * 0.07, pal::plum);
        text(cr, glyphs[i], x + widths[i] / 2, y, size, colors[i % 5], size * 0.085, pal::plum);
        x += widths[i];
    }
}

// Splits UTF-8 text into one string per code point, so that multi-byte characters can be measured
// and coloured singly. The input must be valid UTF-8, since the step is taken from the lead byte
// alone. "美发小屋" is 12 bytes and comes out as four strings of 3 bytes.
std::vector<std::string> letters(const std::string& word) {
    std::vector<std::string> out;
    for (size_t i = 0; i < word.size();) {
        // The cast matters where char is signed: a lead byte such as 0xE7 would otherwise be
        // negative and pass the test for being below 0x80.
        unsigned char c = static_cast<unsigned char>(word[i]);
        // The top bits of the lead byte give the length: 110 means 2 bytes, 1110 means 3, and what
        // remains is taken as 4. For 0xE7, c >> 4 is 14, so n is 3.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        // substr stops at the end of the string, so a sequence cut short at the end yields a
        // shorter piece and the loop still finishes.
        out.push_back(word.substr(i, n));
        i += n;
    }
    return out;
}

// Paints from back to front: gradient, pattern, then the stage, which covers the lower rows of the
// pattern. The 20 rows at a step of 60 reach y = 1160, just past the 1140 bottom edge.
void logoBackground(Output& out) {
    Picture p(kBgW, kBgH);
    cairo_t* cr = p.cr();
    verticalGradient(cr, 0, 0, kBgW, kBgH, hex(0xFFE3EE), pal::cream);
    // Soft polka dots and hearts, a pattern with no edge to notice on any screen height.
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 7; ++col) {
            // Odd rows shift by half a column, 50 pixels, which staggers the pattern. Seven
            // columns then end at x = 620 or 670, enough to span the 640 width.
            double x = col * 100 + (row % 2) * 50 + 20, y = row * 60 + 20;
            // Since 7 leaves remainder 1 when divided by 3, this picks cells where row + col is a
            // multiple of 3. The hearts therefore fall on diagonals and take one cell in three.
            if ((row * 7 + col) % 3 == 0) {
                heart(cr, x, y, 26);
                setColor(cr, pal::rose, 0.22);
            } else {
                ellipse(cr, x, y, 7, 7);
                setColor(cr, pal::white, 0.7);
            }
            cairo_fill(cr);
        }
    }
    // A grassy stage under the mascot.
    ellipse(cr, 320, kBgH - 90, 460, 200);
    setColor(cr, lighter(pal::mint, 0.35));
    cairo_fill(cr);
    out.save(p, "logo/logo_bg.png");
}

void loadingText(Output& out, const std::string& label, const std::string& rel) {
    // Right-aligned: the loading layout's bouncing dots follow the caption in either language.
    Picture p(320, 80);
    // The text is placed by its centre, so subtracting half its width pins the right edge at x =
    // 312 whatever the label. A label 200 wide gets its centre at 212. The 8 pixels left over on
    // the right give the outline room.
    text(p.cr(), label, 312 - textWidth(p.cr(), label, 46) / 2, 40, 46, pal::white, 5);
    out.save(p, rel);
}

// Builds the hopping mascot with its snipping scissors. The shadow hangs from root, not from hop,
// so it stays on the ground and only changes scale while the rest of the figure rises.
void loadingSkeleton(Output& out) {
    Skeleton sk;
    sk.bone("root", "", 0, 0);
    sk.bone("shadow", "root", 0, 0);
    sk.bone("hop", "root", 0, 0);
    sk.boneAt("footL", "hop", -34, 10);
    sk.boneAt("footR", "hop", 34, 10);
    sk.boneAt("body", "hop", 0, 30, 90, 150);
    sk.boneAt("tuft", "body", 4, 168, 80, 40);
    sk.boneAt("armL", "body", -80, 118, 200, 30);
    sk.boneAt("armR", "body", 80, 118, -20, 30);
    const double scissorsRot = 28.6;
    // boneAt takes positions and angles in skeleton space, not relative to the parent: the blades
    // repeat the scissors' own 112, 128 and add their 11.5 degrees to the full scissors angle. All
    // three share one pivot, so the blades open around the screw.
    sk.boneAt("scissors", "armR", 112, 128, scissorsRot, 60);
    sk.boneAt("bladeUpper", "scissors", 112, 128, scissorsRot + 11.5, 55);
    sk.boneAt("bladeLower", "scissors", 112, 128, scissorsRot - 11.5, 55);

    // Slots are drawn in the order they are declared, from back to front. The arm on the right
    // comes last so that it covers the handles of the blades it holds.
    sk.slot("shadow", "shadow", "shadow");
    sk.slot("footL", "footL", "foot_l");
    sk.slot("footR", "footR", "foot_r");
    sk.slot("tuft", "tuft", "tuft");
    sk.slot("body", "body", "body");
    sk.slot("eyes", "body", "eyes_open");
    sk.slot("armL", "armL", "arm_l");
    sk.slot("bladeLower", "bladeLower", "blade_lower");
    sk.slot("bladeUpper", "bladeUpper", "blade_upper");
    sk.slot("armR", "armR", "arm_r");

    // Adapts a drawing function with a trailing scale argument to the three-argument callback
    // given to part, with the scale fixed at 1. The inner lambda copies fn, because the parameter
    // is gone by the time the returned callback runs.
    auto at = [](auto fn) { return [fn](cairo_t* cr, double x, double y) { fn(cr, x, y, 1.0); }; };
    sk.region("shadow", "shadow", part(160, 30, at(snip::shadow)), 0, 0);
    sk.region("footL", "foot_l", part(50, 30, at(snip::foot)), -34, 10);
    sk.region("footR", "foot_r", part(50, 30, at(snip::foot)), 34, 10);
    sk.region("tuft", "tuft", part(50, 50, at(snip::tuft)), 4, 190);
    sk.region("body", "body", part(190, 160, at(snip::body)), 0, 100);
    // Both eye pictures belong to the same slot with the same size and position, so a blink only
    // swaps the attachment name and nothing shifts. The blink call below must use these exact
    // names.
    sk.region("eyes", "eyes_open",
              part(90, 40, [](cairo_t* cr, double x, double y) { snip::eyes(cr, x, y, 1, true); }), 0, 142);
    sk.region("eyes", "eyes_closed",
              part(90, 40, [](cairo_t* cr, double x, double y) { snip::eyes(cr, x, y, 1, false); }), 0, 142);
    sk.region("armL", "arm_l", part(40, 40, at(snip::arm)), -94, 110);
    sk.region("armR", "arm_r", part(40, 40, at(snip::arm)), 94, 110);
    auto blade = [](bool upper) {
        return part(124, 64, [upper](cairo_t* cr, double x, double y) { snip::blade(cr, x, y, 0.8, upper); });
    };
    // Each region repeats its bone's position and angle, so the picture lines up with the bone
    // that turns it. Changing scissorsRot moves both together.
    sk.region("bladeUpper", "blade_upper", blade(true), 112, 128, scissorsRot + 11.5);
    sk.region("bladeLower", "blade_lower", blade(false), 112, 128, scissorsRot - 11.5);

    // Two happy hops in 2.4 s, snipping all the while.
    Animation& a = sk.animation("animation");
    const double length = 2.4;
    for (int hop = 0; hop < 2; ++hop) {
        // Each hop crouches until 0.25 s, peaks 30 units up at 0.6 s and lands at 0.95 s after its
        // start. The second one starts at 1.2 s and lands at 2.15 s, inside the 2.4 s clip. Keys
        // are appended in rising time order, as a timeline needs.
        double t0 = hop * 1.2;
        auto& tr = a.bone("hop").translate;
        tr.push_back({t0, 0, 0});
        tr.push_back({t0 + 0.25, 0, 0});
        tr.push_back({t0 + 0.45, 0, 24});
        tr.push_back({t0 + 0.6, 0, 30});
        tr.push_back({t0 + 0.75, 0, 24});
        tr.push_back({t0 + 0.95, 0, 0});
        // Width and height change in opposite directions, 1.08 by 0.92 in the crouch and 0.96 by
        // 1.05 in the rise, so the figure seems to squash and stretch while keeping about the same
        // area.
        auto& sc = a.bone("hop").scale;
        sc.push_back({t0, 1, 1});
        sc.push_back({t0 + 0.2, 1.08, 0.92});
        sc.push_back({t0 + 0.45, 0.96, 1.05});
        sc.push_back({t0 + 0.95, 1.07, 0.93});
        sc.push_back({t0 + 1.1, 1, 1});
        // The shadow is smallest at 0.6 s, the moment the hop is highest, and back at full size on
        // landing. Its times must follow the translate keys above if the hop is retimed.
        auto& sh = a.bone("shadow").scale;
        sh.push_back({t0, 1, 1});
        sh.push_back({t0 + 0.25, 1, 1});
        sh.push_back({t0 + 0.6, 0.7, 0.7});
        sh.push_back({t0 + 0.95, 1, 1});
    }
    // Closing keys repeat the resting pose at 2.4 s, so the clip ends as it began and can loop
    // without a jump.
    a.bone("hop").translate.push_back({length, 0, 0});
    a.bone("hop").scale.push_back({length, 1, 1});
    a.bone("shadow").scale.push_back({length, 1, 1});
    a.swing("tuft", 14, 0.6, length);
    a.swing("armL", 25, 0.6, length, 0.25);
    a.swing("scissors", 8, 1.2, length);
    // Nine keys, 0.3 s apart, run from 0 to 2.4 s. Rotations are offsets from the setup pose,
    // where the blades stand 23 degrees apart; at odd keys each turns 11 degrees inward, which
    // leaves 1 degree between them. The last index is even, so the clip ends in the pose it
    // started with.
    for (int i = 0; i <= 8; ++i) {
        double t = i * 0.3;
        double open = (i % 2) ? 1 : 0;
        a.bone("bladeUpper").rotate.push_back({t, -11 * open, 0});
        a.bone("bladeLower").rotate.push_back({t, 11 * open, 0});
    }
    a.blink("eyes", "eyes_open", "eyes_closed", {0.9, 2.0}, length);
    // The base name here and in the notes below has to match, since each note is built as that
    // name plus one of the three extensions.
    sk.write(out.path("logo"), "loading");
    for (const char* ext : {".json", ".atlas", ".png"})
        out.note(std::string("logo/loading") + ext);
}

// The studio's splash; the Chinese game shows its own with the Chinese name and line.
void splash(Output& out, bool chinese) {
    // Draws the same picture for both languages apart from the word, the line beneath it and their
    // sizes and heights. The flag also picks the output path, so the two runs do not overwrite
    // each other.
    Picture p(520, 560);
    cairo_t* cr = p.cr();
    ellipse(cr, 260, 230, 190, 190);
    setColor(cr, lighter(pal::rose, 0.65));
    cairo_fill(cr);
    // Eight glints sit 45 degrees apart on a circle of radius 215 around the disc's centre. Odd
    // ones are smaller and sky blue, even ones larger and yellow, so they alternate all the way
    // round.
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        glint(cr, 260 + 215 * std::cos(a), 230 + 215 * std::sin(a), i % 2 ? 12 : 18,
              i % 2 ? pal::sky : pal::sunshine);
    }
    snip::whole(cr, 248, 352, 1.35);
    // The Chinese glyphs stand taller than the Latin letters: a little smaller, the line lower.
    rainbowWord(cr, letters(chinese ? "美发小屋" : "Tressmoor"), 260, chinese ? 466 : 470, chinese ? 76 : 84);
    text(cr, chinese ? "小小发型师的游戏" : "games for little stylists", 260, chinese ? 536 : 532, 26,
         pal::plum);
    out.save(p, chinese ? "UI_CH/ShapImage.png" : "imgs/xinzeng/ShapImage.png");
}

// Layers go from far to near: sky, sun, clouds, hills, houses, pavement. The order matters because
// the later layers hide the unfinished lower edges of the earlier ones.
void homeBackground(Output& out) {
    Picture p(kBgW, kBgH);
    cairo_t* cr = p.cr();
    verticalGradient(cr, 0, 0, kBgW, kBgH, hex(0x7FC8F8), hex(0xD9F1FF));
    // Sun in the upper corner.
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        // The rays collect in one path, each with its own move and line, and are stroked together
        // after the loop. They start 70 from the centre, which leaves a gap around the disc of
        // radius 55.
        cairo_move_to(cr, 560 + 70 * std::cos(a), 150 + 70 * std::sin(a));
        cairo_line_to(cr, 560 + 95 * std::cos(a), 150 + 95 * std::sin(a));
    }
    setColor(cr, pal::sunshine, 0.8);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    ellipse(cr, 560, 150, 55, 55);
    fillOutline(cr, pal::sunshine, 0);
    cloud(cr, 110, 120, 170, 0.95);
    cloud(cr, 420, 300, 130, 0.8);
    cloud(cr, 160, 420, 110, 0.7);
    // Rolling mint hills and far rooftops behind the street.
    ellipse(cr, 80, 840, 260, 140);
    ellipse(cr, 560, 830, 280, 150);
    setColor(cr, lighter(pal::mint, 0.2));
    cairo_fill(cr);
    const Rgb roofs[] = {pal::lavender, pal::sunshine, pal::sky, pal::rose};
    for (int i = 0; i < 8; ++i) {
        // The remainder gives uneven heights that are the same on every run: 60, 97, 84, 71 and so
        // on, always from 60 to 109. Houses run from x = -20 to 690, past both edges of the
        // picture.
        double x = i * 90 - 20, w = 80, h = 60 + (i * 37 % 50);
        // The box is 40 taller than h, so it reaches down to y = 900. The pavement painted next
        // begins at 862, which hides the rounded lower corners.
        roundRect(cr, x, 860 - h, w, h + 40, 10);
        fillOutline(cr, lighter(roofs[i % 4], 0.45), 4, lighter(pal::plum, 0.45));
        roundRect(cr, x + 26, 860 - h + 18, 28, 24, 6);
        setColor(cr, pal::white, 0.8);
        cairo_fill(cr);
    }
    // Pavement from design height 180 down; tiles in two creams.
    cairo_rectangle(cr, 0, 870, kBgW, kBgH - 870);
    setColor(cr, hex(0xFBE7D3));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 862, kBgW, 14);
    setColor(cr, hex(0xE9C9B0));
    cairo_fill(cr);
    for (int row = 0; row < 5; ++row) {
        // Column -1 is needed for the odd rows: shifted by 48, their column 0 starts at x = 48 and
        // would leave a gap at the left edge. Five rows end at 890 + 4 * 52 + 44 = 1142, just
        // below the picture.
        for (int col = -1; col < 8; ++col) {
            double x = col * 96 + (row % 2) * 48, y = 890 + row * 52;
            roundRect(cr, x + 4, y, 88, 44, 12);
            // For column -1 in row 0 the remainder is -1, which still counts as true, so the two
            // creams keep alternating across the left edge.
            setColor(cr, (row + col) % 2 ? pal::cream : hex(0xFFEFE0));
            cairo_fill(cr);
        }
    }
    out.save(p, "home/home_bg.png");
}

void shopFront(cairo_t* cr, double w, double h) {
    // A salon front 600 wide: lavender roof, rose-and-cream awning, big window and a door.
    const double left = 30, right = w - 30, base = h - 6, top = 110;
    roundRect(cr, left, top, right - left, base - top, 26);
    fillOutline(cr, hex(0xFFE8F0), 6);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left - 20, top + 40);
    // Both control points lie at y = 20, but the curve only climbs to y = 52.5 in the middle,
    // since it starts and ends at 150. The badge at y = 62 therefore covers the roof's peak.
    cairo_curve_to(cr, left + 60, 20, right - 60, 20, right + 20, top + 40);
    cairo_line_to(cr, right + 20, top + 60);
    cairo_line_to(cr, left - 20, top + 60);
    cairo_close_path(cr);
    fillOutline(cr, pal::lavender, 6);
    // Emblem on the roof: a comb and scissors badge.
    ellipse(cr, w / 2, 62, 46, 46);
    fillOutline(cr, pal::cream, 5);
    roundRect(cr, w / 2 - 30, 46, 60, 16, 8);
    fillOutline(cr, pal::rose, 3.5);
    // Six teeth at a step of 10 run from 26 left of the centre to 29 right of it, so they stay
    // within the 60-wide back of the comb.
    for (int i = 0; i < 6; ++i) {
        roundRect(cr, w / 2 - 26 + i * 10, 58, 5, 18, 2.5);
        setColor(cr, pal::rose);
        cairo_fill(cr);
    }
    // Awning stripes with a scalloped edge.
    const double aTop = top + 70, aBottom = top + 150;
    const int stripes = 10;
    // The awning sticks out 10 past the wall on each side. At w = 600 that is 560 / 10 = 56 per
    // stripe, running from x = 20 to x = 580.
    const double sw = (right - left + 20) / stripes;
    for (int i = 0; i < stripes; ++i) {
        double x = left - 10 + i * sw;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x, aTop);
        cairo_line_to(cr, x + sw, aTop);
        cairo_line_to(cr, x + sw, aBottom);
        cairo_arc_negative(cr, x + sw / 2, aBottom, sw / 2, 0, kPi);
        cairo_close_path(cr);
        fillOutline(cr, i % 2 ? pal::cream : pal::rose, 5);
    }
    // Big window with a mirror, a chair and a plant inside.
    const double wy = aBottom + 50;
    roundRect(cr, left + 30, wy, 320, base - wy - 70, 24);
    fillOutline(cr, lighter(pal::sky, 0.45), 6);
    // Two separate slanted lines share one stroke and read as light on the glass. They are drawn
    // before the mirror and furniture, which therefore lie on top.
    cairo_move_to(cr, left + 80, wy + 30);
    cairo_line_to(cr, left + 120, wy + 10);
    cairo_move_to(cr, left + 70, wy + 80);
    cairo_line_to(cr, left + 170, wy + 20);
    setColor(cr, pal::white, 0.8);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    ellipse(cr, left + 190, wy + 100, 52, 64);
    fillOutline(cr, pal::sunshine, 5);
    ellipse(cr, left + 190, wy + 100, 38, 50);
    fillOutline(cr, lighter(pal::sky, 0.7), 4);
    roundRect(cr, left + 150, wy + 170, 80, 40, 16);
    fillOutline(cr, pal::rose, 5);
    roundRect(cr, left + 183, wy + 205, 14, 30, 5);
    fillOutline(cr, pal::plum, 0);
    roundRect(cr, left + 56, wy + 176, 44, 50, 10);
    fillOutline(cr, hex(0xFFB38A), 4.5);
    // Three leaves spread 18 apart around x = left + 78, the middle of the pot. The outer two sit
    // 6 higher than the middle one.
    for (int i = -1; i <= 1; ++i) {
        ellipse(cr, left + 78 + i * 18, wy + 160 - std::abs(i) * 6, 16, 22);
        fillOutline(cr, pal::mint, 4.5);
    }
    // Door with a round window and a knob.
    const double dx = right - 190;
    // The height is worked out from base so that the door ends at base - 30. The step drawn
    // afterwards starts at base - 40 and covers its lower edge.
    roundRect(cr, dx, wy - 10, 140, base - wy + 10 - 30, 60);
    fillOutline(cr, pal::mint, 6);
    ellipse(cr, dx + 70, wy + 60, 34, 34);
    fillOutline(cr, lighter(pal::sky, 0.45), 5);
    ellipse(cr, dx + 118, wy + 170, 9, 9);
    fillOutline(cr, pal::sunshine, 4);
    // Step and flower boxes along the bottom.
    roundRect(cr, dx - 14, base - 40, 168, 34, 10);
    fillOutline(cr, hex(0xE9C9B0), 5);
    // The box's top edge, base - 70, is also the bottom edge of the window, and it reaches 10 past
    // the window on both sides. Moving one means moving the other.
    roundRect(cr, left + 20, base - 70, 340, 44, 12);
    fillOutline(cr, hex(0xC9A4F0), 5);
    const Rgb flowers[] = {pal::rose, pal::sunshine, pal::sky, pal::white};
    for (int i = 0; i < 8; ++i) {
        double fx = left + 45 + i * 42;
        star(cr, fx, base - 76, 15, 8, 5);
        fillOutline(cr, flowers[i % 4], 3.5);
        ellipse(cr, fx, base - 76, 4, 4);
        setColor(cr, pal::sunshine);
        cairo_fill(cr);
    }
}

// The chains end at cy - 44, inside the disc of radius 52, and are stroked first so that the disc
// hides their lower ends.
void salonSign(cairo_t* cr, double cx, double cy) {
    // Hanging round sign with a heart, on two short chains.
    cairo_move_to(cr, cx - 30, cy - 70);
    cairo_line_to(cr, cx - 22, cy - 44);
    cairo_move_to(cr, cx + 30, cy - 70);
    cairo_line_to(cr, cx + 22, cy - 44);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    ellipse(cr, cx, cy, 52, 52);
    fillOutline(cr, pal::sunshine, 6);
    heart(cr, cx, cy + 2, 56);
    fillOutline(cr, pal::rose, 4.5);
    ellipse(cr, cx - 10, cy - 10, 7, 5);
    setColor(cr, pal::white, 0.8);
    cairo_fill(cr);
}

// Builds the cover: the shop front, a swaying sign, a girl who waves, and three rising hearts. Her
// parts are all placed relative to gx, so changing that one number moves her and the hearts
// together.
void coverSkeleton(Output& out) {
    Skeleton sk;
    sk.bone("root", "", 0, 0);
    sk.boneAt("shop", "root", 0, 20);
    // The sign's bone lies at y = 540 while its picture is centred at 476, so it turns near the
    // top of the chains and sways like a pendulum.
    sk.boneAt("sign", "shop", 248, 540, -90, 70);
    const double gx = -150; // the girl stands left of the door
    sk.boneAt("girl", "root", gx, 10, 90, 200);
    sk.boneAt("torso", "girl", gx, 120, 90, 90);
    sk.boneAt("head", "torso", gx, 215, 90, 120);
    sk.boneAt("hairBack", "head", gx, 300, -90, 120);
    sk.boneAt("bow", "head", gx + 60, 360, 30, 40);
    sk.boneAt("armL", "torso", gx - 38, 205, -90, 90);
    sk.boneAt("armR", "torso", gx + 38, 205, -90, 90);
    const double heartX[] = {gx + 90, gx - 110, gx + 20};
    for (int i = 0; i < 3; ++i)
        sk.boneAt("heart" + std::to_string(i + 1), "root", heartX[i], 340 + i * 30);

    // Hair at the back and the arm on the right come before the body, and bangs and bow after the
    // head, because later slots cover earlier ones. The heart slots start with alpha 00, which
    // keeps them invisible until an animation sets their colour.
    sk.slot("shop", "shop", "shop");
    sk.slot("sign", "sign", "sign");
    sk.slot("hairBack", "hairBack", "hair_back");
    sk.slot("armR", "armR", "arm_r");
    sk.slot("body", "torso", "body");
    sk.slot("head", "head", "head");
    sk.slot("eyes", "head", "eyes_open");
    sk.slot("bangs", "head", "bangs");
    sk.slot("bow", "bow", "bow");
    sk.slot("armL", "armL", "arm_l");
    for (int i = 1; i <= 3; ++i)
        sk.slot("heart" + std::to_string(i), "heart" + std::to_string(i), "heart" + std::to_string(i),
                "ffffff00");

    // The callback ignores the position it is given, because shopFront lays itself out from the
    // top left corner of the picture. Its 600 by 560 must stay equal to the size passed to part.
    sk.region("shop", "shop", part(600, 560, [](cairo_t* cr, double, double) { shopFront(cr, 600, 560); }), 0,
              300);
    sk.region("sign", "sign",
              part(130, 160, [](cairo_t* cr, double x, double y) { salonSign(cr, x, y + 14); }), 248, 476);
    auto at = [](auto fn) { return [fn](cairo_t* cr, double x, double y) { fn(cr, x, y, 1.0); }; };
    sk.region("hairBack", "hair_back", part(240, 270, at(girl::hairBack)), gx, 261);
    sk.region("armR", "arm_r", part(44, 120, at(girl::arm)), gx + 44, 165, 8);
    sk.region("body", "body", part(160, 220, at(girl::body)), gx, 113);
    sk.region("head", "head", part(190, 172, at(girl::head)), gx, 285);
    sk.region("eyes", "eyes_open",
              part(110, 44, [](cairo_t* cr, double x, double y) { girl::eyes(cr, x, y, 1, true); }), gx, 290);
    sk.region("eyes", "eyes_closed",
              part(110, 44, [](cairo_t* cr, double x, double y) { girl::eyes(cr, x, y, 1, false); }), gx,
              290);
    sk.region("bangs", "bangs", part(210, 120, at(girl::bangs)), gx, 334);
    sk.region("bow", "bow", part(96, 66, at(girl::bow)), gx + 62, 362, -15);
    sk.region("armL", "arm_l", part(44, 120, at(girl::arm)), gx - 44, 165, -8);
    for (int i = 0; i < 3; ++i) {
        double size = 40 + i * 6;
        sk.region("heart" + std::to_string(i + 1), "heart" + std::to_string(i + 1),
                  part(60, 60,
                       [size](cairo_t* cr, double x, double y) {
                           heart(cr, x, y, size);
                           fillOutline(cr, pal::rose, 4);
                           ellipse(cr, x - size * 0.2, y - size * 0.15, size * 0.1, size * 0.07);
                           setColor(cr, pal::white, 0.85);
                           cairo_fill(cr);
                       }),
                  heartX[i], 340 + i * 30);
    }

    Animation& a = sk.animation("stand");
    const double length = 4.0;
    a.swing("torso", 2.5, 4.0, length);
    a.swing("head", 4, 4.0, length, 0.15);
    a.swing("hairBack", 2.5, 4.0, length, 0.3);
    a.swing("bow", 7, 2.0, length, 0.2);
    a.swing("armR", 5, 2.0, length, 0.5);
    // The left arm waves hello: held up and rocking at the elbow-less shoulder.
    for (int i = 0; i <= 16; ++i) {
        double t = i * length / 16;
        // Raises the arm over the first half second, holds it, and lowers it over the last. With
        // keys every 0.25 s, up runs 0, 0.5, 1, stays at 1, then goes 0.5, 0.
        double up = (t < 0.5) ? t / 0.5 : (t > 3.5 ? (length - t) / 0.5 : 1);
        // up scales the wave as well as the lift, so the arm rests at 0 at both ends of the loop.
        // While raised it rocks between -113 and -137 degrees, once a second; the quarter-second
        // keys land on the peaks of the sine.
        a.bone("armL").rotate.push_back({t, -125 * up + 12 * std::sin(2 * kPi * t / 1.0) * up, 0});
    }
    a.swing("sign", 6, 2.0, length);
    a.blink("eyes", "eyes_open", "eyes_closed", {1.3, 3.0}, length);
    // Hearts float up and fade, one after another; each cycle is 2 s, so the loop holds two.
    for (int i = 0; i < 3; ++i) {
        std::string b = "heart" + std::to_string(i + 1);
        const double offset = i * 0.66;
        for (int k = 0; k <= 20; ++k) {
            double t = k * length / 20;
            // u is the progress through the current rise, from 0 up to but not including 1. Adding
            // two clip lengths keeps the first argument of fmod positive, as a negative one would
            // give a negative result. For the second heart at t = 0: 0 - 0.66 + 8 = 7.34,
            // remainder 1.34, so u = 0.67.
            double u = std::fmod(t - offset + 2 * length, 2.0) / 2.0;
            a.bone(b).translate.push_back({t, 18 * std::sin(2 * kPi * u), 150 * u});
            // The sine is 0 at the start of a rise and 1 halfway, so a heart is fully opaque at u
            // = 0.5 and fades to either side. The value stays within 0 to 255, which always fits
            // the two hex digits printed below.
            int alpha = static_cast<int>(std::lround(255 * std::sin(kPi * u)));
            char color[16];
            std::snprintf(color, sizeof color, "ffffff%02x", alpha);
            a.slot(b).color.push_back({t, color});
            a.bone(b).scale.push_back({t, 0.6 + 0.5 * u, 0.6 + 0.5 * u});
        }
    }
    sk.write(out.path("home"), "fengmian");
    for (const char* ext : {".json", ".atlas", ".png"})
        out.note(std::string("home/fengmian") + ext);
}

// Builds the start button with three clips: an entrance, an idle loop and a press. The entrance
// ends with the button at scale 1 and the sparkle at angle 0, where the idle loop begins, so one
// can follow the other without a jump.
void startSkeleton(Output& out) {
    Skeleton sk;
    const double r = 100;
    sk.bone("root", "", 0, 0);
    sk.bone("halo", "root", 0, 0);
    sk.bone("btn", "root", 0, 0);
    sk.boneAt("icon", "btn", 6, 4);
    sk.boneAt("sparkle1", "btn", -82, 78);
    sk.boneAt("sparkle2", "btn", 92, -60);

    // Alpha 99 in hex is 153 of 255, so the halo rests at 60% opacity. The press clip repeats this
    // value.
    sk.slot("halo", "halo", "halo", "ffffff99");
    sk.slot("button", "btn", "button");
    sk.slot("icon", "icon", "icon");
    sk.slot("sparkle1", "sparkle1", "sparkle1");
    sk.slot("sparkle2", "sparkle2", "sparkle2");
    // The hit area hangs from root, not from btn, so it keeps its size and place while the button
    // bounces, pops or scales up from nothing.
    sk.slot("collision", "root", "collision");

    sk.region("halo", "halo",
              part(280, 280,
                   [](cairo_t* cr, double x, double y) {
                       // The glow is even inside radius 90 and fades to nothing at 138, just short
                       // of the edge of the 280-wide picture, so no square border shows when the
                       // whole surface is painted.
                       cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 90, x, y, 138);
                       cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.9);
                       cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.7, 0);
                       cairo_set_source(cr, g);
                       cairo_paint(cr);
                       // cairo keeps its own reference to the pattern set as source, so this only
                       // drops the one returned by the create call.
                       cairo_pattern_destroy(g);
                   }),
              0, 0);
    sk.region("button", "button",
              part(216, 224,
                   [r](cairo_t* cr, double x, double y) {
                       roundButton(cr, x, y - 4, r, pal::rose, false);
                       // A ring of little dots like a candy badge.
                       for (int i = 0; i < 16; ++i) {
                           double a = i * kPi / 8;
                           ellipse(cr, x + 82 * std::cos(a), y - 4 + 82 * std::sin(a), 4, 4);
                           setColor(cr, pal::white, 0.7);
                           cairo_fill(cr);
                       }
                   }),
              0, 0);
    sk.region("icon", "icon",
              part(120, 120,
                   [](cairo_t* cr, double x, double y) {
                       // The plum triangle goes first, 4 pixels right and down, and is left
                       // visible as a shadow along the edge of the white one.
                       playTriangle(cr, x + 4, y + 4, 90, pal::plum);
                       playTriangle(cr, x, y, 90, pal::white);
                   }),
              6, 4);
    auto sparklePart = [](Rgb c) {
        return part(56, 56, [c](cairo_t* cr, double x, double y) {
            star(cr, x, y, 25, 8, 4);
            fillOutline(cr, c, 3.5);
        });
    };
    sk.region("sparkle1", "sparkle1", sparklePart(pal::sunshine), -82, 78);
    sk.region("sparkle2", "sparkle2", sparklePart(pal::sky), 92, -60);
    std::vector<std::pair<double, double>> ring;
    for (int i = 0; i < 16; ++i) {
        double a = i * kPi / 8;
        // Sixteen points at radius 104 approximate a circle slightly larger than the button's
        // radius of 100.
        ring.emplace_back(104 * std::cos(a), 104 * std::sin(a));
    }
    sk.boundingBox("collision", "collision", ring);
    sk.event("start");

    {
        // Pops in from nothing with a springy overshoot.
        Animation& a = sk.animation("chuxian");
        auto& s = a.bone("btn").scale;
        s.push_back({0, 0, 0});
        s.push_back({0.25, 1.18, 1.18});
        s.push_back({0.4, 0.92, 0.92});
        s.push_back({0.5, 1.04, 1.04});
        s.push_back({0.6, 1, 1});
        auto& h = a.bone("halo").scale;
        h.push_back({0, 0, 0});
        // A second key at zero holds the halo back until 0.3 s; with only the outer two keys it
        // would start growing at once.
        h.push_back({0.3, 0, 0});
        h.push_back({0.6, 1, 1});
        auto& sp = a.bone("sparkle1").rotate;
        sp.push_back({0, -90, 0});
        sp.push_back({0.6, 0, 0});
    }
    {
        // Bounces once a beat and twinkles.
        Animation& a = sk.animation("xunhuan");
        auto& s = a.bone("btn").scale;
        s.push_back({0, 1, 1});
        s.push_back({0.15, 1.1, 0.9});
        s.push_back({0.3, 0.94, 1.08});
        s.push_back({0.45, 1.03, 0.98});
        s.push_back({0.6, 1, 1});
        s.push_back({1.6, 1, 1});
        auto& t = a.bone("btn").translate;
        t.push_back({0, 0, 0});
        t.push_back({0.15, 0, -6});
        t.push_back({0.3, 0, 14});
        t.push_back({0.5, 0, 0});
        t.push_back({1.6, 0, 0});
        a.breathe("icon", 1.12, 1.12, 0.8, 1.6);
        a.breathe("halo", 1.15, 1.15, 1.6, 1.6);
        a.breathe("sparkle1", 0.4, 0.4, 0.8, 1.6);
        a.breathe("sparkle2", 0.4, 0.4, 0.8, 1.6, 0.5);
        // The sparkles are drawn with 4 points, so a quarter turn brings them back to the same
        // look. The loop can then jump from 90 degrees back to 0 unnoticed.
        auto& r1 = a.bone("sparkle1").rotate;
        r1.push_back({0, 0, 0});
        r1.push_back({0.8, -45, 0});
        r1.push_back({1.6, -90, 0});
        auto& r2 = a.bone("sparkle2").rotate;
        r2.push_back({0, 0, 0});
        r2.push_back({0.8, 45, 0});
        r2.push_back({1.6, 90, 0});
    }
    {
        // Pressed: squash, then a big happy pop that fades away.
        Animation& a = sk.animation("start");
        auto& s = a.bone("btn").scale;
        s.push_back({0, 1, 1});
        s.push_back({0.1, 1.22, 0.78});
        s.push_back({0.2, 0.86, 1.14});
        s.push_back({0.35, 1.05, 1.05});
        s.push_back({0.7, 1.35, 1.35});
        for (const char* slot : {"button", "icon", "halo", "sparkle1", "sparkle2"}) {
            auto& c = a.slot(slot).color;
            // A colour key replaces the slot's colour instead of multiplying it, so the halo has
            // to start from its own ffffff99 or it would flash brighter on the press. The second
            // key delays the fade until 0.4 s.
            c.push_back({0, std::string(slot) == "halo" ? "ffffff99" : "ffffffff"});
            c.push_back({0.4, std::string(slot) == "halo" ? "ffffff99" : "ffffffff"});
            c.push_back({0.7, "ffffff00"});
        }
        // Fires at 0.7 s, when the fade has just finished. The name must be one declared through
        // sk.event above.
        a.events.emplace_back(0.7, "start");
    }
    sk.write(out.path("home"), "start");
    for (const char* ext : {".json", ".atlas", ".png"})
        out.note(std::string("home/start") + ext);
}

// Both title languages go through here, so they share the 540 by 210 picture and the ribbon. The
// word is limited to 430 of the ribbon's 500 width and shrinks when the requested size would
// exceed that.
Picture titleWord(const std::string& word, double size) {
    Picture p(540, 210);
    cairo_t* cr = p.cr();
    // A cream ribbon behind the word keeps it readable over any cover.
    roundRect(cr, 20, 40, 500, 140, 70);
    setColor(cr, pal::cream, 0.85);
    // Keeps the ribbon's path after filling, so the same shape can be outlined without building it
    // again.
    cairo_fill_preserve(cr);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    rainbowWord(cr, letters(word), 270, 108, size, 430);
    return p;
}

// The logo hangs directly on the title bone and the stars and heart on its children, so the
// ornaments follow the title's bobbing and add their own movement to it.
void titleSkeleton(Output& out) {
    Skeleton sk;
    sk.bone("root", "", 0, 0);
    sk.bone("title", "root", 0, 0);
    sk.boneAt("star1", "title", -250, 70);
    sk.boneAt("star2", "title", 248, 62);
    sk.boneAt("heart", "title", 232, -72);
    sk.slot("logo", "title", "logo");
    sk.slot("star1", "star1", "star1");
    sk.slot("star2", "star2", "star2");
    sk.slot("heart", "heart", "heart");
    sk.region("logo", "logo", titleWord("Tressmoor", 104), 0, 0);
    auto starPart = [](Rgb c) {
        return part(64, 64, [c](cairo_t* cr, double x, double y) {
            star(cr, x, y + 2, 28, 13, 5);
            fillOutline(cr, c, 4.5);
        });
    };
    sk.region("star1", "star1", starPart(pal::sunshine), -250, 70);
    sk.region("star2", "star2", starPart(pal::mint), 248, 62);
    sk.region("heart", "heart",
              part(60, 60,
                   [](cairo_t* cr, double x, double y) {
                       heart(cr, x, y, 46);
                       fillOutline(cr, pal::rose, 4.5);
                   }),
              232, -72);
    Animation& a = sk.animation("animation");
    a.bob("title", 0, 7, 3.0, 3.0);
    a.swing("title", 1.5, 3.0, 3.0, 0.25);
    a.swing("star1", 15, 1.5, 3.0);
    a.breathe("star1", 1.25, 1.25, 1.5, 3.0);
    a.breathe("star2", 1.25, 1.25, 1.5, 3.0, 0.5);
    a.swing("star2", -15, 1.5, 3.0);
    a.breathe("heart", 1.2, 1.2, 0.75, 3.0);
    sk.write(out.path("home"), "logo");
    for (const char* ext : {".json", ".atlas", ".png"})
        out.note(std::string("home/logo") + ext);
    // The Chinese title replaces the "logo" attachment, so it keeps the same size.
    out.save(titleWord("美发小屋", 112), "UI_CH/log.png");
}

void homeButtons(Output& out) {
    {
        // Each button lives in its own block, so the picture is released once it is saved. The
        // button's centre is at y = 60 in a picture 128 tall, which leaves 13 pixels under a face
        // of radius 55 against 5 above it.
        Picture p(120, 128);
        roundButton(p.cr(), 60, 60, 55, pal::sunshine, false);
        gamepad(p.cr(), 60, 60, 74, pal::white);
        out.save(p, "home/home_btn_mini.png");
    }
    {
        Picture p(120, 128);
        roundButton(p.cr(), 60, 60, 55, pal::lavender, false);
        gear(p.cr(), 60, 60, 34, pal::white);
        out.save(p, "home/home_btn_setting.png");
    }
    {
        Picture p(120, 128);
        roundButton(p.cr(), 60, 60, 55, pal::sky, false);
        for (int i = -1; i <= 1; ++i) {
            ellipse(p.cr(), 60 + i * 22, 60, 9, 9);
            fillOutline(p.cr(), pal::white, 4);
        }
        out.save(p, "home/home_btn_more.png");
    }
    {
        Picture p(200, 80);
        cairo_t* cr = p.cr();
        roundRect(cr, 4, 8, 192, 64, 32);
        fillOutline(cr, pal::cream, 5);
        coin(cr, 40, 40, 28);
        ellipse(cr, 164, 40, 20, 20);
        fillOutline(cr, pal::mint, 4);
        // Two separate segments of length 20 cross at 164, 40, the centre of the mint disc, and
        // one stroke draws them as a plus sign.
        cairo_move_to(cr, 164, 30);
        cairo_line_to(cr, 164, 50);
        cairo_move_to(cr, 154, 40);
        cairo_line_to(cr, 174, 40);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        out.save(p, "home/home_btn_coins.png");
    }
    {
        Picture p(120, 128);
        cairo_t* cr = p.cr();
        roundButton(cr, 60, 60, 55, pal::mint, false);
        roundRect(cr, 30, 52, 60, 40, 8);
        fillOutline(cr, pal::rose, 4.5);
        roundRect(cr, 26, 40, 68, 18, 6);
        fillOutline(cr, pal::rose, 4.5);
        // The ribbon spans y = 40 to 92, the height of lid and box together, so it has to be
        // painted after both. The bow's two loops come last, 12 to either side of its middle line.
        cairo_rectangle(cr, 55, 40, 10, 52);
        fillOutline(cr, pal::sunshine, 0);
        for (int side = -1; side <= 1; side += 2) {
            ellipse(cr, 60 + side * 12, 32, 12, 8);
            fillOutline(cr, pal::sunshine, 4);
        }
        out.save(p, "home/home_btn_game.png");
    }
}

} // namespace

// The steps share nothing but the Output, and each builds its own pictures. Captions and splash
// are made once per language here, while the Chinese title comes out of titleSkeleton together
// with the Latin one.
void generateTitle(Output& out) {
    logoBackground(out);
    loadingText(out, "Loading", "logo/logo_loading.png");
    loadingText(out, "加载中", "UI_CH/logo_loading.png");
    loadingSkeleton(out);
    splash(out, false);
    splash(out, true);
    homeBackground(out);
    coverSkeleton(out);
    startSkeleton(out);
    titleSkeleton(out);
    homeButtons(out);
}

// Saves straight to the given path without an Output, so the icon is not noted along with the
// other files.
void generateIcon(const std::string& path) {
    Picture p(256, 256);
    cairo_t* cr = p.cr();
    roundRect(cr, 8, 8, 240, 240, 56);
    // The gradient runs from y = 8 to 248, the exact extent of the tile, so both end colours are
    // reached at its edges.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, 248);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.80, 0.87);
    cairo_pattern_add_color_stop_rgb(g, 1, pal::rose.r, pal::rose.g, pal::rose.b);
    cairo_set_source(cr, g);
    // The path is kept for the plum outline. That stroke is 8 wide and centred on the edge at 8,
    // so it reaches out to 4 and stays inside the picture.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    ellipse(cr, 128, 132, 92, 92);
    setColor(cr, pal::cream, 0.9);
    cairo_fill(cr);
    snip::whole(cr, 122, 212, 0.95);
    glint(cr, 44, 52, 16, pal::sunshine);
    glint(cr, 214, 206, 12, pal::white);
    p.save(path);
}

} // namespace artgen
