// Pictures of the mini-games, written into both language folders ("Minigames_en/",
// "Minigames_ch/") under the same names: the frame (backgrounds, bars, buttons, boards, titles,
// digits, countdown, stars and clock), the three games' list icons, titles and previews, and
// fishing's sky, sea, line and sprite sheet "Fishing/Fishing.plist".
#include "Generators.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

namespace {

// Cairo measures angles in radians from the positive x axis, and since y grows downward here,
// growing angles turn clockwise on the screen. So an arc from 0.1 to 0.9 pi sags like a smile and
// one from 1.1 to 1.9 pi arches like a frown.
constexpr double kPi = 3.14159265358979323846;

// One output language. The folder ends in a slash because paths are made by plain joining, as in
// folder + "Common/mini_bg.png"; zh picks the Chinese captions and, in places, another letter
// size.
struct Lang {
    const char* folder;
    bool zh;
};
constexpr Lang LANGS[] = {{"Minigames_en/", false}, {"Minigames_ch/", true}};

// Both captions are passed at the call, so the two languages stand side by side and a new caption
// can't be added for one alone.
const char* say(const Lang& l, const char* en, const char* zh) {
    return l.zh ? zh : en;
}

constexpr Rgb seaTop = hex(0x6FC8F2);
constexpr Rgb seaDeep = hex(0x3F8FD8);
constexpr Rgb grass = hex(0x8ED36B);
constexpr Rgb earth = hex(0xB9825A);
constexpr Rgb wood = hex(0xC98B5B);

// A word picture: big rounded letters with the plum outline, centred.
Picture banner(const std::string& words, int w, int h, double size, Rgb fill) {
    Picture p(w, h);
    text(p.cr(), words, w / 2.0, h / 2.0, size, fill, 7);
    return p;
}

// A ribbon behind a title: a soft pill with a lighter top.
void ribbon(cairo_t* cr, double x, double y, double w, double h, Rgb base) {
    roundRect(cr, x, y, w, h, h / 2);
    fillOutline(cr, base, kLine);
    gloss(cr, x + 10, y + 6, w - 20, h * 0.4, 0.35);
}

// ----------------------------------------------------------------- fish and friends

// A fish facing left, centred in its picture. Spots, fins and face in the house style.
void drawFish(cairo_t* cr, double w, double h, Rgb body, Rgb fin, bool grumpy) {
    const double cx = w * 0.46, cy = h / 2, rx = w * 0.36, ry = h * 0.38;
    // Tail on the right.
    cairo_move_to(cr, cx + rx * 0.8, cy);
    cairo_line_to(cr, w - 4, cy - ry * 0.9);
    // Both control points share one spot, 10 left of the tail's tips at mid height, which pulls
    // the back edge inward and makes the notch of the tail.
    cairo_curve_to(cr, w - 14, cy, w - 14, cy, w - 4, cy + ry * 0.9);
    cairo_close_path(cr);
    fillOutline(cr, fin, 4);
    // Top fin.
    cairo_move_to(cr, cx - rx * 0.3, cy - ry * 0.85);
    cairo_curve_to(cr, cx, cy - ry * 1.45, cx + rx * 0.5, cy - ry * 1.2, cx + rx * 0.55, cy - ry * 0.7);
    cairo_close_path(cr);
    fillOutline(cr, fin, 4);
    ellipse(cr, cx, cy, rx, ry);
    fillOutline(cr, body, 4);
    gloss(cr, cx - rx * 0.7, cy - ry * 0.8, rx * 1.2, ry * 0.6, 0.35);
    // Stripe and side fin.
    cairo_save(cr);
    // The body's ellipse is laid down again as a clip, so the tall stripe rectangle is trimmed to
    // the body's curve. A clip can only be narrowed or restored, so without the save and restore
    // around it the side fin and face would be cut by it too.
    ellipse(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    cairo_rectangle(cr, cx + rx * 0.15, cy - ry, rx * 0.18, ry * 2);
    setColor(cr, lighter(body, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    ellipse(cr, cx + rx * 0.05, cy + ry * 0.25, rx * 0.22, ry * 0.18);
    fillOutline(cr, fin, 3);
    // Face.
    const double ex = cx - rx * 0.5, ey = cy - ry * 0.2, er = std::max(3.0, ry * 0.22);
    ellipse(cr, ex, ey, er, er);
    fillOutline(cr, pal::white, 3);
    ellipse(cr, ex - er * 0.2, ey + er * 0.1, er * 0.5, er * 0.5);
    setColor(cr, pal::plum);
    cairo_fill(cr);
    if (grumpy) {
        cairo_move_to(cr, ex - er * 1.2, ey - er * 1.5);
        cairo_line_to(cr, ex + er * 1.1, ey - er * 0.9);
        cairo_set_line_width(cr, 3.5);
        setColor(cr, pal::plum);
        cairo_stroke(cr);
    }
    // cairo_arc first draws a line from the current point if there is one, so the path has to be
    // empty here for the mouth to come out as a lone arc.
    cairo_new_path(cr);
    if (grumpy)
        cairo_arc(cr, cx - rx * 0.78, cy + ry * 0.45, ry * 0.14, kPi * 1.1, kPi * 1.9);
    else
        cairo_arc(cr, cx - rx * 0.78, cy + ry * 0.25, ry * 0.14, kPi * 0.1, kPi * 0.9);
    cairo_set_line_width(cr, 3);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
}

// A puffer fish with short spikes: the one that costs seconds.
void drawPuffer(cairo_t* cr, double w, double h, Rgb body) {
    // The tighter of the two directions sets the radius, so the body stays round. At 96 x 92 the
    // width gives 34.56 and the height 36.8, so r is 34.56 and the spike tips lie 1.28 times as
    // far out, at 44.2.
    const double cx = w * 0.47, cy = h / 2, r = std::min(w * 0.36, h * 0.4);
    for (int i = 0; i < 14; ++i) {
        // Fourteen spikes stand about 0.45 radians apart, each 0.3 wide at its base. The bases lie
        // at 0.9 r, inside the body that is painted afterwards, so only the tips show.
        const double a = i * 2 * kPi / 14;
        cairo_move_to(cr, cx + std::cos(a - 0.15) * r * 0.9, cy + std::sin(a - 0.15) * r * 0.9);
        cairo_line_to(cr, cx + std::cos(a) * r * 1.28, cy + std::sin(a) * r * 1.28);
        cairo_line_to(cr, cx + std::cos(a + 0.15) * r * 0.9, cy + std::sin(a + 0.15) * r * 0.9);
        cairo_close_path(cr);
        fillOutline(cr, darker(body, 0.25), 2.5);
    }
    cairo_move_to(cr, cx + r * 0.85, cy);
    cairo_line_to(cr, w - 3, cy - r * 0.6);
    cairo_line_to(cr, w - 3, cy + r * 0.6);
    cairo_close_path(cr);
    fillOutline(cr, darker(body, 0.2), 3.5);
    ellipse(cr, cx, cy, r, r);
    fillOutline(cr, body, 4);
    gloss(cr, cx - r * 0.7, cy - r * 0.85, r * 1.3, r * 0.6, 0.3);
    const double er = r * 0.2;
    for (int s : {-1, 1}) {
        // The pair of eyes is centred 0.45 r left of the middle, which turns the face left like
        // the other fish. They stand 0.52 r apart and are 0.4 r wide, so they do not touch.
        const double ex = cx - r * 0.45 + s * er * 1.3, ey = cy - r * 0.2;
        ellipse(cr, ex, ey, er, er);
        fillOutline(cr, pal::white, 2.5);
        ellipse(cr, ex - er * 0.2, ey + er * 0.2, er * 0.5, er * 0.5);
        setColor(cr, pal::plum);
        cairo_fill(cr);
    }
    // A cross little mouth.
    cairo_move_to(cr, cx - r * 0.62, cy + r * 0.42);
    cairo_line_to(cr, cx - r * 0.3, cy + r * 0.42);
    cairo_set_line_width(cr, 3);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
}

// A round clock face (the seconds the bonus fish carry and the clock of the top bar).
void clockFace(cairo_t* cr, double cx, double cy, double r, Rgb rim) {
    ellipse(cr, cx, cy - r * 1.02, r * 0.22, r * 0.16);
    fillOutline(cr, rim, 3);
    ellipse(cr, cx, cy, r, r);
    fillOutline(cr, rim, 4);
    ellipse(cr, cx, cy, r * 0.76, r * 0.76);
    fillOutline(cr, pal::cream, 3);
    // The hands grow with the clock but stay at least 2.5 wide; the floor takes over below a
    // radius of about 21. On the 74 high clock fish r is 17.76, so 2.5 is used, while r 24 gives
    // 2.88.
    cairo_set_line_width(cr, std::max(2.5, r * 0.12));
    setColor(cr, pal::plum);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.55);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.4, cy + r * 0.1);
    cairo_stroke(cr);
}

// The clock fish: a friendly fish with a clock on its side, which adds seconds.
void drawClockFish(cairo_t* cr, double w, double h, Rgb body) {
    drawFish(cr, w, h, body, darker(body, 0.2), false);
    // The clock is painted over the finished fish and hides most of the side fin, but must stay
    // clear of the face. On a 116 x 74 fish it starts near x 42.5, while the eye is centred at
    // about 32.5.
    clockFace(cr, w * 0.52, h * 0.54, h * 0.24, pal::sunshine);
}

// Fixed coordinates are used throughout, so callers place and size the boat with cairo_translate
// and cairo_scale. They also work out by hand where the rod's tip lands, in order to start the
// fishing line there; moving the tip means changing those callers as well.
void drawBoat(cairo_t* cr) {
    // The picture is 220 x 190; the rod's tip is at (5, 25) and the catch basket at (188, 102).
    // Hull.
    cairo_move_to(cr, 8, 128);
    cairo_line_to(cr, 214, 128);
    cairo_curve_to(cr, 206, 170, 190, 184, 160, 186);
    cairo_line_to(cr, 52, 186);
    cairo_curve_to(cr, 26, 184, 12, 168, 8, 128);
    cairo_close_path(cr);
    fillOutline(cr, pal::rose, kLine);
    cairo_rectangle(cr, 16, 140, 192, 12);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 60 + i * 50, 166, 8, 8);
        fillOutline(cr, pal::sky, 3);
    }
    // The basket at the stern, where caught fish land.
    roundRect(cr, 168, 92, 40, 38, 8);
    fillOutline(cr, wood, 4);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 172, 102 + i * 10);
        cairo_line_to(cr, 204, 102 + i * 10);
    }
    setColor(cr, darker(wood, 0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The cat who fishes: body, head with ears, a sailor's hat.
    ellipse(cr, 112, 112, 30, 24);
    fillOutline(cr, pal::sunshine, 4);
    // The ears come before the head so that its ellipse covers their inner corners and they seem
    // to grow out from behind it.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 112 + s * 12, 60);
        cairo_line_to(cr, 112 + s * 30, 44);
        cairo_line_to(cr, 112 + s * 28, 72);
        cairo_close_path(cr);
        fillOutline(cr, pal::sunshine, 4);
    }
    ellipse(cr, 112, 76, 30, 26);
    fillOutline(cr, pal::sunshine, 4);
    for (int s : {-1, 1}) {
        ellipse(cr, 112 + s * 11, 74, 4, 5);
        setColor(cr, pal::plum);
        cairo_fill(cr);
        ellipse(cr, 112 + s * 18, 86, 5, 3);
        setColor(cr, pal::blush, 0.8);
        cairo_fill(cr);
    }
    cairo_arc(cr, 108, 84, 4, 0.1 * kPi, 0.9 * kPi);
    cairo_arc(cr, 116, 84, 4, 0.1 * kPi, 0.9 * kPi);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    // The rod from her paws to the tip.
    cairo_move_to(cr, 96, 108);
    cairo_line_to(cr, 5, 25);
    // An outlined line is made by stroking one path twice: plum at 9, then wood at 4.5, which
    // leaves 2.25 of plum on either side. The first stroke has to be the preserving kind, since a
    // plain cairo_stroke would clear the path before the second.
    cairo_set_line_width(cr, 9);
    setColor(cr, pal::plum);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4.5);
    setColor(cr, wood);
    cairo_stroke(cr);
    // The paw is painted over the rod's lower end so that it seems to grip it. The lavender disc
    // that follows sits on the rod as well: at x 70 the rod passes at about y 84.
    ellipse(cr, 92, 106, 9, 8);
    fillOutline(cr, pal::sunshine, 3.5);
    ellipse(cr, 70, 86, 8, 8);
    fillOutline(cr, pal::lavender, 3);
}

void drawHook(cairo_t* cr) {
    // 28 x 44, the eye at the top.
    ellipse(cr, 14, 6, 4.5, 4.5);
    // The eye is stroked and not filled, so its middle stays transparent: radius 4.5 with a line
    // of 5 leaves a hole of radius 2.
    cairo_set_line_width(cr, 5);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    cairo_move_to(cr, 14, 10);
    cairo_line_to(cr, 14, 30);
    cairo_arc_negative(cr, 8, 30, 6, 0, kPi);
    cairo_line_to(cr, 2, 24);
    cairo_set_line_width(cr, 7);
    setColor(cr, pal::plum);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    setColor(cr, hex(0xD7DDE8));
    cairo_stroke(cr);
}

// ----------------------------------------------------------------- the sheet

struct Frame {
    std::string name;
    Picture picture;
};

// Packs the frames on shelves (tallest first, ties by name) onto one power-of-two page and writes
// the page and a format 2 property list naming it (by its name in the plist's own folder).
void writeSheet(Output& out, const std::string& dir, const std::string& base, std::vector<Frame>& frames) {
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) {
        // With the tallest first, the first frame of a shelf sets its height and little room is
        // lost above the others. The name settles ties because std::sort gives no fixed order to
        // equals; with unique names the sheet comes out alike on every run.
        if (a.picture.height() != b.picture.height()) return a.picture.height() > b.picture.height();
        return a.name < b.name;
    });
    // The pad of 2 keeps frames apart and off the page's edges, so that smoothed drawing at a
    // frame's border does not pick up its neighbour.
    const int pageW = 1024, pad = 2;
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = pad, y = pad, shelf = 0;
    for (const Frame& f : frames) {
        // A frame that would cross the right edge opens a new shelf. With the fishing frames the
        // first shelf has reached x 978 when a 104 wide fish comes: 978 + 104 + 2 is 1084, over
        // 1024, so it goes to x 2 and y 2 + 190 + 2 = 194. A new shelf does not help a frame wider
        // than 1020, so frames must stay within that.
        if (x + f.picture.width() + pad > pageW) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        places.push_back({x, y});
        x += f.picture.width() + pad;
        shelf = std::max(shelf, f.picture.height());
    }
    // Doubling from 64 gives the smallest power of two that holds the last shelf and its pad. For
    // the fishing frames the last shelf starts at y 262 and is 48 high, so 312 is needed and the
    // page becomes 512 high.
    int pageH = 64;
    while (pageH < y + shelf + pad)
        pageH *= 2;
    Picture page(pageW, pageH);
    for (size_t i = 0; i < frames.size(); ++i) {
        // The offset puts the frame's top left corner at its place. Outside its own area a surface
        // source is transparent, so painting the entire page leaves the frames already there
        // untouched.
        cairo_set_source_surface(page.cr(), frames[i].picture.surface(), places[i].x, places[i].y);
        cairo_paint(page.cr());
    }
    out.save(page, dir + base + ".png");

    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                        "    <key>frames</key>\n    <dict>\n";
    // The property list is written in name order through a list of indices. Sorting the frames
    // themselves again would part them from their places.
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return frames[a].name < frames[b].name; });
    char line[512];
    for (size_t i : order) {
        const int w = frames[i].picture.width(), h = frames[i].picture.height();
        // Frames are stored whole and upright, so the offset is zero, rotated is false and the
        // source size repeats the frame's size. Names are inserted as they are, so they must not
        // hold XML's special characters, and snprintf would cut an entry at 511 bytes, so they
        // must stay short.
        std::snprintf(line, sizeof line,
                      "        <key>%s</key>\n        <dict>\n"
                      "            <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                      "            <key>offset</key><string>{0,0}</string>\n"
                      "            <key>rotated</key><false/>\n"
                      "            <key>sourceSize</key><string>{%d,%d}</string>\n        </dict>\n",
                      frames[i].name.c_str(), places[i].x, places[i].y, w, h, w, h);
        plist += line;
    }
    // The texture is named without its folder because the page lies beside the list:
    // "Fishing/Fishing" becomes "Fishing.png". For a base without a slash, find_last_of returns
    // npos, npos + 1 wraps to 0 and the whole base is kept.
    std::snprintf(line, sizeof line,
                  "    </dict>\n    <key>metadata</key>\n    <dict>\n"
                  "        <key>format</key><integer>2</integer>\n"
                  "        <key>textureFileName</key><string>%s.png</string>\n"
                  "        <key>size</key><string>{%d,%d}</string>\n    </dict>\n</dict>\n</plist>\n",
                  base.substr(base.find_last_of('/') + 1).c_str(), pageW, pageH);
    plist += line;
    // Binary mode keeps the line ends as plain newlines on every platform. The stream is a
    // temporary, so the file is closed by the end of this statement, before it is noted.
    std::ofstream(out.path(dir + base + ".plist"), std::ios::binary) << plist;
    out.note(dir + base + ".plist");
}

// The drawing function runs before this returns, so the lambdas passed in may refer to the
// caller's locals. The picture is then moved into the frame, not copied.
Frame frame(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw) {
    Picture p(w, h);
    draw(p.cr());
    return {name, std::move(p)};
}

// The sizes of the nine fish (picture width, height) and their colours.
struct FishLook {
    int w, h;
    Rgb body, fin;
    int kind; // 0 coins, 1 puffer (seconds off), 2 clock fish (seconds on)
};
// The position in this table fixes the sprite's number, index 0 being fishing_ani_fiah_01.png, and
// the preview picture also picks fish by index. Reordering rows would therefore change both.
const FishLook FISH[9] = {
    {110, 70, pal::sunshine, pal::rose, 0},     {90, 58, pal::sky, pal::lavender, 0},
    {120, 84, pal::mint, pal::sky, 0},          {96, 92, hex(0x9C8CC8), hex(0x6F5F9E), 1},
    {84, 80, hex(0xE07A86), hex(0xB35563), 1},  {116, 74, pal::mint, hex(0x4DB894), 2},
    {104, 66, hex(0xA8E07A), hex(0x6DB84A), 2}, {96, 60, pal::rose, pal::sunshine, 0},
    {150, 100, pal::gold, hex(0xFF8A3D), 0},
};

// Sparkles that circle a bonus fish (a green plus) or a penalty fish (a purple minus), 4 frames.
void badge(cairo_t* cr, int step, bool plus) {
    // Steps 0 to 3 give sines of 0, 1, 0 and -1, so the disc pulses through radii 16, 17.92, 16
    // and 14.08. The sign inside keeps its size.
    const double grow = 1.0 + 0.12 * std::sin(step * kPi / 2);
    const Rgb base = plus ? hex(0x5CCB7A) : hex(0x9B6FD6);
    ellipse(cr, 24, 24, 16 * grow, 16 * grow);
    fillOutline(cr, base, 3.5);
    cairo_set_line_width(cr, 6);
    setColor(cr, pal::white);
    cairo_move_to(cr, 16, 24);
    cairo_line_to(cr, 32, 24);
    if (plus) {
        cairo_move_to(cr, 24, 16);
        cairo_line_to(cr, 24, 32);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // The three sparkles stay a third of a turn apart and move on by 45 degrees with each
        // step.
        const double a = step * kPi / 4 + i * 2 * kPi / 3;
        star(cr, 24 + std::cos(a) * 20, 24 + std::sin(a) * 20, 4.5, 2, 4);
        fillOutline(cr, pal::sunshine, 1.5);
    }
}

// Both languages get the same frame names; only the captions of the seconds differ inside their
// pictures. The order of adding does not matter, since writeSheet sorts the frames.
std::vector<Frame> fishingFrames(const Lang& l) {
    std::vector<Frame> frames;
    for (int i = 0; i < 9; ++i) {
        const FishLook& f = FISH[i];
        char name[40];
        std::snprintf(name, sizeof name, "fishing_ani_fiah_%02d.png", i + 1);
        frames.push_back(frame(name, f.w, f.h, [&f](cairo_t* cr) {
            if (f.kind == 1)
                drawPuffer(cr, f.w, f.h, f.body);
            else if (f.kind == 2)
                drawClockFish(cr, f.w, f.h, f.body);
            else
                drawFish(cr, f.w, f.h, f.body, f.fin, false);
        }));
    }
    frames.push_back(frame("fishing_ani_chuang.png", 220, 190, drawBoat));
    frames.push_back(frame("fishing_ani_hook.png", 28, 44, drawHook));
    for (int step = 0; step < 4; ++step) {
        char name[40];
        std::snprintf(name, sizeof name, "fish_ani_zengyi_%02d.png", step + 1);
        frames.push_back(frame(name, 48, 48, [step](cairo_t* cr) { badge(cr, step, true); }));
        // The name buffer can be used again at once because the frame made above already holds its
        // own copy as a string.
        std::snprintf(name, sizeof name, "fish_ani_jianyi_%02d.png", step + 1);
        frames.push_back(frame(name, 48, 48, [step](cairo_t* cr) { badge(cr, step, false); }));
    }
    // A red glow round the edges: the flash when a puffer is landed.
    frames.push_back(frame("fish_attack_effect.png", 64, 96, [](cairo_t* cr) {
        // The glow is clear out to radius 14 and reaches an opacity of 0.7 at 58, just past the
        // corners, which lie 57.7 from the centre. The middle of a side, 32 away, gets 18/44 of
        // that, about 0.29, so the flash is strongest in the corners and leaves the middle open.
        cairo_pattern_t* glow = cairo_pattern_create_radial(32, 48, 14, 32, 48, 58);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.35, 0.43, 0);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.35, 0.43, 0.7);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
    }));
    for (int value : {5, 10}) {
        for (bool add : {true, false}) {
            char name[40], words[16];
            std::snprintf(name, sizeof name, "fish_%s_%ds.png", add ? "add" : "sub", value);
            // The format itself depends on the language, while the file name keeps its "s" in both
            // so the game finds the same key. Value 5 with add false gives fish_sub_5s.png,
            // reading "-5s" or "-5秒".
            std::snprintf(words, sizeof words, l.zh ? "%s%d秒" : "%s%ds", add ? "+" : "-", value);
            const std::string caption = words;
            frames.push_back(frame(name, 130, 56, [caption, add](cairo_t* cr) {
                text(cr, caption, 65, 28, 38, add ? hex(0x5CCB7A) : pal::red, 6);
            }));
        }
    }
    return frames;
}

// ----------------------------------------------------------------- shared frame pictures

void background(Output& out, const std::string& dir) {
    Picture p(640, 1140);
    cairo_t* cr = p.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1140);
    cairo_pattern_add_color_stop_rgb(g, 0, lighter(pal::sky, 0.35).r, lighter(pal::sky, 0.35).g,
                                     lighter(pal::sky, 0.35).b);
    cairo_pattern_add_color_stop_rgb(g, 1, lighter(pal::lavender, 0.55).r, lighter(pal::lavender, 0.55).g,
                                     lighter(pal::lavender, 0.55).b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern it was given as source, so this drops
    // just the one owned here; without it the pattern would leak.
    cairo_pattern_destroy(g);
    // Soft confetti of stars and dots, scattered by a small fixed generator (the same every run).
    const Rgb dots[4] = {pal::rose, pal::sunshine, pal::mint, pal::cream};
    unsigned seed = 12345;
    auto next = [&seed](int range) {
        // Unsigned arithmetic wraps by definition, so the sequence is well defined. The low bits
        // of such a generator repeat quickly, hence the shift by 8. The first call turns 12345
        // into 3554416254, which shifted is 13884438, and modulo 620 leaves 158, so the first x is
        // 168.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < 46; ++i) {
        // The two values come from separate initialisers, which run in order, so x is drawn before
        // y. As two arguments of one call their order would be up to the compiler and the pattern
        // could differ between builds. Centres fall within 10 to 629 and 10 to 1129.
        const double x = 10 + next(620), y = 10 + next(1120);
        // Every third mark is a star, 16 out of 46, and the rest are dots with radii from 6 to 9.
        // Colour and dot size both follow i % 4, so the loop draws no further random numbers.
        if (i % 3 == 0) {
            star(cr, x, y, 11, 5, 5, i * 0.4);
            setColor(cr, dots[i % 4], 0.55);
            cairo_fill(cr);
        } else {
            ellipse(cr, x, y, 6 + i % 4, 6 + i % 4);
            setColor(cr, dots[i % 4], 0.45);
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 4; ++i)
        cloud(cr, 90 + i * 160, 980 - (i % 2) * 60, 150, 0.7);
    out.save(p, dir + "Common/mini_bg.png");
}

// The height given includes the scalloped edge, so the straight part of the bar ends 14 above it.
void bar(Output& out, const std::string& path, int h, Rgb base) {
    Picture p(640, h);
    cairo_t* cr = p.cr();
    cairo_rectangle(cr, 0, 0, 640, h - 14);
    setColor(cr, base);
    cairo_fill(cr);
    // A scalloped lower edge.
    for (int i = 0; i < 16; ++i) {
        // Sixteen half discs of radius 20, centred at 20, 60 and so on to 620, span the 640
        // exactly. Their flat tops lie 2 above the end of the rectangle, and that overlap avoids a
        // visible seam.
        cairo_arc(cr, 20 + i * 40, h - 16, 20, 0, kPi);
        setColor(cr, base);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 0, 640, 10);
    setColor(cr, lighter(base, 0.35));
    cairo_fill(cr);
    out.save(p, path);
}

// The callback is told the centre but gets no scale, so an icon is drawn for one button size: the
// symbols made for 96 would look small on 150. It runs after the button so that it lies on top.
void roundIcon(Output& out, const std::string& path, int size, Rgb base,
               const std::function<void(cairo_t*, double)>& icon) {
    Picture p(size, size);
    const double c = size / 2.0;
    roundButton(p.cr(), c, c, c - 5, base, false);
    icon(p.cr(), c);
    out.save(p, path);
}

void pill(Output& out, const std::string& path, int w, int h, Rgb base, const std::string& words,
          double size) {
    Picture p(w, h);
    pillButton(p.cr(), 4, 4, w - 8, h - 12, base, false);
    // The words sit slightly above the button's middle. At height 104 the button spans y 4 to 96
    // with its middle at 50, and the text is centred at 48.
    text(p.cr(), words, w / 2.0, (h - 8) / 2.0, size, pal::white, 6);
    out.save(p, path);
}

// Each character has a cell of fixed width and is centred in it, so a reader can cut the strip by
// index: digit n starts at x 30 n and the colon at 300. The order of the characters is part of
// that layout.
void digits(Output& out, const std::string& path) {
    // 0 to 9 and ':' in cells of 30 x 42.
    Picture p(330, 42);
    const char* chars = "0123456789:";
    for (int i = 0; i < 11; ++i) {
        const std::string c(1, chars[i]);
        text(p.cr(), c, 15 + 30 * i, 21, 36, pal::white, 6);
    }
    out.save(p, path);
}

// Every block draws into a picture of its own and saves it, so the blocks can be reordered or
// changed one by one. Caption sizes are set by hand for the two languages, so a longer caption
// needs its size checked against its picture.
void frameArt(Output& out, const Lang& l) {
    const std::string d = l.folder;
    background(out, d);
    bar(out, d + "Common/mini_top_bar.png", 120, pal::rose);
    bar(out, d + "Common/mini_game_bar.png", 100, hex(0x4FA6E0));
    {
        // The caption ends just before the dots (at x 249 and on, set by the layout), whatever
        // its language, with a gamepad over it.
        Picture p(340, 200);
        const std::string caption = say(l, "Loading", "加载中");
        // Centring at 244 less half the width puts the right end at x 244 in either language: a
        // caption 160 wide would be centred at 164. The width has to be measured at the size it is
        // drawn in, 44 here.
        text(p.cr(), caption, 244 - textWidth(p.cr(), caption, 44) / 2, 160, 44, pal::white, 7);
        gamepad(p.cr(), 170, 76, 150, pal::lavender);
        for (int i = 0; i < 3; ++i) {
            star(p.cr(), 50 + i * 120, 26 - (i % 2) * 10, 12, 5, 5);
            fillOutline(p.cr(), pal::sunshine, 2.5);
        }
        out.save(p, d + "Common/mini_loading.png");
        Picture dot(20, 20);
        ellipse(dot.cr(), 10, 10, 7, 7);
        fillOutline(dot.cr(), pal::sunshine, 3);
        out.save(dot, d + "Common/mini_loading_dot.png");
    }
    {
        Picture p(380, 92);
        ribbon(p.cr(), 6, 8, 368, 76, pal::lavender);
        text(p.cr(), say(l, "Mini Games", "小游戏"), 190, 46, 44, pal::white, 7);
        out.save(p, d + "Common/mini_list_title.png");
    }
    {
        Picture p(160, 60);
        roundRect(p.cr(), 4, 6, 152, 48, 24);
        fillOutline(p.cr(), pal::cream, 4);
        coin(p.cr(), 32, 30, 18);
        out.save(p, d + "Common/mini_coin_bg.png");
    }
    roundIcon(out, d + "Common/mini_btn_close.png", 96, pal::red,
              [](cairo_t* cr, double c) { cross(cr, c, c - 2, 40, pal::white); });
    roundIcon(out, d + "Common/mini_btn_back.png", 96, pal::mint,
              [](cairo_t* cr, double c) { arrow(cr, c, c - 2, 46, false, pal::white); });
    roundIcon(out, d + "Common/mini_btn_pause.png", 96, pal::sunshine, [](cairo_t* cr, double c) {
        for (int s : {-1, 1}) {
            roundRect(cr, c + s * 11 - 6, c - 20, 12, 36, 5);
            fillOutline(cr, pal::white, 3.5);
        }
    });
    roundIcon(out, d + "Common/mini_btn_resume.png", 96, pal::mint,
              [](cairo_t* cr, double c) { playTriangle(cr, c + 3, c - 2, 38, pal::white); });
    roundIcon(out, d + "Common/mini_btn_restart.png", 150, pal::sky, [](cairo_t* cr, double c) {
        // The arc covers 1.75 pi, seven eighths of a circle, and leaves a gap of 45 degrees at the
        // top. It is stroked twice for its outline, like the boat's rod.
        cairo_arc(cr, c, c - 4, 32, -0.35 * kPi, 1.4 * kPi);
        cairo_set_line_width(cr, 18);
        setColor(cr, pal::plum);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 9);
        setColor(cr, pal::white);
        cairo_stroke(cr);
        // This is the arc's starting point, about (89.5, 42.5) on the 150 button, and the
        // arrowhead is built around it. Radius, centre and start angle repeat those of the arc and
        // have to change with them.
        const double a = -0.35 * kPi, x = c + 32 * std::cos(a), y = c - 4 + 32 * std::sin(a);
        cairo_move_to(cr, x - 18, y - 10);
        cairo_line_to(cr, x + 12, y - 14);
        cairo_line_to(cr, x + 4, y + 16);
        cairo_close_path(cr);
        fillOutline(cr, pal::white, 4);
    });
    roundIcon(out, d + "Common/mini_btn_quit.png", 150, pal::rose, [](cairo_t* cr, double c) {
        // A little house: back to the list.
        cairo_move_to(cr, c - 36, c - 2);
        cairo_line_to(cr, c, c - 36);
        cairo_line_to(cr, c + 36, c - 2);
        cairo_close_path(cr);
        fillOutline(cr, pal::white, 4);
        // The walls overlap the roof's lower edge by 2 so that no gap shows, and the door has the
        // button's own rose, which makes it look like an opening.
        roundRect(cr, c - 26, c - 4, 52, 38, 6);
        fillOutline(cr, pal::white, 4);
        roundRect(cr, c - 9, c + 10, 18, 24, 4);
        fillOutline(cr, pal::rose, 3);
    });
    pill(out, d + "Common/mini_btn_start.png", 240, 104, pal::mint, say(l, "Play!", "开始！"), 46);
    pill(out, d + "Common/mini_btn_retry.png", 210, 92, pal::sky, say(l, "Again", "再玩一次"), 38);
    pill(out, d + "Common/mini_btn_quit_wide.png", 210, 92, pal::rose, say(l, "Done", "退出"), 40);
    {
        Picture p(120, 120);
        roundRect(p.cr(), 5, 5, 110, 110, 34);
        fillOutline(p.cr(), pal::cream, 6);
        roundRect(p.cr(), 16, 16, 88, 88, 26);
        cairo_set_line_width(p.cr(), 3);
        setColor(p.cr(), lighter(pal::rose, 0.3));
        const double dash[2] = {8, 8};
        // The dash pattern stays set on the context, so the dashed line comes last; an outline
        // added after it would be dashed too unless the pattern is cleared first.
        cairo_set_dash(p.cr(), dash, 2, 0);
        cairo_stroke(p.cr());
        out.save(p, d + "Common/mini_board.png");
    }
    {
        Picture p(500, 600);
        card(p.cr(), 6, 6, 488, 588, 40);
        out.save(p, d + "Common/mini_preview_frame.png");
    }
    {
        Picture p(340, 100);
        ribbon(p.cr(), 6, 10, 328, 80, pal::lavender);
        text(p.cr(), say(l, "Paused", "暂停"), 170, 50, 48, pal::white, 7);
        out.save(p, d + "Common/mini_pause_title.png");
    }
    {
        Picture p(440, 120);
        ribbon(p.cr(), 6, 10, 428, 100, pal::sunshine);
        for (int s : {-1, 1}) {
            star(p.cr(), 220 + s * 186, 60, 26, 11, 5);
            fillOutline(p.cr(), pal::gold, 3.5);
        }
        text(p.cr(), say(l, "Well done!", "太棒了！"), 220, 60, 50, pal::white, 7);
        out.save(p, d + "Common/mini_success_title.png");
        Picture q(440, 120);
        ribbon(q.cr(), 6, 10, 428, 100, pal::sky);
        text(q.cr(), say(l, "Nice try!", "再接再厉！"), 220, 60, 50, pal::white, 7);
        out.save(q, d + "Common/mini_fail_title.png");
    }
    {
        Picture p(90, 90);
        coin(p.cr(), 34, 52, 24);
        coin(p.cr(), 56, 38, 26);
        out.save(p, d + "Common/mini_icon_coins.png");
        Picture q(90, 90);
        cairo_t* cr = q.cr();
        // The discs are painted from large to small, radii 38, 26 and 14 in red, white and red,
        // because each covers the middle of the one before.
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, 45, 45, 38 - i * 12, 38 - i * 12);
            fillOutline(cr, i % 2 ? pal::white : pal::red, 3.5);
        }
        star(cr, 45, 45, 10, 4.5, 5);
        fillOutline(cr, pal::sunshine, 2.5);
        out.save(q, d + "Common/mini_icon_target.png");
    }
    digits(out, d + "Common/mini_digits.png");
    const Rgb counts[3] = {pal::rose, pal::sunshine, pal::mint};
    for (int n = 3; n >= 1; --n) {
        Picture p(180, 180);
        ellipse(p.cr(), 90, 90, 80, 80);
        // The loop counts down as the player sees it: n 3 takes counts[0], rose, then 2 is
        // sunshine and 1 is mint. The file number is the figure shown, not the order of play.
        fillOutline(p.cr(), counts[3 - n], 7);
        gloss(p.cr(), 30, 20, 120, 50, 0.35);
        text(p.cr(), std::to_string(n), 90, 92, 110, pal::white, 9);
        char path[64];
        std::snprintf(path, sizeof path, "Common/countdown_%02d.png", n);
        out.save(p, d + path);
    }
    {
        Picture p(260, 180);
        ribbon(p.cr(), 8, 30, 244, 120, pal::lavender);
        // The Chinese caption is three full-width characters, which at 86 would take about 258,
        // wider than the ribbon's 244. At 70 they need about 210.
        text(p.cr(), say(l, "GO!", "开始！"), 130, 90, l.zh ? 70 : 86, pal::white, 9);
        out.save(p, d + "Common/countdown_go.png");
    }
    {
        Picture p(48, 48);
        star(p.cr(), 24, 25, 21, 9.5, 5);
        fillOutline(p.cr(), pal::sunshine, 3.5);
        gloss(p.cr(), 14, 10, 20, 10, 0.5);
        out.save(p, d + "Common/ui_minigame_floor_stars.png");
        Picture q(64, 64);
        clockFace(q.cr(), 32, 35, 24, pal::sky);
        out.save(q, d + "Common/mini_ui_info_time.png");
    }
}

// ----------------------------------------------------------------- the three games' pictures

// A mole peeking from its hole, for hit the mouse.
void moleScene(cairo_t* cr, double cx, double cy, double s) {
    ellipse(cr, cx, cy + 26 * s, 56 * s, 18 * s);
    fillOutline(cr, darker(earth, 0.3), 4);
    cairo_save(cr);
    // The clip ends at cy + 26 s, the middle line of the hole. The body reaches down to cy + 50 s,
    // so its lower part is cut off there and the mole seems to stand in the hole.
    cairo_rectangle(cr, cx - 70 * s, cy - 80 * s, 140 * s, 106 * s);
    cairo_clip(cr);
    roundRect(cr, cx - 38 * s, cy - 50 * s, 76 * s, 100 * s, 36 * s);
    fillOutline(cr, hex(0xA98BD8), 4);
    cairo_restore(cr);
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * 28 * s, cy - 42 * s, 11 * s, 11 * s);
        fillOutline(cr, hex(0xA98BD8), 3.5);
        ellipse(cr, cx + side * 13 * s, cy - 20 * s, 5 * s, 6 * s);
        setColor(cr, pal::plum);
        cairo_fill(cr);
    }
    ellipse(cr, cx, cy - 6 * s, 9 * s, 7 * s);
    fillOutline(cr, pal::rose, 3);
    cairo_move_to(cr, cx - 60 * s, cy + 26 * s);
    // The grass lip is painted last: a thin crescent along the hole's front edge, which hides the
    // straight cut left by the clip.
    cairo_curve_to(cr, cx - 40 * s, cy + 42 * s, cx + 40 * s, cy + 42 * s, cx + 60 * s, cy + 26 * s);
    cairo_line_to(cr, cx + 60 * s, cy + 30 * s);
    cairo_curve_to(cr, cx + 40 * s, cy + 50 * s, cx - 40 * s, cy + 50 * s, cx - 60 * s, cy + 30 * s);
    cairo_close_path(cr);
    fillOutline(cr, grass, 3);
}

// Turning happens about (cx, cy), the point where handle and head meet. A positive angle swings
// the handle's end to the left: with s 0.6 and angle 0.5 at (132, 56), it ends near (112, 93).
// Restoring the context keeps the turn from whatever is drawn next.
void hammer(cairo_t* cr, double cx, double cy, double s, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    roundRect(cr, -7 * s, 0, 14 * s, 70 * s, 6 * s);
    fillOutline(cr, wood, 4);
    roundRect(cr, -34 * s, -30 * s, 68 * s, 34 * s, 12 * s);
    fillOutline(cr, pal::rose, 4);
    roundRect(cr, -34 * s, -30 * s, 14 * s, 34 * s, 6 * s);
    fillOutline(cr, pal::cream, 3);
    roundRect(cr, 20 * s, -30 * s, 14 * s, 34 * s, 6 * s);
    fillOutline(cr, pal::cream, 3);
    cairo_restore(cr);
}

// A cat peeking out of a box, for find the cat.
void catInBox(cairo_t* cr, double cx, double cy, double s, Rgb fur) {
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * 10 * s, cy - 44 * s);
        cairo_line_to(cr, cx + side * 30 * s, cy - 66 * s);
        cairo_line_to(cr, cx + side * 34 * s, cy - 34 * s);
        cairo_close_path(cr);
        fillOutline(cr, fur, 4);
    }
    ellipse(cr, cx, cy - 30 * s, 36 * s, 28 * s);
    fillOutline(cr, fur, 4);
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * 13 * s, cy - 32 * s, 5 * s, 7 * s);
        setColor(cr, pal::plum);
        cairo_fill(cr);
    }
    ellipse(cr, cx, cy - 20 * s, 4 * s, 3 * s);
    setColor(cr, pal::rose);
    cairo_fill(cr);
    // The box comes after the head and covers its lowest 10 s, which is what makes the cat peek
    // out. Drawing it earlier would put the whole head in front.
    roundRect(cr, cx - 50 * s, cy - 12 * s, 100 * s, 64 * s, 10 * s);
    fillOutline(cr, hex(0xE2B07A), 4);
    cairo_move_to(cr, cx - 50 * s, cy - 12 * s);
    cairo_line_to(cr, cx - 64 * s, cy - 34 * s);
    cairo_line_to(cr, cx - 20 * s, cy - 30 * s);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xF0C48E), 3.5);
    heart(cr, cx, cy + 18 * s, 22 * s);
    fillOutline(cr, pal::rose, 3);
}

void magnifier(cairo_t* cr, double cx, double cy, double s) {
    // The handle starts about 31 s from the centre, just outside the lens of radius 30 s, and the
    // lens is painted over the joint. Handle widths are multiplied by s here, unlike the fixed
    // outlines of the other shapes.
    cairo_move_to(cr, cx + 22 * s, cy + 22 * s);
    cairo_line_to(cr, cx + 52 * s, cy + 52 * s);
    cairo_set_line_width(cr, 18 * s);
    setColor(cr, pal::plum);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 10 * s);
    setColor(cr, wood);
    cairo_stroke(cr);
    ellipse(cr, cx, cy, 30 * s, 30 * s);
    fillOutline(cr, lighter(pal::sky, 0.5), 5);
    gloss(cr, cx - 20 * s, cy - 22 * s, 30 * s, 14 * s, 0.7);
}

// The scene starts at (0, 0) and the caller sets any clip or offset. A waterline of 0 leaves no
// sky, and the whole picture becomes water with pale scallops along its top edge.
void fishingScene(cairo_t* cr, double w, double h, double waterline) {
    cairo_rectangle(cr, 0, 0, w, waterline);
    setColor(cr, lighter(pal::sky, 0.3));
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, waterline, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, seaTop.r, seaTop.g, seaTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, seaDeep.r, seaDeep.g, seaDeep.b);
    cairo_rectangle(cr, 0, waterline, w, h - waterline);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Half discs of radius 20 hang every 40 from x 0, so the first is half outside. The loop runs
    // one step past the width to fill the right edge: for 460 the last centre is 480, whose disc
    // starts at 460.
    for (int i = 0; i * 40 < w + 40; ++i) {
        cairo_arc(cr, i * 40, waterline, 20, 0, kPi);
        setColor(cr, lighter(seaTop, 0.35));
        cairo_fill(cr);
    }
}

// How the list icons write their names: one size for all three, the largest at which the longest
// name keeps clear of the card's edge (its white outline included), and one baseline, the one that
// centres the three names' ink taken together on the name row.
struct ListNames {
    double size = 30;
    double baseline = 0;
};

// The middle of the name row, between the picture's lower edge at y 156 and the card's at 214.
constexpr double kListNameRow = 184;

// The names have to be measured together before an icon is drawn, because the longest one sets the
// size for all of them. The 1 x 1 picture serves as a context to measure with.
ListNames listNames(const std::vector<std::string>& names) {
    Picture scratch(1, 1);
    ListNames style;
    std::string all;
    for (const std::string& name : names) {
        // Width is taken to grow in step with size: a name 160 wide at 30 allows 30 x 128 / 160 =
        // 24, while one narrower than 128 leaves the size as it is. The floor of 1 avoids dividing
        // by zero for an empty name.
        style.size = std::min(style.size, 30.0 * 128 / std::max(1.0, textWidth(scratch.cr(), name, 30)));
        all += name;
    }
    const cairo_text_extents_t ink = textExtents(scratch.cr(), all, style.size);
    // The joined names give the highest and lowest ink of them all. The bearing is negative above
    // the baseline: with -20 and a height of 26 the baseline is 184 + 20 - 13 = 191, so the ink
    // runs from 171 to 197, centred on 184.
    style.baseline = kListNameRow - ink.y_bearing - ink.height / 2;
    return style;
}

// A list icon: a rounded card with the game's picture and its name under it.
void listIcon(Output& out, const std::string& path, const std::string& name, const ListNames& style, Rgb base,
              const std::function<void(cairo_t*)>& picture) {
    Picture p(176, 220);
    cairo_t* cr = p.cr();
    roundRect(cr, 6, 6, 164, 208, 30);
    fillOutline(cr, base, kLine);
    roundRect(cr, 16, 16, 144, 140, 22);
    fillOutline(cr, pal::cream, 3.5);
    // The game's picture is clipped to the same rounded window as the cream panel, and the restore
    // also undoes whatever the callback changed on the context. The callback draws in the card's
    // coordinates, where the window starts at (16, 16).
    cairo_save(cr);
    roundRect(cr, 16, 16, 144, 140, 22);
    cairo_clip(cr);
    picture(cr);
    cairo_restore(cr);
    // text() centres the ink: the centre that puts this name on the shared baseline.
    const cairo_text_extents_t ink = textExtents(cr, name, style.size);
    // Centring each name by its own ink would make names with descenders sit higher than others.
    // With a baseline of 191, a name with bearing -20 and height 20 is centred at 181, so its ink
    // ends at 191, right on the baseline.
    text(cr, name, 88, style.baseline + ink.y_bearing + ink.height / 2, style.size, pal::white, 5);
    out.save(p, path);
}

void gameArt(Output& out, const Lang& l) {
    const std::string d = l.folder;
    const std::string mouseName = say(l, "Hit the Mouse", "打地鼠");
    const std::string catName = say(l, "Find the Cat", "找小猫");
    const std::string fishName = say(l, "Fishing", "钓鱼");
    // This is worked out once per language from the three names, so the icons within a folder
    // match each other; the two folders may end up with different sizes.
    const ListNames nameStyle = listNames({mouseName, catName, fishName});
    // Hit the mouse.
    listIcon(out, d + "HitMouse/mini_game_hitmouse.png", mouseName, nameStyle, pal::rose, [](cairo_t* cr) {
        cairo_rectangle(cr, 16, 100, 144, 56);
        setColor(cr, grass);
        cairo_fill(cr);
        moleScene(cr, 84, 104, 0.9);
        hammer(cr, 132, 56, 0.6, 0.5);
    });
    out.save(banner(mouseName, 420, 96, l.zh ? 54 : 48, pal::white), d + "HitMouse/ui_name_hitmouse.png");
    {
        Picture p(460, 560);
        cairo_t* cr = p.cr();
        roundRect(cr, 0, 0, 460, 560, 34);
        // The rounded clip stays on for the rest of this picture, so later shapes may run over the
        // edge and the corners remain transparent. No restore is needed because the context ends
        // with the picture.
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, 460, 560);
        setColor(cr, lighter(pal::sky, 0.3));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 200, 460, 360);
        setColor(cr, grass);
        cairo_fill(cr);
        cloud(cr, 120, 90, 150, 0.9);
        cloud(cr, 340, 130, 120, 0.9);
        moleScene(cr, 120, 300, 1.1);
        moleScene(cr, 340, 300, 1.1);
        // The nearer mole is lower and larger and is drawn after the two behind it, so overlaps
        // look right; the hammer follows and lies on top.
        moleScene(cr, 230, 450, 1.2);
        hammer(cr, 300, 380, 1.2, 0.6);
        for (int i = 0; i < 3; ++i) {
            star(cr, 196 + i * 26, 372 - (i % 2) * 16, 12, 5, 5);
            fillOutline(cr, pal::sunshine, 2.5);
        }
        out.save(p, d + "HitMouse/mini_preview_hitmouse.png");
    }
    // Find the cat.
    listIcon(out, d + "FindCat/mini_game_findcat.png", catName, nameStyle, pal::lavender, [](cairo_t* cr) {
        catInBox(cr, 76, 112, 0.85, pal::sunshine);
        magnifier(cr, 120, 60, 0.7);
    });
    out.save(banner(catName, 420, 96, l.zh ? 54 : 48, pal::white), d + "FindCat/ui_name_findcat.png");
    {
        Picture p(460, 560);
        cairo_t* cr = p.cr();
        roundRect(cr, 0, 0, 460, 560, 34);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, 460, 560);
        setColor(cr, lighter(pal::lavender, 0.55));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 420, 460, 140);
        setColor(cr, lighter(wood, 0.3));
        cairo_fill(cr);
        catInBox(cr, 110, 210, 1.1, pal::sunshine);
        catInBox(cr, 340, 240, 1.0, hex(0xC9C2D6));
        catInBox(cr, 225, 420, 1.2, hex(0xF2A65A));
        magnifier(cr, 320, 380, 1.3);
        out.save(p, d + "FindCat/mini_preview_findcat.png");
    }
    // Fishing.
    listIcon(out, d + "Fishing/mini_game_fishingt.png", fishName, nameStyle, pal::sky, [](cairo_t* cr) {
        fishingScene(cr, 176, 160, 62);
        cairo_save(cr);
        cairo_translate(cr, 70, 10);
        cairo_scale(cr, 0.42, 0.42);
        drawBoat(cr);
        cairo_restore(cr);
        // The line has to start at the rod's tip, which is (5, 25) in the boat's own coordinates:
        // 70 + 5 x 0.42 and 10 + 25 x 0.42 give about (72, 20). If the offset or scale above
        // changes, this point must follow.
        cairo_move_to(cr, 72, 20);
        cairo_line_to(cr, 60, 110);
        cairo_set_line_width(cr, 2);
        setColor(cr, pal::plum);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 30, 110);
        cairo_scale(cr, 0.6, 0.6);
        drawFish(cr, 110, 70, pal::sunshine, pal::rose, false);
        cairo_restore(cr);
    });
    out.save(banner(fishName, 420, 96, l.zh ? 54 : 48, pal::white), d + "Fishing/ui_name_fishing.png");
    {
        Picture p(460, 560);
        cairo_t* cr = p.cr();
        roundRect(cr, 0, 0, 460, 560, 34);
        cairo_clip(cr);
        fishingScene(cr, 460, 560, 170);
        cloud(cr, 90, 60, 120, 0.9);
        cairo_save(cr);
        cairo_translate(cr, 200, 30);
        cairo_scale(cr, 0.8, 0.8);
        drawBoat(cr);
        cairo_restore(cr);
        // The rod's tip again, this time at 200 + 5 x 0.8 and 30 + 25 x 0.8, exactly (204, 50).
        cairo_move_to(cr, 204, 50);
        cairo_line_to(cr, 150, 330);
        cairo_set_line_width(cr, 2.5);
        setColor(cr, pal::plum);
        cairo_stroke(cr);
        const double fishAt[4][3] = {{60, 250, 0.9}, {250, 300, 1.0}, {110, 400, 1.1}, {300, 460, 0.9}};
        // Indices into FISH, paired with the rows of fishAt, which hold x, y and scale. Index 8 is
        // the big gold fish and 5 a clock fish. The loop tells just clock fish from the rest, so a
        // puffer's index would come out as an ordinary fish.
        const int kinds[4] = {0, 8, 2, 5};
        for (int i = 0; i < 4; ++i) {
            const FishLook& f = FISH[kinds[i]];
            cairo_save(cr);
            cairo_translate(cr, fishAt[i][0], fishAt[i][1]);
            cairo_scale(cr, fishAt[i][2], fishAt[i][2]);
            if (f.kind == 2)
                drawClockFish(cr, f.w, f.h, f.body);
            else
                drawFish(cr, f.w, f.h, f.body, f.fin, false);
            cairo_restore(cr);
        }
        cairo_save(cr);
        // The hook's eye is at (14, 6) in its own picture, so this offset puts it at (152, 324),
        // where the line ends. It is drawn after the line and covers its end.
        cairo_translate(cr, 138, 318);
        drawHook(cr);
        cairo_restore(cr);
        for (int i = 0; i < 3; ++i) {
            star(cr, 380 - i * 30, 210 + i * 10, 12, 5, 5);
            fillOutline(cr, pal::sunshine, 2.5);
        }
        out.save(p, d + "Fishing/mini_preview_fishing.png");
    }
}

void fishingArt(Output& out, const Lang& l) {
    const std::string d = l.folder;
    {
        Picture p(640, 300);
        cairo_t* cr = p.cr();
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 300);
        const Rgb top = lighter(pal::sky, 0.1), bottom = lighter(pal::sky, 0.6);
        cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        // Kept below the top bar's 100 units of the 300 that show on a 960-high window.
        ellipse(cr, 70, 190, 38, 38);
        fillOutline(cr, pal::sunshine, 4);
        cloud(cr, 210, 180, 150, 0.95);
        cloud(cr, 560, 200, 120, 0.9);
        out.save(p, d + "Fishing/fishing_sky.png");
    }
    {
        Picture p(640, 700);
        cairo_t* cr = p.cr();
        // With the waterline at 0 the picture holds water alone, and its scallops form the surface
        // along the top edge, where it meets the sky picture.
        fishingScene(cr, 640, 700, 0);
        // Light rays, sand, weed and shells.
        for (int i = 0; i < 4; ++i) {
            // Each ray is a slanted strip that fades in by its low opacity of 0.08 alone, so the
            // water's gradient shows through.
            cairo_move_to(cr, 60 + i * 160, 0);
            cairo_line_to(cr, 110 + i * 160, 0);
            cairo_line_to(cr, 40 + i * 160, 520);
            cairo_line_to(cr, 0 + i * 160, 520);
            cairo_close_path(cr);
            setColor(cr, pal::white, 0.08);
            cairo_fill(cr);
        }
        cairo_move_to(cr, 0, 640);
        // Each step adds one dune 80 wide that rises from 640 to about 625. The last one starts at
        // x 640 and ends at 720, outside the picture, where it is cut off; the path then returns
        // along the bottom edge to close the sand.
        for (int x = 0; x <= 640; x += 80)
            cairo_curve_to(cr, x + 20, 620, x + 60, 620, x + 80, 640);
        cairo_line_to(cr, 640, 700);
        cairo_line_to(cr, 0, 700);
        cairo_close_path(cr);
        fillOutline(cr, hex(0xF6DDA8), 0);
        for (int i = 0; i < 5; ++i) {
            const double x = 50 + i * 135;
            cairo_move_to(cr, x, 660);
            // The weed is rooted at y 660, below the top of the sand and painted over it, with
            // tips at 540 and 510 in turn so that the row looks uneven.
            cairo_curve_to(cr, x - 20, 610, x + 20, 580, x, 540 - (i % 2) * 30);
            cairo_set_line_width(cr, 12);
            setColor(cr, hex(0x5DBB7A));
            cairo_stroke(cr);
        }
        for (int i = 0; i < 3; ++i) {
            star(cr, 120 + i * 190, 672, 14, 7, 5, 0.3 * i);
            fillOutline(cr, i % 2 ? pal::rose : hex(0xFFB38A), 3);
        }
        out.save(p, d + "Fishing/fishing_sea.png");
    }
    {
        // The line: one pixel caps at both ends, white so the game can tint it.
        Picture p(8, 2);
        cairo_rectangle(p.cr(), 0, 0, 8, 2);
        setColor(p.cr(), pal::white);
        cairo_fill(p.cr());
        out.save(p, d + "Fishing/fishrope.png");
    }
    // The frames are built afresh for each language because the captions of the seconds are part
    // of the sheet. The list is local, so it does no harm that writeSheet reorders it.
    std::vector<Frame> frames = fishingFrames(l);
    writeSheet(out, d, "Fishing/Fishing", frames);
}

} // namespace

// Each pass writes a complete set of pictures for one language and passes nothing on to the next.
// As the file names match in both folders, the game can switch language by changing the folder
// alone.
void generateMiniGames(Output& out) {
    for (const Lang& l : LANGS) {
        frameArt(out, l);
        gameArt(out, l);
        fishingArt(out, l);
    }
}

} // namespace artgen
