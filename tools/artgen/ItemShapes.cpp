/*
 * Draws numbered tool icons, wearable clothes and accessories, and eye irises as Cairo vector
 * shapes around a local origin, with y growing downwards in Cairo's default space. toolIcon picks
 * an icon by number; for some numbers it rescales the context and calls the same functions that
 * draw the worn items. Shape helpers add to the context's current path, a fill or stroke then uses
 * that path up, and later shapes cover earlier ones, so the order of calls is part of each
 * picture. The Cairo context is the shared state: source colour and line width stay changed after
 * a call, while local transforms and clips inside the drawings are bracketed by save and restore.
 */
#include "ItemShapes.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace artgen::items {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Default rim width for icons. Some shapes also derive insets from it: a stroke of width L is
// centred on its path, so a fill that must stay inside the rim is shrunk by L / 2.
constexpr double L = kIconLine;

// Shorthand that gives the current path the default icon rim. A caller passes its own w for small
// details, or 0 when no rim width is wanted.
void fo(cairo_t* cr, Rgb fill, double w = L) {
    fillOutline(cr, fill, w);
}

void circle(cairo_t* cr, double x, double y, double r) {
    ellipse(cr, x, y, r, r);
}

// Paints a plain disc with no rim. The fill consumes the path, so a dot can be drawn between other
// shapes without joining onto them, provided no unfinished path is pending when it is called.
void dot(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1) {
    circle(cr, x, y, r);
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, w);
    setColor(cr, c);
    cairo_stroke(cr);
}

// A stroke with a plum rim: the outline drawn wide first, the colour on top.
void rimmedStroke(cairo_t* cr, double w, Rgb c) {
    // The path is copied because cairo_stroke empties it and it is needed twice. The wide stroke
    // adds 2 * L, so L of plum stays visible on each side of the coloured one. A caller must have
    // built the path first, and the copy has to be destroyed here because cairo_copy_path hands
    // over ownership.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_width(cr, w + 2 * L);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, w);
    setColor(cr, c);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

void sparkle(cairo_t* cr, double x, double y, double r, Rgb c = pal::white) {
    // Four points with an inner radius of 0.3 r give the thin twinkle shape; a larger ratio would
    // make it look more like a plain diamond.
    star(cr, x, y, r, r * 0.3, 4);
    setColor(cr, c);
    cairo_fill(cr);
}

void bubble(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    setColor(cr, pal::white, 0.85);
    // Preserving the path lets the sky-coloured ring be stroked on the same circle without
    // building it again.
    cairo_fill_preserve(cr);
    setColor(cr, pal::sky);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The highlight sits up and to the left. Its centre is about 0.49 r from the middle and its
    // radius is 0.25 r, so it reaches about 0.74 r and stays inside the ring at any size.
    dot(cr, x - r * 0.35, y - r * 0.35, r * 0.25, pal::white);
}

// Fills the current clip with a pattern in the accent colour, over the box (x, y, w, h).
void patternFill(cairo_t* cr, Pattern p, Rgb a, double x, double y, double w, double h, double step) {
    // The caller must have set a clip already, because rows and dots may run past the box and
    // nothing here trims them. The box sets where the pattern starts and how far it goes; step is
    // the row spacing and is ignored by the single Heart and Star motifs. It must be positive, or
    // the row loops would not end.
    switch (p) {
    case Pattern::None:
        break;
    case Pattern::Stripes:
        // Starting half a step down keeps the first stripe off the top edge. With y = -90, h = 180
        // and step = 30 the stripes start at -75, -45, -15, 15, 45 and 75, each 13.5 high, and all
        // of them are filled as one path.
        for (double yy = y + step * 0.5; yy < y + h; yy += step) {
            cairo_rectangle(cr, x, yy, w, step * 0.45);
        }
        setColor(cr, a);
        cairo_fill(cr);
        break;
    case Pattern::Dots:
        // row is a double because it shares the declaration with yy, hence std::fmod for the
        // parity test. Odd rows shift by half a step to stagger the dots: with x = -100 and step =
        // 30, even rows start at -85 and odd rows at -70.
        for (double yy = y + step * 0.5, row = 0; yy < y + h; yy += step, ++row)
            for (double xx = x + step * (0.5 + 0.5 * std::fmod(row, 2)); xx < x + w; xx += step)
                dot(cr, xx, yy, step * 0.16, a);
        break;
    case Pattern::Heart:
        // One large motif, placed slightly above the middle of the box and sized from its shorter
        // side. For a box of 200 by 180 starting at (-100, -90) the centre is (0, -9) and the size
        // 64.8.
        heart(cr, x + w / 2, y + h * 0.45, std::min(w, h) * 0.36);
        fo(cr, a, L * 0.8);
        break;
    case Pattern::Star:
        star(cr, x + w / 2, y + h * 0.45, std::min(w, h) * 0.24, std::min(w, h) * 0.11, 5);
        fo(cr, a, L * 0.8);
        break;
    case Pattern::Flowers:
        // Uses the same staggered grid as Dots, but each point gets five petals at 0.14 step from
        // the centre. The yellow middle is drawn after the petals so that it covers the place
        // where they meet.
        for (double yy = y + step * 0.5, row = 0; yy < y + h; yy += step, ++row)
            for (double xx = x + step * (0.5 + 0.5 * std::fmod(row, 2)); xx < x + w; xx += step) {
                for (int k = 0; k < 5; ++k) {
                    double an = k * 2 * kPi / 5;
                    dot(cr, xx + std::cos(an) * step * 0.14, yy + std::sin(an) * step * 0.14, step * 0.1, a);
                }
                dot(cr, xx, yy, step * 0.08, pal::sunshine);
            }
        break;
    }
}

// ---------------------------------------------------------------- tool icons

void bottle(cairo_t* cr, Rgb body, Rgb cap, bool pump) {
    // The cap or pump goes down before the body, whose top edge at y = -24 then covers the joint.
    // The pump's stem also ends at -24, while the plain cap reaches -20 and is partly hidden.
    if (pump) {
        roundRect(cr, -8, -40, 16, 16, 3);
        fo(cr, cap);
        roundRect(cr, -22, -46, 30, 9, 4);
        fo(cr, cap);
    } else {
        roundRect(cr, -13, -34, 26, 14, 5);
        fo(cr, cap);
    }
    roundRect(cr, -25, -24, 50, 66, 16);
    fo(cr, body);
    // A blank cream label. Callers add their own marks over it, which is why the bottle must be
    // drawn before the bubbles.
    roundRect(cr, -16, -4, 32, 28, 8);
    fo(cr, pal::cream, L * 0.7);
    gloss(cr, -19, -19, 8, 36, 0.5);
}

void iconShampoo(cairo_t* cr) {
    bottle(cr, pal::rose, pal::lavender, true);
    bubble(cr, -4, 12, 7);
    bubble(cr, 6, 6, 5);
    bubble(cr, 30, -26, 7);
    bubble(cr, 38, -12, 4);
}

void iconFoamShampoo(cairo_t* cr) {
    bottle(cr, pal::mint, pal::sky, true);
    // The first element names std::tuple to fix the type of the list, so the remaining entries can
    // be bare braces. The other coordinate lists in these drawings work the same way.
    for (auto [x, y, r] : {std::tuple{-4.0, 10.0, 8.0}, {8.0, 12.0, 6.0}, {2.0, 2.0, 5.0}})
        bubble(cr, x, y, r);
    cloud(cr, 26, -34, 30, 1.0);
    cloud(cr, -30, -30, 22, 1.0);
}

void iconShower(cairo_t* cr) {
    // Hose arching in from the top right, then the rose head pointing down-left.
    cairo_move_to(cr, 40, 40);
    // The hose is stroked before the head, so its end at (-2, -28) disappears under the head drawn
    // next.
    cairo_curve_to(cr, 44, -20, 20, -42, -2, -28);
    rimmedStroke(cr, 7, hex(0xC9C2D6));
    cairo_save(cr);
    // From here the head is drawn upright in its own axes and tilted as a whole by -0.5 radians.
    // The restore below ends the tilt, so the water drops stay vertical.
    cairo_translate(cr, -8, -16);
    cairo_rotate(cr, -0.5);
    roundRect(cr, -28, -8, 56, 20, 10);
    fo(cr, pal::sky);
    roundRect(cr, -22, 8, 44, 8, 4);
    fo(cr, darker(pal::sky, 0.2));
    for (int i = -2; i <= 2; ++i)
        dot(cr, i * 8, 12, 1.8, pal::plum);
    cairo_restore(cr);
    for (auto [x, y] : {std::pair{-30.0, 14.0}, {-16.0, 24.0}, {-36.0, 34.0}, {-2.0, 32.0}, {-20.0, 42.0}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // A drop starts at its pointed top (0, -7), bulges down the right side to (0, 6) and
        // returns up the left, so the mirrored control points keep it symmetrical.
        cairo_move_to(cr, 0, -7);
        cairo_curve_to(cr, 5, 0, 5, 6, 0, 6);
        cairo_curve_to(cr, -5, 6, -5, 0, 0, -7);
        fo(cr, pal::sky, 2);
        cairo_restore(cr);
    }
}

void iconDryer(cairo_t* cr) {
    // Handle, body, nozzle to the right, a puff of air.
    cairo_save(cr);
    // Handle and nozzle come first and the round body last, so that the body covers the ends of
    // both and the parts look joined.
    cairo_translate(cr, -8, 16);
    cairo_rotate(cr, 0.25);
    roundRect(cr, -9, -6, 18, 36, 8);
    fo(cr, pal::rose);
    cairo_restore(cr);
    roundRect(cr, 14, -24, 26, 24, 6);
    fo(cr, darker(pal::lavender, 0.15));
    circle(cr, -10, -12, 27);
    fo(cr, pal::lavender);
    circle(cr, -10, -12, 14);
    fo(cr, pal::cream, L * 0.8);
    dot(cr, -10, -12, 5, pal::rose);
    gloss(cr, -28, -33, 20, 7);
    for (int i = 0; i < 3; ++i) {
        // Three open curves, each 10 units below the one before. Their starting points also move
        // right by 2 units each time, while their ends stay at x = 47.
        cairo_move_to(cr, 32 + i * 2, -32 + i * 10);
        cairo_curve_to(cr, 38, -34 + i * 10, 42, -28 + i * 10, 47, -30 + i * 10);
        cairo_set_line_width(cr, 2.5);
        setColor(cr, pal::sky);
        cairo_stroke(cr);
    }
}

// Draws one half of the scissors with the pivot at the origin: blade towards positive x, finger
// loop around x = -26. iconScissors calls it twice with opposite angles, so both halves turn about
// the same point.
void scissorBlade(cairo_t* cr, double angle, Rgb loop) {
    cairo_save(cr);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -2, -5);
    cairo_curve_to(cr, 16, -7, 34, -4, 44, 0);
    cairo_curve_to(cr, 34, 4, 16, 5, -2, 5);
    cairo_close_path(cr);
    fo(cr, hex(0xE4EAF2));
    cairo_move_to(cr, -2, 0);
    cairo_line_to(cr, -14, 0);
    cairo_set_line_width(cr, 6);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    // The loop is a ring with no fill, so it is stroked twice, plum at 7 + 2 * L and then the
    // colour at 7. The ellipse is built again because the first stroke used it up.
    ellipse(cr, -26, 0, 13, 10);
    cairo_set_line_width(cr, 7 + 2 * L);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    ellipse(cr, -26, 0, 13, 10);
    cairo_set_line_width(cr, 7);
    setColor(cr, loop);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void iconScissors(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, -0.6);
    // Translating after the rotation moves the scissors along their own tilted axis, not along the
    // icon's horizontal.
    cairo_translate(cr, 4, 0);
    scissorBlade(cr, 0.5, pal::rose);
    scissorBlade(cr, -0.5, pal::sky);
    // The screw is drawn last because the second blade crosses the first exactly here.
    dot(cr, 0, 0, 4, pal::sunshine);
    cairo_restore(cr);
}

void iconCurler(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, -0.75);
    roundRect(cr, -46, -9, 40, 18, 9);
    fo(cr, pal::lavender);
    roundRect(cr, -8, -7, 52, 14, 7);
    fo(cr, hex(0xE4EAF2));
    // The clamp lies along the upper side of the barrel, from y = -15 to -6, and overlaps the
    // barrel's top edge at -7 so that no gap shows between them.
    roundRect(cr, -6, -15, 42, 9, 4);
    fo(cr, pal::rose);
    circle(cr, -6, 0, 5);
    fo(cr, pal::sunshine, 2.5);
    cairo_restore(cr);
    // A curl coming off the tip.
    cairo_move_to(cr, 14, 34);
    // Two joined curves make the hook of the curl. They are drawn after the restore, so their
    // coordinates are in the icon's axes and not along the tilted handle.
    cairo_curve_to(cr, 30, 44, 42, 30, 34, 22);
    cairo_curve_to(cr, 28, 16, 22, 26, 30, 28);
    rimmedStroke(cr, 4, pal::hairBrown);
}

void iconGrower(cairo_t* cr) {
    // A round potion flask with a sprout on its label.
    roundRect(cr, -9, -44, 18, 14, 4);
    fo(cr, pal::rose);
    roundRect(cr, -7, -32, 14, 12, 3);
    fo(cr, lighter(pal::mint, 0.5));
    circle(cr, 0, 10, 30);
    fo(cr, pal::mint);
    cairo_save(cr);
    // The clip circle is L / 2 smaller than the flask, which is the inner edge of its rim. The
    // rectangle below can then be a plain box from y = 18 down, and the clip gives the liquid its
    // round bottom.
    circle(cr, 0, 10, 30 - L / 2);
    cairo_clip(cr);
    cairo_rectangle(cr, -40, 18, 80, 40);
    setColor(cr, darker(pal::mint, 0.15));
    cairo_fill(cr);
    cairo_restore(cr);
    // The rim is stroked once more after the clip is lifted, so that it lies cleanly over the edge
    // of the liquid.
    circle(cr, 0, 10, 30);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, L);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 24);
    cairo_line_to(cr, 0, 4);
    cairo_set_line_width(cr, 3);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    ellipse(cr, -8, 4, 9, 5);
    fo(cr, hex(0x5CC98A), 2.5);
    ellipse(cr, 8, 0, 9, 5);
    fo(cr, hex(0x5CC98A), 2.5);
    gloss(cr, -20, -8, 8, 20);
    sparkle(cr, 32, -28, 8, pal::sunshine);
}

void comb(cairo_t* cr, double w, Rgb c, bool wavy) {
    // Spine along the top, teeth downwards; centred on its middle.
    double h = 22;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -w / 2, -h / 2);
    cairo_line_to(cr, w / 2, -h / 2);
    // The tooth count comes from the width and the pitch is then stretched to fit exactly. With w
    // = 78 there are 9 teeth of about 8.67 units each. The width must be at least 8, since a count
    // of zero would make the division for tw meaningless.
    int teeth = static_cast<int>(w / 8);
    double tw = w / teeth;
    // The top edge was drawn left to right, so the teeth run right to left to keep a single
    // outline. Each pass goes to the low right corner at h / 2 - 2, on to the tip at h / 2, then
    // up to a notch at -h / 2 + 9; the next pass comes down from that notch.
    for (int i = teeth - 1; i >= 0; --i) {
        double x = -w / 2 + i * tw;
        cairo_line_to(cr, x + tw, h / 2 - 2);
        cairo_line_to(cr, x + tw * 0.55, h / 2);
        cairo_line_to(cr, x + tw * 0.45, -h / 2 + 9);
    }
    cairo_close_path(cr);
    fo(cr, c);
    // The rounded spine is laid over the straight top of the teeth and extends 3 units past them
    // on either side, hiding the square corners.
    roundRect(cr, -w / 2 - 3, -h / 2 - 5, w + 6, 14, 7);
    fo(cr, c);
    if (wavy) {
        cairo_move_to(cr, -w / 2 + 6, -h / 2 + 2);
        // Four equal curves cover the width less a margin of 6 at each end. For w = 78 each is
        // 16.5 long with its control points at 5.5 and 11, the first above and the second below
        // the line, which makes the wave.
        for (int i = 0; i < 4; ++i) {
            double x = -w / 2 + 6 + i * (w - 12) / 4;
            cairo_curve_to(cr, x + (w - 12) / 12, -h / 2 - 4, x + (w - 12) / 6, -h / 2 + 8, x + (w - 12) / 4,
                           -h / 2 + 2);
        }
        cairo_set_line_width(cr, 2.5);
        setColor(cr, pal::white);
        cairo_stroke(cr);
    }
}

void iconWaveComb(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, -0.35);
    comb(cr, 78, pal::sky, true);
    cairo_restore(cr);
    // Each strand is two curves joined at (4, 26), shifted by 12 for the second one. rimmedStroke
    // consumes the path on each pass, so the strands get separate rims.
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, -34, 26 + i * 12);
        cairo_curve_to(cr, -20, 16 + i * 12, -10, 36 + i * 12, 4, 26 + i * 12);
        cairo_curve_to(cr, 16, 16 + i * 12, 24, 36 + i * 12, 36, 26 + i * 12);
        rimmedStroke(cr, 3, pal::hairBrown);
    }
}

void iconPonytail(cairo_t* cr) {
    // A scrunchie: a puffy ring of ruffles with a bead.
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * kPi / 10;
        // Ten circles of radius 14 on a ring of radius 26 have their centres about 16 units apart,
        // so neighbours overlap heavily and their rims cross inside the ring.
        circle(cr, std::cos(a) * 26, std::sin(a) * 26, 14);
        fo(cr, i % 2 ? pal::rose : lighter(pal::rose, 0.25));
    }
    // The second pass paints the same circles without rims and L / 2 smaller. That covers the rim
    // arcs lying inside neighbouring ruffles but leaves the outer edge visible, so the ring reads
    // as one puffy shape. Both passes must use the same angles and colours.
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * kPi / 10;
        circle(cr, std::cos(a) * 26, std::sin(a) * 26, 14 - L / 2);
        setColor(cr, i % 2 ? pal::rose : lighter(pal::rose, 0.25));
        cairo_fill(cr);
    }
    circle(cr, 0, 0, 13);
    fo(cr, pal::cream);
    circle(cr, 0, -26, 8);
    fo(cr, pal::sunshine);
    gloss(cr, -28, -34, 14, 6, 0.6);
}

void iconBraider(cairo_t* cr) {
    // A braid: stacked lobes leaning left and right, a bow at the end.
    for (int i = 0; i < 5; ++i) {
        // Lobes sit 15 apart while each is 20 high, so every lobe partly covers the one above. The
        // x offset alternates between -5 and 5 and the shade alternates with it.
        double y = -38 + i * 15;
        double x = (i % 2 ? 5 : -5);
        ellipse(cr, x, y, 14, 10);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_restore(cr);
        fo(cr, i % 2 ? hex(0xF2B05E) : hex(0xE89D45));
    }
    // Two separate strands go into one path through the second cairo_move_to and are stroked
    // together; the bow drawn next hides their upper ends.
    cairo_move_to(cr, -2, 34);
    cairo_curve_to(cr, -10, 40, -4, 46, -8, 48);
    cairo_move_to(cr, 2, 34);
    cairo_curve_to(cr, 10, 40, 4, 46, 8, 48);
    cairo_set_line_width(cr, 4);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    // Bow.
    cairo_move_to(cr, 0, 28);
    // Both wings of the bow start and end at (0, 28), with the right one mirroring the left. The
    // knot is drawn afterwards to cover that crossing.
    cairo_curve_to(cr, -12, 16, -26, 22, -22, 32);
    cairo_curve_to(cr, -20, 40, -8, 36, 0, 28);
    cairo_curve_to(cr, 12, 16, 26, 22, 22, 32);
    cairo_curve_to(cr, 20, 40, 8, 36, 0, 28);
    fo(cr, pal::lavender);
    circle(cr, 0, 28, 5);
    fo(cr, pal::rose, 2.5);
}

void iconBobBrush(cairo_t* cr) {
    // Round brush: handle down-left, barrel of bristles.
    cairo_save(cr);
    cairo_rotate(cr, -0.8);
    roundRect(cr, -48, -8, 44, 16, 8);
    fo(cr, pal::sunshine);
    roundRect(cr, -6, -20, 52, 40, 14);
    fo(cr, pal::rose);
    // A grid of five by three bristle tips, from x = 2 to 38 and y = -11 to 11, which keeps it
    // inside the barrel of 52 by 40.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j)
            dot(cr, 2 + i * 9, -11 + j * 11, 2.6, pal::white);
    cairo_restore(cr);
}

void iconSpray(cairo_t* cr) {
    roundRect(cr, -6, -40, 16, 12, 3);
    fo(cr, pal::rose);
    roundRect(cr, -12, -30, 28, 10, 3);
    fo(cr, hex(0xE4EAF2));
    roundRect(cr, -20, -22, 44, 66, 12);
    fo(cr, pal::lavender);
    // The star is centred on x = 2 because the can itself spans -20 to 24 and is not centred on
    // the origin.
    star(cr, 2, 10, 14, 6, 5);
    fo(cr, pal::sunshine, 2.5);
    gloss(cr, -15, -16, 7, 40);
    for (auto [x, y, r] : {std::tuple{-24.0, -40.0, 3.0},
                           {-32.0, -34.0, 2.5},
                           {-36.0, -44.0, 3.0},
                           {-28.0, -26.0, 2.0},
                           {-42.0, -30.0, 2.0}})
        dot(cr, x, y, r, pal::sky);
}

void iconDye(cairo_t* cr, Rgb c) {
    // Bowl of dye with a tint brush resting in it.
    cairo_save(cr);
    // The brush is drawn before the bowl so that the bowl can hide its lower end and the brush
    // seems to rest inside.
    cairo_translate(cr, 12, -14);
    cairo_rotate(cr, 0.6);
    roundRect(cr, -4, -40, 8, 44, 4);
    fo(cr, pal::plum, 0);
    roundRect(cr, -5, -42, 10, 40, 5);
    fo(cr, pal::lavender);
    roundRect(cr, -8, -2, 16, 16, 3);
    fo(cr, c);
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -40, 4);
    cairo_line_to(cr, 40, 4);
    cairo_curve_to(cr, 38, 34, 22, 40, 0, 40);
    cairo_curve_to(cr, -22, 40, -38, 34, -40, 4);
    cairo_close_path(cr);
    fo(cr, pal::sky);
    // The dye surface is a flat ellipse with the same half width, 40, as the bowl's straight top
    // edge. It must follow the bowl, since it covers that edge and turns it into an opening.
    ellipse(cr, 0, 4, 40, 9);
    fo(cr, c);
    ellipse(cr, -12, 2, 8, 3);
    setColor(cr, pal::white, 0.5);
    cairo_fill(cr);
    gloss(cr, -30, 14, 24, 6, 0.5);
}

void iconTiara(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -42, 22);
    cairo_line_to(cr, -36, -6);
    cairo_line_to(cr, -20, 8);
    // The middle peak at (0, -28) is also the centre of the rose bead added below, so the two have
    // to move together.
    cairo_line_to(cr, 0, -28);
    cairo_line_to(cr, 20, 8);
    cairo_line_to(cr, 36, -6);
    cairo_line_to(cr, 42, 22);
    cairo_curve_to(cr, 14, 30, -14, 30, -42, 22);
    cairo_close_path(cr);
    fo(cr, pal::sunshine);
    circle(cr, 0, 10, 8);
    fo(cr, pal::rose, 2.5);
    circle(cr, -24, 16, 5);
    fo(cr, pal::sky, 2.5);
    circle(cr, 24, 16, 5);
    fo(cr, pal::mint, 2.5);
    dot(cr, 0, -28, 5, pal::rose);
    sparkle(cr, 30, -28, 8);
    sparkle(cr, -30, -24, 5);
}

void iconFaceWash(cairo_t* cr) {
    // A squeezed tube with foam at its nozzle.
    cairo_save(cr);
    cairo_rotate(cr, -0.4);
    // The tube stands on its nozzle: wide at the crimped end at the top and narrowing from 40 to
    // 28 units towards the bottom. Crimp and nozzle overlap or touch its two ends.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -20, -30);
    cairo_line_to(cr, 20, -30);
    cairo_line_to(cr, 14, 26);
    cairo_line_to(cr, -14, 26);
    cairo_close_path(cr);
    fo(cr, pal::sky);
    roundRect(cr, -24, -38, 48, 10, 3);
    fo(cr, darker(pal::sky, 0.15));
    roundRect(cr, -9, 26, 18, 12, 3);
    fo(cr, pal::white);
    heart(cr, 0, -4, 18);
    fo(cr, pal::white, 2.5);
    cairo_restore(cr);
    cloud(cr, 24, 36, 28, 1.0);
    bubble(cr, 34, 16, 6);
    bubble(cr, 40, 4, 4);
}

void iconSpotCream(cairo_t* cr) {
    // Jar with a swirl of cream and a lifted lid.
    roundRect(cr, -34, -4, 68, 40, 12);
    fo(cr, pal::cream);
    // The mint band is as wide as the jar and paints over the inner half of its side rims. The jar
    // outline is therefore stroked again just below.
    roundRect(cr, -34, 8, 68, 14, 0);
    setColor(cr, pal::mint);
    cairo_fill(cr);
    roundRect(cr, -34, -4, 68, 40, 12);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, L);
    cairo_stroke(cr);
    cairo_move_to(cr, -20, -4);
    // The mound is an open curve between two points on the jar's top edge. Filling closes it along
    // that edge.
    cairo_curve_to(cr, -18, -24, 18, -24, 20, -4);
    fo(cr, pal::white);
    cairo_move_to(cr, -6, -14);
    cairo_curve_to(cr, 0, -24, 8, -16, 2, -10);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, pal::sky);
    cairo_stroke(cr);
    cairo_save(cr);
    // The lid gets its own transform so that it can hang tilted above the jar without affecting
    // the heart drawn after the restore.
    cairo_translate(cr, 22, -32);
    cairo_rotate(cr, 0.35);
    roundRect(cr, -24, -8, 48, 16, 7);
    fo(cr, pal::mint);
    cairo_restore(cr);
    heart(cr, 0, 16, 14);
    fo(cr, pal::rose, 2);
}

// Builds the sheet and its three openings as one path. Eye and mouth positions are fractions of rx
// and ry, so they follow the size: with 34 by 42 the eyes are centred at x = +-13.6, y = -5.04 and
// the mouth at y = 21.
void faceSheet(cairo_t* cr, double rx, double ry, Rgb c, double line) {
    ellipse(cr, 0, 0, rx, ry);
    cairo_new_sub_path(cr);
    ellipse(cr, -rx * 0.4, -ry * 0.12, rx * 0.2, ry * 0.12);
    ellipse(cr, rx * 0.4, -ry * 0.12, rx * 0.2, ry * 0.12);
    ellipse(cr, 0, ry * 0.5, rx * 0.28, ry * 0.11);
    // Under the even-odd rule a point inside both the sheet and an opening is crossed twice and
    // stays unpainted, so the background shows through the holes. The rule is set back to winding
    // afterwards, because it would otherwise stay on the context and cut holes wherever later
    // shapes overlap within one path.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillOutline(cr, c, line);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void iconMask(cairo_t* cr) {
    faceSheet(cr, 34, 42, pal::mint, L);
    for (auto [x, y] : {std::pair{-16.0, 12.0}, {18.0, 16.0}, {0.0, -30.0}, {-24.0, -24.0}})
        dot(cr, x, y, 2.5, pal::white);
    sparkle(cr, 34, -34, 8, pal::sunshine);
}

void sponge(cairo_t* cr, Rgb c) {
    // The outline is deliberately uneven, with different heights left and right. The pores reuse
    // the body colour made darker, so any colour passed in gives a matching sponge.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -34, -18);
    cairo_curve_to(cr, -20, -30, 20, -26, 34, -20);
    cairo_curve_to(cr, 40, 0, 38, 12, 34, 20);
    cairo_curve_to(cr, 20, 28, -20, 28, -34, 22);
    cairo_curve_to(cr, -40, 8, -40, -6, -34, -18);
    cairo_close_path(cr);
    fo(cr, c);
    for (auto [x, y, r] : {std::tuple{-18.0, -8.0, 5.0},
                           {4.0, -12.0, 4.0},
                           {20.0, 2.0, 6.0},
                           {-6.0, 10.0, 4.0},
                           {-24.0, 12.0, 3.0},
                           {14.0, 16.0, 3.0}})
        dot(cr, x, y, r, darker(c, 0.2));
}

void iconSponge(cairo_t* cr) {
    sponge(cr, pal::sunshine);
    bubble(cr, 30, -32, 7);
    bubble(cr, 40, -20, 4);
}

// Draws lips centred on the origin with every measure taken from w. For w = 60 the height unit h
// is 30, the corners are at x = +-30 and the dip of the upper lip is at y = -9.
void lips(cairo_t* cr, double w, Rgb c, double line) {
    double h = w * 0.5;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -w / 2, 0);
    cairo_curve_to(cr, -w * 0.3, -h * 0.55, -w * 0.12, -h * 0.6, 0, -h * 0.3);
    cairo_curve_to(cr, w * 0.12, -h * 0.6, w * 0.3, -h * 0.55, w / 2, 0);
    cairo_curve_to(cr, w * 0.3, h * 0.7, -w * 0.3, h * 0.7, -w / 2, 0);
    cairo_close_path(cr);
    fillOutline(cr, c, line);
    cairo_move_to(cr, -w * 0.42, 0);
    cairo_curve_to(cr, -w * 0.2, h * 0.12, w * 0.2, h * 0.12, w * 0.42, 0);
    // The line between the lips scales with the width but is held at 1.5 or more: w = 60 gives
    // 2.4, and the floor takes effect below w = 37.5.
    cairo_set_line_width(cr, std::max(1.5, w * 0.04));
    setColor(cr, darker(c, 0.35));
    cairo_stroke(cr);
    ellipse(cr, -w * 0.12, h * 0.22, w * 0.1, h * 0.08);
    setColor(cr, pal::white, 0.55);
    cairo_fill(cr);
}

void iconLipstick(cairo_t* cr, Rgb c) {
    cairo_save(cr);
    cairo_rotate(cr, 0.45);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -11, -12);
    // The left side stops at y = -30 and the right side at -42, which gives the slanted tip. The
    // stick's base at -12 is then covered by the gold ring.
    cairo_line_to(cr, -11, -30);
    cairo_line_to(cr, 11, -42);
    cairo_line_to(cr, 11, -12);
    cairo_close_path(cr);
    fo(cr, c);
    roundRect(cr, -15, -14, 30, 14, 3);
    fo(cr, pal::sunshine);
    roundRect(cr, -18, 0, 36, 42, 6);
    fo(cr, pal::lavender);
    gloss(cr, -13, 4, 6, 32);
    gloss(cr, -7, -30, 4, 14, 0.5);
    cairo_restore(cr);
}

void compact(cairo_t* cr, Rgb c) {
    circle(cr, 0, 0, 40);
    fo(cr, pal::sunshine);
    circle(cr, 0, 0, 30);
    fo(cr, c);
    circle(cr, -8, -8, 12);
    setColor(cr, pal::white, 0.35);
    cairo_fill(cr);
}

void iconBlush(cairo_t* cr, Rgb c) {
    // compact draws around the origin, so it is moved to (-8, 8) under its own save to leave room
    // for the brush at the upper right.
    cairo_save(cr);
    cairo_translate(cr, -8, 8);
    compact(cr, c);
    cairo_restore(cr);
    // Fluffy brush across it.
    cairo_save(cr);
    cairo_translate(cr, 18, -14);
    cairo_rotate(cr, -0.8);
    roundRect(cr, -5, 4, 10, 34, 5);
    fo(cr, pal::rose);
    roundRect(cr, -7, -4, 14, 10, 3);
    fo(cr, pal::sunshine);
    cairo_move_to(cr, -7, -4);
    // The tuft is an open curve whose two ends lie on the top of the metal ring at y = -4, so tuft
    // and ring meet without a gap.
    cairo_curve_to(cr, -16, -22, 16, -22, 7, -4);
    fo(cr, lighter(c, 0.35));
    cairo_restore(cr);
}

void iconShadow(cairo_t* cr, Rgb c) {
    roundRect(cr, -42, -26, 84, 52, 12);
    fo(cr, pal::rose);
    // One colour yields all three pans: as given, lighter and darker. They are centred at x = -24,
    // 0 and 24.
    Rgb pans[] = {c, lighter(c, 0.45), darker(c, 0.25)};
    for (int i = 0; i < 3; ++i) {
        circle(cr, -24 + i * 24, -2, 10);
        fo(cr, pans[i], 2.5);
    }
    // Applicator wand below.
    cairo_move_to(cr, -30, 38);
    cairo_line_to(cr, 24, 24);
    rimmedStroke(cr, 4, pal::lavender);
    ellipse(cr, 30, 22, 9, 6);
    fo(cr, pal::white, 2.5);
}

// Shared by the eyeliner and brow icons. The pencil flag changes the corner radius, the cone's
// colour and rim, and the details on the body: a lengthwise ridge for a pencil, a coloured end cap
// for the other.
void pen(cairo_t* cr, Rgb body, Rgb tip, bool pencil) {
    cairo_save(cr);
    cairo_rotate(cr, 0.75);
    roundRect(cr, -7, -24, 14, 64, pencil ? 2 : 6);
    fo(cr, body);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -7, -24);
    cairo_line_to(cr, 0, -44);
    cairo_line_to(cr, 7, -24);
    cairo_close_path(cr);
    fo(cr, pencil ? hex(0xF6D8B0) : pal::plum, pencil ? L : 2);
    cairo_new_sub_path(cr);
    // The coloured point shares the apex (0, -44) with the cone. At y = -35 the cone is 3.15 units
    // wide on each side, so a half width of 3 keeps the point just inside it.
    cairo_move_to(cr, -3, -35);
    cairo_line_to(cr, 0, -44);
    cairo_line_to(cr, 3, -35);
    cairo_close_path(cr);
    setColor(cr, tip);
    cairo_fill(cr);
    if (!pencil) {
        roundRect(cr, -8, 28, 16, 12, 4);
        fo(cr, tip);
    } else {
        cairo_move_to(cr, 0, -22);
        cairo_line_to(cr, 0, 36);
        cairo_set_line_width(cr, 2);
        setColor(cr, darker(body, 0.25));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void iconEyeliner(cairo_t* cr, Rgb c) {
    pen(cr, pal::lavender, c, false);
    // The sample stroke is drawn after pen has restored its rotation, so it lies in the icon's own
    // axes and on top of the pen where they meet. The final straight segment is the upward flick
    // at the outer end.
    cairo_move_to(cr, -40, -18);
    cairo_curve_to(cr, -26, -30, -6, -30, 6, -22);
    cairo_line_to(cr, 14, -30);
    cairo_set_line_width(cr, 4);
    setColor(cr, c);
    cairo_stroke(cr);
}

void iconBrow(cairo_t* cr, Rgb c) {
    pen(cr, c, darker(c, 0.2), true);
    cairo_move_to(cr, -40, -20);
    cairo_curve_to(cr, -28, -34, -12, -34, 2, -26);
    cairo_set_line_width(cr, 6);
    setColor(cr, c);
    cairo_stroke(cr);
}

void iconLensCase(cairo_t* cr) {
    roundRect(cr, -40, -6, 80, 30, 14);
    fo(cr, pal::lavender);
    circle(cr, -20, 0, 18);
    fo(cr, pal::sky);
    circle(cr, 20, 0, 18);
    fo(cr, pal::rose);
    circle(cr, -20, 0, 10);
    fo(cr, lighter(pal::sky, 0.5), 2);
    circle(cr, 20, 0, 10);
    fo(cr, lighter(pal::rose, 0.5), 2);
    // The letters are centred on the two lids at x = -20 and 20, and they come after the pale
    // inner discs, which would otherwise cover them.
    text(cr, "L", -20, 0, 12, pal::plum);
    text(cr, "R", 20, 0, 12, pal::plum);
    sparkle(cr, 0, -30, 8, pal::sunshine);
}

void iconMascara(cairo_t* cr, Rgb c) {
    cairo_save(cr);
    cairo_rotate(cr, 0.55);
    roundRect(cr, -10, -2, 20, 44, 8);
    fo(cr, pal::rose);
    gloss(cr, -6, 2, 5, 34);
    roundRect(cr, -3, -32, 6, 32, 3);
    fo(cr, pal::plum, 0);
    ellipse(cr, 0, -36, 7, 13);
    fo(cr, c, 2.5);
    // Seven bristle lines from y = -46.5 to -25.5 stay within the height of the brush ellipse, but
    // run to x = +-9 where the ellipse is only 7 wide, so their ends stick out.
    for (int i = -3; i <= 3; ++i)
        line(cr, -9, -36 + i * 3.5, 9, -36 + i * 3.5, 1.4, darker(c, 0.4));
    cairo_restore(cr);
}

void iconFacePaint(cairo_t* cr, Rgb c) {
    // A painter's palette with blobs and a brush.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -40, 0);
    cairo_curve_to(cr, -40, -34, 36, -40, 40, -6);
    cairo_curve_to(cr, 44, 20, 20, 38, 0, 34);
    cairo_curve_to(cr, -10, 32, -6, 22, -16, 22);
    cairo_curve_to(cr, -30, 22, -40, 18, -40, 0);
    cairo_close_path(cr);
    fo(cr, pal::cream);
    // The thumb hole is simply a white disc, so it stays white whatever background lies under the
    // icon.
    circle(cr, 8, 18, 6);
    fo(cr, pal::white, 2.5);
    // blobs and pos are read with the same index up to 4, so they have to keep equal lengths. The
    // first blob and the brush tip both use the tool's colour.
    Rgb blobs[] = {c, pal::sky, pal::sunshine, pal::mint};
    double pos[][2] = {{-22, -6}, {-6, -20}, {14, -18}, {26, 2}};
    for (int i = 0; i < 4; ++i) {
        circle(cr, pos[i][0], pos[i][1], 7);
        fo(cr, blobs[i], 2.5);
    }
    cairo_move_to(cr, -38, 44);
    cairo_line_to(cr, -6, 8);
    rimmedStroke(cr, 4, pal::rose);
    ellipse(cr, -4, 5, 4, 6);
    fo(cr, c, 2);
}

void iconGlitter(cairo_t* cr, Rgb c) {
    // A shaker jar full of sparkles.
    roundRect(cr, -26, -40, 52, 14, 5);
    fo(cr, pal::lavender);
    for (int i = -1; i <= 1; ++i)
        dot(cr, i * 12, -33, 2.2, pal::plum);
    roundRect(cr, -30, -26, 60, 64, 14);
    fo(cr, lighter(c, 0.6));
    cairo_save(cr);
    // The clip is the jar inset by 2 units with a slightly smaller corner radius. The coloured
    // rectangle from y = 6 down can then overrun it and still end up with rounded corners. The
    // jar's rim is stroked again once the clip is lifted.
    roundRect(cr, -28, -24, 56, 60, 12);
    cairo_clip(cr);
    cairo_rectangle(cr, -30, 6, 60, 40);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
    roundRect(cr, -30, -26, 60, 64, 14);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, L);
    cairo_stroke(cr);
    for (auto [x, y, r] : {std::tuple{-12.0, -8.0, 7.0},
                           {10.0, -12.0, 5.0},
                           {0.0, 20.0, 8.0},
                           {-16.0, 24.0, 4.0},
                           {16.0, 18.0, 5.0}})
        sparkle(cr, x, y, r);
    sparkle(cr, 38, -40, 8, c);
    sparkle(cr, -40, -38, 6, c);
}

// A cotton wipe with the mark of what it removes, crossed out by a sweep.
void iconWipe(cairo_t* cr, int kind, Rgb c) {
    // The cloth and its mark share this tilt. A second save inside adds a scale of one half for
    // the mark alone, so two restores are needed before the untilted swoosh and bubbles.
    cairo_save(cr);
    cairo_rotate(cr, -0.12);
    roundRect(cr, -36, -30, 72, 62, 16);
    fo(cr, pal::white);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -26, -14 + i * 16);
        cairo_curve_to(cr, -10, -20 + i * 16, 10, -8 + i * 16, 26, -14 + i * 16);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0xE8DDF0));
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_scale(cr, 0.5, 0.5);
    // kind selects the mark: lips, a smudge, two discs, a fan of lashes or a heart, and two
    // sparkles for other values. toolIcon passes 0 to 5 together with the colour of the tool whose
    // work is wiped off.
    switch (kind) {
    case 0:
        lips(cr, 60, c, 0);
        break;
    case 1:
        ellipse(cr, 0, 0, 26, 18);
        setColor(cr, c, 0.8);
        cairo_fill(cr);
        break;
    case 2:
        for (int i = 0; i < 2; ++i) {
            circle(cr, -16 + i * 32, 0, 14);
            setColor(cr, c);
            cairo_fill(cr);
        }
        break;
    case 3:
        for (int i = -3; i <= 3; ++i)
            line(cr, i * 8, 6, i * 11, -16, 4, c);
        break;
    case 4:
        heart(cr, 0, 0, 44);
        setColor(cr, c);
        cairo_fill(cr);
        break;
    default:
        sparkle(cr, -12, -6, 16, c);
        sparkle(cr, 14, 10, 12, c);
        break;
    }
    cairo_restore(cr);
    cairo_restore(cr);
    // Little swoosh and bubbles: it cleans.
    cairo_move_to(cr, 22, 40);
    cairo_curve_to(cr, 34, 36, 42, 26, 44, 14);
    cairo_set_line_width(cr, 3);
    setColor(cr, pal::sky);
    cairo_stroke(cr);
    bubble(cr, 38, -34, 7);
    bubble(cr, 44, -20, 4);
}

void iconModels(cairo_t* cr) {
    // Three little faces side by side: the models to choose from.
    Rgb hairs[] = {hex(0x9A5B3C), hex(0xF2C14E), hex(0x4A3340)};
    // The three arrays are read in parallel. The middle face is last and larger, so it is drawn
    // over the inner edges of the two side faces.
    double xs[] = {-27, 27, 0};
    double ys[] = {14, 14, 2};
    double rs[] = {18, 18, 23};
    for (int i = 0; i < 3; ++i) {
        double x = xs[i], y = ys[i], r = rs[i];
        circle(cr, x, y - r * 0.15, r * 1.15);
        fo(cr, hairs[i]);
        circle(cr, x, y + r * 0.1, r);
        fo(cr, pal::skin);
        cairo_new_sub_path(cr);
        // With y pointing down, the arc from pi to 2 pi is the upper half of the face circle. The
        // curve then leads back from right to left across the forehead, so the closed area forms
        // the fringe.
        cairo_arc(cr, x, y + r * 0.1, r, kPi, 2 * kPi);
        cairo_curve_to(cr, x + r * 0.5, y - r * 0.3, x - r * 0.2, y - r * 0.1, x - r, y + r * 0.1);
        fo(cr, hairs[i], 2.5);
        dot(cr, x - r * 0.38, y + r * 0.28, r * 0.12, pal::plum);
        dot(cr, x + r * 0.38, y + r * 0.28, r * 0.12, pal::plum);
        dot(cr, x - r * 0.55, y + r * 0.55, r * 0.14, pal::blush, 0.8);
        dot(cr, x + r * 0.55, y + r * 0.55, r * 0.14, pal::blush, 0.8);
        // Angles between 0 and pi lie below the centre, so this arc is a smile. The dots before it
        // have used up their paths; with a current point left over, cairo_arc would add a line to
        // the start of the mouth.
        cairo_arc(cr, x, y + r * 0.5, r * 0.22, 0.15 * kPi, 0.85 * kPi);
        cairo_set_line_width(cr, 2);
        setColor(cr, pal::plum);
        cairo_stroke(cr);
    }
}

void iconTweezers(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, 0.7);
    // side mirrors one arm into the other. The tips end at 0.5 on either side of the axis, leaving
    // a gap of one unit, and the arms meet at the top, where the rose cap then covers the joint.
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, -42);
        cairo_line_to(cr, side * 12, 20);
        cairo_line_to(cr, side * 3, 42);
        cairo_line_to(cr, side * 0.5, 42);
        cairo_line_to(cr, side * 5, 18);
        cairo_line_to(cr, 0, -30);
        cairo_close_path(cr);
        fo(cr, side < 0 ? hex(0xE4EAF2) : pal::sky);
    }
    roundRect(cr, -4, -46, 8, 12, 4);
    fo(cr, pal::rose);
    cairo_restore(cr);
    dot(cr, -30, 30, 7, pal::red);
    circle(cr, -30, 30, 7);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    sparkle(cr, -14, 34, 6, pal::sunshine);
}

} // namespace

// The numbers listed are the ones for which toolIcon passes its colour on to the drawing. toolIcon
// also asks for these colours itself when it draws the matching wipes; other numbers get rose.
Rgb toolColor(int tool) {
    switch (tool) {
    case 11:
        return hex(0xF8578A);
    case 18:
        return hex(0xFF5A6E);
    case 20:
        return hex(0xFF9EB5);
    case 22:
        return pal::lavender;
    case 24:
        return pal::plum;
    case 25:
        return hex(0x7A4A2E);
    case 27:
        return hex(0x2E2230);
    case 29:
        return pal::rose;
    case 31:
        return hex(0xFFC24A);
    default:
        return pal::rose;
    }
}

// Draws one icon around the current origin; an unknown number draws nothing. The cases from 33 to
// 42 change the scale, and some the origin, without restoring them, so a caller that goes on
// drawing must wrap the call in cairo_save and cairo_restore.
void toolIcon(cairo_t* cr, int tool, Rgb c) {
    switch (tool) {
    case 0:
        iconShampoo(cr);
        break;
    case 1:
        iconShower(cr);
        break;
    case 2:
        iconDryer(cr);
        break;
    case 3:
        iconScissors(cr);
        break;
    case 4:
        iconCurler(cr);
        break;
    case 5:
        iconGrower(cr);
        break;
    case 6:
        iconWaveComb(cr);
        break;
    case 7:
        iconPonytail(cr);
        break;
    case 8:
        iconBraider(cr);
        break;
    case 9:
        iconBobBrush(cr);
        break;
    case 10:
        iconSpray(cr);
        break;
    case 11:
        iconDye(cr, c);
        break;
    case 12:
        iconTiara(cr);
        break;
    case 13:
        iconFoamShampoo(cr);
        break;
    case 14:
        iconFaceWash(cr);
        break;
    case 15:
        iconSpotCream(cr);
        break;
    case 16:
        iconMask(cr);
        break;
    case 17:
        iconSponge(cr);
        break;
    case 18:
        iconLipstick(cr, c);
        break;
    case 19:
        // Wipes ignore the colour passed in and take that of the tool they undo, here 18, so the
        // mark on the cloth matches that tool's default colour.
        iconWipe(cr, 0, toolColor(18));
        break;
    case 20:
        iconBlush(cr, c);
        break;
    case 21:
        iconWipe(cr, 1, toolColor(20));
        break;
    case 22:
        iconShadow(cr, c);
        break;
    case 23:
        iconWipe(cr, 2, toolColor(22));
        break;
    case 24:
        iconEyeliner(cr, c);
        break;
    case 25:
        iconBrow(cr, c);
        break;
    case 26:
        iconLensCase(cr);
        break;
    case 27:
        iconMascara(cr, c);
        break;
    case 28:
        iconWipe(cr, 3, toolColor(27));
        break;
    case 29:
        iconFacePaint(cr, c);
        break;
    case 30:
        iconWipe(cr, 4, toolColor(29));
        break;
    case 31:
        iconGlitter(cr, c);
        break;
    case 32:
        iconWipe(cr, 5, toolColor(31));
        break;
    case 33:
        // Worn items are drawn in larger or smaller units than icons, so each gets its own factor.
        // The shirt's sleeves reach about 98 from the centre, which 0.42 brings down to about 41.
        cairo_scale(cr, 0.42, 0.42);
        top(cr, Top::Tee, pal::sky, Pattern::Heart, pal::rose);
        break;
    case 34:
        cairo_scale(cr, 0.62, 0.62);
        // The offset is applied after the scale and so counts in the skirt's units. It brings the
        // waistband's top from -112 to -62, which is about -38 in icon units, and so centres a
        // garment that hangs from the waist.
        cairo_translate(cr, 0, 50);
        bottom(cr, Bottom::Pleated, pal::rose, Pattern::None, pal::white);
        break;
    case 35:
        cairo_scale(cr, 1.45, 1.45);
        cairo_translate(cr, 0, -8);
        shoe(cr, Shoe::Flat, pal::lavender, pal::rose);
        break;
    case 36:
        cairo_scale(cr, 0.9, 0.9);
        cairo_translate(cr, 0, -8);
        necklace(cr, 1, pal::rose);
        break;
    case 37:
        cairo_scale(cr, 1.3, 1.3);
        // The two moves add up: -14 places the first earring, then +28 puts the second at +14. At
        // a scale of 1.3 they end up 18.2 on either side of the centre.
        cairo_translate(cr, -14, 0);
        earring(cr, 0, pal::rose);
        cairo_translate(cr, 28, 0);
        earring(cr, 0, pal::rose);
        break;
    case 38:
        cairo_scale(cr, 0.8, 0.8);
        bag(cr, 0, pal::rose, pal::sunshine);
        break;
    case 39:
        cairo_scale(cr, 0.52, 0.52);
        glasses(cr, 0, pal::rose);
        break;
    case 40:
        cairo_scale(cr, 2.2, 2.2);
        bracelet(cr, 0, pal::mint);
        break;
    case 41:
        cairo_scale(cr, 0.46, 0.46);
        stocking(cr, pal::rose, Pattern::Stripes, pal::white);
        break;
    case 42:
        cairo_scale(cr, 0.29, 0.29);
        dress(cr, Dress::Princess, pal::lavender, Pattern::None, pal::rose);
        break;
    case 43:
        iconModels(cr);
        break;
    case 44:
        iconTweezers(cr);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- worn things

void top(cairo_t* cr, Top style, Rgb c, Pattern pattern, Rgb accent) {
    const double w = 5; // outline at worn size
    // Rebuilds the garment's outline on each call. It is needed once for the base colour, once as
    // a clip and once for the rim, because clipping and stroking use up the path. Keeping the
    // shape in one place makes the three passes line up.
    auto body = [&] {
        cairo_new_sub_path(cr);
        // A tank top has no sleeves and needs a different outline throughout, so this branch
        // finishes the path and returns early.
        if (style == Top::Tank) {
            cairo_move_to(cr, -36, -84);
            cairo_curve_to(cr, -30, -60, 30, -60, 36, -84);
            cairo_line_to(cr, 50, -80);
            cairo_curve_to(cr, 50, -50, 60, -30, 62, -10);
            cairo_line_to(cr, 66, 82);
            cairo_line_to(cr, -66, 82);
            cairo_line_to(cr, -62, -10);
            cairo_curve_to(cr, -60, -30, -50, -50, -50, -80);
            cairo_close_path(cr);
            return;
        }
        bool longSleeve = style == Top::Hoodie || style == Top::Sweater;
        double sy = longSleeve ? 60 : 4;  // sleeve end height
        double sx = longSleeve ? 96 : 98; // sleeve end reach
        cairo_move_to(cr, -26, -86);
        cairo_curve_to(cr, -16, -70, 16, -70, 26, -86);
        cairo_line_to(cr, 60, -78);
        // The sleeve's opening runs from (sx, sy - 24) to (sx - 28, sy). That is (96, 36) to (68,
        // 60) for long sleeves and (98, -20) to (70, 4) for short ones; the left side mirrors
        // both.
        cairo_curve_to(cr, 80, -70, 90, -40, sx, sy - 24);
        cairo_line_to(cr, sx - 28, sy);
        cairo_line_to(cr, 64, -30);
        cairo_line_to(cr, 66, 82);
        cairo_line_to(cr, -66, 82);
        cairo_line_to(cr, -64, -30);
        cairo_line_to(cr, -sx + 28, sy);
        cairo_line_to(cr, -sx, sy - 24);
        cairo_curve_to(cr, -90, -40, -80, -70, -60, -78);
        cairo_close_path(cr);
    };
    body();
    // Only the base colour is wanted here, so the rim width is 0. The rim has to wait until the
    // pattern and the hem band are down.
    fillOutline(cr, c, 0);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    patternFill(cr, pattern, accent, -100, -90, 200, 180, 30);
    // Hem band.
    cairo_rectangle(cr, -70, 68, 140, 16);
    // The band runs past the sides and below the hem at y = 82. Since it is still inside the clip,
    // it takes the garment's exact edge.
    setColor(cr, darker(c, 0.15));
    cairo_fill(cr);
    cairo_restore(cr);
    body();
    // Stroked after the clip is lifted, since the clip would cut away the outer half of the line.
    // Being last, it also covers the cut edges of the pattern and the band.
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    // Both styles share the two mirrored collar flaps and the three buttons. The sailor style
    // differs in the collar's colour and adds a red scarf, which is drawn before the buttons.
    if (style == Top::Collar || style == Top::Sailor) {
        Rgb col = style == Top::Sailor ? pal::sky : pal::white;
        for (double side : {-1.0, 1.0}) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0, -70);
            cairo_line_to(cr, side * 26, -86);
            cairo_line_to(cr, side * 44, -80);
            cairo_curve_to(cr, side * 40, -56, side * 20, -46, 0, -52);
            cairo_close_path(cr);
            fillOutline(cr, col, w);
        }
        if (style == Top::Sailor) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0, -50);
            cairo_line_to(cr, -14, -30);
            cairo_line_to(cr, 0, -36);
            cairo_line_to(cr, 14, -30);
            cairo_close_path(cr);
            fillOutline(cr, pal::red, 3);
        }
        for (int i = 0; i < 3; ++i) {
            circle(cr, 0, -20 + i * 26, 5);
            fillOutline(cr, pal::white, 2);
        }
    } else if (style == Top::Hoodie) {
        cairo_move_to(cr, -10, -72);
        cairo_line_to(cr, -14, -36);
        cairo_move_to(cr, 10, -72);
        cairo_line_to(cr, 14, -36);
        cairo_set_line_width(cr, 4);
        setColor(cr, pal::white);
        cairo_stroke(cr);
        roundRect(cr, -40, 20, 80, 40, 14);
        fillOutline(cr, darker(c, 0.1), 4);
    } else if (style == Top::Sweater) {
        for (double side : {-1.0, 1.0}) {
            // The cuff is 28 wide, so subtracting 14 centres it on x = +-84. It covers y = 40 to
            // 56, close to the end of the long sleeve.
            roundRect(cr, side * 84 - 14, 40, 28, 16, 6);
            fillOutline(cr, darker(c, 0.15), 4);
        }
    }
    // Neckline trim.
    cairo_move_to(cr, style == Top::Tank ? -36 : -26, style == Top::Tank ? -84 : -86);
    // These curves repeat the neckline at the start of body, with the starting point chosen above
    // in the same way. A change to either neckline has to be made in both places.
    if (style == Top::Tank)
        cairo_curve_to(cr, -30, -60, 30, -60, 36, -84);
    else
        cairo_curve_to(cr, -16, -70, 16, -70, 26, -86);
    cairo_set_line_width(cr, 4);
    setColor(cr, lighter(c, 0.5));
    cairo_stroke(cr);
    gloss(cr, -52, -60, 14, 60, 0.3);
}

void bottom(cairo_t* cr, Bottom style, Rgb c, Pattern pattern, Rgb accent) {
    // The waistband is at the same place for every style so that all sit alike on the figure.
    const double w = 5;
    const double top = -108;
    // Returns to the same outline for fill, clip and rim, in the same order of passes as for tops.
    // Every style starts at the waist line, with a half width of 62 or 64.
    auto shape = [&] {
        cairo_new_sub_path(cr);
        switch (style) {
        case Bottom::Jeans:
            cairo_move_to(cr, -64, top);
            cairo_line_to(cr, 64, top);
            cairo_line_to(cr, 70, 110);
            cairo_line_to(cr, 12, 110);
            cairo_line_to(cr, 2, -40);
            cairo_line_to(cr, -2, -40);
            cairo_line_to(cr, -12, 110);
            cairo_line_to(cr, -70, 110);
            cairo_close_path(cr);
            break;
        case Bottom::Shorts:
            cairo_move_to(cr, -64, top);
            cairo_line_to(cr, 64, top);
            cairo_line_to(cr, 74, -10);
            cairo_line_to(cr, 8, -4);
            cairo_line_to(cr, 0, -50);
            cairo_line_to(cr, -8, -4);
            cairo_line_to(cr, -74, -10);
            cairo_close_path(cr);
            break;
        case Bottom::LongSkirt:
            cairo_move_to(cr, -62, top);
            cairo_line_to(cr, 62, top);
            cairo_curve_to(cr, 70, -40, 80, 40, 82, 96);
            cairo_curve_to(cr, 30, 108, -30, 108, -82, 96);
            cairo_curve_to(cr, -80, 40, -70, -40, -62, top);
            cairo_close_path(cr);
            break;
        case Bottom::Tutu:
            cairo_move_to(cr, -62, top);
            cairo_line_to(cr, 62, top);
            cairo_line_to(cr, 84, -30);
            // Eight scallops of 21 units run from x = 84 to 84 - 168 = -84, so the last one ends
            // exactly opposite the first and the closing line forms the left side.
            for (int i = 0; i < 8; ++i) {
                double x0 = 84 - i * 21;
                cairo_curve_to(cr, x0 - 4, -16, x0 - 17, -16, x0 - 21, -30);
            }
            cairo_close_path(cr);
            break;
        case Bottom::Pleated:
            cairo_move_to(cr, -62, top);
            cairo_line_to(cr, 62, top);
            cairo_line_to(cr, 82, -6);
            cairo_curve_to(cr, 30, 4, -30, 4, -82, -6);
            cairo_close_path(cr);
            break;
        }
    };
    shape();
    fillOutline(cr, c, 0);
    cairo_save(cr);
    shape();
    cairo_clip(cr);
    // The box starts at y = -100, behind the waistband, and reaches 110, the hem of the longest
    // style. Shorter styles rely on the clip to cut the rest.
    patternFill(cr, pattern, accent, -90, -100, 180, 210, 30);
    if (style == Bottom::Pleated || style == Bottom::Tutu) {
        // Seven folds fan out from 14 apart under the waistband to 24 apart at y = 10. That is
        // below the hem of both styles, so the clip ends each fold at the cloth's edge.
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, i * 14, top + 14);
            cairo_line_to(cr, i * 24, 10);
        }
        cairo_set_line_width(cr, 3);
        setColor(cr, darker(c, 0.18));
        cairo_stroke(cr);
    }
    if (style == Bottom::Jeans || style == Bottom::Shorts) {
        cairo_move_to(cr, 0, top + 16);
        cairo_line_to(cr, 0, -50);
        cairo_set_line_width(cr, 3);
        setColor(cr, darker(c, 0.25));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    shape();
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    // The band covers y = -112 to -94 and is 132 wide, a little wider than any of the waists. It
    // is drawn after the rim to hide the top edge and the upper ends of folds and seams.
    roundRect(cr, -66, top - 4, 132, 18, 6);
    fillOutline(cr, darker(c, 0.15), w);
    if (style == Bottom::Jeans || style == Bottom::Shorts) dot(cr, 0, top + 5, 4, pal::sunshine);
    if (style == Bottom::Pleated || style == Bottom::LongSkirt) {
        // A small bow at the waist.
        heart(cr, 40, top + 5, 16);
        fillOutline(cr, accent, 3);
    }
}

void dress(cairo_t* cr, Dress style, Rgb c, Pattern pattern, Rgb accent) {
    const double w = 5;
    // hem and flare feed the outline, the pattern box and the folds, so a new length or width only
    // has to be set here. The gown is the longest and widest.
    const double hem = style == Dress::Gown ? 160 : 120;
    const double flare = style == Dress::Gown ? 108 : (style == Dress::Princess ? 100 : 84);
    auto bodice = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -26, -160);
        cairo_curve_to(cr, -16, -144, 16, -144, 26, -160);
        cairo_line_to(cr, 50, -156);
        // Two sleeve forms: an open one reaching x = 90 for these two styles and a small cap to x
        // = 74 for the others. The left half of the outline makes the same choice again further
        // down and must mirror it.
        if (style == Dress::Sailor || style == Dress::Sun) {
            cairo_curve_to(cr, 72, -150, 84, -128, 90, -104);
            cairo_line_to(cr, 66, -92);
        } else {
            cairo_curve_to(cr, 64, -150, 70, -140, 74, -128);
            cairo_curve_to(cr, 66, -118, 62, -108, 58, -96);
        }
        cairo_line_to(cr, 52, -40);
        cairo_curve_to(cr, 80, 0, flare, 60, flare + 6, hem);
        if (style == Dress::Princess || style == Dress::Gown) {
            // Six scallops divide the full hem width of 2 * flare + 12. For the princess style
            // that is 212, or about 35.3 each, leading from x = 106 to -106, where the left side
            // of the skirt begins.
            for (int i = 0; i < 6; ++i) {
                double x0 = flare + 6 - i * (2 * flare + 12) / 6;
                double x1 = x0 - (2 * flare + 12) / 6;
                cairo_curve_to(cr, x0 - 6, hem + 14, x1 + 6, hem + 14, x1, hem);
            }
        } else {
            cairo_curve_to(cr, 40, hem + 10, -40, hem + 10, -flare - 6, hem);
        }
        cairo_curve_to(cr, -flare, 60, -80, 0, -52, -40);
        if (style == Dress::Sailor || style == Dress::Sun) {
            cairo_line_to(cr, -66, -92);
            cairo_line_to(cr, -90, -104);
            cairo_curve_to(cr, -84, -128, -72, -150, -50, -156);
        } else {
            cairo_curve_to(cr, -62, -108, -66, -118, -74, -128);
            cairo_curve_to(cr, -70, -140, -64, -150, -50, -156);
        }
        cairo_close_path(cr);
    };
    bodice();
    fillOutline(cr, c, 0);
    cairo_save(cr);
    bodice();
    cairo_clip(cr);
    // The box starts at the waist, y = -40, so the pattern stays off the bodice. Its height of hem
    // + 60 carries it 20 units past the hem, far enough to cover the scallops.
    patternFill(cr, pattern, accent, -120, -40, 240, hem + 60, 34);
    if (style == Dress::Princess || style == Dress::Gown) {
        // Layered skirt: a lighter over-skirt and soft folds.
        cairo_move_to(cr, -70, -40);
        cairo_curve_to(cr, -40, 20, -20, 40, 0, 50);
        cairo_curve_to(cr, 20, 40, 40, 20, 70, -40);
        cairo_close_path(cr);
        setColor(cr, lighter(c, 0.35));
        cairo_fill(cr);
        // Five folds spread from 14 apart near the waist to 36 apart at the hem. They are drawn
        // inside the clip and after the lighter over-skirt, so they show on both layers.
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(cr, i * 14, 0);
            cairo_curve_to(cr, i * 20, 50, i * 30, 90, i * 36, hem);
        }
        cairo_set_line_width(cr, 3);
        setColor(cr, darker(c, 0.15));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    bodice();
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    // Waist sash with a bow.
    cairo_move_to(cr, -54, -44);
    cairo_curve_to(cr, -20, -36, 20, -36, 54, -44);
    // The sash is stroked twice like a rimmed stroke, but with the worn outline of 5 and not the
    // icon rim: 14 + 10 = 24 in plum, then 14 in the accent colour. It comes after the clip is
    // lifted, so it can wrap slightly past the waist.
    cairo_set_line_width(cr, 14 + 2 * w);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    cairo_move_to(cr, -54, -44);
    cairo_curve_to(cr, -20, -36, 20, -36, 54, -44);
    cairo_set_line_width(cr, 14);
    setColor(cr, accent);
    cairo_stroke(cr);
    cairo_save(cr);
    // The bow is drawn around its knot, so this shift alone places it on the sash. Both wings meet
    // at the origin, where the round knot covers them.
    cairo_translate(cr, 0, -40);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -16, -16, -32, -6, -28, 8);
    cairo_curve_to(cr, -24, 16, -10, 10, 0, 0);
    cairo_curve_to(cr, 16, -16, 32, -6, 28, 8);
    cairo_curve_to(cr, 24, 16, 10, 10, 0, 0);
    fillOutline(cr, accent, 4);
    circle(cr, 0, 0, 7);
    fillOutline(cr, lighter(accent, 0.3), 3);
    cairo_restore(cr);
    if (style == Dress::Sailor) {
        for (double side : {-1.0, 1.0}) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0, -140);
            cairo_line_to(cr, side * 26, -160);
            cairo_line_to(cr, side * 48, -154);
            cairo_curve_to(cr, side * 44, -128, side * 20, -116, 0, -122);
            cairo_close_path(cr);
            fillOutline(cr, pal::white, 4);
        }
    }
    if (style == Dress::Party || style == Dress::Gown) {
        for (auto [x, y] : {std::pair{-30.0, -110.0}, {24.0, -96.0}, {-4.0, -130.0}, {36.0, -124.0}})
            sparkle(cr, x, y, 7, pal::white);
    }
    gloss(cr, -44, -130, 12, 70, 0.3);
}

void shoe(cairo_t* cr, Shoe style, Rgb c, Rgb accent) {
    const double w = 4;
    // The shaft is drawn before the foot so that the foot covers its lower end and the two read as
    // one boot.
    if (style == Shoe::Boot) {
        roundRect(cr, -18, -28, 34, 40, 8);
        fillOutline(cr, c, w);
        roundRect(cr, -20, -30, 38, 10, 5);
        fillOutline(cr, accent, w);
    }
    // Side view, toe to the right.
    cairo_new_sub_path(cr);
    // A heeled shoe starts 8 units higher at the back. The last curve of this outline must end at
    // the same height, so it repeats the test.
    cairo_move_to(cr, -26, style == Shoe::Heel ? -2 : 6);
    cairo_curve_to(cr, -10, 0, 10, -2, 20, 0);
    cairo_curve_to(cr, 32, 2, 34, 22, 26, 24);
    cairo_line_to(cr, -26, 24);
    cairo_curve_to(cr, -32, 20, -32, 10, -26, style == Shoe::Heel ? -2 : 6);
    cairo_close_path(cr);
    // A sandal shows a cream footbed here, and its own colour goes to the straps added later.
    fillOutline(cr, style == Shoe::Sandal ? pal::cream : c, w);
    if (style == Shoe::Heel) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -26, 18);
        cairo_line_to(cr, -20, 18);
        cairo_line_to(cr, -22, 30);
        cairo_line_to(cr, -26, 30);
        cairo_close_path(cr);
        fillOutline(cr, darker(c, 0.2), 3);
        dot(cr, 14, 8, 5, accent);
    }
    // The sole overlaps the bottom of the upper at y = 24 and hides that edge, together with the
    // top of a heel block, so it has to follow both.
    roundRect(cr, -30, 20, 62, 8, 4);
    fillOutline(cr, style == Shoe::Sneaker ? pal::white : darker(c, 0.25), w);
    switch (style) {
    case Shoe::Sneaker:
        for (int i = 0; i < 3; ++i)
            line(cr, -4 + i * 7, 2, 2 + i * 7, 10, 3, pal::white);
        star(cr, -14, 12, 6, 3, 5);
        fillOutline(cr, accent, 2);
        break;
    case Shoe::Flat:
        heart(cr, 18, 8, 14);
        fillOutline(cr, accent, 2.5);
        break;
    case Shoe::Sandal:
        // Each strap gets its plum stroke and then its colour before the next one begins. The rim
        // is 2.5 on each side, from a width of 10 under one of 5.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, -20 + i * 16, 20);
            cairo_line_to(cr, -14 + i * 16, 2);
            cairo_set_line_width(cr, 5 + 2 * 2.5);
            setColor(cr, pal::plum);
            cairo_stroke(cr);
            cairo_move_to(cr, -20 + i * 16, 20);
            cairo_line_to(cr, -14 + i * 16, 2);
            cairo_set_line_width(cr, 5);
            setColor(cr, c);
            cairo_stroke(cr);
        }
        dot(cr, 10, 2, 4, accent);
        break;
    case Shoe::Boot:
        for (int i = 0; i < 2; ++i)
            dot(cr, 8, -12 + i * 12, 3, accent);
        break;
    case Shoe::Heel:
        // Nothing to add here, since the heel and its ornament were already drawn before the sole.
        break;
    }
    gloss(cr, -18, 4, 24, 4, 0.45);
}

void stocking(cairo_t* cr, Rgb c, Pattern pattern, Rgb accent) {
    auto shape = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -22, -96);
        cairo_line_to(cr, 22, -96);
        cairo_line_to(cr, 18, 70);
        cairo_curve_to(cr, 18, 80, 22, 86, 20, 94);
        cairo_line_to(cr, -18, 94);
        cairo_curve_to(cr, -24, 86, -20, 76, -18, 70);
        cairo_close_path(cr);
    };
    shape();
    fillOutline(cr, c, 0);
    cairo_save(cr);
    shape();
    cairo_clip(cr);
    // With step 20 the rows start at y = -80 and the last is at 80, which gives nine stripes of 9
    // units each down the leg. The clip trims them to the stocking's sides.
    patternFill(cr, pattern, accent, -30, -90, 60, 190, 20);
    cairo_restore(cr);
    shape();
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The cuff is slightly wider than the leg and covers its top edge at y = -96, hiding the upper
    // rim.
    roundRect(cr, -24, -98, 48, 14, 5);
    fillOutline(cr, darker(c, 0.15), 4);
}

void necklace(cairo_t* cr, int style, Rgb c) {
    // A loop hanging from the neck, pendant at the bottom centre.
    if (style == 0 || style == 3) {
        for (int i = 0; i <= 12; ++i) {
            // Thirteen beads run from 0.05 pi to 0.95 pi, which leaves the loop open at the neck.
            // Positive sines point down, so the middle bead, i = 6, is the lowest, at (0, 16).
            double a = kPi * (0.05 + 0.9 * i / 12.0);
            double x = std::cos(a) * 48, y = std::sin(a) * 38 - 22;
            circle(cr, x, y, style == 0 ? 6 : 5);
            fillOutline(cr, style == 0 ? pal::white : (i % 2 ? c : pal::sunshine), 2.5);
        }
        if (style == 3) {
            for (int k = 0; k < 5; ++k) {
                double a = k * 2 * kPi / 5;
                circle(cr, std::cos(a) * 8, 24 + std::sin(a) * 8, 6);
                fillOutline(cr, c, 2.5);
            }
            dot(cr, 0, 24, 5, pal::sunshine);
        }
        return;
    }
    cairo_new_sub_path(cr);
    // The chain's lowest point is -22 + 48 = 26. The pendant is centred at y = 30 and drawn
    // afterwards, so it covers the chain there and seems to hang from it.
    cairo_arc(cr, 0, -22, 48, 0.05 * kPi, 0.95 * kPi);
    cairo_set_line_width(cr, 3 + 2 * 2.5);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -22, 48, 0.05 * kPi, 0.95 * kPi);
    cairo_set_line_width(cr, 3);
    setColor(cr, pal::sunshine);
    cairo_stroke(cr);
    if (style == 1)
        heart(cr, 0, 30, 30);
    else
        star(cr, 0, 30, 17, 8, 5);
    fillOutline(cr, c, 3.5);
    dot(cr, -5, 24, 3, pal::white, 0.7);
}

void earring(cairo_t* cr, int style, Rgb c) {
    // The stud at y = -16 is common to all styles, and the ornament hangs below it.
    circle(cr, 0, -16, 4);
    fillOutline(cr, pal::sunshine, 2);
    switch (style) {
    case 0:
        line(cr, 0, -12, 0, -2, 2, pal::plum);
        heart(cr, 0, 8, 18);
        fillOutline(cr, c, 2.5);
        break;
    case 1:
        star(cr, 0, 2, 11, 5, 5);
        fillOutline(cr, c, 2.5);
        break;
    default:
        cairo_new_sub_path(cr);
        // The hoop leaves a gap of 0.2 pi, or 36 degrees, centred on the top below the stud. It is
        // stroked at 8 and then at 4, which leaves a rim of 2 on each side.
        cairo_arc(cr, 0, 0, 10, -0.4 * kPi, 1.4 * kPi);
        cairo_set_line_width(cr, 4 + 4);
        setColor(cr, pal::plum);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 10, -0.4 * kPi, 1.4 * kPi);
        cairo_set_line_width(cr, 4);
        setColor(cr, c);
        cairo_stroke(cr);
        circle(cr, 0, 11, 5);
        fillOutline(cr, pal::white, 2);
        break;
    }
}

void bag(cairo_t* cr, int style, Rgb c, Rgb accent) {
    const double w = 4;
    // Handle loop on top.
    cairo_new_sub_path(cr);
    // The arc from pi to 2 pi is the upper half circle. It is drawn first, so the bag's body
    // covers or meets its two ends at y = -22.
    cairo_arc(cr, 0, -22, 24, kPi, 2 * kPi);
    cairo_set_line_width(cr, 6 + 2 * w);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -22, 24, kPi, 2 * kPi);
    cairo_set_line_width(cr, 6);
    setColor(cr, darker(c, 0.2));
    cairo_stroke(cr);
    switch (style) {
    case 0:
        heart(cr, 0, 8, 84);
        fillOutline(cr, c, w);
        break;
    case 2:
        circle(cr, 0, 14, 36);
        fillOutline(cr, c, w);
        break;
    default:
        roundRect(cr, -38, -22, 76, 72, 12);
        fillOutline(cr, c, w);
        break;
    }
    // The second choice adds the fastening: a flap with a button, a star, or a rimmed clasp for
    // the rest. The clasp sits at y = 4 on the heart and at 10 otherwise, to suit the shape of the
    // body.
    if (style == 1) {
        roundRect(cr, -38, -22, 76, 22, 10);
        fillOutline(cr, darker(c, 0.12), w);
        dot(cr, 0, 0, 6, accent);
    } else if (style == 3) {
        star(cr, 0, 16, 18, 8, 5);
        fillOutline(cr, accent, 3);
    } else {
        dot(cr, 0, style == 0 ? 4 : 10, 6, accent);
        circle(cr, 0, style == 0 ? 4 : 10, 6);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    gloss(cr, -26, -14, 8, 26, 0.4);
}

void glasses(cairo_t* cr, int style, Rgb c) {
    // Lenses over the eyes at +-38.
    for (double side : {-1.0, 1.0}) {
        double x = side * 38;
        cairo_save(cr);
        cairo_translate(cr, x, 0);
        if (style == 0)
            heart(cr, 0, -2, 62);
        else if (style == 1)
            circle(cr, 0, 0, 26);
        else
            star(cr, 0, 2, 32, 16, 5);
        // The lens shape depends on the style, so a copy of its path serves the fill and both
        // frame strokes without repeating the choice. It must be appended again before each
        // stroke, under the same transform, and destroyed at the end.
        cairo_path_t* path = cairo_copy_path(cr);
        // Style 1 gets a pale, half-transparent glass through which the eyes stay visible; the
        // other styles get a dark tint of the frame's colour.
        setColor(cr, style == 1 ? lighter(pal::sky, 0.6) : darker(c, 0.45), style == 1 ? 0.5 : 0.85);
        cairo_fill(cr);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, 7 + 4);
        setColor(cr, pal::plum);
        cairo_stroke(cr);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, 7);
        setColor(cr, c);
        cairo_stroke(cr);
        cairo_path_destroy(path);
        ellipse(cr, -8, -8, 6, 4);
        setColor(cr, pal::white, 0.7);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The bridge spans x = -12 to 12, which is the inner edge of a round lens: 38 - 26 = 12. The
    // side arms start at 64, the outer edge, for the same reason.
    cairo_move_to(cr, -12, -6);
    cairo_curve_to(cr, -4, -12, 4, -12, 12, -6);
    rimmedStroke(cr, 5, c);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 64, -10);
        cairo_line_to(cr, side * 84, -14);
        rimmedStroke(cr, 5, c);
    }
}

void bracelet(cairo_t* cr, int style, Rgb c) {
    // A band seen from the front, round the wrist.
    if (style == 1) {
        roundRect(cr, -18, -9, 36, 18, 9);
        fillOutline(cr, pal::sunshine, 3);
        dot(cr, 0, 0, 4, c);
        gloss(cr, -12, -6, 16, 4, 0.6);
        return;
    }
    for (int i = 0; i < 5; ++i) {
        // Beads are 8 apart but up to 12 wide, so each one overlaps the bead to its left. White
        // and c alternate, with white at both ends.
        circle(cr, -16 + i * 8, 0, style == 0 ? 6 : 4.5);
        fillOutline(cr, i % 2 ? c : pal::white, 2);
    }
    if (style == 2) {
        heart(cr, 0, 9, 14);
        fillOutline(cr, pal::rose, 2);
    }
}

void headwear(cairo_t* cr, int style, Rgb c) {
    const double w = 4.5;
    switch (style) {
    case 0: // bow
        // Both wings start and finish at the origin as one path. The knot is drawn at the end
        // because it hides the point where they and the crease lines converge.
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -30, -40, -72, -24, -62, 8);
        cairo_curve_to(cr, -56, 34, -20, 20, 0, 0);
        cairo_curve_to(cr, 30, -40, 72, -24, 62, 8);
        cairo_curve_to(cr, 56, 34, 20, 20, 0, 0);
        fillOutline(cr, c, w);
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, side * 14, -4);
            cairo_curve_to(cr, side * 30, -14, side * 44, -10, side * 50, 0);
            cairo_set_line_width(cr, 3);
            setColor(cr, darker(c, 0.2));
            cairo_stroke(cr);
        }
        roundRect(cr, -13, -14, 26, 28, 9);
        fillOutline(cr, lighter(c, 0.25), w);
        break;
    case 1: // flower clip
        for (int k = 0; k < 6; ++k) {
            // Petals sit 60 degrees apart on a radius of 22, and each overlaps the one before it.
            // The yellow centre follows to cover their inner ends.
            double a = k * 2 * kPi / 6;
            circle(cr, std::cos(a) * 22, std::sin(a) * 22, 16);
            fillOutline(cr, c, w);
        }
        circle(cr, 0, 0, 14);
        fillOutline(cr, pal::sunshine, w);
        ellipse(cr, 42, 16, 16, 8);
        fillOutline(cr, hex(0x5CC98A), w);
        break;
    case 2:   // tiara
    case 6: { // crown
        // Both styles share the base, the jewels and the sparkle. The flag picks the upper
        // outline, the colour of the side jewels and whether the points carry beads.
        bool crown = style == 6;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -70, 30);
        if (crown) {
            cairo_line_to(cr, -62, -34);
            cairo_line_to(cr, -32, -4);
            cairo_line_to(cr, 0, -44);
            cairo_line_to(cr, 32, -4);
            cairo_line_to(cr, 62, -34);
            cairo_line_to(cr, 70, 30);
        } else {
            cairo_curve_to(cr, -50, -10, -30, -10, -20, -6);
            cairo_line_to(cr, 0, -42);
            cairo_line_to(cr, 20, -6);
            cairo_curve_to(cr, 30, -10, 50, -10, 70, 30);
        }
        cairo_curve_to(cr, 30, 18, -30, 18, -70, 30);
        cairo_close_path(cr);
        fillOutline(cr, pal::sunshine, w);
        circle(cr, 0, 4, 11);
        fillOutline(cr, c, 3);
        for (double side : {-1.0, 1.0}) {
            circle(cr, side * 36, 12, 7);
            fillOutline(cr, crown ? pal::sky : lighter(c, 0.3), 3);
        }
        if (crown)
            for (double x : {-62.0, 0.0, 62.0})
                dot(cr, x, x == 0 ? -44 : -34, 6, pal::rose);
        sparkle(cr, 50, -30, 10);
        break;
    }
    case 3: // headband with hearts
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 50, 78, 1.08 * kPi, 1.92 * kPi);
        rimmedStroke(cr, 12, c);
        for (int i = -1; i <= 1; ++i) {
            // 1.5 pi points straight up, so the hearts are spread 0.3 radians to either side of
            // the top of the band. The middle one lies at (0, 50 - 78), that is (0, -28).
            double a = 1.5 * kPi + i * 0.3;
            heart(cr, std::cos(a) * 78, 50 + std::sin(a) * 78, 30);
            fillOutline(cr, i ? pal::rose : pal::sunshine, 3.5);
        }
        break;
    case 4: // flower crown
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 60, 80, 1.1 * kPi, 1.9 * kPi);
        rimmedStroke(cr, 6, hex(0x5CC98A));
        for (int i = -3; i <= 3; ++i) {
            double a = 1.5 * kPi + i * 0.12;
            double x = std::cos(a) * 80, y = 60 + std::sin(a) * 80;
            // The order of tests matters: i = -3, 0 and 3 take c first, then the odd values -1 and
            // 1 become rose and -2 and 2 sky. A negative odd number leaves a remainder of -1,
            // which still counts as true.
            Rgb petals = i % 3 == 0 ? c : (i % 2 ? pal::rose : pal::sky);
            for (int k = 0; k < 5; ++k) {
                double b = k * 2 * kPi / 5;
                circle(cr, x + std::cos(b) * 8, y + std::sin(b) * 8, 7);
                fillOutline(cr, petals, 2.5);
            }
            dot(cr, x, y, 5, pal::sunshine);
        }
        break;
    default: // star pins
        for (int i = 0; i < 3; ++i) {
            double x = -44 + i * 44, y = i == 1 ? -14 : 8;
            // The pin is drawn before its star so that the star covers the middle of it.
            line(cr, x - 16, y + 22, x + 10, y - 4, 5, darker(c, 0.3));
            star(cr, x, y, 22, 10, 5, i * 0.2);
            fillOutline(cr, i == 1 ? pal::sunshine : c, w);
            dot(cr, x - 5, y - 4, 3, pal::white, 0.8);
        }
        break;
    }
}

void iris(cairo_t* cr, Rgb c, bool starry) {
    // The layers are painted from back to front: rimmed disc, darker inner disc, star or pupil,
    // then highlights. The inner disc is shifted down by 3, which leaves a broader band of the
    // lighter colour at the top.
    ellipse(cr, 0, 0, 14, 16);
    fillOutline(cr, c, 2.5);
    ellipse(cr, 0, 3, 10, 11);
    setColor(cr, darker(c, 0.25));
    cairo_fill(cr);
    // The starry variant replaces the dark pupil with a white star, so the iris colour remains the
    // darkest part apart from the rim.
    if (starry) {
        star(cr, 0, 2, 8, 3.5, 5);
        setColor(cr, pal::white, 0.9);
        cairo_fill(cr);
    } else {
        ellipse(cr, 0, 2, 6, 7);
        setColor(cr, hex(0x2E2230));
        cairo_fill(cr);
    }
    dot(cr, -5, -6, 4, pal::white);
    dot(cr, 5, 6, 2, pal::white, 0.8);
}

} // namespace artgen::items
