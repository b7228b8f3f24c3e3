/*
 * Draws the shared interface pictures and the particle shapes, and saves them under fixed relative
 * paths through Output. Small helpers build the repeated buttons and digit strips; the rest is
 * drawn in separate blocks, each with its own canvas, so the blocks do not depend on one another's
 * order. Normal and pressed buttons share one canvas size, which lets one replace the other in
 * place. The particle shapes are plain white with varying opacity.
 */
#include "Generators.h"

#include <cmath>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kConfirmWidth = 160;

struct Named {
    // Becomes part of the file names written by generateCommon, so changing a name here renames
    // four pictures.
    const char* name;
    Rgb color;
};

constexpr Named kButtonColors[] = {{"rose", pal::rose},
                                   {"mint", pal::mint},
                                   {"sky", pal::sky},
                                   {"sunshine", pal::sunshine},
                                   {"lavender", pal::lavender}};

Picture roundButtonPicture(Rgb base, bool pressed, int size = 120) {
    // For size 120 the circle has its centre at (60, 60) and radius 55, which leaves 5 pixels
    // above it and 13 below.
    Picture p(size, size + 8);
    roundButton(p.cr(), size / 2.0, size / 2.0, size / 2.0 - 5, base, pressed);
    return p;
}

Picture pillPicture(Rgb base, bool pressed, int w = 240, int h = 96) {
    Picture p(w, h);
    pillButton(p.cr(), 4, 4, w - 8, h - 8, base, pressed);
    return p;
}

// A pill button with a label, its centre lowered with the face when pressed.
Picture labelledPill(Rgb base, const std::string& label, int icon, bool pressed = false, int w = 240,
                     double size = 40) {
    Picture p = pillPicture(base, pressed, w);
    cairo_t* cr = p.cr();
    // pillPicture is called without a height, so its default of 96 is repeated here. The face
    // centre is 4 + 40 = 44, or 49 when pressed.
    const double faceY = (pressed ? 5 : 0) + 4 + (96 - 8 - 8) / 2.0;
    double tw = textWidth(cr, label, size);
    double iconW = icon ? size + 6 : 0;
    // Icon and text are centred as one group. With w 160, size 34 and a text 80 wide, the group is
    // 120 wide and starts at 20; the icon's centre falls at 35.3 and the text's at 100.
    double x0 = w / 2.0 - (tw + iconW) / 2;
    // Icon 1 is a check mark and 2 a cross; 0 draws none and reserves no room.
    if (icon == 1) checkMark(cr, x0 + size * 0.45, faceY, size, pal::white);
    if (icon == 2) cross(cr, x0 + size * 0.45, faceY, size, pal::white);
    text(cr, label, x0 + iconW + tw / 2, faceY, size, pal::white, 3.5);
    return p;
}

void digitStrip(Output& out, const std::string& rel, Rgb fill, Rgb line) {
    // Ten cells of 20 x 28 in one row, "0" first: the digit labels' atlas.
    Picture p(200, 28);
    for (int d = 0; d < 10; ++d) {
        std::string s(1, static_cast<char>('0' + d));
        // The digit is centred in its cell, so 7 stands at x = 150. A digit label finds its glyph
        // by cell, which is why the spacing must stay even.
        text(p.cr(), s, d * 20 + 10, 14, 27, fill, 2.2, line);
    }
    out.save(p, rel);
}

} // namespace

void generateCommon(Output& out) {
    for (const auto& c : kButtonColors) {
        std::string n = c.name;
        out.save(roundButtonPicture(c.color, false), "common/common_btn_round_" + n + ".png");
        out.save(roundButtonPicture(c.color, true), "common/common_btn_round_" + n + "_press.png");
        out.save(pillPicture(c.color, false), "common/common_btn_pill_" + n + ".png");
        out.save(pillPicture(c.color, true), "common/common_btn_pill_" + n + "_press.png");
    }

    for (bool pressed : {false, true}) {
        Picture p(84, 92);
        // The same proportions as roundButtonPicture at size 84: half the size is 42 and the
        // radius is 42 - 5 = 37.
        roundButton(p.cr(), 42, 42, 37, pal::rose, pressed);
        // The cross moves down by 5 when pressed, as labels do in labelledPill.
        cross(p.cr(), 42, 42 + (pressed ? 5 : 0), 46, pal::white);
        out.save(p, pressed ? "common/common_btn_close_press.png" : "common/common_btn_close.png");
    }

    {
        Picture p(72, 72);
        coin(p.cr(), 36, 35, 31);
        out.save(p, "common/common_gold.png");
    }
    {
        Picture p(72, 72);
        star(p.cr(), 36, 38, 32, 15, 5);
        // Round joins keep the outline from ending in long spikes at the star's points.
        cairo_set_line_join(p.cr(), CAIRO_LINE_JOIN_ROUND);
        fillOutline(p.cr(), pal::sunshine, 5);
        ellipse(p.cr(), 28, 30, 6, 4);
        setColor(p.cr(), pal::white, 0.8);
        cairo_fill(p.cr());
        out.save(p, "common/common_star.png");
    }

    digitStrip(out, "common/shuzi.png", pal::white, pal::plum);
    digitStrip(out, "common/shuzi_gold.png", pal::sunshine, hex(0xB5651D));

    {
        Picture p(96, 96);
        padlock(p.cr(), 48, 48, 84);
        out.save(p, "common/common_button_suo.png");
        Picture q(64, 64);
        padlock(q.cr(), 32, 32, 56);
        out.save(q, "common/common_button_suo_daoju.png");
    }

    {
        Picture on(28, 28);
        ellipse(on.cr(), 14, 14, 10, 10);
        fillOutline(on.cr(), pal::rose, 4);
        out.save(on, "common/common_daojulan_xia_yeshu01.png");
        // Both dots use a 28 x 28 canvas with the same centre, so a change of page does not shift
        // them although their radii differ.
        Picture off(28, 28);
        ellipse(off.cr(), 14, 14, 8, 8);
        fillOutline(off.cr(), pal::cream, 3.5, lighter(pal::plum, 0.3));
        out.save(off, "common/common_daojulan_xia_yeshu02.png");
    }

    {
        Picture p(72, 72);
        ellipse(p.cr(), 36, 36, 31, 31);
        fillOutline(p.cr(), pal::mint, 5);
        checkMark(p.cr(), 36, 37, 40, pal::white);
        out.save(p, "common/common_check.png");
    }
    {
        Picture p(28, 28);
        ellipse(p.cr(), 14, 14, 11, 11);
        // A white rim is passed explicitly in place of the default line colour.
        fillOutline(p.cr(), pal::red, 3, pal::white);
        ellipse(p.cr(), 11, 10, 3.5, 2.5);
        setColor(p.cr(), pal::white, 0.8);
        cairo_fill(p.cr());
        out.save(p, "common/common_reddot.png");
    }
    for (bool right : {false, true}) {
        Picture p(80, 80);
        // The flag goes straight to arrow, so the two files differ in direction and not in size or
        // colour.
        arrow(p.cr(), 40, 40, 62, right, pal::sunshine);
        out.save(p, right ? "common/common_arrow_right.png" : "common/common_arrow_left.png");
    }
    {
        Picture p(110, 118);
        roundButton(p.cr(), 55, 55, 50, pal::mint, false);
        arrow(p.cr(), 57, 55, 56, true, pal::white);
        out.save(p, "common/common_tankuang_shengji_4.png");
    }
    // The tool bar's confirm button on a room's last page: it pulses up to 1.4 times its size
    // beside the page's tools, so it is kept narrow.
    out.save(labelledPill(pal::sunshine, "Done", 1, false, kConfirmWidth, 34),
             "UI_CH/common_tankuang_shengji_5.png");
    out.save(labelledPill(pal::sunshine, "完成", 1, false, kConfirmWidth, 34),
             "UI_CH/common_tankuang_shengji_6.png");

    // Dialog cards: the plain card and the taller one with a ribbon for an item's name.
    {
        Picture p(540, 420);
        card(p.cr(), 6, 6, 528, 408, 48);
        out.save(p, "common/common_diban_1.png");
    }
    {
        Picture p(540, 480);
        card(p.cr(), 6, 30, 528, 444, 48);
        cairo_t* cr = p.cr();
        // The ribbon spans y 6 to 70 and straddles the card's top edge at 30. The stars sit 178 to
        // either side of the middle, at 92 and 448.
        roundRect(cr, 110, 6, 320, 64, 32);
        fillOutline(cr, pal::lavender, 5);
        gloss(cr, 140, 14, 200, 12);
        star(cr, 92, 38, 22, 10, 5);
        fillOutline(cr, pal::sunshine, 4);
        star(cr, 448, 38, 22, 10, 5);
        fillOutline(cr, pal::sunshine, 4);
        out.save(p, "common/common_diban_item.png");
    }
    {
        Picture p(560, 360);
        card(p.cr(), 6, 6, 548, 348, 48);
        cairo_t* cr = p.cr();
        for (int side = -1; side <= 1; side += 2) {
            // Placed 240 to either side of the centre line at 280, so at x 40 and 520.
            heart(cr, 280 + side * 240, 44, 36);
            fillOutline(cr, pal::rose, 4);
        }
        out.save(p, "common/common_tankuang_bg.png");
    }

    struct Label {
        const char* file;
        const char* en;
        const char* zh;
        Rgb color;
        int icon;
    };
    const Label labels[] = {{"common_btn_ok.png", "OK", "确定", pal::mint, 1},
                            {"common_btn_yes.png", "Yes", "好的", pal::mint, 1},
                            {"common_btn_no.png", "No", "不要", pal::rose, 2}};
    // Both languages use the same file name, so the folder alone decides which one is loaded.
    for (const auto& l : labels) {
        out.save(labelledPill(l.color, l.en, l.icon), std::string("common/") + l.file);
        out.save(labelledPill(l.color, l.zh, l.icon), std::string("UI_CH/") + l.file);
    }

    {
        // The price is written over the right part by the layout's digit label.
        Picture p = pillPicture(pal::sunshine, false, 220, 96);
        // The coin stands at y 44, the same face centre that labelledPill computes for an
        // unpressed pill.
        coin(p.cr(), 54, 44, 28);
        out.save(p, "common/common_btn_coin.png");
    }
    {
        Picture p = pillPicture(pal::mint, false, 220, 96);
        cairo_t* cr = p.cr();
        roundRect(cr, 70, 20, 80, 52, 12);
        fillOutline(cr, pal::sky, 4.5);
        for (int i = 0; i < 4; ++i) {
            // The eight film holes are collected in one path, at x 78, 96, 114 and 132 in two
            // rows, and filled by a single call below.
            roundRect(cr, 78 + i * 18, 24, 10, 7, 2);
            roundRect(cr, 78 + i * 18, 61, 10, 7, 2);
        }
        setColor(cr, pal::plum);
        cairo_fill(cr);
        playTriangle(cr, 112, 46, 28, pal::white);
        out.save(p, "common/common_btn_video.png");
    }
    (void)kPi;
}

void generateParticles(Output& out) {
    // White pictures: a particle system tints them with its own colours.
    {
        Picture p(32, 32);
        // Opacity falls from 1 to 0.8 at 40 percent of the radius and to 0 at 16 pixels. Beyond
        // that the last stop continues, so the corners stay clear.
        cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(p.cr(), g);
        cairo_paint(p.cr());
        // The context holds its own reference to the pattern; this releases the one returned by
        // the create call.
        cairo_pattern_destroy(g);
        out.save(p, "particle/particle_dot.png");
    }
    {
        Picture p(48, 48);
        star(p.cr(), 24, 25, 22, 10, 5);
        setColor(p.cr(), pal::white);
        cairo_fill(p.cr());
        out.save(p, "particle/particle_star.png");
    }
    {
        Picture p(48, 48);
        cairo_t* cr = p.cr();
        cairo_new_sub_path(cr);
        // Four curves join the points at top, right, bottom and left. Their control points lie
        // near the centre, which pulls the sides inwards and leaves four thin rays.
        cairo_move_to(cr, 24, 1);
        cairo_curve_to(cr, 26, 20, 28, 22, 47, 24);
        cairo_curve_to(cr, 28, 26, 26, 28, 24, 47);
        cairo_curve_to(cr, 22, 28, 20, 26, 1, 24);
        cairo_curve_to(cr, 20, 22, 22, 20, 24, 1);
        cairo_close_path(cr);
        setColor(cr, pal::white);
        cairo_fill(cr);
        // A soft glow of radius 12 is laid over the rays to brighten the middle.
        cairo_pattern_t* g = cairo_pattern_create_radial(24, 24, 0, 24, 24, 12);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        out.save(p, "particle/particle_sparkle.png");
    }
    {
        Picture p(48, 48);
        heart(p.cr(), 24, 22, 44);
        setColor(p.cr(), pal::white);
        cairo_fill(p.cr());
        out.save(p, "particle/particle_heart.png");
    }
    {
        Picture p(48, 48);
        cairo_t* cr = p.cr();
        ellipse(cr, 24, 24, 21, 21);
        setColor(cr, pal::white, 0.25);
        // The path is kept so that the same circle is first filled faintly and then rimmed at 0.9
        // opacity.
        cairo_fill_preserve(cr);
        setColor(cr, pal::white, 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        // With y pointing down, 1.1 pi to 1.4 pi lies at the upper left, where the bubble catches
        // the light. It reuses the source colour set for the rim.
        cairo_arc(cr, 24, 24, 14, 1.1 * kPi, 1.4 * kPi);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        ellipse(cr, 33, 33, 3, 3);
        cairo_fill(cr);
        out.save(p, "particle/particle_bubble.png");
    }
}

} // namespace artgen
