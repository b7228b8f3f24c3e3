/*
 * Draws the parts of two cartoon characters with cairo, adding filled and outlined shapes straight
 * onto the context it is given. Offsets are pixels multiplied by s and added to the given point,
 * so a part keeps its proportions at other scales. Later shapes cover earlier ones, so the order
 * of the calls decides what hides what. part() runs such a drawing on a new picture, and
 * snip::whole stacks the snip parts into one standing figure.
 */
#include "Characters.h"

#include <cmath>

namespace artgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

// The dark oval of an open eye with its glint at the top right; Snip and Mia share it.
void openEye(cairo_t* cr, double x, double cy, double s) {
    // The glint is painted after the dark oval and sits up and to the right for both eyes, so the
    // light seems to come from one side.
    ellipse(cr, x, cy, 11 * s, 15 * s);
    setColor(cr, pal::plum);
    cairo_fill(cr);
    ellipse(cr, x + 3 * s, cy - 6 * s, 4.5 * s, 5 * s);
    setColor(cr, pal::white);
    cairo_fill(cr);
}
} // namespace

Picture part(int w, int h, const std::function<void(cairo_t*, double, double)>& draw) {
    Picture p(w, h);
    // The halves are taken as doubles, so an odd width such as 45 is centred at 22.5 and not at
    // 22.
    draw(p.cr(), w / 2.0, h / 2.0);
    return p;
}

namespace snip {

void body(cairo_t* cr, double cx, double cy, double s) {
    // Teeth first, so the spine's outline covers their roots.
    const int teeth = 9;
    const double tw = 14 * s, spineW = 170 * s, spineH = 92 * s;
    const double top = cy - 74 * s;
    for (int i = 0; i < teeth; ++i) {
        // At s = 1 the nine centres run from cx - 69 to cx + 69 in steps of 17.25, which leaves
        // 3.25 between teeth 14 wide.
        double x = cx - spineW / 2 + 16 * s + i * (spineW - 32 * s) / (teeth - 1);
        // The teeth begin 20 above the lower edge of the spine, so their rounded tops disappear
        // when the spine is painted over them.
        roundRect(cr, x - tw / 2, top + spineH - 20 * s, tw, 70 * s, tw / 2);
        fillOutline(cr, lighter(pal::lavender, 0.15), 4 * s);
    }
    roundRect(cr, cx - spineW / 2, top, spineW, spineH, 44 * s);
    fillOutline(cr, pal::rose, 5 * s);
    gloss(cr, cx - spineW / 2 + 30 * s, top + 9 * s, spineW * 0.5, 12 * s, 0.5);
    // Cheeks and smile; the eyes are their own part so they can blink.
    ellipse(cr, cx - 52 * s, top + 60 * s, 14 * s, 9 * s);
    ellipse(cr, cx + 52 * s, top + 60 * s, 14 * s, 9 * s);
    setColor(cr, hex(0xFF6F98), 0.6);
    cairo_fill(cr);
    // cairo_arc draws a line from the current point if there is one; a new sub-path makes sure
    // there is none.
    cairo_new_sub_path(cr);
    // Angles grow clockwise on screen because y points down, so the sweep from 0.15 pi to 0.85 pi
    // passes the lowest point and makes a smile.
    cairo_arc(cr, cx, top + 52 * s, 16 * s, 0.15 * kPi, 0.85 * kPi);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 5 * s);
    cairo_stroke(cr);
}

void eyes(cairo_t* cr, double cx, double cy, double s, bool open) {
    // side is -1 for the left eye and 1 for the right, which mirrors the offsets about cx.
    for (int side = -1; side <= 1; side += 2) {
        double x = cx + side * 28 * s;
        if (open) {
            openEye(cr, x, cy, s);
        } else {
            cairo_new_sub_path(cr);
            // The negative arc runs from 0.9 pi down to 0.1 pi, again through the lowest point, so
            // a shut eye is a line that sags in the middle.
            cairo_arc_negative(cr, x, cy - 4 * s, 11 * s, 0.9 * kPi, 0.1 * kPi);
            setColor(cr, pal::plum);
            cairo_set_line_width(cr, 5 * s);
            cairo_stroke(cr);
        }
    }
}

void arm(cairo_t* cr, double cx, double cy, double s) {
    ellipse(cr, cx, cy, 15 * s, 15 * s);
    fillOutline(cr, pal::rose, 4.5 * s);
}

void foot(cairo_t* cr, double cx, double cy, double s) {
    ellipse(cr, cx, cy, 21 * s, 11 * s);
    fillOutline(cr, pal::sunshine, 4.5 * s);
}

void tuft(cairo_t* cr, double cx, double cy, double s) {
    // The curl is traced twice because cairo_stroke clears the path. A dark stroke 13 wide under a
    // yellow one 6 wide leaves a rim of 3.5 on both sides.
    cairo_move_to(cr, cx, cy + 22 * s);
    cairo_curve_to(cr, cx - 4 * s, cy - 4 * s, cx + 18 * s, cy - 18 * s, cx + 14 * s, cy - 2 * s);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 13 * s);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy + 22 * s);
    cairo_curve_to(cr, cx - 4 * s, cy - 4 * s, cx + 18 * s, cy - 18 * s, cx + 14 * s, cy - 2 * s);
    setColor(cr, pal::sunshine);
    cairo_set_line_width(cr, 6 * s);
    cairo_stroke(cr);
}

void blade(cairo_t* cr, double cx, double cy, double s, bool upper) {
    // d mirrors the half about the horizontal through the pivot; apart from that the two halves
    // differ in the colour of the loop. At s = 1 the upper tip lies at (68, -2) from the pivot and
    // its loop at (-46, -16).
    const double d = upper ? -1 : 1;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 6 * s, cy);
    cairo_curve_to(cr, cx + 20 * s, cy + d * 12 * s, cx + 50 * s, cy + d * 10 * s, cx + 68 * s,
                   cy + d * 2 * s);
    cairo_line_to(cr, cx + 66 * s, cy - d * 3 * s);
    cairo_line_to(cr, cx - 6 * s, cy - d * 3 * s);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xE9E4F5), 4 * s);
    // Handle arm and loop.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx - 30 * s, cy + d * 12 * s);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 11 * s);
    cairo_stroke(cr);
    ellipse(cr, cx - 46 * s, cy + d * 16 * s, 17 * s, 13 * s);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 13 * s);
    // The path is kept for the narrower coloured stroke that follows, which leaves a dark rim of
    // 3.5 inside and outside the loop.
    cairo_stroke_preserve(cr);
    setColor(cr, upper ? pal::mint : pal::sky);
    cairo_set_line_width(cr, 6 * s);
    cairo_stroke(cr);
    // The pivot screw comes last, over the place where blade and handle arm meet.
    ellipse(cr, cx, cy, 5 * s, 5 * s);
    setColor(cr, pal::sunshine);
    cairo_fill_preserve(cr);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 2.5 * s);
    cairo_stroke(cr);
}

void shadow(cairo_t* cr, double cx, double cy, double s) {
    ellipse(cr, cx, cy, 75 * s, 12 * s);
    setColor(cr, pal::plum, 0.18);
    cairo_fill(cr);
}

// g is the ground line and heights are subtracted from it, as y points down. Feet and tuft are
// drawn before the body, so the spine hides the root of the tuft: the curl starts at g - 168 and
// the spine's top edge is at g - 174.
void whole(cairo_t* cr, double cx, double g, double s) {
    shadow(cr, cx, g, s);
    foot(cr, cx - 34 * s, g - 8 * s, s);
    foot(cr, cx + 34 * s, g - 8 * s, s);
    tuft(cr, cx + 4 * s, g - 190 * s, s);
    body(cr, cx, g - 100 * s, s);
    eyes(cr, cx, g - 140 * s, s, true);
    arm(cr, cx - 92 * s, g - 112 * s, s);
    // Scissors held up in the right hand, slightly open.
    cairo_save(cr);
    // Moving the origin to the pivot lets both halves turn about it, so they are drawn at (0, 0).
    cairo_translate(cr, cx + 112 * s, g - 128 * s);
    cairo_rotate(cr, -0.5);
    // This inner save undoes the first half's turn before the second is applied. The halves end up
    // 0.2 radians to either side of the common tilt of -0.5, that is 0.4 apart.
    cairo_save(cr);
    cairo_rotate(cr, -0.2);
    blade(cr, 0, 0, s * 0.8, false);
    cairo_restore(cr);
    cairo_rotate(cr, 0.2);
    blade(cr, 0, 0, s * 0.8, true);
    cairo_restore(cr);
    // Drawn after the scissors, so the hand covers the handles and seems to hold them.
    arm(cr, cx + 92 * s, g - 112 * s, s);
}

} // namespace snip

namespace girl {

void hairBack(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 95 * s, cy - 30 * s);
    cairo_curve_to(cr, cx - 110 * s, cy - 140 * s, cx + 110 * s, cy - 140 * s, cx + 95 * s, cy - 30 * s);
    cairo_curve_to(cr, cx + 115 * s, cy + 40 * s, cx + 100 * s, cy + 100 * s, cx + 70 * s, cy + 122 * s);
    cairo_curve_to(cr, cx + 40 * s, cy + 105 * s, cx - 40 * s, cy + 105 * s, cx - 70 * s, cy + 122 * s);
    // Ends on the starting point, so closing the path adds no visible straight edge.
    cairo_curve_to(cr, cx - 100 * s, cy + 100 * s, cx - 115 * s, cy + 40 * s, cx - 95 * s, cy - 30 * s);
    cairo_close_path(cr);
    fillOutline(cr, pal::hairBrown, 5 * s);
    // Two soft strands of light.
    cairo_move_to(cr, cx - 70 * s, cy + 10 * s);
    cairo_curve_to(cr, cx - 75 * s, cy + 50 * s, cx - 65 * s, cy + 80 * s, cx - 55 * s, cy + 95 * s);
    // A second sub-path: one stroke call paints both strands.
    cairo_move_to(cr, cx + 70 * s, cy + 10 * s);
    cairo_curve_to(cr, cx + 75 * s, cy + 50 * s, cx + 65 * s, cy + 80 * s, cx + 55 * s, cy + 95 * s);
    setColor(cr, lighter(pal::hairBrown, 0.35));
    cairo_set_line_width(cr, 6 * s);
    cairo_stroke(cr);
}

void head(cairo_t* cr, double cx, double cy, double s) {
    // Ears come before the face, whose outline at 76 covers the inner part of ears centred at 74.
    ellipse(cr, cx - 74 * s, cy + 8 * s, 14 * s, 18 * s);
    fillOutline(cr, pal::skin, 4.5 * s);
    ellipse(cr, cx + 74 * s, cy + 8 * s, 14 * s, 18 * s);
    fillOutline(cr, pal::skin, 4.5 * s);
    ellipse(cr, cx, cy, 76 * s, 78 * s);
    fillOutline(cr, pal::skin, 5 * s);
    ellipse(cr, cx - 44 * s, cy + 30 * s, 15 * s, 10 * s);
    // Both cheeks go into one path and are filled with the same translucent colour.
    ellipse(cr, cx + 44 * s, cy + 30 * s, 15 * s, 10 * s);
    setColor(cr, pal::blush, 0.65);
    cairo_fill(cr);
    // Open happy mouth.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 17 * s, cy + 34 * s);
    cairo_curve_to(cr, cx - 12 * s, cy + 56 * s, cx + 12 * s, cy + 56 * s, cx + 17 * s, cy + 34 * s);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xE8587A), 4 * s);
    ellipse(cr, cx, cy + 47 * s, 7 * s, 4 * s);
    setColor(cr, hex(0xFFB3C6));
    cairo_fill(cr);
}

void eyes(cairo_t* cr, double cx, double cy, double s, bool open) {
    for (int side = -1; side <= 1; side += 2) {
        double x = cx + side * 32 * s;
        if (open) {
            openEye(cr, x, cy, s);
            // A second, smaller glint low on the left, which the shared eye does not have.
            ellipse(cr, x - 4 * s, cy + 6 * s, 2 * s, 2 * s);
            setColor(cr, pal::white);
            cairo_fill(cr);
            // Lashes.
            cairo_move_to(cr, x + side * 9 * s, cy - 10 * s);
            cairo_line_to(cr, x + side * 16 * s, cy - 16 * s);
            setColor(cr, pal::plum);
            cairo_set_line_width(cr, 3.5 * s);
            cairo_stroke(cr);
        } else {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, cy - 4 * s, 11 * s, 0.15 * kPi, 0.85 * kPi);
            setColor(cr, pal::plum);
            cairo_set_line_width(cr, 5 * s);
            cairo_stroke(cr);
        }
    }
}

void bangs(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 88 * s, cy + 40 * s);
    cairo_curve_to(cr, cx - 100 * s, cy - 60 * s, cx + 100 * s, cy - 60 * s, cx + 88 * s, cy + 40 * s);
    // Scalloped fringe: three soft locks.
    cairo_curve_to(cr, cx + 70 * s, cy + 10 * s, cx + 45 * s, cy + 5 * s, cx + 30 * s, cy + 22 * s);
    cairo_curve_to(cr, cx + 15 * s, cy - 2 * s, cx - 10 * s, cy - 2 * s, cx - 22 * s, cy + 18 * s);
    // The three locks run back from right to left and end where the outline began, at the left
    // temple.
    cairo_curve_to(cr, cx - 40 * s, cy + 0 * s, cx - 70 * s, cy + 5 * s, cx - 88 * s, cy + 40 * s);
    cairo_close_path(cr);
    fillOutline(cr, pal::hairBrown, 5 * s);
    cairo_move_to(cr, cx - 40 * s, cy - 22 * s);
    cairo_curve_to(cr, cx - 20 * s, cy - 32 * s, cx + 10 * s, cy - 32 * s, cx + 30 * s, cy - 26 * s);
    setColor(cr, lighter(pal::hairBrown, 0.4));
    cairo_set_line_width(cr, 7 * s);
    cairo_stroke(cr);
}

void bow(cairo_t* cr, double cx, double cy, double s) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + side * 20 * s, cy - 30 * s, cx + side * 42 * s, cy - 22 * s,
                       cx + side * 40 * s, cy);
        cairo_curve_to(cr, cx + side * 42 * s, cy + 22 * s, cx + side * 20 * s, cy + 30 * s, cx, cy);
        cairo_close_path(cr);
        fillOutline(cr, pal::sunshine, 4.5 * s);
    }
    // The knot is painted last and hides the point where the two loops meet.
    ellipse(cr, cx, cy, 10 * s, 11 * s);
    fillOutline(cr, hex(0xFFC43D), 4.5 * s);
}

void body(cairo_t* cr, double cx, double cy, double s) {
    const double top = cy - 100 * s;
    // Legs and shoes.
    for (int side = -1; side <= 1; side += 2) {
        // The legs start at top + 120, and the dress painted afterwards hangs down to about top +
        // 147, so their upper ends stay hidden.
        roundRect(cr, cx + side * 24 * s - 9 * s, top + 120 * s, 18 * s, 70 * s, 8 * s);
        fillOutline(cr, pal::skin, 4 * s);
        ellipse(cr, cx + side * 27 * s, top + 192 * s, 19 * s, 11 * s);
        fillOutline(cr, pal::lavender, 4.5 * s);
    }
    // Dress: a bell of rose with a cream collar and a mint belt.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 34 * s, top);
    cairo_line_to(cr, cx + 34 * s, top);
    cairo_curve_to(cr, cx + 45 * s, top + 50 * s, cx + 70 * s, top + 110 * s, cx + 72 * s, top + 140 * s);
    cairo_curve_to(cr, cx + 30 * s, top + 150 * s, cx - 30 * s, top + 150 * s, cx - 72 * s, top + 140 * s);
    cairo_curve_to(cr, cx - 70 * s, top + 110 * s, cx - 45 * s, top + 50 * s, cx - 34 * s, top);
    cairo_close_path(cr);
    fillOutline(cr, pal::rose, 5 * s);
    for (int i = 0; i < 4; ++i) {
        // Four dots 24 apart, at -36, -12, 12 and 36; the odd ones sit 8 lower.
        ellipse(cr, cx - 36 * s + i * 24 * s, top + 110 * s + (i % 2) * 8 * s, 5 * s, 5 * s);
        setColor(cr, pal::white, 0.85);
        cairo_fill(cr);
    }
    roundRect(cr, cx - 42 * s, top + 52 * s, 84 * s, 14 * s, 7 * s);
    fillOutline(cr, pal::mint, 4 * s);
    cairo_new_sub_path(cr);
    // The collar starts 2 below the top of the dress and is painted after it, so it covers the
    // neckline.
    cairo_move_to(cr, cx - 34 * s, top + 2 * s);
    cairo_curve_to(cr, cx - 24 * s, top + 24 * s, cx - 6 * s, top + 22 * s, cx, top + 12 * s);
    cairo_curve_to(cr, cx + 6 * s, top + 22 * s, cx + 24 * s, top + 24 * s, cx + 34 * s, top + 2 * s);
    cairo_close_path(cr);
    fillOutline(cr, pal::cream, 4 * s);
}

void arm(cairo_t* cr, double cx, double cy, double s) {
    // The sleeve's centre is 12 below top and the hand's 86 below it. The sleeve is drawn last, so
    // it covers the shoulder end of the arm.
    const double top = cy - 48 * s;
    roundRect(cr, cx - 11 * s, top, 22 * s, 82 * s, 11 * s);
    fillOutline(cr, pal::skin, 4.5 * s);
    ellipse(cr, cx, top + 86 * s, 14 * s, 14 * s);
    fillOutline(cr, pal::skin, 4.5 * s);
    // Puffed sleeve.
    ellipse(cr, cx, top + 12 * s, 18 * s, 16 * s);
    fillOutline(cr, pal::rose, 4.5 * s);
}

} // namespace girl

} // namespace artgen
