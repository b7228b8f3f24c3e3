// The customer: the three girls' figure pictures, every hair record's picture, the dirty-hair
// overlays and the dressing skeleton "person/spine/renwu".
//
// Head template: every head picture is 400 x 500 with the face anchor at pixel (200, 200) from
// the top left (sprite anchor (0.5, 0.6)). Hair is drawn for the viewer's left half where a
// section has a twin (front and side locks); the right-hand twin is the same picture mirrored.
// Hair is drawn in light greys so that the game's colour table tints it by multiplication.

#include "Characters.h"
#include "Generators.h"
#include "Skeleton.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr int kW = 400, kH = 500;      // head template canvas
constexpr double kAx = 200, kAy = 200; // face anchor in the canvas (y down)
// The face centre lies 4 above the anchor. Head, cheeks and mouth take their height from kFaceY,
// while eyes, brows and lashes take theirs from kEyeY.
constexpr double kFaceX = 200, kFaceY = 196, kFaceRx = 102, kFaceRy = 98;
constexpr double kEyeDx = 38, kEyeY = 188; // eye centres: anchor + (±38, 12 up)
constexpr double kHeadScale = 0.7;         // head pictures on the skeleton

const Rgb kHairFill = hex(0xF7F5F5);
// Dark enough that a section tinted white (the pick flash) still shows its strands.
const Rgb kHairShade = hex(0xAFA4AC);
const Rgb kHairLine = hex(0x6E6370);
// Width of the visible rim. render strokes the silhouettes at twice this value, because the fill
// later covers the inner half.
constexpr double kHairLw = 4.5;

struct Pt {
    double x, y;
};
using Poly = std::vector<Pt>;

// Where the tips of a section fall for lengths 1 to 4 (template pixels).
double tipY(int length) {
    // A length outside 1 to 4 is clamped, so 0 reads 250 and 9 reads 484. Front, side and back
    // sections all start from these heights, so the same length ends near the same level in all
    // three.
    static const double y[] = {250, 322, 402, 484};
    return y[std::clamp(length, 1, 4) - 1];
}
double bobY(int length) {
    // Bobs have a shorter scale of their own: length 4 gives 384 here against 484 in tipY.
    static const double y[] = {248, 290, 336, 384};
    return y[std::clamp(length, 1, 4) - 1];
}

// One customer's colours and features. The face and body functions read the look from here, so
// another girl means another row in role() and wider limits where ids are clamped or looped over.
struct Role {
    Rgb skin, iris, top, cheek, brow;
    int mouth; // 0 open smile, 1 closed smile, 2 cat smile
    bool freckles;
    // Moves the inner end of the brow on the viewer's left and leaves the other brow alone; the
    // arithmetic is in brows().
    double browTilt;
};

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. An id outside 0 to 2 is clamped to the nearest row.
const Role& role(int id) {
    static const Role roles[] = {
        {hex(0xFFE3D1), hex(0x4FA6E8), pal::mint, hex(0xFF8FB1), hex(0x8A5A44), 0, false, 0.0},
        {hex(0xF0C09A), hex(0x36B07F), pal::lavender, hex(0xFF7F8E), hex(0x6B3F2E), 1, true, 0.12},
        {hex(0xA86E4C), hex(0x9A5A22), pal::sunshine, hex(0xE8577A), hex(0x3E2520), 2, false, -0.1},
    };
    return roles[std::clamp(id, 0, 2)];
}

// Nose, inner ears and freckles take their tone from the role's own skin this way, so a role needs
// just one skin colour.
Rgb shade(Rgb c) {
    return mix(c, hex(0x7A4A50), 0.22);
}

// ---- Hair building blocks ---------------------------------------------------------------

Pt bezier(Pt a, Pt b, Pt c, Pt d, double t) {
    // Weights of a cubic curve: t = 0 gives a and t = 1 gives d, while b and c pull without being
    // touched. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
    const double u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// Returns n + 1 points with both ends included. As y points down, growing angles run clockwise on
// screen and 0 to pi is the lower half. An a1 below a0 runs the other way, which callers use to
// return along an inner edge.
Poly arc(double cx, double cy, double rx, double ry, double a0, double a1, int n = 24) {
    Poly p;
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + (a1 - a0) * i / n;
        p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
}

void append(Poly& to, const Poly& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// One lock of hair along a cubic centre line from p0 (root) to p3 (tip).
struct Lock {
    Pt p0, c1, c2, p3;
    // Full widths at root and tip. build halves and blends them, so 46 and 30 give 19 to each side
    // halfway along.
    double w0 = 36, w1 = 10;
    // waveAmp is the swing in pixels to either side and waves the number of full periods from root
    // to tip. With either at 0 the lock follows its plain curve.
    double waveAmp = 0, waves = 0; // the whole lock swings sideways
    // Added to the half width at the top of each puff; it has no effect while bumps is 0.
    double bump = 0;
    int bumps = 0;      // puffs along both edges
    bool blunt = false; // rounded end instead of a point
};

// outline is one closed ring without a repeated first point. centre is the line after the wave was
// applied, so a strand drawn along it swings with the lock.
struct LockPath {
    Poly outline, centre;
};

// Samples the curve at 65 points, shifts them sideways by the wave and sets a point on either side
// at half the local width. The outline then runs down the left edge, across the tip and back up
// the right edge.
LockPath build(const Lock& k) {
    const int n = 64;
    Poly left, right, centre;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        Pt c = bezier(k.p0, k.c1, k.c2, k.p3, t);
        // Two points 0.01 before and after the sample give the direction of the curve. At the ends
        // the clamp leaves one of them on the sample itself, so a direction still exists there.
        Pt c2 = bezier(k.p0, k.c1, k.c2, k.p3, std::min(1.0, t + 0.01));
        Pt c1 = bezier(k.p0, k.c1, k.c2, k.p3, std::max(0.0, t - 0.01));
        double tx = c2.x - c1.x, ty = c2.y - c1.y, len = std::hypot(tx, ty);
        // Coinciding points would lead to a division by almost zero. With len at 1 the direction
        // stays near zero instead, and that sample gets hardly any width.
        if (len < 1e-9) len = 1;
        tx /= len;
        ty /= len;
        const double nx = -ty, ny = tx;
        // The last factor fades the swing in over the first third, so the root stays where it was
        // placed. With waveAmp 8 and one wave, t = 0.25 gives 8 * 1 * 0.75 = 6 pixels.
        const double off = k.waveAmp * std::sin(2 * kPi * k.waves * t) * std::min(1.0, t * 3);
        double hw = (k.w0 + (k.w1 - k.w0) * t) / 2;
        // The absolute sine forms one arch per bump, so both edges swell together and return to
        // the plain taper between two puffs.
        if (k.bumps > 0) hw += k.bump * std::fabs(std::sin(kPi * k.bumps * t));
        // Shifted along the normal before the edges are set, so the width is measured from the
        // waved line and a swing does not thin the lock.
        c = {c.x + nx * off, c.y + ny * off};
        centre.push_back(c);
        left.push_back({c.x + nx * hw, c.y + ny * hw});
        right.push_back({c.x - nx * hw, c.y - ny * hw});
    }
    LockPath out;
    out.centre = centre;
    out.outline = left;
    const Pt end = centre.back();
    // The direction at the tip is taken from the waved line, two samples before its end, so the
    // point follows the last swing of the lock.
    const Pt before = centre[centre.size() - 3];
    double tx = end.x - before.x, ty = end.y - before.y, len = std::hypot(tx, ty);
    if (len < 1e-9) len = 1;
    tx /= len;
    ty /= len;
    const double hw = std::max(2.0, k.w1 / 2);
    if (k.blunt) {
        const double base = std::atan2(-tx, ty); // angle of the left normal
        for (int i = 1; i < 12; ++i) {
            const double a = base - kPi * i / 12;
            out.outline.push_back({end.x + hw * std::cos(a), end.y + hw * std::sin(a)});
        }
    } else {
        // The point lies beyond p3: a tip width of 10 gives 5 + 6, so the lock ends 11 pixels past
        // its last centre point.
        out.outline.push_back({end.x + tx * (hw + 6), end.y + ty * (hw + 6)});
    }
    // The right edge was collected from root to tip, so it is added in reverse to bring the ring
    // back to the root.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        out.outline.push_back(*it);
    return out;
}

// Everything one hair picture is made of. Shapes merge into one silhouette (outlines first, then
// fills); strands and extras are drawn on top in order.
struct HairArt {
    // Polygons and closures are collected here and not drawn at once, because render needs the
    // whole set of silhouettes before it lays down the first fill.
    std::vector<Poly> shapes;
    std::vector<Poly> strands;
    std::vector<Poly> shines;
    // Called by render after the section function has returned, so a closure added here must
    // capture its values by copy.
    std::vector<std::function<void(cairo_t*)>> extras;

    // Thin wisps and frizz pass strand as false, since a dark line down the middle would fill most
    // of their width.
    void lock(const Lock& k, bool strand = true) {
        LockPath p = build(k);
        shapes.push_back(p.outline);
        if (strand) {
            // Drops a sixth at both ends: of the 65 centre points, 10 to 54 remain, so the line
            // stops short of root and tip.
            Poly s(p.centre.begin() + p.centre.size() / 6, p.centre.end() - p.centre.size() / 6);
            strands.push_back(s);
        }
    }
};

// Adds the polygon to the current path and leaves stroking or filling to the caller. An empty
// polygon adds no points.
void tracePoly(cairo_t* cr, const Poly& p, bool close) {
    for (size_t i = 0; i < p.size(); ++i)
        (i ? cairo_line_to : cairo_move_to)(cr, p[i].x, p[i].y);
    if (close) cairo_close_path(cr);
}

void ringlet(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
    fillOutline(cr, kHairFill, kHairLw * 0.8, kHairLine);
    cairo_new_sub_path(cr);
    for (int i = 0; i <= 30; ++i) {
        // The spiral makes 1.7 turns while its radius shrinks from 0.65 r to 0.13 r.
        const double t = i / 30.0, a = t * 3.4 * kPi, rr = r * 0.65 * (1 - t * 0.8);
        (i ? cairo_line_to : cairo_move_to)(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    setColor(cr, kHairShade);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A plait along a cubic: overlapping tilted ovals, ending in a band and a small tuft.
void braid(HairArt& art, Pt p0, Pt c1, Pt c2, Pt p3, double w, bool curly) {
    // Everything is captured by value, since the closure runs in render, when the arguments of
    // braid no longer exist.
    art.extras.push_back([=](cairo_t* cr) {
        const double len = std::hypot(p3.x - p0.x, p3.y - p0.y) + 1;
        // Ovals are spaced 0.62 widths apart along the straight distance between the ends. A
        // distance of 187 at width 30 gives 10 ovals; a very short plait still gets 3.
        const int n = std::max(3, static_cast<int>(len / (w * 0.62)));
        for (int i = 0; i < n; ++i) {
            const double t = (i + 0.5) / n;
            Pt c = bezier(p0, c1, c2, p3, t);
            Pt d = bezier(p0, c1, c2, p3, std::min(1.0, t + 0.02));
            const double ang = std::atan2(d.y - c.y, d.x - c.x);
            // The plait thins towards its end, down to about 70 percent of its width.
            const double ww = w * (1 - 0.3 * t);
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y);
            // Tilting neighbours by half a radian in opposite directions makes the overlapping
            // ovals read as woven strands.
            cairo_rotate(cr, ang + ((i % 2) ? 0.5 : -0.5));
            ellipse(cr, 0, 0, ww * 0.55, ww * 0.42);
            // The rotation is dropped as soon as the oval is in the path. cairo keeps path points
            // where they are across a restore, so the outline below still gets the tilted oval.
            cairo_restore(cr);
            fillOutline(cr, kHairFill, kHairLw, kHairLine);
        }
        Pt e = p3;
        // Curly hair ends in two ringlets, plain hair in a pointed tuft one width long.
        if (curly) {
            ringlet(cr, e.x - 8, e.y + 14, w * 0.36);
            ringlet(cr, e.x + 8, e.y + 16, w * 0.36);
        } else {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, e.x - w * 0.32, e.y);
            cairo_curve_to(cr, e.x - w * 0.4, e.y + w * 0.6, e.x - w * 0.1, e.y + w * 0.9, e.x,
                           e.y + w * 1.0);
            cairo_curve_to(cr, e.x + w * 0.1, e.y + w * 0.9, e.x + w * 0.4, e.y + w * 0.6, e.x + w * 0.32,
                           e.y);
            cairo_close_path(cr);
            fillOutline(cr, kHairFill, kHairLw, kHairLine);
        }
        // The band comes after the tail so that it covers the joint between tail and plait.
        roundRect(cr, e.x - w * 0.36, e.y - 6, w * 0.72, 12, 6);
        fillOutline(cr, hex(0xBDB4BA), 3.5, kHairLine);
    });
}

void scrunchie(HairArt& art, double cx, double cy) {
    art.extras.push_back([=](cairo_t* cr) {
        // Six discs of radius 9 stand on a ring of radius 9 and are painted by one call, so they
        // form a single tie and not six separate balls.
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3;
            ellipse(cr, cx + 9 * std::cos(a), cy + 9 * std::sin(a), 9, 9);
        }
        fillOutline(cr, hex(0xC9C1C6), 3.5, kHairLine);
        for (int i = 0; i < 3; ++i) {
            const double a = i * 2 * kPi / 3 + 0.4;
            ellipse(cr, cx + 9 * std::cos(a), cy + 9 * std::sin(a), 2.6, 2.6);
            setColor(cr, pal::white);
            cairo_fill(cr);
        }
    });
}

// The fringe line across the forehead from the temple (x0) to just past the parting, for the
// left front section, as a polyline running right.
Poly fringe(int style, int curl) {
    Poly p;
    const double x0 = 80, x1 = 207;
    // Style 6 has three wide locks where the others have four.
    const int locks = style == 6 ? 3 : 4;
    for (int i = 0; i <= 60; ++i) {
        const double x = x0 + (x1 - x0) * i / 60.0;
        // u runs from 0 to 1 inside a lock and starts again at the next. Four locks over 127
        // pixels are 31.75 wide each, with the tip at u = 0.5.
        const double u = std::fmod((x - x0) / (x1 - x0) * locks, 1.0);
        // base is the edge between locks and depth how far a tip hangs below it. Left of x = 122
        // the base sinks towards the temple, from 126 to about 166 at x = 80. Further right the
        // default style stays between y 126 and 156.
        double base = 126 + std::max(0.0, 122 - x) * 0.95, depth = 30, f;
        switch (style) {
        case 3: // swept back: the forehead shows
            // The edge climbs from 168 at the temple to about 115 at the parting.
            base = 168 - (x - x0) * 0.42;
            depth = 6;
            f = std::sin(kPi * u);
            break;
        case 5: // blunt bangs
            // A depth of 4 leaves an almost level line between y 150 and 154 to the right of x =
            // 118.
            base = 150 + std::max(0.0, 118 - x) * 0.9;
            depth = 4;
            f = std::sin(kPi * u);
            break;
        case 6:
            // The square root broadens the sine into full, round lobes.
            f = std::pow(std::sin(kPi * u), 0.5);
            depth = 24;
            break;
        case 2:
            f = std::sin(kPi * u);
            depth = curl ? 30 : 26;
            break;
        default: // pointed locks
            // A triangle wave raised to 1.4, which hollows the sides of a lock and sharpens its
            // tip.
            f = std::pow(1 - std::fabs(2 * u - 1), 1.4);
            break;
        }
        p.push_back({x, base + depth * f});
    }
    return p;
}

// Direction 3: the front section (crown half, fringe, the lock framing the face).
HairArt frontSection(int length, int style, int curl) {
    HairArt art;
    const double capR = style == 6 ? 136 : 124;
    // Runs from just right of the top, near x = 207, over the crown to the left temple. The 7
    // pixels past the middle make the mirrored twin overlap this half, so no gap opens at the
    // parting.
    Poly cap = arc(200, 186, capR, capR * 0.98, -kPi / 2 + 0.055, -kPi + 0.06, 30);
    cap.push_back({80, 186});
    append(cap, fringe(style, curl));
    // The fringe ends at x = 207; this point leads the outline straight back up to the crown,
    // where it closes.
    cap.push_back({207, 80});
    art.shapes.push_back(cap);
    if (style == 6) { // puffs along the crown
        for (int i = 0; i < 4; ++i) {
            // The puffs sit on the cap's left half, 0.38 radians apart, starting just left of the
            // top so that they do not cross the parting.
            const double a = -kPi / 2 - 0.2 - i * 0.38;
            Poly puff = arc(200 + 128 * std::cos(a), 186 + 126 * std::sin(a), 26, 24, 0, 2 * kPi, 20);
            art.shapes.push_back(puff);
        }
    }
    art.strands.push_back(arc(200, 186, capR - 34, capR - 36, -kPi / 2 - 0.25, -kPi + 0.45, 16));
    art.shines.push_back(arc(200, 186, capR - 18, capR - 19, -kPi / 2 - 0.35, -kPi / 2 - 0.95, 10));

    const double ty = tipY(length);
    // Style 2 swings even without curl; the other styles stay straight until curl is set.
    const double wave = style == 2 ? (curl ? 11 : 7) : (curl ? 9 : 0);
    // Longer hair gets more waves, not just longer ones: 1.55 at length 1 and 3.2 at length 4.
    const double waves = 1.0 + length * 0.55;
    switch (style) {
    case 3: { // ponytail: only a thin wisp in front of the ear
        // The wisp follows a cut at 42 percent of the distance: at length 4 its tip is at 200 +
        // 284 * 0.42, about 319.
        const double wy = 200 + (ty - 200) * 0.42;
        Lock k{{92, 168}, {84, 200}, {90, wy - 30}, {96, wy}, 18, 5, wave * 0.6, waves * 0.6};
        art.lock(k, false);
        if (curl) art.extras.push_back([wy](cairo_t* cr) { ringlet(cr, 98, wy + 6, 9); });
        break;
    }
    case 4: // a thin plait framing the face
        // A short root for the plait, which starts at y 200 inside this lock, so no gap opens
        // between scalp and plait.
        art.lock({{96, 150}, {86, 180}, {88, 200}, {92, 214}, 40, 30});
        // The last point stays 16 above the tip height because the tuft or the ringlets hang below
        // it.
        braid(art, {92, 200}, {86, 240}, {88, ty - 60}, {90, ty - 16}, 30, curl != 0);
        break;
    case 5: { // bob: curls in under the jaw
        const double by = bobY(length);
        // The tip lies at x 120, further in than the root at 96, which turns the lock towards the
        // jaw. Its height comes from bobY, not tipY.
        art.lock({{96, 148}, {74, 200}, {76, by - 10}, {120, by}, 44, 30, 0, 0, 0, 0, true});
        break;
    }
    case 6: { // fluffy
        Lock k{{92, 150}, {64, 210}, {70, ty - 60}, {86, ty}, 54, 26, wave, waves, 7, 3 + length, true};
        art.lock(k);
        if (curl)
            art.extras.push_back([ty, length](cairo_t* cr) {
                // Spreads 2 + length ringlets evenly from y 210 to 4 above the tip height,
                // alternating between x 70 and 84.
                for (int i = 0; i < 2 + length; ++i)
                    ringlet(cr, 70 + (i % 2) * 14, 210 + (ty - 214) * i / (1.0 + length), 11);
            });
        break;
    }
    default: { // straight or wavy
        // Blunt and broad to the end, so that each cut moves a plain edge.
        Lock k{{96, 150}, {82, 200}, {86, ty - 60}, {88 - length * 2.0, ty}, 46, 30, wave, waves, 0, 0, true};
        art.lock(k);
        if (curl)
            art.extras.push_back([ty, length](cairo_t* cr) { ringlet(cr, 88 - length * 2.0, ty + 4, 12); });
        break;
    }
    }
    return art;
}

// Direction 2: the side section, outside the face, over the ear and (when long) the shoulder.
HairArt sideSection(int length, int style, int curl) {
    HairArt art;
    const double ty = tipY(length);
    const double wave = style == 2 ? (curl ? 12 : 8) : (curl ? 10 : 0);
    const double waves = 1.0 + length * 0.5;
    // Lengths 3 and 4, with tips at 402 and 484, pass the limit of 330; lengths 1 and 2 keep their
    // inner tip at 104.
    const double inner = ty > 330 ? 128 : 104; // long hair falls over the shoulder
    switch (style) {
    case 3: { // pulled back: a smooth band over the ear and one loose strand
        art.lock({{128, 118}, {92, 140}, {84, 180}, {96, 222}, 34, 24, 0, 0, 0, 0, true});
        // Takes half of the fall below y 220, so the loose strand shortens with the rest when the
        // hair is cut: length 2 puts its tip at 271.
        const double wy = 220 + (ty - 220) * 0.5;
        art.lock({{94, 214}, {88, 240}, {92, wy - 20}, {98, wy}, 16, 5, wave * 0.5, waves * 0.5}, false);
        if (curl) art.extras.push_back([wy](cairo_t* cr) { ringlet(cr, 100, wy + 4, 9); });
        break;
    }
    case 4: // one plait over the shoulder
        art.lock({{118, 128}, {84, 150}, {80, 190}, {90, 226}, 46, 34, 0, 0, 0, 0, true});
        // The plait starts at y 214, above the end of the root lock at 226, so the two overlap.
        braid(art, {90, 214}, {84, 260}, {100, ty - 60}, {112, ty - 18}, 38, curl != 0);
        break;
    case 5: { // bob: one rounded mass
        const double by = bobY(length);
        art.lock({{116, 124}, {62, 170}, {58, by - 20}, {108, by + 4}, 52, 34, 0, 0, 0, 0, true});
        break;
    }
    case 6: {
        art.lock({{112, 128}, {50, 180}, {52, ty - 40}, {80, ty}, 70, 34, wave, waves, 9, 3 + length, true});
        // A second, narrower lock nearer the face. It ends 20 higher than the outer one, which
        // breaks up the lower edge.
        art.lock({{120, 160},
                  {96, 220},
                  {104, ty - 50},
                  {inner, ty - 20},
                  40,
                  22,
                  wave,
                  waves,
                  6,
                  2 + length,
                  true});
        if (curl)
            art.extras.push_back([ty, length](cairo_t* cr) {
                // There is one ringlet more than the length. The offset of 0.6 starts the row
                // below y 200, so the first ringlet does not sit on the ear.
                for (int i = 0; i <= length; ++i)
                    ringlet(cr, 56 + (i % 2) * 12, 200 + (ty - 200) * (i + 0.6) / (1.0 + length), 12);
            });
        break;
    }
    default: {
        // Broad, blunt locks that make the outline: a cut shortens the silhouette itself.
        art.lock({{112, 126}, {66, 170}, {64, ty - 60}, {70, ty}, 60, 44, wave, waves, 0, 0, true});
        // The opposite sign makes this lock swing against its neighbour when there is a wave, so
        // their edges do not run parallel.
        art.lock({{118, 160}, {98, 210}, {100, ty - 50}, {inner, ty - 14}, 44, 30, -wave, waves, 0, 0, true});
        if (curl)
            art.extras.push_back([ty, inner](cairo_t* cr) {
                ringlet(cr, 70, ty + 6, 12);
                ringlet(cr, inner, ty - 6, 11);
            });
        break;
    }
    }
    return art;
}

// Direction 1: the back hair, behind the head and shoulders, drawn whole.
HairArt backSection(int length, int style, int curl) {
    HairArt art;
    const double ty = tipY(length);
    const double wave = style == 2 ? (curl ? 12 : 8) : (curl ? 10 : 0);
    const double waves = 1.0 + length * 0.5;
    // Puffy hair gets a larger crown. The bunches get the smallest, because their hair is drawn
    // tight to the sides.
    const double capR = style == 6 ? 146 : style == 3 ? 120 : 128;
    // A full disc, so the hair is closed behind the head whatever the style adds below it.
    art.shapes.push_back(arc(200, 182, capR, capR * 0.96, 0, 2 * kPi, 48));
    switch (style) {
    case 3: // two bunches, tied at the sides of the head
        for (int side = -1; side <= 1; side += 2) {
            const double x = 200 + side * 112;
            const double tx = 200 + side * 150;
            // side flips the curve and the wave, which makes the two bunches mirror images. The
            // literals are written as 200.0 because a braced list does not accept a narrowing from
            // a computed int to double.
            art.lock({{x, 150},
                      {200.0 + side * 160, 170},
                      {200.0 + side * 156, ty - 70},
                      {tx, ty},
                      44,
                      12,
                      side * wave,
                      waves});
            // Sits on the root of the bunch at y 150. As an extra it is painted after both locks,
            // so hair cannot cover it.
            scrunchie(art, x, 152);
            if (curl) art.extras.push_back([tx, ty](cairo_t* cr) { ringlet(cr, tx, ty + 6, 12); });
        }
        break;
    case 4: // two plaits hanging behind the shoulders
        for (int side = -1; side <= 1; side += 2) {
            const double x = 200 + side * 118;
            // The same spacing is used as for the front plait: the end stays 16 above the tip
            // height to leave room for the tail.
            braid(art, {x, 200}, {x + side * 8, 260}, {x + side * 6, ty - 60}, {x + side * 2, ty - 16}, 38,
                  curl != 0);
        }
        break;
    case 5: {
        const double by = bobY(length) + 8;
        // Half an ellipse over the crown, straight sides at x 66 and 334 down to by - 30, and a
        // shallow half ellipse 30 deep below. The lowest point is by itself, 8 below the height
        // bobY gives.
        Poly p = arc(200, 182, 134, 130, kPi, 2 * kPi, 24);
        p.push_back({334, by - 30});
        append(p, arc(200, by - 30, 134, 30, 0, kPi, 24));
        art.shapes.push_back(p);
        break;
    }
    default: { // straight, wavy or fluffy mass falling to the tips
        // Narrower than the head below the ears: the side sections make the outline, so the
        // back hair does not hide their cuts.
        const double spread = style == 6 ? 150 : 100;
        const int cols = 4;
        for (int i = 0; i < cols; ++i) {
            // For a spread of 100 the columns stand at x 125, 175, 225 and 275. They are 76 wide
            // but 50 apart, so the roots overlap and leave no gap.
            const double u = (i + 0.5) / cols;
            const double x = 200 - spread + 2 * spread * u;
            const double w = 2 * spread / cols + 26;
            // Grows from -9.75 in the first column to 9.75 in the last, so the tips fan out by up
            // to 15.6 pixels.
            const double sway = (u - 0.5) * 26;
            art.lock({{x, 180},
                      {x + sway, 240},
                      {x + sway * 1.5, ty - 60},
                      {x + sway * 1.6, ty},
                      w,
                      w * 0.5,
                      (i % 2 ? -1 : 1) * wave,
                      waves,
                      style == 6 ? 9.0 : 0.0,
                      style == 6 ? 3 + length : 0,
                      style == 6 || style == 2});
            if (curl)
                art.extras.push_back([x, sway, ty](cairo_t* cr) { ringlet(cr, x + sway * 1.6, ty + 6, 13); });
        }
        break;
    }
    }
    return art;
}

// The strokes of the whole set go down before the first fill. The fills then cover the inner half
// of the strokes and the lines where shapes overlap, so what remains is one rim round the joint
// silhouette. Painting shape by shape would leave a seam between neighbouring locks.
void render(cairo_t* cr, const HairArt& art) {
    for (const Poly& p : art.shapes) {
        tracePoly(cr, p, true);
        setColor(cr, kHairLine);
        cairo_set_line_width(cr, kHairLw * 2);
        cairo_stroke(cr);
    }
    for (const Poly& p : art.shapes) {
        tracePoly(cr, p, true);
        setColor(cr, kHairFill);
        cairo_fill(cr);
    }
    for (const Poly& p : art.strands) {
        tracePoly(cr, p, false);
        setColor(cr, kHairShade);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    for (const Poly& p : art.shines) {
        tracePoly(cr, p, false);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    }
    // Plaits, ties and ringlets bring their own outlines and must lie over strands and shines.
    for (const auto& e : art.extras)
        e(cr);
}

Picture hairPicture(int direction, int length, int style, int curl) {
    Picture p(kW, kH);
    // Direction 3 is the front and 2 the side; other values draw the back.
    HairArt art = direction == 3   ? frontSection(length, style, curl)
                  : direction == 2 ? sideSection(length, style, curl)
                                   : backSection(length, style, curl);
    render(p.cr(), art);
    return p;
}

// ---- Dirty hair ------------------------------------------------------------------------------

// A whole head of tangled hair (front, sides and back, both halves), tinted by the game.
Picture messyHair(int length) {
    Picture p(kW, kH);
    cairo_t* cr = p.cr();
    const double ty = tipY(length);
    HairArt art;
    // Crown only: the face stays clear below the fringe.
    Poly crown = arc(200, 180, 134, 128, kPi, 2 * kPi, 32);
    // The angles run backwards here, so the inner arc returns from right to left and turns the
    // crown into an arch.
    append(crown, arc(200, 176, 104, 64, 2 * kPi, kPi, 24));
    art.shapes.push_back(crown);
    for (int i = 0; i < 5; ++i) {
        const double u = (i + 0.5) / 5, x = 62 + 276 * u;
        // The five columns stand at x 89.6, 144.8, 200, 255.2 and 310.4. The middle three would
        // hang over the face, so just the outer two are drawn.
        if (x > 120 && x < 280) continue;
        art.lock(
            {{x, 190}, {x - 10, 240}, {x + 12, ty - 40}, {x + (u - 0.5) * 40, ty}, 60, 26, 9, 2.5, 5, 6});
    }
    // Frizz: short crooked spikes round the crown.
    for (int i = 0; i < 11; ++i) {
        // Eleven spikes 18 degrees apart, from the left over the top to the right. Their roots at
        // radius 120 lie inside the crown, and the tips reach 152, 160 and 168 in turn.
        const double a = -kPi + i * kPi / 10;
        const double r0 = 120, r1 = 152 + (i % 3) * 8;
        // Neighbours bend in opposite directions, and the control points bend against each other,
        // which gives a spike its kink.
        const double bend = (i % 2 ? 0.14 : -0.14);
        art.lock({{200 + r0 * std::cos(a), 180 + r0 * std::sin(a)},
                  {200 + (r0 + 14) * std::cos(a + bend), 180 + (r0 + 14) * std::sin(a + bend)},
                  {200 + (r1 - 8) * std::cos(a - bend), 180 + (r1 - 8) * std::sin(a - bend)},
                  {200 + r1 * std::cos(a + bend), 180 + r1 * std::sin(a + bend)},
                  22,
                  4},
                 false);
    }
    // Comes before the fringe and the knots, which are painted directly and would otherwise be
    // covered by the fills.
    render(cr, art);
    // A messy fringe over the forehead with a gap for the eyes below.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 92, 170);
    for (int i = 0; i <= 8; ++i) {
        // Odd points drop to 152 and even ones stay between 132 and 144, which makes the ragged
        // lower edge. The last x, 92 + 8 * 27 = 308, meets the corner that follows.
        const double x = 92 + i * 27, y = (i % 2) ? 152 : 132 + (i % 3) * 6;
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, 308, 170);
    cairo_curve_to(cr, 300, 60, 100, 60, 92, 170);
    cairo_close_path(cr);
    fillOutline(cr, kHairFill, kHairLw, kHairLine);
    for (int i = 0; i < 7; ++i) {
        cairo_move_to(cr, 120 + i * 26, 96 + (i % 2) * 8);
        cairo_curve_to(cr, 130 + i * 26, 110, 110 + i * 26, 120, 124 + i * 26, 140);
    }
    setColor(cr, kHairShade);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // Knots.
    for (int i = 0; i < 3 + length; ++i) {
        // Odd knots go into the left fall and even ones into the right, with a small shift so that
        // they do not line up.
        const double x = (i % 2) ? 96 - (i % 3) * 8 : 304 + (i % 3) * 8;
        // At length 1 the tip height is 250, so the added term is zero and the four knots share y
        // 230. At length 4 the seventh knot reaches about 431.
        const double y = 230 + (ty - 250) * i / (3.0 + length);
        cairo_new_sub_path(cr);
        for (int k = 0; k <= 24; ++k) {
            // Two turns that open from radius 4 to 13, flattened to 0.7 of their height when
            // drawn.
            const double t = k / 24.0, a = t * 4 * kPi, r = 4 + 9 * t;
            (k ? cairo_line_to : cairo_move_to)(cr, x + r * std::cos(a), y + r * 0.7 * std::sin(a));
        }
        setColor(cr, kHairLine);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    return p;
}

// Spots where the overlays sit: over the hair of the given length, both halves.
std::vector<Pt> dirtSpots(int length, int count, unsigned seed) {
    std::vector<Pt> spots;
    const double ty = tipY(length);
    unsigned s = seed;
    // A small generator with a fixed starting value, so the spots fall in the same places on each
    // run and the pictures stay reproducible. Unsigned arithmetic wraps by definition, and the 15
    // bits taken give a value from 0 to 1 inclusive.
    auto rnd = [&s] {
        s = s * 1103515245u + 12345u;
        return ((s >> 16) & 0x7FFF) / 32767.0;
    };
    for (int i = 0; i < count; ++i) {
        // Both numbers are drawn before the branch, so a spot uses up two draws wherever it lands.
        // With the same seed, spot i therefore gets the same pair for every length.
        const double u = rnd(), v = rnd();
        if (i % 3 == 0) { // crown
            // Keeps 0.25 radians away from both ends of the upper half circle, so crown spots stay
            // off the temples.
            const double a = -kPi + 0.25 + u * (kPi - 0.5);
            spots.push_back({200 + 108 * std::cos(a), 178 + 100 * std::sin(a) + v * 14});
        } else { // the falls at both sides
            const double side = (i % 2) ? -1 : 1;
            // The parity of i picks the side. The centre stays between y 200 and 14 above the tip
            // height, so at length 1 it falls between 200 and 236 and does not drop below the
            // hair.
            spots.push_back({200 + side * (92 + u * 34), 200 + v * (ty - 214)});
        }
    }
    return spots;
}

Picture dustOverlay(int length) {
    Picture p(kW, kH);
    cairo_t* cr = p.cr();
    // Eleven spots at length 1 and twenty at length 4. The leaves start from another seed, so they
    // do not repeat these places.
    for (const Pt& s : dirtSpots(length, 8 + 3 * length, 7u)) {
        cloud(cr, s.x, s.y, 46, 0.0);
        ellipse(cr, s.x - 9, s.y, 13, 10);
        ellipse(cr, s.x + 8, s.y + 2, 12, 9);
        ellipse(cr, s.x, s.y - 7, 12, 10);
        // The three puffs are filled as one path, so the translucent colour does not darken where
        // they overlap.
        setColor(cr, hex(0xA59A92), 0.75);
        cairo_fill(cr);
        for (int k = 0; k < 4; ++k) {
            ellipse(cr, s.x - 14 + k * 10, s.y + 12 + (k % 2) * 4, 2.5, 2.5);
            setColor(cr, hex(0x7D6F66), 0.9);
            cairo_fill(cr);
        }
    }
    return p;
}

void leaf(cairo_t* cr, double cx, double cy, double size, double angle, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -size, 0);
    cairo_curve_to(cr, -size * 0.4, -size * 0.6, size * 0.5, -size * 0.55, size, 0);
    cairo_curve_to(cr, size * 0.5, size * 0.55, -size * 0.4, size * 0.6, -size, 0);
    cairo_close_path(cr);
    // The transform can go before painting because the path keeps its rotated points. The vein has
    // to set the same transform again for its own path.
    cairo_restore(cr);
    fillOutline(cr, c, 3.5);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // The vein starts at 1.2 times the size, outside the blade, and so forms the stalk as well.
    cairo_move_to(cr, -size * 1.2, 0);
    cairo_line_to(cr, size * 0.7, 0);
    cairo_restore(cr);
    setColor(cr, darker(c, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

Picture leafOverlay(int length) {
    Picture p(kW, kH);
    cairo_t* cr = p.cr();
    const Rgb colors[] = {hex(0x8FD16A), hex(0xFFB65C), hex(0x6CC08A), hex(0xF08A5D)};
    int i = 0;
    for (const Pt& s : dirtSpots(length, 5 + 2 * length, 31u)) {
        // A leaf is turned 0.6 radians further than the one before and takes the next of four
        // colours, so neighbours in the list differ in both.
        leaf(cr, s.x, s.y, 17, 0.6 * i - 1.2, colors[i % 4]);
        ++i;
    }
    // A twig on the crown.
    cairo_move_to(cr, 236, 104);
    cairo_line_to(cr, 292, 86);
    cairo_move_to(cr, 268, 94);
    cairo_line_to(cr, 276, 72);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 9);
    // The dark stroke keeps the path for the narrower brown one, which leaves 2.25 of dark on both
    // sides.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xB07A4F));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    return p;
}

// ---- Faces and bodies ------------------------------------------------------------------------

void brows(cairo_t* cr, const Role& r, double cx, double y, double s) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * kEyeDx * s;
        // This is the inner end. For side 1 the tilt cancels out and the offset stays 4; for side
        // -1 it is 4 - 40 * browTilt. A tilt of 0.12 thus lifts the left inner end to -0.8, and
        // -0.1 lowers it to 8.
        cairo_move_to(cr, x - side * 14 * s, y + (4 + side * r.browTilt * 20 - r.browTilt * 20) * s);
        cairo_curve_to(cr, x - side * 6 * s, y - 6 * s, x + side * 8 * s, y - 6 * s, x + side * 16 * s,
                       y + 2 * s);
        setColor(cr, r.brow);
        // The value for the cat smile also selects thicker brows, so giving that mouth to another
        // role changes its brows too.
        cairo_set_line_width(cr, (r.mouth == 2 ? 7 : 5.5) * s);
        cairo_stroke(cr);
    }
}

void mouth(cairo_t* cr, const Role& r, double cx, double cy, double s) {
    switch (r.mouth) {
    case 0: // open happy mouth
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - 17 * s, cy - 6 * s);
        cairo_curve_to(cr, cx - 12 * s, cy + 16 * s, cx + 12 * s, cy + 16 * s, cx + 17 * s, cy - 6 * s);
        cairo_close_path(cr);
        fillOutline(cr, hex(0xE8587A), 4 * s);
        ellipse(cr, cx, cy + 6 * s, 7 * s, 3.5 * s);
        setColor(cr, hex(0xFFB3C6));
        cairo_fill(cr);
        break;
    case 1: // closed smile with a dimple at each end
        cairo_new_sub_path(cr);
        // The sweep from 0.2 pi to 0.8 pi passes the lowest point of the circle, since y points
        // down, and so curves upwards at the ends.
        cairo_arc(cr, cx, cy - 12 * s, 18 * s, 0.2 * kPi, 0.8 * kPi);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 5 * s);
        cairo_stroke(cr);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, cx + side * 17 * s, cy - 6 * s);
            cairo_line_to(cr, cx + side * 21 * s, cy - 9 * s);
        }
        // The dimples reuse the dark colour set for the smile and change just the width.
        cairo_set_line_width(cr, 3.5 * s);
        cairo_stroke(cr);
        break;
    default: // cat smile with a little tongue
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - 8 * s, cy - 4 * s, 8 * s, 0.1 * kPi, 0.95 * kPi);
        // Without a new sub-path cairo would join the two arcs with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + 8 * s, cy - 4 * s, 8 * s, 0.05 * kPi, 0.9 * kPi);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 4.5 * s);
        cairo_stroke(cr);
        ellipse(cr, cx, cy + 7 * s, 5 * s, 4 * s);
        fillOutline(cr, hex(0xFF7F9E), 3 * s);
        break;
    }
}

// Nose, cheeks and freckles (no eyes, brows or mouth).
void faceMarks(cairo_t* cr, const Role& r, double cx, double cy, double s) {
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, cx + side * 58 * s, cy + 34 * s, 17 * s, 10 * s);
        setColor(cr, r.cheek, 0.55);
        cairo_fill(cr);
        // Freckles come after the blush, so its translucent colour does not wash over them.
        if (r.freckles)
            for (int k = 0; k < 3; ++k) {
                ellipse(cr, cx + side * (50 + k * 8) * s, cy + (24 + (k % 2) * 5) * s, 2.2 * s, 2.2 * s);
                setColor(cr, shade(r.skin));
                cairo_fill(cr);
            }
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + 18 * s, 5 * s, 0.15 * kPi, 0.85 * kPi);
    setColor(cr, shade(r.skin));
    cairo_set_line_width(cr, 4 * s);
    cairo_stroke(cr);
}

void headShape(cairo_t* cr, const Role& r, double cx, double cy, double s) {
    for (int side = -1; side <= 1; side += 2) {
        // The ears come before the face, whose edge at 102 then covers the inner part of ears
        // centred at 98.
        ellipse(cr, cx + side * 98 * s, cy + 14 * s, 15 * s, 19 * s);
        fillOutline(cr, r.skin, 4.5 * s);
        ellipse(cr, cx + side * 99 * s, cy + 15 * s, 6 * s, 9 * s);
        setColor(cr, shade(r.skin));
        cairo_fill(cr);
    }
    ellipse(cr, cx, cy, kFaceRx * s, kFaceRy * s);
    fillOutline(cr, r.skin, 5 * s);
}

// An open eye for the skeleton: white, iris, pupil and the lid line, centred.
void openEye(cairo_t* cr, const Role& r, double cx, double cy, double s) {
    ellipse(cr, cx, cy, 20 * s, 24 * s);
    fillOutline(cr, pal::white, 4 * s);
    ellipse(cr, cx, cy + 3 * s, 15 * s, 18 * s);
    setColor(cr, r.iris);
    cairo_fill(cr);
    ellipse(cr, cx, cy + 3 * s, 8 * s, 10 * s);
    setColor(cr, pal::plum);
    cairo_fill(cr);
    // Both glints lie in one path and are painted last, over iris and pupil.
    ellipse(cr, cx + 5 * s, cy - 5 * s, 5.5 * s, 6 * s);
    ellipse(cr, cx - 6 * s, cy + 10 * s, 2.5 * s, 2.5 * s);
    setColor(cr, pal::white);
    cairo_fill(cr);
}

void lashes(cairo_t* cr, double cx, double cy, double s) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * kEyeDx * s;
        cairo_new_sub_path(cr);
        // Negative angles lie above the centre, so this arc follows the upper rim of the eye.
        // closedLids uses positive ones, which hang below.
        cairo_arc(cr, x, cy, 21 * s, -0.92 * kPi, -0.08 * kPi);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 6 * s);
        cairo_stroke(cr);
        cairo_move_to(cr, x + side * 18 * s, cy - 12 * s);
        cairo_line_to(cr, x + side * 27 * s, cy - 19 * s);
        cairo_set_line_width(cr, 4.5 * s);
        cairo_stroke(cr);
    }
}

void closedLids(cairo_t* cr, double cx, double cy, double s) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * kEyeDx * s;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, cy - 6 * s, 15 * s, 0.12 * kPi, 0.88 * kPi);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 5.5 * s);
        cairo_stroke(cr);
        // side sends the corner lash outwards on both eyes, as in lashes, but here it points down.
        cairo_move_to(cr, x + side * 14 * s, cy + 1 * s);
        cairo_line_to(cr, x + side * 21 * s, cy + 6 * s);
        cairo_set_line_width(cr, 4 * s);
        cairo_stroke(cr);
    }
}

// The upper body on the head template: a short wet-hair cap (seen before the hair is dried),
// head, neck, shoulders in a camisole, face marks, brows, mouth, and eye holes with their lids.
// Eye whites and eyeballs sit behind the holes; closed lids go over them.
Picture bodyUp(const Role& r) {
    Picture p(kW, kH);
    cairo_t* cr = p.cr();
    // Laid down before the head, which covers its middle. The cap's top is at y 72 and the face's
    // at 98, so a rim of hair remains above the forehead.
    ellipse(cr, 200, 178, 112, 106);
    fillOutline(cr, hex(0x6D5A57), 5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 200, 178, 92, -0.85 * kPi, -0.6 * kPi);
    setColor(cr, hex(0x94807B));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // Neck and shoulders.
    roundRect(cr, 176, 270, 48, 90, 20);
    fillOutline(cr, r.skin, 5);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 130, 352);
    cairo_curve_to(cr, 170, 336, 230, 336, 270, 352);
    // Shoulders and camisole run down to y 520, past the canvas edge at 500. That keeps their
    // outline from being drawn across the cut, where body_down continues.
    cairo_curve_to(cr, 296, 362, 302, 390, 300, 520);
    cairo_line_to(cr, 100, 520);
    cairo_curve_to(cr, 98, 390, 104, 362, 130, 352);
    cairo_close_path(cr);
    fillOutline(cr, r.skin, 5);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 124, 400);
    cairo_curve_to(cr, 160, 380, 240, 380, 276, 400);
    cairo_line_to(cr, 282, 520);
    cairo_line_to(cr, 118, 520);
    cairo_close_path(cr);
    fillOutline(cr, r.top, 5);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 200 + side * 58, 392);
        cairo_line_to(cr, 200 + side * 70, 352);
    }
    setColor(cr, r.top);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    heart(cr, 200, 430, 22);
    fillOutline(cr, pal::white, 3);
    // Head.
    headShape(cr, r, kFaceX, kFaceY, 1);
    faceMarks(cr, r, kFaceX, kFaceY, 1);
    brows(cr, r, kAx, kEyeY - 34, 1);
    mouth(cr, r, kAx, kFaceY + 52, 1);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, kAx + side * kEyeDx, kEyeY, 19, 23);
        // Clearing erases what has been painted so far and leaves real transparency, which is what
        // lets the eyeballs behind the picture show through. It must follow the head and face
        // marks, and the operator has to go back to OVER before the rim is drawn.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill_preserve(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // Drawn after the holes, because the lash arc overlaps their upper rim and clearing would bite
    // into it.
    lashes(cr, kAx, kEyeY, 1);
    return p;
}

// The lower body below Body_up (its top edge continues Body_up's bottom edge at x 100..300).
Picture bodyDown(const Role& r) {
    Picture p(kW, 380);
    cairo_t* cr = p.cr();
    for (int side = -1; side <= 1; side += 2) {
        // The legs start at y 120 and the garment painted after them reaches 170, so their upper
        // ends stay hidden.
        roundRect(cr, 200 + side * 40 - 20, 120, 40, 220, 18);
        fillOutline(cr, r.skin, 5);
        ellipse(cr, 200 + side * 44, 346, 34, 20);
        fillOutline(cr, pal::rose, 5);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 100, 0);
    cairo_line_to(cr, 300, 0);
    cairo_curve_to(cr, 306, 60, 312, 120, 300, 170);
    cairo_line_to(cr, 100, 170);
    cairo_curve_to(cr, 88, 120, 94, 60, 100, 0);
    cairo_close_path(cr);
    fillOutline(cr, darker(r.top, 0.15), 5);
    return p;
}

Picture eyeWhite() {
    Picture p(52, 60);
    // Radii of 23 x 27 behind a hole of 19 x 23 leave 4 pixels under the rim all round, so no gap
    // shows at the edge.
    ellipse(p.cr(), 26, 30, 23, 27);
    setColor(p.cr(), pal::white);
    cairo_fill(p.cr());
    return p;
}

Picture eyeball(const Role& r) {
    Picture p(40, 44);
    cairo_t* cr = p.cr();
    // Smaller than the hole in body_up, so some white remains visible round the iris.
    ellipse(cr, 20, 22, 16, 19);
    setColor(cr, r.iris);
    cairo_fill_preserve(cr);
    setColor(cr, darker(r.iris, 0.4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipse(cr, 20, 23, 8.5, 10.5);
    setColor(cr, pal::plum);
    cairo_fill(cr);
    ellipse(cr, 25, 14, 5.5, 6);
    ellipse(cr, 14, 31, 2.5, 2.5);
    setColor(cr, pal::white);
    cairo_fill(cr);
    return p;
}

// Covers the eye hole with the lid in the role's skin and the closed lash line.
Picture closeEye(const Role& r) {
    Picture p(60, 64);
    cairo_t* cr = p.cr();
    // The lid is as large as the eye white and 4 larger than the hole in both radii, so it hides
    // the hole together with its rim.
    ellipse(cr, 30, 32, 23, 27);
    setColor(cr, r.skin);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 30, 26, 16, 0.12 * kPi, 0.88 * kPi);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 5.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 44, 33);
    cairo_line_to(cr, 51, 38);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return p;
}

// Base hair on the head template: a dry crown cap with a centre parting (tinted like the hair).
Picture toufa() {
    Picture p(kW, kH);
    HairArt art;
    Poly cap = arc(200, 182, 120, 112, kPi, 2 * kPi, 32);
    append(cap, arc(200, 172, 106, 30, 0, kPi, 16));
    art.shapes.push_back(cap);
    art.strands.push_back({{200, 74}, {200, 120}});
    art.shines.push_back(arc(200, 182, 98, 92, -0.8 * kPi, -0.62 * kPi, 8));
    render(p.cr(), art);
    return p;
}

// Wet hair after the spa wash: slicked flat to the head with drops of water.
Picture spaToufa() {
    Picture p(kW, kH);
    cairo_t* cr = p.cr();
    HairArt art;
    Poly cap = arc(200, 186, 112, 106, kPi, 2 * kPi, 32);
    cap.push_back({312, 260});
    append(cap, arc(200, 182, 100, 40, 0, kPi, 16));
    cap.push_back({88, 260});
    art.shapes.push_back(cap);
    // Just the horizontal radius grows, from 60 to 100. The five strands therefore meet at (200,
    // 90) on the crown and spread towards the sides, as if combed flat.
    for (int i = 0; i < 5; ++i)
        art.strands.push_back(arc(200, 186, 60 + i * 10, 96, -0.9 * kPi, -0.1 * kPi, 12));
    // Painted before the drops, which have to lie on top of the hair.
    render(cr, art);
    for (Pt d : {Pt{120, 120}, Pt{262, 104}, Pt{300, 200}, Pt{96, 214}}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, d.x, d.y - 12);
        cairo_curve_to(cr, d.x + 9, d.y, d.x + 8, d.y + 9, d.x, d.y + 9);
        cairo_curve_to(cr, d.x - 8, d.y + 9, d.x - 9, d.y, d.x, d.y - 12);
        fillOutline(cr, pal::sky, 3);
    }
    return p;
}

// ---- Skeleton --------------------------------------------------------------------------------

// Skeleton space: origin on the ground between the feet, y up. The head template's anchor sits at
// kHeadY; head pictures are drawn at template size and placed at kHeadScale.
constexpr double kHipY = 204, kNeckY = 360, kHeadY = 454;

// Scales about the anchor and flips y, because the template counts downwards and the skeleton
// upwards. The left eye at (162, 188) becomes (-26.6, 462.4).
Pt headToSkeleton(double px, double py) {
    return {(px - kAx) * kHeadScale, kHeadY - (py - kAy) * kHeadScale};
}

// A blank picture for slots that show no garment in the setup pose.
Picture empty() {
    return Picture(2, 2);
}

Picture torsoPart(const Role& r) {
    // part runs the drawing before it returns, so holding r by reference is enough here, unlike in
    // the hair extras.
    return part(150, 200, [&r](cairo_t* cr, double cx, double cy) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - 44, cy - 90);
        cairo_curve_to(cr, cx - 20, cy - 98, cx + 20, cy - 98, cx + 44, cy - 90);
        cairo_curve_to(cr, cx + 60, cy - 82, cx + 56, cy - 20, cx + 46, cy + 30);
        cairo_curve_to(cr, cx + 60, cy + 60, cx + 64, cy + 80, cx + 60, cy + 92);
        cairo_line_to(cr, cx - 60, cy + 92);
        cairo_curve_to(cr, cx - 64, cy + 80, cx - 60, cy + 60, cx - 46, cy + 30);
        cairo_curve_to(cr, cx - 56, cy - 20, cx - 60, cy - 82, cx - 44, cy - 90);
        cairo_close_path(cr);
        fillOutline(cr, r.skin, 4.5);
        // Camisole and shorts.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - 46, cy - 54);
        cairo_curve_to(cr, cx - 20, cy - 64, cx + 20, cy - 64, cx + 46, cy - 54);
        cairo_line_to(cr, cx + 48, cy + 36);
        cairo_line_to(cr, cx - 48, cy + 36);
        cairo_close_path(cr);
        fillOutline(cr, r.top, 4.5);
        cairo_new_sub_path(cr);
        // Starts 6 above the camisole's lower edge and is painted after it, so no skin shows at
        // the waist.
        cairo_move_to(cr, cx - 50, cy + 30);
        cairo_line_to(cr, cx + 50, cy + 30);
        cairo_line_to(cr, cx + 60, cy + 92);
        cairo_line_to(cr, cx - 60, cy + 92);
        cairo_close_path(cr);
        fillOutline(cr, darker(r.top, 0.2), 4.5);
        heart(cr, cx, cy - 22, 18);
        fillOutline(cr, pal::white, 3);
    });
}

Picture armPart(const Role& r) {
    return part(40, 150, [&r](cairo_t* cr, double cx, double cy) {
        roundRect(cr, cx - 12, cy - 70, 24, 124, 12);
        fillOutline(cr, r.skin, 4.5);
        // The hand follows the arm and covers its lower end, which reaches cy + 54.
        ellipse(cr, cx, cy + 58, 14, 14);
        fillOutline(cr, r.skin, 4.5);
    });
}

Picture legPart(const Role& r) {
    return part(44, 210, [&r](cairo_t* cr, double cx, double cy) {
        roundRect(cr, cx - 16, cy - 100, 32, 186, 14);
        fillOutline(cr, r.skin, 4.5);
        ellipse(cr, cx + 2, cy + 88, 19, 13);
        fillOutline(cr, r.skin, 4.5);
    });
}

Picture neckPart(const Role& r) {
    return part(44, 64, [&r](cairo_t* cr, double cx, double cy) {
        roundRect(cr, cx - 16, cy - 28, 32, 56, 12);
        fillOutline(cr, r.skin, 4.5);
    });
}

// Head-template pictures of one face part, cropped to w x h around template point (px, py).
Picture headPart(int w, int h, double px, double py, const std::function<void(cairo_t*)>& draw) {
    Picture p(w, h);
    // Moves template point (px, py) to the middle of the small canvas, so the drawing can keep
    // using template coordinates. For the 180 x 80 face part round (200, 224) the shift is (-110,
    // -184).
    cairo_translate(p.cr(), w / 2.0 - px, h / 2.0 - py);
    draw(p.cr());
    return p;
}

// An aggregate that rolePictures fills by position, so a new field has to go in at the same place
// in both.
struct RolePictures {
    Picture head, face, neck, body, armL, armR, legL, legR, brow, mouth, eyeL, eyeR, lash;
};

// Cuts the role into parts with the same face functions that bodyUp uses, so the skeleton and the
// flat figure share one face. Arms, legs and eyes are drawn twice because both sides need a
// picture of their own to hand over.
RolePictures rolePictures(const Role& r) {
    return {
        headPart(260, 220, kFaceX, kFaceY, [&r](cairo_t* cr) { headShape(cr, r, kFaceX, kFaceY, 1); }),
        headPart(180, 80, kFaceX, kFaceY + 28, [&r](cairo_t* cr) { faceMarks(cr, r, kFaceX, kFaceY, 1); }),
        neckPart(r),
        torsoPart(r),
        armPart(r),
        armPart(r),
        legPart(r),
        legPart(r),
        headPart(130, 40, kAx, kEyeY - 34, [&r](cairo_t* cr) { brows(cr, r, kAx, kEyeY - 34, 1); }),
        headPart(60, 44, kAx, kFaceY + 56, [&r](cairo_t* cr) { mouth(cr, r, kAx, kFaceY + 52, 1); }),
        headPart(48, 56, 0, 0, [&r](cairo_t* cr) { openEye(cr, r, 0, 0, 1); }),
        headPart(48, 56, 0, 0, [&r](cairo_t* cr) { openEye(cr, r, 0, 0, 1); }),
        headPart(140, 44, kAx, kEyeY - 10, [](cairo_t* cr) { lashes(cr, kAx, kEyeY, 1); }),
    };
}

struct HeadSlot {
    const char* name;
    double px, py; // centre on the head template
    // 1 keeps the picture as drawn and -1 flips it for the twin on the other side.
    double mirror;
};

// Builds the dressing skeleton from role 0's pictures: bones first, then slots with their regions,
// then two animations, and finally the files. Slots are declared from back to front, from the back
// hair to the headwear, so moving one of these calls changes what covers what.
void customerSkeleton(Output& out) {
    Skeleton sk;
    sk.bone("root", "", 0, 0);
    sk.bone("hip", "root", 0, kHipY);
    // Positions count from the skeleton's origin even for bones with a parent: chest is given as
    // kHipY + 90, not as 90. An angle of 90 points up and -90 down, so legs and arms hang.
    sk.boneAt("leg_l", "hip", -30, kHipY - 6, -90, 190);
    sk.boneAt("leg_r", "hip", 30, kHipY - 6, -90, 190);
    sk.boneAt("torso", "hip", 0, kHipY, 90, kNeckY - kHipY);
    sk.boneAt("chest", "torso", 0, kHipY + 90, 90);
    sk.boneAt("arm_l", "torso", -62, kNeckY - 6, -90, 130);
    sk.boneAt("arm_r", "torso", 62, kNeckY - 6, -90, 130);
    sk.boneAt("neck", "torso", 0, kNeckY, 90, 30);
    sk.boneAt("head", "neck", 0, kNeckY + 30, 90, 140);
    sk.boneAt("hair", "head", 0, kHeadY + 40, 90);
    // Derived from the template, so the eye bones stay under the eyes when kEyeDx or kEyeY
    // changes.
    const Pt eyeL = headToSkeleton(kAx - kEyeDx, kEyeY), eyeR = headToSkeleton(kAx + kEyeDx, kEyeY);
    sk.boneAt("eye_l", "head", eyeL.x, eyeL.y, 90);
    sk.boneAt("eye_r", "head", eyeR.x, eyeR.y, 90);

    const Role& r0 = role(0);
    RolePictures first = rolePictures(r0);
    // Bare body parts: the slot names its region as the starting attachment, so the part is
    // visible in the setup pose. The picture is moved in and must not be used again.
    auto body = [&](const char* name, const char* bone, Picture pic, double x, double y) {
        sk.slot(name, bone, name);
        sk.region(name, name, std::move(pic), x, y);
    };
    // Garments: the slot starts without an attachment, while a blank region under the slot's name
    // records where the garment belongs and at what scale.
    auto wearable = [&](const char* name, const char* bone, double x, double y, double scale = 1) {
        sk.slot(name, bone, "");
        sk.region(name, name, empty(), x, y, 0, scale, scale);
    };
    // px and py must be the template point the picture was cropped round; the part then lands
    // where bodyUp has it. A mirror of -1 makes the horizontal scale negative, which flips the
    // picture about its own centre.
    auto headRegion = [&](const char* slot, const char* attachment, Picture pic, double px, double py,
                          double mirror = 1) {
        const Pt c = headToSkeleton(px, py);
        sk.region(slot, attachment, std::move(pic), c.x, c.y, 0, kHeadScale * mirror, kHeadScale);
    };
    auto headWearable = [&](const char* name, const char* bone, double px, double py) {
        sk.slot(name, bone, "");
        headRegion(name, name, empty(), px, py);
    };

    // Hair colour of the setup pose: table colour 2.
    const std::string hairColor = "723a11ff";
    // Declared first, so the back hair lies behind the body. The full template picture is centred
    // on (200, 250), which headToSkeleton turns into (0, 419).
    sk.slot("hair5", "hair", "hair5", hairColor);
    headRegion("hair5", "hair5", hairPicture(1, 3, 1, 0), kW / 2.0, kH / 2.0);
    body("leg_l", "leg_l", std::move(first.legL), -30, 104);
    body("leg_r", "leg_r", std::move(first.legR), 30, 104);
    wearable("stocking_l", "leg_l", -30, 110);
    wearable("stocking_r", "leg_r", 30, 110);
    wearable("shoe_l", "leg_l", -28, 16);
    wearable("shoe_r", "leg_r", 32, 16);
    body("neck", "neck", std::move(first.neck), 0, kNeckY + 14);
    body("body", "chest", std::move(first.body), 0, kHipY + 62);
    wearable("bottom", "hip", 0, kHipY - 10);
    wearable("top", "chest", 0, kHipY + 86);
    wearable("dress", "chest", 0, kHipY + 40);
    wearable("necklace", "neck", 0, kNeckY - 6);
    body("arm_l", "arm_l", std::move(first.armL), -62, kNeckY - 70);
    body("arm_r", "arm_r", std::move(first.armR), 62, kNeckY - 70);
    wearable("bracelet", "arm_l", -62, kNeckY - 112);
    wearable("bag", "arm_r", 70, kNeckY - 150);

    sk.slot("head", "head", "head");
    headRegion("head", "head", std::move(first.head), kFaceX, kFaceY);
    headWearable("earring_l", "head", kFaceX - 99, kFaceY + 40);
    headWearable("earring_r", "head", kFaceX + 99, kFaceY + 40);
    sk.slot("face", "head", "face");
    headRegion("face", "face", std::move(first.face), kFaceX, kFaceY + 28);
    headWearable("facepaint", "head", kFaceX, kFaceY + 34);
    headWearable("blush", "head", kFaceX, kFaceY + 34);
    // The shut lids are present from the start but lie behind the open eyes, whose slots come
    // later. A blink makes the eyes and lashes transparent and so uncovers them.
    sk.slot("eye_close", "head", "eye_close");
    headRegion("eye_close", "eye_close",
               headPart(140, 40, kAx, kEyeY, [](cairo_t* cr) { closedLids(cr, kAx, kEyeY, 1); }), kAx, kEyeY);
    headWearable("eyeshadow", "head", kAx, kEyeY - 12);
    sk.slot("eye_l", "eye_l", "eye_l");
    headRegion("eye_l", "eye_l", std::move(first.eyeL), kAx - kEyeDx, kEyeY);
    sk.slot("eye_r", "eye_r", "eye_r");
    headRegion("eye_r", "eye_r", std::move(first.eyeR), kAx + kEyeDx, kEyeY);
    headWearable("lens_l", "eye_l", kAx - kEyeDx, kEyeY + 3);
    headWearable("lens_r", "eye_r", kAx + kEyeDx, kEyeY + 3);
    // Painted over the eyes and apart from them, so that eyeliner and lashes can be laid over it
    // and a blink can hide it.
    sk.slot("lash_base", "head", "lash_base");
    headRegion("lash_base", "lash_base", std::move(first.lash), kAx, kEyeY - 10);
    headWearable("eyeliner", "head", kAx, kEyeY - 10);
    headWearable("lashes", "head", kAx, kEyeY - 14);
    sk.slot("brow_base", "head", "brow_base");
    headRegion("brow_base", "brow_base", std::move(first.brow), kAx, kEyeY - 34);
    headWearable("brow", "head", kAx, kEyeY - 34);
    sk.slot("mouth", "head", "mouth");
    headRegion("mouth", "mouth", std::move(first.mouth), kAx, kFaceY + 56);
    headWearable("lips", "head", kAx, kFaceY + 56);
    headWearable("glitter", "head", kFaceX, kFaceY);
    headWearable("glasses", "head", kAx, kEyeY);
    // Side locks, then the front locks over them; the right-hand twins are mirrored.
    const HeadSlot hairSlots[] = {{"hair3", kW / 2.0, kH / 2.0, 1},
                                  {"hair4", kW / 2.0, kH / 2.0, -1},
                                  {"hair1", kW / 2.0, kH / 2.0, 1},
                                  {"hair2", kW / 2.0, kH / 2.0, -1}};
    for (const HeadSlot& h : hairSlots) {
        sk.slot(h.name, "head", h.name, hairColor);
        // The fifth character of the slot name picks the section: 1 and 2 are the front pair, 3
        // and 4 the side pair.
        const int direction = (h.name[4] == '1' || h.name[4] == '2') ? 3 : 2;
        // Half the canvas width equals kAx, so flipping the picture about its centre also flips it
        // about the middle of the face.
        headRegion(h.name, h.name, hairPicture(direction, 3, 1, 0), h.px, h.py, h.mirror);
    }
    headWearable("headwear", "head", kAx, 92);

    sk.event("event01");
    sk.event("event02");
    // Hides the open eyes and the lash line for 0.14 at each given time, and sets one event when
    // they vanish and another when they return. Times 1.3 and 3.4 with length 4 give colour keys
    // at 0, 1.3, 1.44, 3.4, 3.54 and 4, so times must ascend and end at least 0.14 before the
    // length.
    auto blinkAt = [](Animation& a, const std::vector<double>& times, double length) {
        for (const char* s : {"eye_l", "eye_r", "lash_base"}) {
            auto& keys = a.slot(s).color;
            keys.push_back({0, "ffffffff", true});
            for (double t : times) {
                keys.push_back({t, "ffffff00", true});
                keys.push_back({t + 0.14, "ffffffff", true});
            }
            keys.push_back({length, "ffffffff", true});
        }
        for (double t : times) {
            a.events.push_back({t, "event01"});
            a.events.push_back({t + 0.14, "event02"});
        }
    };
    {
        // Idle: slow breathing, a little head tilt and hair sway, two blinks.
        const double len = 4.0;
        Animation& a = sk.animation("stand");
        a.breathe("chest", 1.02, 1.03, 2.0, len);
        a.bob("neck", 0, 2.5, 2.0, len, 0.1);
        a.swing("head", 2.5, 4.0, len);
        a.swing("hair", 1.5, 4.0, len, 0.15);
        a.swing("arm_l", 2, 2.0, len);
        a.swing("arm_r", -2, 2.0, len);
        blinkAt(a, {1.3, 3.4}, len);
    }
    {
        // Posing for the wish card and results: a sway from hip to head, one arm waving, blinks.
        const double len = 3.0;
        Animation& a = sk.animation("stand1");
        a.swing("torso", 3, 3.0, len);
        a.swing("head", -4, 3.0, len, 0.2);
        a.swing("hair", 3, 3.0, len, 0.35);
        a.swing("arm_r", 10, 1.5, len);
        a.swing("arm_l", -3, 3.0, len);
        a.breathe("chest", 1.02, 1.03, 1.5, len);
        blinkAt(a, {0.9, 2.4}, len);
    }
    sk.write(out.path("person/spine"), "renwu");
    // The skeleton writes its three files itself and not through out.save, so they are reported to
    // the output here.
    for (const char* ext : {".json", ".atlas", ".png"})
        out.note(std::string("person/spine/renwu") + ext);
}

void rolePictureFiles(Output& out) {
    for (int id = 0; id <= 2; ++id) {
        const Role& r = role(id);
        const std::string dir = "person/role" + std::to_string(id) + "/";
        out.save(bodyUp(r), dir + "body_up.png");
        out.save(bodyDown(r), dir + "body_down.png");
        out.save(eyeWhite(), dir + "yanbai.png");
        out.save(eyeball(r), dir + "eyeball.png");
        out.save(closeEye(r), dir + "close_eye.png");
        // toufa and spaToufa take no role and come out alike for the three girls. Writing them to
        // each folder lets a path be built from the role id alone.
        out.save(toufa(), dir + "toufa.png");
        out.save(spaToufa(), dir + "spa_toufa.png");

        RolePictures pics = rolePictures(r);
        const std::string sp = "person/spine/role" + std::to_string(id) + "_";
        // The names match the skeleton's slots, whose built-in pictures come from role 0. The shut
        // lids are not in the list; closedLids draws them without regard to the role.
        const std::pair<const char*, Picture*> files[] = {
            {"head", &pics.head},      {"face", &pics.face},   {"neck", &pics.neck},  {"body", &pics.body},
            {"arm_l", &pics.armL},     {"arm_r", &pics.armR},  {"leg_l", &pics.legL}, {"leg_r", &pics.legR},
            {"brow_base", &pics.brow}, {"mouth", &pics.mouth}, {"eye_l", &pics.eyeL}, {"eye_r", &pics.eyeR},
            {"lash_base", &pics.lash},
        };
        for (const auto& [name, pic] : files)
            out.save(*pic, sp + name + ".png");
    }
    out.save(part(240, 48,
                  [](cairo_t* cr, double cx, double cy) {
                      ellipse(cr, cx, cy, 112, 18);
                      setColor(cr, pal::plum, 0.2);
                      cairo_fill(cr);
                  }),
             "person/person_ren_touying.png");
}

// What the 2D figure wears below the head, and her wish bubble. The cape and the tee are drawn on
// a 480 x 300 canvas whose top centre sits on body_up's neckline (template pixel (200, 345)).
void capeShape(cairo_t* cr, double hem) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 168, 12);
    cairo_curve_to(cr, 200, 34, 280, 34, 312, 12);
    cairo_curve_to(cr, 380, 30, 430, 80, 450, hem - 40);
    cairo_curve_to(cr, 456, hem - 14, 440, hem, 420, hem);
    cairo_line_to(cr, 60, hem);
    cairo_curve_to(cr, 40, hem, 24, hem - 14, 30, hem - 40);
    cairo_curve_to(cr, 50, 80, 100, 30, 168, 12);
    cairo_close_path(cr);
}

Picture salonCape() {
    Picture p(480, 300);
    cairo_t* cr = p.cr();
    capeShape(cr, 292);
    fillOutline(cr, pal::sky, 5);
    // Soft stripes, kept inside the cape.
    cairo_save(cr);
    capeShape(cr, 292);
    // The clip ends with the restore below, so it cannot cut into the collar that follows.
    cairo_clip(cr);
    for (int i = -3; i <= 3; ++i) {
        // The stripes are 64 apart at the top and 92 at the hem, so they fan out as the cape
        // widens.
        cairo_move_to(cr, 240 + i * 64, 24);
        cairo_line_to(cr, 240 + i * 92, 300);
    }
    setColor(cr, pal::white, 0.45);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The collar band that closes round the neck.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 164, 10);
    cairo_curve_to(cr, 200, 40, 280, 40, 316, 10);
    cairo_curve_to(cr, 318, 26, 312, 40, 300, 46);
    cairo_curve_to(cr, 270, 60, 210, 60, 180, 46);
    cairo_curve_to(cr, 168, 40, 162, 26, 164, 10);
    cairo_close_path(cr);
    fillOutline(cr, pal::white, 4);
    ellipse(cr, 240, 48, 9, 9);
    fillOutline(cr, pal::rose, 3);
    return p;
}

Picture plainTee() {
    Picture p(480, 300);
    cairo_t* cr = p.cr();
    cairo_new_sub_path(cr);
    // The outline is symmetric about x 240: 172 pairs with 308, 88 with 392, 130 with 350 and 136
    // with 344. Moving a point on one side needs the same change on the other.
    cairo_move_to(cr, 172, 12);
    cairo_curve_to(cr, 200, 40, 280, 40, 308, 12);
    cairo_curve_to(cr, 350, 20, 380, 40, 392, 90);
    cairo_line_to(cr, 350, 110);
    cairo_line_to(cr, 344, 292);
    cairo_line_to(cr, 136, 292);
    cairo_line_to(cr, 130, 110);
    cairo_line_to(cr, 88, 90);
    cairo_curve_to(cr, 100, 40, 130, 20, 172, 12);
    cairo_close_path(cr);
    fillOutline(cr, pal::lavender, 5);
    star(cr, 240, 170, 30, 13, 5);
    fillOutline(cr, pal::sunshine, 3);
    return p;
}

// The wish bubble: a cream card with a rose rim and a tail pointing down to the customer.
Picture wishBubble() {
    Picture p(220, 250);
    cairo_t* cr = p.cr();
    cairo_new_sub_path(cr);
    // The tail goes first. Its upper edge at y 214 disappears under the card, which reaches down
    // to 216, so the two look like one piece.
    cairo_move_to(cr, 40, 214);
    cairo_line_to(cr, 22, 244);
    cairo_line_to(cr, 76, 214);
    cairo_close_path(cr);
    fillOutline(cr, pal::cream, 5, pal::rose);
    roundRect(cr, 6, 6, 208, 210, 34);
    fillOutline(cr, pal::cream, 6, pal::rose);
    roundRect(cr, 20, 20, 180, 182, 24);
    setColor(cr, pal::rose, 0.18);
    cairo_fill(cr);
    heart(cr, 196, 26, 14);
    fillOutline(cr, pal::rose, 3);
    return p;
}

void salonPictures(Output& out) {
    out.save(salonCape(), "person/person_shang_0.png");
    out.save(plainTee(), "person/person_shang.png");
    out.save(wishBubble(), "person/person_task_bg.png");
}

// The hair table's combinations: record id = 12 * block + 4 * (3 - direction) + length, blocks
// in the order below.
struct HairBlock {
    int style, curl;
};
// The position in this list is the block number and so decides the file names. {2, 1} is block 2,
// and its side section at length 3 has id 24 + 4 + 3 = 31. Reordering the list would give existing
// ids other pictures.
constexpr HairBlock kBlocks[] = {{1, 0}, {2, 0}, {2, 1}, {3, 0}, {3, 1},
                                 {4, 0}, {4, 1}, {5, 0}, {6, 0}, {6, 1}};

void hairFiles(Output& out) {
    // Ten blocks with three directions and four lengths give the ids 1 to 120 without gaps.
    for (int b = 0; b < 10; ++b)
        for (int d = 3; d >= 1; --d)
            for (int l = 1; l <= 4; ++l) {
                const int id = 12 * b + 4 * (3 - d) + l;
                out.save(hairPicture(d, l, kBlocks[b].style, kBlocks[b].curl),
                         "hair/hair_" + std::to_string(id) + ".png");
            }
    // Dirty hair and its overlays depend on the length alone, so four of each serve all styles.
    for (int l = 1; l <= 4; ++l) {
        out.save(messyHair(l), "hair/hair_zangfa_0" + std::to_string(l) + ".png");
        out.save(dustOverlay(l), "hair/hair_hui_0" + std::to_string(l) + ".png");
        out.save(leafOverlay(l), "hair/hair_shuye_0" + std::to_string(l) + ".png");
    }
}

// ---- Proof sheets ----------------------------------------------------------------------------

// Multiplies `pic` by a colour (as the engine's sprite colour does) and paints it at (x, y) with
// an optional mirror about its centre.
void paintTinted(cairo_t* cr, const Picture& pic, double x, double y, Rgb tint, bool mirror = false,
                 double scale = 1) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // Flipped pixels run to the left of the origin, so the origin first moves to the picture's
    // right edge; the result covers the same rectangle as before.
    if (mirror) {
        cairo_translate(cr, pic.width(), 0);
        cairo_scale(cr, -1, 1);
    }
    // The tinting happens in a group of its own. Multiplying directly on the sheet would also
    // darken whatever had been painted there before.
    cairo_push_group(cr);
    cairo_set_source_surface(cr, pic.surface(), 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, tint.r, tint.g, tint.b);
    // The mask limits the colour to the picture's own opacity, so clear areas stay clear. A grey
    // of 0.9 under a tint channel of 0.5 comes out as 0.45.
    cairo_mask_surface(cr, pic.surface(), 0, 0);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Entry 2 is the same colour as the skeleton's setup hair.
const Rgb kTable[] = {hex(0x4E2121), hex(0x572818), hex(0x723A11), hex(0xFFCE45), hex(0xFF595E),
                      hex(0xFF7D38), hex(0xF8578A), hex(0xFFC2F2), hex(0xDEDFE2)};

// The 2D figure as the customer layer stacks it: back hair, eye parts, body, hair sections.
void figure(cairo_t* cr, int roleId, const int ids[5], Rgb tint, double x, double y, double s, bool dirty,
            int dirtLength) {
    const Role& r = role(roleId);
    auto hair = [&](int section) {
        const int id = ids[section];
        // Reverses the id formula. For 31: 30 / 12 is block 2 and the rest is 6, so the direction
        // is 3 - 1 = 2 and the length 2 + 1 = 3. Ids start at 1, hence the subtraction.
        const int b = (id - 1) / 12, rest = (id - 1) % 12;
        return hairPicture(3 - rest / 4, rest % 4 + 1, kBlocks[b].style, kBlocks[b].curl);
    };
    // Painted before everything else, so it lies behind body and shoulders.
    if (!dirty) paintTinted(cr, hair(4), x, y, tint, false, s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    Picture down = bodyDown(r);
    cairo_set_source_surface(cr, down.surface(), 0, kH);
    cairo_paint(cr);
    // The eye parts must be in place before body_up is painted, because they show through its
    // holes. The offsets 26, 30 and 20, 22 are half the sizes of the two pictures; the eyeball
    // sits 2 lower than the white.
    for (int side = -1; side <= 1; side += 2) {
        Picture w = eyeWhite(), e = eyeball(r);
        cairo_set_source_surface(cr, w.surface(), kAx + side * kEyeDx - 26, kEyeY - 30);
        cairo_paint(cr);
        cairo_set_source_surface(cr, e.surface(), kAx + side * kEyeDx - 20, kEyeY + 2 - 22);
        cairo_paint(cr);
    }
    Picture up = bodyUp(r);
    cairo_set_source_surface(cr, up.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    if (dirty) {
        // Only the hair takes the tint; dust and leaves are painted afterwards in their own
        // colours.
        paintTinted(cr, messyHair(dirtLength), x, y, tint, false, s);
        Picture dust = dustOverlay(dirtLength), leaves = leafOverlay(dirtLength);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, dust.surface(), 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, leaves.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        // The messy picture already holds front, sides and back, so the separate sections are not
        // added.
        return;
    }
    for (int section = 0; section < 4; ++section)
        paintTinted(cr, hair(section), x, y, tint, section % 2 == 1, s);
}

void proofs(const std::string& dir) {
    {
        // Every hair record on a head: ten style blocks in rows, 12 records each.
        const double s = 0.3;
        Picture sheet(static_cast<int>(12 * kW * s), static_cast<int>(10 * kH * s));
        cairo_t* cr = sheet.cr();
        setColor(cr, pal::cream);
        cairo_paint(cr);
        for (int b = 0; b < 10; ++b)
            for (int i = 0; i < 12; ++i) {
                const int id = 12 * b + i + 1;
                const int d = 3 - i / 4;
                // One section shows the record under test, and the others fall back to 3, 7 and
                // 11: block 0 at length 3 for front, side and back.
                const int ids[5] = {d == 3 ? id : 3, d == 3 ? id : 3, d == 2 ? id : 7, d == 2 ? id : 7,
                                    d == 1 ? id : 11};
                figure(cr, i % 3, ids, kTable[(b + i) % 9], i * kW * s, b * kH * s, s, false, 0);
            }
        sheet.save(dir + "/customer_hair_sheet.png");
    }
    {
        // Whole looks: same style in all sections, by length; plus the dirty arrival.
        const double s = 0.45;
        // Ten columns for the style blocks and five rows: four lengths and the dirty figures. A
        // row is 880 template pixels high, since body_down adds 380 below the head template.
        Picture sheet(static_cast<int>(10 * kW * s), static_cast<int>(5 * (kH + 380) * s));
        cairo_t* cr = sheet.cr();
        setColor(cr, pal::cream);
        cairo_paint(cr);
        for (int b = 0; b < 10; ++b)
            for (int l = 1; l <= 4; ++l) {
                const int base = 12 * b;
                // Within a block the front records come first, the side ones start 4 later and the
                // back ones 8 later.
                const int ids[5] = {base + l, base + l, base + 4 + l, base + 4 + l, base + 8 + l};
                figure(cr, (b + l) % 3, ids, kTable[(b * 4 + l) % 9], b * kW * s, (l - 1) * (kH + 380) * s, s,
                       false, 0);
            }
        for (int l = 1; l <= 4; ++l) {
            const int ids[5] = {1, 1, 5, 5, 9};
            // Four dirty figures share a row of ten, so they stand in columns 0, 2, 4 and 6. The
            // ids are passed to satisfy the signature and do not affect them.
            figure(cr, l % 3, ids, kTable[l], (l - 1) * 2 * kW * s, 4 * (kH + 380) * s, s, true, l);
        }
        sheet.save(dir + "/customer_looks.png");
    }
    {
        // One visit: dirty arrival, washed, trimmed, curled, dyed.
        const double s = 0.8;
        Picture sheet(static_cast<int>(5 * kW * s), static_cast<int>(kH * s));
        cairo_t* cr = sheet.cr();
        setColor(cr, pal::cream);
        cairo_paint(cr);
        // By the decoding in figure(), the washed ids are block 0 at length 3 and the cut ones
        // block 0 at length 1. 73, 77 and 81 are block 6 at length 1, that is style 4 with curl.
        const int washed[5] = {3, 3, 7, 7, 11}, cut[5] = {1, 1, 5, 5, 9}, curled[5] = {73, 73, 77, 77, 81};
        figure(cr, 1, washed, kTable[2], 0, 0, s, true, 3);
        figure(cr, 1, washed, kTable[2], kW * s, 0, s, false, 0);
        figure(cr, 1, cut, kTable[2], 2 * kW * s, 0, s, false, 0);
        figure(cr, 1, curled, kTable[2], 3 * kW * s, 0, s, false, 0);
        // The same ids as the figure before it with another tint, so the pair shows the dye alone.
        figure(cr, 1, curled, kTable[6], 4 * kW * s, 0, s, false, 0);
        sheet.save(dir + "/customer_visit.png");
    }
}

} // namespace

void generateCustomer(Output& out) {
    rolePictureFiles(out);
    salonPictures(out);
    hairFiles(out);
    customerSkeleton(out);
    // Proof sheets are made when this variable is set, and its value is the folder they go to.
    // They are saved directly and not through out, so they are not part of the generated art.
    if (const char* dir = std::getenv("ARTGEN_PROOFS")) proofs(dir);
}

} // namespace artgen
