// Pictures of the lucky wheel: the wheel with its six sectors, its pointer, the prizes drawn on
// the sectors (another spin, coins, a new wish) and the hand that points at the spin button.
#include "Generators.h"

#include <cmath>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Sector k spans 60 k to 60 k + 60 degrees counter-clockwise from the top.
void wheel(Output& out) {
    Picture p(440, 440);
    cairo_t* cr = p.cr();
    const double c = 220, r = 200;
    const Rgb colours[6] = {pal::sunshine, pal::rose, pal::mint, pal::lavender, pal::sky, pal::rose};
    ellipse(cr, c, c, r + 14, r + 14);
    fillOutline(cr, pal::gold, kLine);
    for (int k = 0; k < 6; ++k) {
        // cairo angles run clockwise from the right; "a degrees counter-clockwise from the top" is
        // -90 - a there.
        const double from = (-90.0 - 60.0 * (k + 1)) * kPi / 180, to = (-90.0 - 60.0 * k) * kPi / 180;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, r, from, to);
        cairo_close_path(cr);
        fillOutline(cr, k % 2 ? lighter(colours[k], 0.25) : colours[k], 4);
    }
    for (int i = 0; i < 12; ++i) {
        const double a = (i * 30 + 15) * kPi / 180;
        ellipse(cr, c + std::sin(a) * (r + 7), c - std::cos(a) * (r + 7), 4.5, 4.5);
        setColor(cr, pal::cream);
        cairo_fill(cr);
    }
    ellipse(cr, c, c, 34, 34);
    fillOutline(cr, pal::cream, kLine);
    star(cr, c, c, 20, 9, 5);
    fillOutline(cr, pal::sunshine, 3);
    out.save(p, "lucky/lucky_wheel.png");
}

void pointer(Output& out) {
    Picture p(80, 100);
    cairo_t* cr = p.cr();
    cairo_move_to(cr, 40, 92);
    cairo_curve_to(cr, 20, 60, 8, 44, 8, 32);
    cairo_arc(cr, 40, 32, 32, kPi, 2 * kPi);
    cairo_curve_to(cr, 72, 44, 60, 60, 40, 92);
    cairo_close_path(cr);
    fillOutline(cr, pal::rose, kLine);
    ellipse(cr, 40, 32, 12, 12);
    fillOutline(cr, pal::cream, 3);
    out.save(p, "lucky/lucky_pointer.png");
}

// Another spin: a round arrow around a star.
void again(Output& out) {
    Picture p(96, 96);
    cairo_t* cr = p.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 48, 48, 34, -0.3 * kPi, 1.35 * kPi);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::sky);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    const double a = -0.3 * kPi;
    const double x = 48 + 34 * std::cos(a), y = 48 + 34 * std::sin(a);
    cairo_move_to(cr, x - 14, y - 8);
    cairo_line_to(cr, x + 10, y - 12);
    cairo_line_to(cr, x + 4, y + 12);
    cairo_close_path(cr);
    fillOutline(cr, pal::sky, 3.5);
    star(cr, 48, 50, 18, 8, 5);
    fillOutline(cr, pal::sunshine, 3);
    out.save(p, "lucky/lucky_again.png");
}

void coins(Output& out) {
    Picture p(96, 96);
    cairo_t* cr = p.cr();
    coin(cr, 34, 58, 22);
    coin(cr, 62, 62, 22);
    coin(cr, 48, 36, 24);
    out.save(p, "lucky/lucky_coins.png");
}

// The reset item: a new wish card with a sparkle.
void wish(Output& out) {
    Picture p(96, 96);
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, 48, 52);
    cairo_rotate(cr, -0.15);
    roundRect(cr, -28, -34, 56, 68, 10);
    fillOutline(cr, pal::cream, 4);
    heart(cr, 0, 2, 30);
    fillOutline(cr, pal::rose, 3);
    cairo_restore(cr);
    star(cr, 74, 20, 14, 5, 4);
    fillOutline(cr, pal::sunshine, 3);
    out.save(p, "lucky/lucky_wish.png");
}

void hand(Output& out) {
    Picture p(80, 80);
    arrow(p.cr(), 40, 40, 60, false, pal::rose);
    out.save(p, "lucky/lucky_hand.png");
}

} // namespace

void generateLucky(Output& out) {
    wheel(out);
    pointer(out);
    again(out);
    coins(out);
    wish(out);
    hand(out);
}

} // namespace artgen
