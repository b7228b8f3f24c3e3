// Pictures of the daily sign-in card: the card under a striped shop awning like the street's,
// one wrapped tile for each of the seven days' gifts, the progress trough and its fill, and the
// two bonus chests (three days and seven days), and the glow behind today's gift.
#include "Generators.h"

#include <cstdio>

namespace artgen {

namespace {

constexpr int kCardW = 540, kCardH = 780;
const Rgb kDayColours[7] = {pal::rose,     pal::sky, pal::mint, pal::sunshine,
                            pal::lavender, pal::sky, pal::rose};

void awning(cairo_t* cr, double x, double y, double w, int stripes) {
    const double sw = w / stripes;
    for (int i = 0; i < stripes; ++i) {
        cairo_new_path(cr);
        const double left = x + i * sw;
        cairo_move_to(cr, left, y);
        cairo_line_to(cr, left + sw, y);
        cairo_line_to(cr, left + sw, y + 44);
        cairo_arc(cr, left + sw / 2, y + 44, sw / 2, 0, 3.14159265358979);
        cairo_close_path(cr);
        fillOutline(cr, i % 2 ? pal::cream : pal::rose, 4);
    }
}

void cardPicture(Output& out) {
    Picture p(kCardW, kCardH);
    cairo_t* cr = p.cr();
    card(cr, 4, 40, kCardW - 8, kCardH - 44, 44);
    // The title ribbon sits on the awning (the card writes its caption there).
    awning(cr, 18, 8, kCardW - 36, 10);
    roundRect(cr, 120, 18, 300, 50, 22);
    fillOutline(cr, darker(pal::rose, 0.1), kLine);
    gloss(cr, 128, 22, 284, 18, 0.35);
    out.save(p, "signin/signin_bg.png");
}

void dayTiles(Output& out) {
    for (int d = 1; d <= 7; ++d) {
        const Rgb c = kDayColours[d - 1];
        Picture p(124, 124);
        cairo_t* cr = p.cr();
        roundRect(cr, 6, 14, 112, 104, 22);
        fillOutline(cr, lighter(c, 0.55), kLine);
        // A ribbon round the tile with a bow on top: each day's gift comes wrapped.
        cairo_rectangle(cr, 54, 14, 16, 104);
        fillOutline(cr, c, 3);
        for (double side : {-1.0, 1.0}) {
            ellipse(cr, 62 + side * 15, 12, 14, 9);
            fillOutline(cr, c, 3.5);
        }
        ellipse(cr, 62, 13, 7, 7);
        fillOutline(cr, darker(c, 0.1), 3.5);
        if (d == 7) {
            star(cr, 100, 100, 14, 6, 5, 0);
            fillOutline(cr, pal::sunshine, 3);
        }
        char name[48];
        std::snprintf(name, sizeof name, "signin/signin_day_%d.png", d);
        out.save(p, name);
    }
}

void chest(cairo_t* cr, double cx, double cy, double s, Rgb body) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    roundRect(cr, -34, -4, 68, 38, 8);
    fillOutline(cr, body, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, -36, -2);
    cairo_line_to(cr, -36, -12);
    cairo_curve_to(cr, -36, -34, 36, -34, 36, -12);
    cairo_line_to(cr, 36, -2);
    cairo_close_path(cr);
    fillOutline(cr, lighter(body, 0.15), 4);
    for (double x : {-22.0, 22.0}) {
        cairo_rectangle(cr, x - 4, -28, 8, 62);
        fillOutline(cr, pal::gold, 2.5);
    }
    roundRect(cr, -8, -10, 16, 18, 4);
    fillOutline(cr, pal::sunshine, 3);
    cairo_restore(cr);
}

void progressAndChests(Output& out) {
    Picture trough(408, 32);
    roundRect(trough.cr(), 3, 3, 402, 26, 13);
    fillOutline(trough.cr(), lighter(pal::lavender, 0.6), 4);
    out.save(trough, "signin/signin_bar_bg.png");
    Picture bar(400, 24);
    roundRect(bar.cr(), 2, 2, 396, 20, 10);
    fillOutline(bar.cr(), pal::rose, 0);
    gloss(bar.cr(), 6, 3, 388, 8, 0.45);
    out.save(bar, "signin/signin_bar.png");

    Picture small(84, 84);
    chest(small.cr(), 42, 44, 1.0, pal::sky);
    out.save(small, "signin/signin_chest_1.png");
    Picture big(100, 100);
    chest(big.cr(), 50, 52, 1.25, pal::rose);
    star(big.cr(), 84, 18, 12, 5, 5, 0);
    fillOutline(big.cr(), pal::sunshine, 2.5);
    out.save(big, "signin/signin_chest_2.png");
}

// Paints the current path with a round fade from `inner` (alpha a0) at the centre to `outer`
// (alpha 0) at radius r.
void fadeFill(cairo_t* cr, double c, double r, Rgb inner, double a0, Rgb outer, double a1, double mid) {
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, r);
    cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, a0);
    cairo_pattern_add_color_stop_rgba(g, mid, outer.r, outer.g, outer.b, a1);
    cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The glow behind today's gift: a warm halo with a soft sparkle of long and short rays, all
// light and fading out, with no outline, so that it shines round the gift on its tile.
void todayGlow(Output& out) {
    constexpr double kSize = 168, c = kSize / 2, kQuarter = 3.14159265358979 / 4;
    Picture p(static_cast<int>(kSize), static_cast<int>(kSize));
    cairo_t* cr = p.cr();
    cairo_rectangle(cr, 0, 0, kSize, kSize);
    fadeFill(cr, c, c, pal::white, 0.9, lighter(pal::sunshine, 0.3), 0.35, 0.5);
    star(cr, c, c, c - 2, 9, 4, 0);
    fadeFill(cr, c, c - 2, pal::white, 1.0, pal::sunshine, 0.8, 0.55);
    star(cr, c, c, c * 0.72, 7, 4, kQuarter);
    fadeFill(cr, c, c * 0.72, pal::white, 1.0, pal::sunshine, 0.7, 0.55);
    out.save(p, "signin/signin_glow.png");
}

} // namespace

void generateSignin(Output& out) {
    cardPicture(out);
    dayTiles(out);
    progressAndChests(out);
    todayGlow(out);
}

} // namespace artgen
