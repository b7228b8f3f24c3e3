// Pictures of the settings card and the rating card: the card backgrounds, the round switch and
// action buttons, the social button's gift badge and the rating button.
#include "Generators.h"

#include <cmath>
#include <functional>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kOff = hex(0xD8CFDA);

// The button goes down first and the icon callback paints over it. Icons work in whole-picture
// pixels around (60, 60), the centre given to the button; nothing is moved or scaled for them. The
// picture is returned unsaved.
Picture roundIcon(Rgb base, const std::function<void(cairo_t*)>& icon) {
    Picture p(120, 128);
    roundButton(p.cr(), 60, 60, 55, base, false);
    icon(p.cr());
    return p;
}

// Strikes out what was drawn before it, so it has to run after the icon. The line is added to the
// current path without clearing it, so the icon must leave no path behind, or that would be
// stroked too.
void slash(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 30, 30);
    cairo_line_to(cr, 90, 90);
    cairo_set_line_width(cr, 16);
    setColor(cr, pal::plum);
    // Keeping the path lets the narrower red stroke run down the middle of the plum one, leaving
    // an edge of (16 - 9) / 2 = 3.5 pixels on both sides.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 9);
    setColor(cr, pal::red);
    cairo_stroke(cr);
}

void note(cairo_t* cr, Rgb fill) {
    // Two heads joined by a beam.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, 46, 80);
    cairo_line_to(cr, 46, 34);
    cairo_line_to(cr, 84, 26);
    cairo_line_to(cr, 84, 72);
    cairo_set_line_width(cr, 12);
    setColor(cr, pal::plum);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    setColor(cr, fill);
    cairo_stroke(cr);
    // The heads come after the stems to cover their feet: a centre lies 8 left of and 2 below its
    // stem's end, as (38, 82) does for (46, 80).
    for (auto [x, y] : {std::pair{38.0, 82.0}, std::pair{76.0, 74.0}}) {
        // cairo_save covers the transform but not the path, so the tilted ellipse survives the
        // restore and is then painted with an unrotated pen.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.35);
        ellipse(cr, 0, 0, 12, 9);
        cairo_restore(cr);
        fillOutline(cr, fill, 4);
    }
}

void speaker(cairo_t* cr, Rgb fill, bool waves) {
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 48);
    cairo_line_to(cr, 42, 48);
    cairo_line_to(cr, 62, 30);
    cairo_line_to(cr, 62, 90);
    cairo_line_to(cr, 42, 72);
    cairo_line_to(cr, 28, 72);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutline(cr, fill, 4);
    if (!waves) return;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both arcs open to the right, 0.8 radians (about 46 degrees) either side of level. With a 10
    // pixel stroke the inner band ends at radius 14 + 5 = 19 and the outer one starts at 26 - 5 =
    // 21, so 2 pixels stay free between them.
    for (double r : {14.0, 26.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, 64, 60, r, -0.8, 0.8);
        cairo_set_line_width(cr, 10);
        setColor(cr, pal::plum);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 5);
        setColor(cr, fill);
        cairo_stroke(cr);
    }
}

void envelope(cairo_t* cr) {
    roundRect(cr, 26, 38, 68, 46, 6);
    fillOutline(cr, pal::white, 4);
    cairo_move_to(cr, 28, 42);
    cairo_line_to(cr, 60, 66);
    cairo_line_to(cr, 92, 42);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    heart(cr, 60, 76, 14);
    fillOutline(cr, pal::rose, 2.5);
}

// Three dots joined by lines: passing the game on.
void shareIcon(cairo_t* cr) {
    const double pts[3][2] = {{80, 36}, {40, 60}, {80, 84}};
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    cairo_line_to(cr, pts[1][0], pts[1][1]);
    cairo_line_to(cr, pts[2][0], pts[2][1]);
    cairo_set_line_width(cr, 12);
    setColor(cr, pal::plum);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    setColor(cr, pal::white);
    cairo_stroke(cr);
    // The dots go on after the lines to cover their ends and the bend at the left.
    for (const auto& pt : pts) {
        ellipse(cr, pt[0], pt[1], 12, 12);
        fillOutline(cr, pal::white, 4);
    }
}

void smiley(cairo_t* cr) {
    ellipse(cr, 60, 60, 32, 32);
    fillOutline(cr, pal::sunshine, 4);
    for (double x : {48.0, 72.0}) {
        ellipse(cr, x, 52, 4.5, 6);
        setColor(cr, pal::plum);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // Angles grow clockwise on screen because y points down, so 0.3 to pi - 0.3 runs through the
    // lower half and gives a smile.
    cairo_arc(cr, 60, 62, 16, 0.3, kPi - 0.3);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
}

// A globe: the language switch.
void globe(cairo_t* cr) {
    ellipse(cr, 60, 60, 33, 33);
    fillOutline(cr, pal::sky, 4);
    cairo_set_line_width(cr, 4);
    setColor(cr, pal::plum);
    ellipse(cr, 60, 60, 14, 33);
    cairo_stroke(cr);
    for (double y : {44.0, 60.0, 76.0}) {
        // Half the chord of the radius 33 rim at this height, so that the lines end on the rim: at
        // y = 44 it is sqrt(1089 - 256), about 28.9, and at y = 60 the full 33.
        const double half = std::sqrt(33.0 * 33.0 - (y - 60) * (y - 60));
        cairo_move_to(cr, 60 - half, y);
        cairo_line_to(cr, 60 + half, y);
    }
    cairo_move_to(cr, 60, 27);
    cairo_line_to(cr, 60, 93);
    cairo_stroke(cr);
}

void starIcon(cairo_t* cr) {
    star(cr, 60, 62, 34, 15, 5, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutline(cr, pal::sunshine, 4);
}

// A small wrapped present with a rose ribbon.
void giftBadge(Output& out) {
    Picture p(56, 56);
    cairo_t* cr = p.cr();
    roundRect(cr, 8, 22, 40, 28, 5);
    fillOutline(cr, pal::mint, 3.5);
    roundRect(cr, 5, 14, 46, 12, 4);
    fillOutline(cr, pal::mint, 3.5);
    // The ribbon runs from the lid's top at 14 to the box's bottom at 50, so it must follow both.
    // The bow's loops, 9 either side of x = 28 with radius 9, meet on its middle line.
    cairo_rectangle(cr, 24, 14, 8, 36);
    fillOutline(cr, pal::rose, 2.5);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, 28 + side * 9, 9, 9, 6);
        fillOutline(cr, pal::rose, 3);
    }
    out.save(p, "setting/setting_gift.png");
}

void settingCard(Output& out) {
    Picture p(540, 780);
    cairo_t* cr = p.cr();
    card(cr, 4, 30, 532, 746, 44);
    // The title ribbon across the top.
    roundRect(cr, 120, 6, 300, 72, 36);
    fillOutline(cr, pal::rose, 5);
    gloss(cr, 150, 14, 240, 16);
    out.save(p, "setting/setting_bg.png");
}

void rateCard(Output& out) {
    Picture p(520, 480);
    card(p.cr(), 4, 4, 512, 472, 44);
    out.save(p, "imgs/xinzeng/rate_bg.png");

    Picture s(440, 200);
    cairo_t* cr = s.cr();
    for (int i = 0; i < 5; ++i) {
        const double x = 60 + i * 80;
        // The stars form an arch: cos is 1 for the middle star, giving y = 60, about 0.83 for its
        // neighbours (67) and 0.36 for the ends (86). The x values 60 to 380 centre on 220, where
        // the heart sits.
        const double y = 100 - 40 * std::cos((i - 2) * 0.6);
        star(cr, x, y, 34, 15, 5, 0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillOutline(cr, pal::sunshine, 4);
    }
    heart(cr, 220, 140, 46);
    fillOutline(cr, pal::rose, 4);
    out.save(s, "imgs/xinzeng/rate_stars.png");

    Picture b(300, 104);
    pillButton(b.cr(), 6, 4, 288, 96, pal::mint, false);
    for (int i = 0; i < 3; ++i) {
        star(b.cr(), 110 + i * 40, 48, 17, 7.5, 5, 0);
        fillOutline(b.cr(), pal::sunshine, 3);
    }
    out.save(b, "imgs/xinzeng/rate_btn_get.png");
}

} // namespace

// The on and off pictures of a switch have the same size and icon position, so one can replace the
// other in place.
void generateSettings(Output& out) {
    settingCard(out);
    giftBadge(out);
    out.save(roundIcon(pal::mint, [](cairo_t* cr) { note(cr, pal::white); }),
             "setting/setting_btn_music_on.png");
    out.save(roundIcon(kOff,
                       [](cairo_t* cr) {
                           note(cr, pal::cream);
                           slash(cr);
                       }),
             "setting/setting_btn_music_off.png");
    out.save(roundIcon(pal::sky, [](cairo_t* cr) { speaker(cr, pal::white, true); }),
             "setting/setting_btn_sound_on.png");
    out.save(roundIcon(kOff,
                       [](cairo_t* cr) {
                           speaker(cr, pal::cream, false);
                           slash(cr);
                       }),
             "setting/setting_btn_sound_off.png");
    out.save(roundIcon(pal::sunshine, envelope), "setting/setting_btn_parents.png");
    out.save(roundIcon(pal::rose, shareIcon), "setting/setting_btn_share.png");
    out.save(roundIcon(pal::lavender, starIcon), "setting/setting_btn_rate.png");
    out.save(roundIcon(pal::sky, smiley), "setting/setting_btn_face.png");
    out.save(roundIcon(pal::mint, globe), "setting/setting_btn_language.png");
    // The way home, the size of its row's buttons (the tool bar's own is smaller).
    out.save(roundIcon(pal::sky, [](cairo_t* cr) { house(cr, 60, 60, 1.2); }),
             "setting/setting_btn_home.png");
    rateCard(out);
}

} // namespace artgen
