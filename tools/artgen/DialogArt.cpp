// Pictures of the loading caption's dots and of the dialogs: the wait dialog's clock and skip
// button, and the Chinese picture of the hair grower that the purchase dialogs show.
#include "Generators.h"

#include <cmath>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The outline is centred on the radius, so the dot reaches 10.5 + 1.75 = 12.25 from the middle of
// the 28 pixel canvas and keeps 1.75 clear on each side. A larger radius or outline has to fit in
// that margin.
void loadingDot(Output& out, Rgb base, const std::string& rel) {
    Picture p(28, 28);
    cairo_t* cr = p.cr();
    ellipse(cr, 14, 14, 10.5, 10.5);
    fillOutline(cr, base, 3.5);
    ellipse(cr, 11, 10, 4, 2.6);
    setColor(cr, pal::white, 0.7);
    cairo_fill(cr);
    out.save(p, rel);
}

// A round alarm clock in sky blue with two bells, showing ten past ten.
void clock(Output& out) {
    // Painted back to front: the body drawn later hides the lower parts of the bells and the upper
    // ends of the legs, so neither needs an exact joint.
    Picture p(96, 96);
    cairo_t* cr = p.cr();
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        // Translating before rotating turns each bell about its own centre, at x = 23 and x = 73.
        // The other order would swing it around the canvas corner.
        cairo_translate(cr, 48 + side * 25, 20);
        cairo_rotate(cr, side * 0.6);
        cairo_new_path(cr);
        // With y pointing down, the arc from pi to 2 pi is the upper half of the circle, and
        // closing it gives the bell a flat base.
        cairo_arc(cr, 0, 4, 13, kPi, 2 * kPi);
        cairo_close_path(cr);
        fillOutline(cr, pal::sunshine, 4);
        cairo_restore(cr);
    }
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 48 + side * 20, 80);
        cairo_line_to(cr, 48 + side * 28, 90);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, pal::plum);
        cairo_stroke(cr);
    }
    ellipse(cr, 48, 54, 35, 35);
    fillOutline(cr, pal::sky, 5);
    ellipse(cr, 48, 54, 26, 26);
    fillOutline(cr, pal::cream, 3);
    // Steps of three leave marks at twelve, three, six and nine. The angle runs clockwise from the
    // top, hence sin for x and minus cos for y: i = 3 gives pi / 2 and the point (68, 54).
    for (int i = 0; i < 12; i += 3) {
        const double a = i * kPi / 6;
        ellipse(cr, 48 + std::sin(a) * 20, 54 - std::cos(a) * 20, 2.4, 2.4);
        setColor(cr, pal::rose);
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 48, 54);
    cairo_line_to(cr, 48 - 12, 54 - 8);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 48, 54);
    cairo_line_to(cr, 48 + 14, 54 - 13);
    cairo_stroke(cr);
    // Drawn after the hands so that it covers the joint where both start.
    ellipse(cr, 48, 54, 4, 4);
    setColor(cr, pal::rose);
    cairo_fill(cr);
    gloss(cr, 30, 24, 36, 8, 0.5);
    out.save(p, "common/common_clock.png");
}

// Two forward triangles, the sign of skipping ahead.
void fastForward(cairo_t* cr, double cx, double cy, double s) {
    // The triangles overlap by 0.04 s and share one path, so they are painted as one shape.
    for (double dx : {-0.28, 0.28}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx + (dx - 0.3) * s, cy - s * 0.38);
        cairo_line_to(cr, cx + (dx + 0.3) * s, cy);
        cairo_line_to(cr, cx + (dx - 0.3) * s, cy + s * 0.38);
        cairo_close_path(cr);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.14);
    setColor(cr, pal::white);
    // Stroking in the fill colour rounds the corners and widens the sign to about 1.3 s; the
    // preserved path is then filled.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void skipButton(Output& out, const std::string& label, const std::string& rel) {
    Picture p(240, 96);
    cairo_t* cr = p.cr();
    pillButton(cr, 4, 4, 232, 88, pal::lavender, false);
    // Middle of the button's face, not of the whole button: pillButton keeps the lowest 8 of its
    // 88 for the lip, so the face runs from 4 to 84 and its middle is 44. This must follow any
    // change of the lip there.
    const double faceY = 4 + (96 - 8 - 8) / 2.0;
    const double tw = textWidth(cr, label, 40);
    const double iconW = 52;
    // Centres icon and label as one group on x = 120. For a label 80 wide, x0 is 54, the icon's
    // centre 74 and the label's centre 146, so the group runs from 54 to 186.
    const double x0 = 120 - (tw + iconW) / 2;
    fastForward(cr, x0 + 20, faceY, 40);
    text(cr, label, x0 + iconW + tw / 2, faceY, 40, pal::white, 3.5);
    out.save(p, rel);
}

// The hair grower: a mint bottle with a dropper cap and a label, here with its Chinese name.
void hairGrowerChinese(Output& out) {
    Picture p(128, 128);
    cairo_t* cr = p.cr();
    // Bulb, collar and bottle are centred on x = 64 and overlap by a few pixels, each later part
    // covering the seam of the one before.
    roundRect(cr, 52, 8, 24, 22, 8);
    fillOutline(cr, pal::rose, 4);
    roundRect(cr, 46, 26, 36, 14, 4);
    fillOutline(cr, pal::lavender, 4);
    roundRect(cr, 26, 38, 76, 82, 22);
    fillOutline(cr, pal::mint, 5);
    roundRect(cr, 32, 62, 64, 38, 10);
    fillOutline(cr, pal::cream, 3);
    text(cr, "增发", 64, 81, 24, pal::rose, 0);
    gloss(cr, 36, 44, 22, 12, 0.55);
    for (int i = 0; i < 3; ++i) {
        const double x = 38 + i * 26;
        cairo_move_to(cr, x, 110);
        cairo_curve_to(cr, x + 6, 104, x + 12, 112, x + 18, 106);
        cairo_set_line_width(cr, 3);
        setColor(cr, pal::white, 0.8);
        cairo_stroke(cr);
    }
    out.save(p, "UI_CH/hair_daoju_zengfaye.png");
}

} // namespace

void generateDialogs(Output& out) {
    loadingDot(out, pal::rose, "logo/loading_dot_rose.png");
    loadingDot(out, pal::lavender, "logo/loading_dot_lavender.png");
    loadingDot(out, pal::mint, "logo/loading_dot_mint.png");
    clock(out);
    skipButton(out, "Skip", "common/common_btn_skip.png");
    skipButton(out, "跳过", "UI_CH/common_btn_skip.png");
    hairGrowerChinese(out);
}

} // namespace artgen
