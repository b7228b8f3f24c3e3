// The visit's tool bar (ribbon, coin and experience frames, round buttons) and the rooms'
// backgrounds (hair salon, makeup corner, boutique, photo studio, photo frame, result light).

#include "Generators.h"

#include <cmath>
#include <functional>

namespace artgen {

namespace {

// Paints each picture with cairo on its own Picture and hands it to `out` under a fixed file name;
// generateMenu is the single entry point and runs the steps one after another. The shape helpers
// mostly add to cairo's current path, and the fill, stroke or fillOutline that follows paints it.
// Later drawing covers earlier drawing, so the order of calls inside a function decides what
// stands in front. The room functions paint the wall first, then furniture, and share small
// helpers for floors, stripes and props. They take their heights from a local floorY and, near the
// ceiling, from kBand.
constexpr double kPi = 3.14159265358979323846;
// The height leaves equal spare strips around the design band: 90 above, 960 for the band and 90
// below make 1140.
constexpr int kBgW = 640, kBgH = 1140;
// Picture row of the design's bottom edge: the 960-high band sits 90 below the picture's top.
constexpr double kBand = 90;

// Needs an empty current path, because cairo_rectangle adds to whatever is there and the fill
// would paint the leftovers too. The fill then clears the path for the next caller.
void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1) {
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- tool bar

using IconFn = std::function<void(cairo_t*)>;

// A round button face of 100 x 108 with a white icon drawn around (50, 50).
Picture iconButton(Rgb base, const IconFn& icon) {
    // The face is centred at (50, 50) in a picture 108 high, so the spare 8 rows are all at the
    // bottom. The icon is drawn second so that it lies on the face.
    Picture p(100, 108);
    roundButton(p.cr(), 50, 50, 45, base, false);
    icon(p.cr());
    return p;
}

void houseIcon(cairo_t* cr) {
    house(cr, 50, 50, 1);
}

// The wall goes first, so the awning's scallops hang over its top edge, and the window and door
// come last.
void shopIcon(cairo_t* cr) {
    roundRect(cr, 26, 44, 48, 34, 5);
    fillOutline(cr, pal::white, 4);
    // Striped awning.
    for (int i = 0; i < 4; ++i) {
        // Four strips of 14 run from x = 22 to 78, the same width as the outline drawn after the
        // loop. With y pointing down, the arc from 0 to pi passes through the bottom, so each
        // strip ends in a half circle reaching y = 51.
        cairo_new_sub_path(cr);
        double x = 22 + i * 14;
        cairo_move_to(cr, x, 30);
        cairo_line_to(cr, x + 14, 30);
        cairo_line_to(cr, x + 14, 44);
        cairo_arc(cr, x + 7, 44, 7, 0, kPi);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? pal::white : pal::rose);
        cairo_fill(cr);
    }
    roundRect(cr, 22, 26, 56, 20, 4);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundRect(cr, 32, 54, 14, 12, 3);
    fillOutline(cr, pal::sky, 3);
    roundRect(cr, 52, 54, 14, 24, 3);
    fillOutline(cr, pal::sunshine, 3);
}

void cameraIcon(cairo_t* cr) {
    roundRect(cr, 38, 26, 24, 12, 4);
    fillOutline(cr, pal::white, 4);
    roundRect(cr, 20, 34, 60, 40, 10);
    fillOutline(cr, pal::white, 4);
    ellipse(cr, 50, 54, 15, 15);
    fillOutline(cr, pal::sky, 4);
    ellipse(cr, 45, 49, 4, 4);
    setColor(cr, pal::white);
    cairo_fill(cr);
    ellipse(cr, 70, 42, 4, 4);
    setColor(cr, pal::rose);
    cairo_fill(cr);
}

// Built from back to front: white card, sky, hills, sun, then a heart over the upper right corner.
// The hills stand on y = 67, the lower edge of the sky panel (35 + 32).
void photoIcon(cairo_t* cr) {
    roundRect(cr, 22, 28, 56, 46, 6);
    fillOutline(cr, pal::white, 4);
    roundRect(cr, 29, 35, 42, 32, 3);
    setColor(cr, lighter(pal::sky, 0.3));
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 29, 67);
    cairo_line_to(cr, 43, 50);
    cairo_line_to(cr, 52, 60);
    cairo_line_to(cr, 58, 54);
    cairo_line_to(cr, 71, 67);
    cairo_close_path(cr);
    setColor(cr, pal::mint);
    cairo_fill(cr);
    ellipse(cr, 61, 43, 5, 5);
    setColor(cr, pal::sunshine);
    cairo_fill(cr);
    heart(cr, 72, 30, 16);
    fillOutline(cr, pal::rose, 3);
}

// Only the badge colour varies, so the normal and the dimmed button keep exactly the same shapes.
// The "100" is painted into the picture; showing another number means generating the picture
// again.
void redoIcon(cairo_t* cr, Rgb badge) {
    // A circling arrow, and the price badge under it.
    cairo_new_sub_path(cr);
    // The same arc is stroked twice, 15 wide in plum and then 8 wide in white, which leaves a plum
    // rim of 3.5 on both sides. The stroke clears the path, so the arc has to be built again for
    // the second pass.
    cairo_arc(cr, 50, 46, 19, -kPi * 0.25, kPi * 1.3);
    cairo_set_line_width(cr, 15);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 46, 19, -kPi * 0.25, kPi * 1.3);
    cairo_set_line_width(cr, 8);
    setColor(cr, pal::white);
    cairo_stroke(cr);
    // The head at the arc's end, pointing along the way round.
    const double a = kPi * 1.3, px = 50 + 19 * std::cos(a), py = 46 + 19 * std::sin(a);
    // (tx, ty) is the direction of travel at the arc's end and (nx, ny) points outwards from its
    // centre. The end lies near (38.8, 30.6); 14 along the direction of travel puts the tip near
    // (50.1, 22.4). The base sits 4 behind the end and reaches 13 to either side, so it covers the
    // cut end of the stroke.
    const double tx = -std::sin(a), ty = std::cos(a), nx = std::cos(a), ny = std::sin(a);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, px + tx * 14, py + ty * 14);
    cairo_line_to(cr, px + nx * 13 - tx * 4, py + ny * 13 - ty * 4);
    cairo_line_to(cr, px - nx * 13 - tx * 4, py - ny * 13 - ty * 4);
    cairo_close_path(cr);
    fillOutline(cr, pal::white, 3.5);
    roundRect(cr, 22, 72, 56, 26, 13);
    fillOutline(cr, badge, 3.5);
    coin(cr, 35, 85, 8);
    text(cr, "100", 58, 85, 17, pal::white, 2.5);
}

void backIcon(cairo_t* cr) {
    arrow(cr, 48, 50, 50, false, pal::white);
}

void ribbon(Output& out) {
    // Cream band along the top with a scalloped rose hem: sits behind the counters.
    Picture p(640, 110);
    cairo_t* cr = p.cr();
    // Only builds the path; the caller paints it, and must call again once a fill has used it up.
    auto hemmedBand = [cr] {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 640, 0);
        cairo_line_to(cr, 640, 84);
        // Runs from right to left because the path has just reached the right edge and each arc
        // from 0 to pi also ends on its left. Arc 19 goes from x = 640 to 608, where arc 18
        // begins; 20 arcs of 32 fill the 640 width. Counting upwards would add long lines across
        // the band.
        for (int i = 19; i >= 0; --i)
            cairo_arc(cr, i * 32 + 16, 84, 16, 0, kPi);
        cairo_close_path(cr);
    };
    cairo_new_sub_path(cr);
    hemmedBand();
    setColor(cr, pal::plum, 0.25);
    cairo_save(cr);
    cairo_translate(cr, 0, 5);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    hemmedBand();
    fillOutline(cr, lighter(pal::rose, 0.45), 4);
    // Covers the rose band down to row 74, so that only its lower edge and the scallops, which end
    // at row 100, show as the hem.
    fillRect(cr, 0, 0, 640, 74, pal::cream, 0.96);
    double dash[] = {2, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 0, 70);
    cairo_line_to(cr, 640, 70);
    cairo_set_line_width(cr, 4);
    setColor(cr, pal::rose, 0.7);
    cairo_stroke(cr);
    // The dash pattern belongs to the context and outlives the stroke, so it is switched off
    // before anything else is stroked here.
    cairo_set_dash(cr, nullptr, 0, 0);
    out.save(p, "menu/menu_bar_bg.png");
}

void counters(Output& out) {
    {
        Picture p(200, 64);
        cairo_t* cr = p.cr();
        roundRect(cr, 14, 8, 182, 50, 25);
        fillOutline(cr, pal::white, 4);
        roundRect(cr, 62, 16, 124, 34, 17);
        setColor(cr, lighter(pal::sunshine, 0.55));
        cairo_fill(cr);
        // Drawn last so that the coin lies over the pill's left end; the pale field for the number
        // starts at x = 62 to keep clear of it.
        coin(cr, 32, 32, 26);
        out.save(p, "menu/menu_gold_bg.png");
    }
    {
        Picture p(230, 56);
        cairo_t* cr = p.cr();
        roundRect(cr, 34, 8, 192, 40, 20);
        fillOutline(cr, pal::white, 4);
        // This field is 160 x 28, so the 150 x 22 bar saved below fits inside it with 5 to spare
        // at each end and 3 above and below.
        roundRect(cr, 54, 14, 160, 28, 14);
        setColor(cr, lighter(pal::lavender, 0.55));
        cairo_fill(cr);
        star(cr, 29, 29, 27, 14, 5, -kPi / 2);
        fillOutline(cr, pal::sunshine, 4);
        out.save(p, "menu/menu_xp_bg.png");
    }
    {
        Picture p(150, 22);
        cairo_t* cr = p.cr();
        roundRect(cr, 1, 1, 148, 20, 10);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 150, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, pal::mint.r, pal::mint.g, pal::mint.b);
        cairo_pattern_add_color_stop_rgb(g, 1, pal::sky.r, pal::sky.g, pal::sky.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the gradient set as its source, so this only
        // gives up ours. Leaving it out would leak the pattern.
        cairo_pattern_destroy(g);
        gloss(cr, 8, 3, 134, 6, 0.55);
        out.save(p, "menu/menu_xp_bar.png");
    }
}

void buttons(Output& out) {
    out.save(iconButton(pal::mint, shopIcon), "menu/menu_btn_hub.png");
    out.save(iconButton(pal::sky, houseIcon), "menu/menu_btn_home.png");
    out.save(iconButton(pal::lavender, cameraIcon), "menu/menu_btn_camera.png");
    out.save(iconButton(pal::sunshine, photoIcon), "menu/menu_btn_photo.png");
    out.save(iconButton(pal::sky, backIcon), "menu/menu_btn_back.png");
    // redoIcon needs a badge colour as well, so a lambda supplies it to match IconFn, which takes
    // only the context.
    out.save(iconButton(pal::rose, [](cairo_t* cr) { redoIcon(cr, pal::sunshine); }),
             "menu/menu_btn_redo.png");
    // Dimmed while there is nothing to redo.
    out.save(iconButton(hex(0xD8CFDA), [](cairo_t* cr) { redoIcon(cr, hex(0xBDB2C0)); }),
             "menu/menu_btn_redo_off.png");
    // The previous-page arrow, the mirror of the shared next-page arrow.
    Picture p(110, 118);
    // Drawn directly instead of through iconButton, because that helper is fixed to a 100 x 108
    // picture and this one is 110 x 118.
    roundButton(p.cr(), 55, 55, 50, pal::mint, false);
    arrow(p.cr(), 53, 55, 56, false, pal::white);
    out.save(p, "menu/menu_btn_left.png");
}

// ---------------------------------------------------------------- rooms

// Floor of tiles from picture row y down, in two creams with a skirting board.
void tileFloor(cairo_t* cr, double y, Rgb a, Rgb b, Rgb skirting) {
    // Paints everything from row y to the bottom of the picture, so whatever lies on the floor,
    // such as a rug, must be drawn after this call.
    fillRect(cr, 0, y, kBgW, kBgH - y, a);
    for (int row = 0; y + row * 56 < kBgH; ++row)
        for (int col = -1; col < 9; ++col) {
            // Leaves out every other cell; the test also works for col = -1, where the remainder
            // is -1 and still counts as true. Column -1 is needed because odd rows shift right by
            // 40: their first tile then starts at x = -40 and fills the left edge.
            if ((row + col) % 2) continue;
            double x = col * 80 + (row % 2) * 40;
            // Each tile takes 74 x 50 of its 80 x 56 cell, which leaves joints 6 wide. The first
            // row starts at y + 14, exactly where the skirting board ends.
            roundRect(cr, x + 3, y + 14 + row * 56, 74, 50, 10);
            setColor(cr, b);
            cairo_fill(cr);
        }
    fillRect(cr, 0, y - 4, kBgW, 18, skirting);
    fillRect(cr, 0, y - 4, kBgW, 4, pal::plum, 0.3);
}

// The base colour covers the whole wall and a stripe is laid over every second strip, starting at
// the left edge. A last stripe that runs past the right edge is simply cut off by the picture.
void stripes(cairo_t* cr, double bottom, Rgb base, Rgb stripe, double width) {
    fillRect(cr, 0, 0, kBgW, bottom, base);
    for (double x = 0; x < kBgW; x += width * 2)
        fillRect(cr, x, 0, width, bottom, stripe);
}

void shelf(cairo_t* cr, double x, double y, double w) {
    roundRect(cr, x, y, w, 14, 6);
    fillOutline(cr, hex(0xE8B98F), 4);
}

// `base` is the row the bottle stands on. The neck goes first and reaches 4 below the top of the
// body, which then hides the join; the whole bottle is h + 12 high.
void bottle(cairo_t* cr, double x, double base, double w, double h, Rgb c) {
    roundRect(cr, x + w * 0.3, base - h - 12, w * 0.4, 16, 4);
    fillOutline(cr, pal::white, 3.5);
    roundRect(cr, x, base - h, w, h, w * 0.3);
    fillOutline(cr, c, 3.5);
    roundRect(cr, x + w * 0.2, base - h * 0.7, w * 0.6, h * 0.35, 4);
    setColor(cr, pal::white, 0.8);
    cairo_fill(cr);
}

// `base` is the bottom of the pot. The leaves turn about a point 60 above it, and the pot is 70
// high and drawn last, so it hides where they meet.
void plant(cairo_t* cr, double x, double base) {
    for (int i = 0; i < 5; ++i) {
        // The five leaves lean by -0.84, -0.42, 0, 0.42 and 0.84 radians from upright.
        double a = -kPi / 2 + (i - 2) * 0.42;
        cairo_save(cr);
        cairo_translate(cr, x, base - 60);
        cairo_rotate(cr, a + kPi / 2);
        ellipse(cr, 0, -40, 16, 44);
        // The path keeps the rotated position it was built with, so the transform can be undone
        // before the leaf is painted.
        cairo_restore(cr);
        fillOutline(cr, i % 2 ? pal::mint : darker(pal::mint, 0.12), 4);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - 40, base - 70);
    cairo_line_to(cr, x + 40, base - 70);
    cairo_line_to(cr, x + 30, base);
    cairo_line_to(cr, x - 30, base);
    cairo_close_path(cr);
    fillOutline(cr, pal::rose, 4);
}

void hairSalon(Output& out) {
    Picture p(kBgW, kBgH);
    cairo_t* cr = p.cr();
    const double floorY = 830;
    stripes(cr, floorY, lighter(pal::mint, 0.6), lighter(pal::mint, 0.45), 40);
    // Wainscot.
    fillRect(cr, 0, floorY - 190, kBgW, 190, pal::cream);
    // Gives eight panels, at x = 16 to 576; the last one ends at 636, just inside the picture.
    for (double x = 16; x < kBgW; x += 80) {
        roundRect(cr, x, floorY - 170, 60, 140, 10);
        setColor(cr, lighter(pal::mint, 0.25), 0.6);
        cairo_fill(cr);
    }
    // Lies across the top edge of the wainscot at floorY - 190 and hides the change from stripes
    // to cream.
    fillRect(cr, 0, floorY - 196, kBgW, 10, lighter(pal::rose, 0.2));
    // The big round mirror behind the chair, lit from above.
    ellipse(cr, 320, 430, 210, 250);
    fillOutline(cr, pal::sunshine, 6);
    ellipse(cr, 320, 430, 188, 228);
    fillOutline(cr, lighter(pal::sky, 0.55), 4);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 200, 330);
    cairo_line_to(cr, 260, 270);
    cairo_line_to(cr, 280, 290);
    cairo_line_to(cr, 220, 350);
    cairo_close_path(cr);
    setColor(cr, pal::white, 0.7);
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        // With y pointing down, angles from 1.1 pi to 1.9 pi run over the top of the mirror. The
        // radii 232 and 272 are 22 more than the frame's 210 and 250. The sign drawn later sits
        // over the middle glints.
        double a = kPi * (1.1 + i * 0.1);
        glint(cr, 320 + 232 * std::cos(a), 430 + 272 * std::sin(a), 10, pal::white);
    }
    // Shelves with shampoo bottles on both sides.
    const Rgb colours[] = {pal::rose, pal::lavender, pal::sky, pal::sunshine, pal::mint};
    for (int side = 0; side < 2; ++side) {
        double x0 = side ? 530 : 18;
        for (int row = 0; row < 2; ++row) {
            // y is both the shelf's top and the row the bottles stand on. Heights alternate
            // between 56 and 74, and adding `side` swaps them so the two walls don't match. The
            // shelf comes after its bottles, so its outline runs in front of their feet.
            double y = 300 + row * 170;
            for (int b = 0; b < 2; ++b)
                bottle(cr, x0 + 8 + b * 46, y, 34, 56 + ((row + b + side) % 2) * 18,
                       colours[(row * 2 + b + side) % 5]);
            shelf(cr, x0, y, 96);
        }
    }
    // The salon's sign above the mirror: hearts round a star, no words, so it reads in either
    // language.
    roundRect(cr, 230, kBand + 40, 180, 54, 27);
    fillOutline(cr, pal::rose, 5);
    // Both hearts and the star gather in one path, and the single fill below paints the three
    // together.
    heart(cr, 272, kBand + 67, 30);
    heart(cr, 368, kBand + 67, 30);
    star(cr, 320, kBand + 67, 20, 9, 5);
    setColor(cr, pal::white);
    cairo_fill(cr);
    plant(cr, 70, floorY - 4);
    plant(cr, 570, floorY - 4);
    // Comes after the plants; the skirting board starts at floorY - 4, the row their pots stand
    // on.
    tileFloor(cr, floorY, hex(0xFBE7D3), pal::cream, lighter(pal::rose, 0.2));
    out.save(tallBackground(p), "bg/bg_spa.png");
}

void vanity(cairo_t* cr, double cx, double top, double w, double h) {
    roundRect(cr, cx - w / 2, top, w, h, 40);
    fillOutline(cr, lighter(pal::rose, 0.3), 6);
    // The glass is set in by 34 on each side, and the bulbs sit 17 from the edge, in the middle of
    // that frame.
    roundRect(cr, cx - w / 2 + 34, top + 34, w - 68, h - 68, 26);
    fillOutline(cr, lighter(pal::sky, 0.6), 4);
    // Bulbs around the frame.
    for (int i = 0; i < 6; ++i) {
        // Spreads six bulbs evenly from 40 below the top to 40 above the bottom. For the 480-high
        // mirror at row 200 they stand 80 apart, at rows 240 to 640. The lower edge gets no row of
        // bulbs.
        double y = top + 40 + i * (h - 80) / 5;
        for (double x : {cx - w / 2 + 17, cx + w / 2 - 17}) {
            ellipse(cr, x, y, 11, 11);
            fillOutline(cr, hex(0xFFF4C2), 3);
        }
    }
    for (int i = 0; i < 5; ++i) {
        double x = cx - w / 2 + 60 + i * (w - 120) / 4;
        ellipse(cr, x, top + 17, 11, 11);
        fillOutline(cr, hex(0xFFF4C2), 3);
    }
}

void makeupCorner(Output& out) {
    Picture p(kBgW, kBgH);
    cairo_t* cr = p.cr();
    const double floorY = 830;
    fillRect(cr, 0, 0, kBgW, floorY, lighter(pal::lavender, 0.6));
    // Gives 12 rows of hearts 70 apart, odd rows shifted by half a column. Curtains, valance and
    // furniture are painted over them later.
    for (int row = 0; row * 70 < floorY; ++row)
        for (int col = 0; col < 8; ++col) {
            double x = col * 90 + (row % 2) * 45, y = row * 70 + 30;
            heart(cr, x, y, 18);
            setColor(cr, pal::white, 0.55);
            cairo_fill(cr);
        }
    // Curtains at both sides.
    for (int side = 0; side < 2; ++side) {
        double x = side ? kBgW - 90 : 0;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 90, 0);
        cairo_curve_to(cr, x + (side ? 20 : 70), 300, x + (side ? 70 : 20), 560, x + (side ? 40 : 50),
                       floorY);
        cairo_line_to(cr, side ? kBgW : 0, floorY);
        cairo_close_path(cr);
        fillOutline(cr, pal::rose, 5);
        roundRect(cr, x + (side ? 10 : 30), 420, 50, 22, 11);
        fillOutline(cr, pal::sunshine, 4);
    }
    // A scalloped valance along the ceiling.
    fillRect(cr, 0, 0, kBgW, kBand + 18, lighter(pal::rose, 0.2));
    for (int i = 0; i < 20; ++i) {
        cairo_new_sub_path(cr);
        // Centred 2 rows above the band's lower edge so that no gap shows between them.
        cairo_arc(cr, i * 32 + 16, kBand + 16, 16, 0, kPi);
        cairo_close_path(cr);
        setColor(cr, lighter(pal::rose, 0.2));
        cairo_fill(cr);
        cairo_new_sub_path(cr);
        // The arc is built again and left open, so the plum line follows only the curve. Stroking
        // the closed shape would draw a line across the top of each scallop.
        cairo_arc(cr, i * 32 + 16, kBand + 16, 16, 0, kPi);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    vanity(cr, 320, 200, 420, 480);
    // The dressing table with its little bottles and lipsticks.
    roundRect(cr, 70, 670, 500, 40, 14);
    fillOutline(cr, pal::cream, 5);
    roundRect(cr, 100, 706, 440, 110, 12);
    fillOutline(cr, lighter(pal::lavender, 0.25), 5);
    for (int d = 0; d < 2; ++d) {
        roundRect(cr, 130 + d * 210, 730, 170, 60, 10);
        fillOutline(cr, lighter(pal::lavender, 0.45), 4);
        ellipse(cr, 215 + d * 210, 760, 8, 8);
        fillOutline(cr, pal::sunshine, 3);
    }
    bottle(cr, 110, 674, 40, 50, pal::sky);
    bottle(cr, 490, 674, 40, 64, pal::mint);
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, 170 + i * 24, 634, 16, 40, 4);
        fillOutline(cr, pal::white, 3);
        // The coloured tip runs from row 614 to 638 and overlaps the case, which starts at 634, by
        // 4, so no gap opens between them.
        roundRect(cr, 172 + i * 24, 614, 12, 24, 5);
        fillOutline(cr, i == 1 ? pal::red : pal::rose, 3);
    }
    ellipse(cr, 430, 660, 34, 12);
    fillOutline(cr, pal::sunshine, 4);
    tileFloor(cr, floorY, lighter(pal::rose, 0.55), lighter(pal::rose, 0.7), pal::lavender);
    out.save(tallBackground(p), "bg/bg_makeup.png");
}

// `rail` is the row of the clothes rail, and the points run clockwise from the left shoulder. A
// dress narrows at a waist and ends 190 below the rail, while a top has sleeves and ends at 120.
void hanger(cairo_t* cr, double x, double rail, Rgb c, bool dress) {
    cairo_new_sub_path(cr);
    // From pi to 2 pi the arc passes over the top, so the hook loops across the rail.
    cairo_arc(cr, x, rail - 4, 7, kPi, 2 * kPi);
    cairo_set_line_width(cr, 4);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - 26, rail + 22);
    cairo_line_to(cr, x, rail + 4);
    cairo_line_to(cr, x + 26, rail + 22);
    if (dress) {
        cairo_line_to(cr, x + 20, rail + 70);
        cairo_line_to(cr, x + 40, rail + 190);
        cairo_line_to(cr, x - 40, rail + 190);
        cairo_line_to(cr, x - 20, rail + 70);
    } else {
        cairo_line_to(cr, x + 34, rail + 46);
        cairo_line_to(cr, x + 26, rail + 120);
        cairo_line_to(cr, x - 26, rail + 120);
        cairo_line_to(cr, x - 34, rail + 46);
    }
    cairo_close_path(cr);
    fillOutline(cr, c, 4);
}

void boutique(Output& out) {
    Picture p(kBgW, kBgH);
    cairo_t* cr = p.cr();
    const double floorY = 850;
    stripes(cr, floorY, lighter(pal::rose, 0.62), lighter(pal::rose, 0.5), 28);
    // The fitting room arch in the middle, behind the customer.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 150, floorY);
    cairo_line_to(cr, 150, 330);
    // The half circle meets both posts exactly: 320 - 170 = 150 and 320 + 170 = 490. The inner
    // opening does the same with 140, from 180 to 460.
    cairo_arc(cr, 320, 330, 170, kPi, 2 * kPi);
    cairo_line_to(cr, 490, floorY);
    cairo_close_path(cr);
    fillOutline(cr, pal::cream, 6);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 180, floorY);
    cairo_line_to(cr, 180, 340);
    cairo_arc(cr, 320, 340, 140, kPi, 2 * kPi);
    cairo_line_to(cr, 460, floorY);
    cairo_close_path(cr);
    fillOutline(cr, lighter(pal::lavender, 0.4), 4);
    // Seven curtain folds are collected and painted by one stroke. They start at row 300, which
    // lies inside the opening even for the outermost ones: at x = 200 the inner arch is at about
    // row 268.
    for (int i = 0; i < 7; ++i) {
        double x = 200 + i * 40;
        cairo_move_to(cr, x, 300);
        cairo_line_to(cr, x, floorY - 10);
    }
    setColor(cr, pal::white, 0.35);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        double a = kPi * (1.1 + i * 0.2);
        // The radius 155 lies midway between the arch's outer 170 and inner 140.
        star(cr, 320 + 155 * std::cos(a), 330 + 155 * std::sin(a), 12, 5, 5, -kPi / 2);
        fillOutline(cr, pal::sunshine, 3);
    }
    // Two clothes rails.
    const Rgb colours[] = {pal::sky, pal::sunshine, pal::mint, pal::lavender, pal::rose};
    for (int side = 0; side < 2; ++side) {
        double x0 = side ? 490 : 8, rail = 300;
        roundRect(cr, x0, rail - 8, 142, 12, 6);
        fillOutline(cr, hex(0xE8B98F), 4);
        // The post stands at the outer end of each rail, x = 10 on the left and x = 620 on the
        // right, away from the arch.
        roundRect(cr, x0 + (side ? 130 : 2), rail - 8, 10, floorY - rail, 5);
        fillOutline(cr, hex(0xE8B98F), 4);
        // Adding `side` varies the two rails: the left one holds dress, top, dress and the right
        // one top, dress, top. The garments are wider than their spacing of 42, so each overlaps
        // the one before it.
        for (int h = 0; h < 3; ++h)
            hanger(cr, x0 + 30 + h * 42, rail, colours[(h + side * 2) % 5], (h + side) % 2 == 0);
    }
    // Shoe boxes and a round rug.
    for (int b = 0; b < 3; ++b) {
        roundRect(cr, 24 + b * 14, floorY - 50 - b * 40, 90, 40, 6);
        fillOutline(cr, colours[(b + 1) % 5], 4);
    }
    tileFloor(cr, floorY, hex(0xFBE7D3), pal::cream, pal::lavender);
    // Has to follow tileFloor, which would otherwise paint over the rug.
    ellipse(cr, 320, floorY + 90, 250, 60);
    fillOutline(cr, lighter(pal::mint, 0.3), 5);
    ellipse(cr, 320, floorY + 90, 200, 40);
    setColor(cr, pal::white, 0.4);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    out.save(tallBackground(p), "bg/bg_dress.png");
}

// `floorY` is where the feet stand, which the studio sets 40 below its wall line. The pole ends at
// row 470, and the tilted box, drawn afterwards, hides that end.
void softbox(cairo_t* cr, double x, double floorY, bool flip) {
    // Tripod, pole, and a box light tilted towards the middle with its white diffuser.
    cairo_move_to(cr, x, floorY);
    cairo_line_to(cr, x, 470);
    cairo_move_to(cr, x - 40, floorY);
    cairo_line_to(cr, x, floorY - 80);
    cairo_line_to(cr, x + 40, floorY);
    cairo_set_line_width(cr, 8);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, x, 420);
    cairo_rotate(cr, flip ? -0.3 : 0.3);
    roundRect(cr, -46, -66, 92, 122, 18);
    fillOutline(cr, pal::lavender, 5);
    roundRect(cr, -34, -54, 68, 98, 12);
    fillOutline(cr, hex(0xFFFBE8), 4);
    gloss(cr, -24, -46, 48, 12, 0.8);
    cairo_restore(cr);
}

void studio(Output& out) {
    Picture p(kBgW, kBgH);
    cairo_t* cr = p.cr();
    const double floorY = 860;
    verticalGradient(cr, 0, 0, kBgW, floorY, lighter(pal::sky, 0.35), lighter(pal::sky, 0.7));
    for (int i = 0; i < 14; ++i) {
        // The remainders scatter the glints without random numbers, so each run gives the same
        // picture. The size steps through 10, 15 and 20, since % and * are worked out from left to
        // right.
        double x = 40 + (i * 173) % 560, y = kBand + 40 + (i * 97) % 600;
        glint(cr, x, y, 10 + i % 3 * 5, pal::white, 0.8);
    }
    fillRect(cr, 0, floorY, kBgW, kBgH - floorY, lighter(pal::lavender, 0.45));
    for (int i = 0; i < 8; ++i)
        fillRect(cr, 0, floorY + 30 + i * 40, kBgW, 6, pal::white, 0.35);
    // The paper backdrop rolled down from the ceiling and curving onto the floor.
    auto paper = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 130, kBand + 40);
        cairo_line_to(cr, 510, kBand + 40);
        cairo_line_to(cr, 510, floorY - 40);
        cairo_curve_to(cr, 510, floorY + 40, 560, floorY + 80, 600, floorY + 110);
        cairo_line_to(cr, 40, floorY + 110);
        cairo_curve_to(cr, 80, floorY + 80, 130, floorY + 40, 130, floorY - 40);
        cairo_close_path(cr);
    };
    paper();
    fillOutline(cr, lighter(pal::rose, 0.62), 5);
    // The clip keeps the pattern on the paper, so the loops may run past its edges. The matching
    // restore is what removes the clip; without it the bunting and lights would be cut off too.
    cairo_save(cr);
    paper();
    cairo_clip(cr);
    for (int row = 0; row * 80 < floorY + 110; ++row)
        for (int col = 0; col < 9; ++col) {
            double x = 100 + col * 60 + (row % 2) * 30, y = kBand + 90 + row * 80;
            if (row % 2) {
                heart(cr, x, y, 22);
            } else {
                star(cr, x, y, 12, 5, 5, -kPi / 2);
            }
            setColor(cr, pal::white, 0.7);
            cairo_fill(cr);
        }
    cairo_restore(cr);
    // The pattern has painted over the inner half of the first outline, so the edge is stroked
    // once more on top.
    paper();
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Bunting under the roll.
    const Rgb flags[] = {pal::sunshine, pal::mint, pal::lavender, pal::sky};
    cairo_move_to(cr, 130, kBand + 60);
    cairo_curve_to(cr, 250, kBand + 120, 390, kBand + 120, 510, kBand + 60);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        double t = (i + 0.5) / 7, x = 130 + t * 380;
        // Follows the string's curve: its control points hang 60 below the ends, which gives a sag
        // of 180 t (1 - t), the same as 4 * 45 here. The middle flag has t = 0.5, so it hangs at x
        // = 320 and row 195, 45 below the string's ends. Changing the curve means changing this
        // line too.
        double y = kBand + 60 + 4 * 45 * t * (1 - t) * 1.0;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x - 20, y);
        cairo_line_to(cr, x + 20, y);
        cairo_line_to(cr, x, y + 40);
        cairo_close_path(cr);
        fillOutline(cr, flags[i % 4], 3.5);
    }
    // Lies over the paper's top edge and reaches 20 past it on both sides.
    roundRect(cr, 110, kBand + 10, 420, 30, 15);
    fillOutline(cr, pal::rose, 5);
    softbox(cr, 64, floorY + 40, false);
    softbox(cr, 576, floorY + 40, true);
    out.save(tallBackground(p), "bg/bg_camera.png");
}

void photoFrame(Output& out) {
    // A thick polka-dot frame; the window in the middle stays clear for the picture behind.
    Picture p(kBgW, kBgH);
    cairo_t* cr = p.cr();
    fillRect(cr, 0, 0, kBgW, kBgH, lighter(pal::lavender, 0.35));
    for (int row = 0; row * 50 < kBgH; ++row)
        for (int col = 0; col < 14; ++col) {
            ellipse(cr, col * 50 + (row % 2) * 25, row * 50, 9, 9);
            setColor(cr, pal::white, 0.5);
            cairo_fill(cr);
        }
    const double x = 56, y = kBand + 150, w = kBgW - 112, h = 700;
    roundRect(cr, x - 18, y - 18, w + 36, h + 36, 44);
    fillOutline(cr, pal::sunshine, 6);
    roundRect(cr, x, y, w, h, 30);
    // CLEAR erases to full transparency whatever lies inside the path, here the gold panel and the
    // dots. The operator stays set, so it must return to OVER before the outline, which would
    // otherwise erase as well. The corner hearts come afterwards so that they stay whole over the
    // window.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (double cx : {x, x + w})
        for (double cy : {y, y + h}) {
            heart(cr, cx, cy - 16, 46);
            fillOutline(cr, pal::rose, 4);
        }
    // Saved as drawn, whereas the rooms go through tallBackground first.
    out.save(p, "bg/bg_frame.png");
}

void lights(Output& out) {
    {
        // Soft light falling from the ceiling lamp, anchored at its top centre.
        Picture p(640, 500);
        cairo_t* cr = p.cr();
        // Both stops have the same colour and only the opacity falls, from 0.55 to 0 at 480 from
        // the lamp. The beam's shape runs on to row 500, so the light has faded out before its
        // lower edge and no hard line shows there.
        cairo_pattern_t* g = cairo_pattern_create_radial(320, 0, 20, 320, 0, 480);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.92, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.92, 0);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 250, 0);
        cairo_line_to(cr, 390, 0);
        cairo_line_to(cr, 600, 500);
        cairo_line_to(cr, 40, 500);
        cairo_close_path(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        for (int i = 0; i < 8; ++i)
            glint(cr, 150 + (i * 131) % 340, 80 + (i * 67) % 360, 6 + i % 3 * 3, pal::white, 0.85);
        out.save(p, "bg/bg_light.png");
    }
    {
        // Result sunburst: alternating soft rays fading out from the centre.
        Picture p(800, 800);
        cairo_t* cr = p.cr();
        // Rays and glints are drawn into a temporary group so that one mask can fade them
        // together.
        cairo_push_group(cr);
        for (int i = 0; i < 16; ++i) {
            double a = i * kPi / 8;
            cairo_move_to(cr, 400, 400);
            // Each ray is 11.25 degrees wide in a step of 22.5, so rays and gaps are equal. The
            // radius 420 goes past the point where the mask reaches zero, which keeps the rays'
            // outer ends out of sight.
            cairo_arc(cr, 400, 400, 420, a, a + kPi / 16);
            cairo_close_path(cr);
        }
        setColor(cr, pal::white, 0.75);
        cairo_fill(cr);
        for (int i = 0; i < 10; ++i) {
            double a = i * kPi / 5 + 0.2;
            glint(cr, 400 + 260 * std::cos(a), 400 + 260 * std::sin(a), 16, pal::sunshine);
        }
        // Only the opacity of the mask counts, not its black. It is full up to radius 60 and zero
        // from 400 on; a glint at radius 260 keeps about 41 percent.
        cairo_pattern_t* mask = cairo_pattern_create_radial(400, 400, 60, 400, 400, 400);
        cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0);
        // Ends the group and makes it the source, so it must come after the last glint and right
        // before cairo_mask, which paints that source through the gradient.
        cairo_pop_group_to_source(cr);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(mask);
        out.save(p, "bg/bg_result_rays.png");
    }
}

} // namespace

void generateMenu(Output& out) {
    ribbon(out);
    counters(out);
    buttons(out);
    hairSalon(out);
    makeupCorner(out);
    boutique(out);
    studio(out);
    photoFrame(out);
    lights(out);
}

} // namespace artgen
