// Pictures of the hair room's tool panel, the result screens (comparison, congratulation, level-up
// list, coin reward badge), the customer's order card and the achievement popup.
#include "Generators.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// Paints the hair room, result, order card and achievement pictures, each on a canvas of its own
// that is saved as soon as it is finished. Coordinates are pixels from the top left corner with y
// growing downwards, and later shapes cover earlier ones, so shadows and ribbon tails come first
// and highlights last. Pictures with words are made once per entry of kLangs, the rest once.
// generateRooms is the way in; its calls share no state besides the Output.
constexpr double kPi = 3.14159265358979323846;

// One language's output paths and captions. The folder is joined directly to a file name, so it
// must end in a slash; the badge is a complete path because the English one does not go into the
// result folder.
struct Lang {
    const char* folder; // where the captioned pictures of this language go
    const char* badge;  // the coin reward badge
    // Captions of the two result buttons and of the badge's ribbon. Their byte length matters:
    // resultButton picks the letter size by it.
    const char* done;
    const char* next;
    const char* coins;
};

constexpr Lang kLangs[] = {
    {"result/", "common/ani_glob_coins.png", "Done", "Next", "Coins!"},
    {"UI_CH/", "UI_CH/ani_glob_coins.png", "完成", "下一位", "金币！"},
};

// Confetti dots and little stars scattered by a fixed recipe (no random numbers: same bytes on
// every run).
void confetti(cairo_t* cr, double w, double h, int count, double alpha) {
    const Rgb colours[] = {pal::rose, pal::lavender, pal::mint, pal::sky, pal::sunshine};
    for (int i = 0; i < count; ++i) {
        // The steps wrap round at the picture's edge, so the pieces spread over the whole area. On
        // a 640 x 960 picture, piece 0 lands at (31, 57) and piece 5 at 718.5 - 640 = 78.5 across
        // and 1115.5 - 960 = 155.5 down.
        const double x = std::fmod(i * 137.5 + 31, w);
        const double y = std::fmod(i * 211.7 + 57, h);
        const Rgb c = colours[i % 5];
        // Shapes repeat every three pieces and colours every five, so a pairing of the two comes
        // back only after fifteen.
        if (i % 3 == 0) {
            star(cr, x, y, 9, 4, 5, i * 0.4);
        } else if (i % 3 == 1) {
            ellipse(cr, x, y, 6, 6);
        } else {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, i * 0.7);
            roundRect(cr, -8, -3.5, 16, 7, 3.5);
            cairo_restore(cr);
        }
        // The branches above only lay down a path; the colour and the fill are shared here. The
        // turned bar works too, because its path survives the restore.
        setColor(cr, c, alpha);
        cairo_fill(cr);
    }
}

// Soft rays around (cx, cy), alternating two colours.
void sunburst(cairo_t* cr, double cx, double cy, double r, int rays, Rgb a, Rgb b, double alpha) {
    // The wedges meet edge to edge and fill the whole circle, each filled by itself because
    // neighbours differ in colour. The count should be even: with an odd one the first and last
    // wedges would both take colour b and run together.
    for (int i = 0; i < rays; ++i) {
        const double a0 = i * 2 * kPi / rays, a1 = (i + 1) * 2 * kPi / rays;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? a : b, alpha);
        cairo_fill(cr);
    }
}

// A scalloped awning edge along y (bumps hanging down), in two alternating colours.
void scallops(cairo_t* cr, double w, double y, double r, Rgb a, Rgb b) {
    // Rounded up so that the bumps reach the far edge: 640 / 40 gives 16. For a width that is no
    // multiple of 2 * r, the last bump runs past it.
    const int n = static_cast<int>(std::ceil(w / (2 * r)));
    for (int i = 0; i < n; ++i) {
        const double cx = r + i * 2 * r;
        cairo_new_path(cr);
        // With y growing downwards, the angles 0 to pi trace the lower half of the circle, so the
        // bump hangs below y.
        cairo_arc(cr, cx, y, r, 0, kPi);
        cairo_close_path(cr);
        fillOutline(cr, i % 2 ? a : b, 4);
        // A plain band over the bump, 0.9 * r high. It is drawn after the outline so that it hides
        // the upper half of the line along the bump's flat top and joins the two into one piece of
        // cloth.
        cairo_rectangle(cr, cx - r, y - r * 0.9, 2 * r, r * 0.9);
        setColor(cr, i % 2 ? a : b);
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------- hair room

// The counter the tools stand on: a cream shelf under a rose-and-cream awning edge.
void menuBackground(Output& out) {
    Picture p(640, 190);
    cairo_t* cr = p.cr();
    cairo_rectangle(cr, 0, 24, 640, 166);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    // Mint stripes low on the counter front.
    for (int i = 0; i < 16; ++i) {
        // Sixteen stripes at a step of 40 fill the 640 width, each 20 wide with 20 between them.
        cairo_rectangle(cr, i * 40 + 8, 150, 20, 40);
        setColor(cr, pal::mint, 0.35);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 142, 640, 8);
    setColor(cr, pal::lavender, 0.6);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 24);
    cairo_line_to(cr, 640, 24);
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Drawn last so that the awning hangs in front of the counter: its band covers y 8 to 26 and
    // its bumps reach down to 46.
    scallops(cr, 640, 26, 20, pal::rose, pal::white);
    out.save(p, "room/room_menu_bg.png");
}

// The slot drawn under a tool icon: a rounded tile with a soft inner ring.
void toolSlot(Output& out, Rgb base, const std::string& name) {
    Picture p(124, 124);
    cairo_t* cr = p.cr();
    // A darker copy of the tile, 6 lower than the face. The face then covers all but its lower
    // edge, which gives the tile its thickness.
    roundRect(cr, 6, 10, 112, 110, 30);
    setColor(cr, darker(base, 0.35));
    cairo_fill(cr);
    roundRect(cr, 6, 4, 112, 110, 30);
    fillOutline(cr, lighter(base, 0.35), 4.5);
    // The pale inner tile is 10 in from the sides and has an outline width of 0, so the face shows
    // round it as a soft ring.
    roundRect(cr, 16, 14, 92, 90, 24);
    fillOutline(cr, lighter(base, 0.75), 0);
    gloss(cr, 26, 10, 72, 10, 0.5);
    out.save(p, "room/room_slot_" + name + ".png");
}

// The washing step's "done" badge at the icon's corner.
void doneBadge(Output& out) {
    Picture p(56, 56);
    cairo_t* cr = p.cr();
    ellipse(cr, 28, 28, 24, 24);
    fillOutline(cr, pal::mint, 4);
    checkMark(cr, 28, 29, 30, pal::white);
    out.save(p, "room/room_dui.png");
}

// The sparkle wand a higher-level stylist gets: a lavender wand with a big sunshine star.
void sparkleWand(Output& out) {
    Picture p(100, 100);
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, 50, 52);
    // The stick is drawn upright and turned by 36 degrees about (50, 52), which swings its lower
    // end to roughly (22, 91), at the bottom left.
    cairo_rotate(cr, kPi / 5);
    roundRect(cr, -7, -4, 14, 52, 7);
    fillOutline(cr, pal::lavender, 4);
    roundRect(cr, -7, 30, 14, 10, 3);
    fillOutline(cr, pal::rose, 3);
    cairo_restore(cr);
    // Placed after the restore, so these are plain picture coordinates again. The star covers the
    // stick's upper end and therefore has to follow it.
    star(cr, 40, 36, 28, 12, 5, -0.2);
    fillOutline(cr, pal::sunshine, 4.5);
    ellipse(cr, 34, 30, 6, 4);
    setColor(cr, pal::white, 0.7);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double x = 78 - i * 8, y = 18 + i * 22;
        star(cr, x, y, 7, 2.6, 4);
        fillOutline(cr, i == 1 ? pal::mint : pal::rose, 2);
    }
    out.save(p, "room/room_xiaoyan.png");
}

// The column behind the variant list, and the empty cell the list is laid out from.
void submenu(Output& out) {
    {
        Picture p(124, 520);
        cairo_t* cr = p.cr();
        roundRect(cr, 4, 8, 116, 508, 40);
        setColor(cr, pal::plum, 0.25);
        cairo_fill(cr);
        roundRect(cr, 4, 4, 116, 504, 40);
        fillOutline(cr, lighter(pal::lavender, 0.55), 5);
        roundRect(cr, 14, 14, 96, 484, 32);
        double dash[] = {2, 12};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 4);
        setColor(cr, pal::lavender);
        cairo_stroke(cr);
        // The dash pattern stays on the context until it is cleared, and would break up any later
        // stroke on this picture.
        cairo_set_dash(cr, nullptr, 0, 0);
        out.save(p, "room/room_submenu_bg.png");
    }
    {
        Picture p(100, 100);
        cairo_t* cr = p.cr();
        ellipse(cr, 50, 50, 44, 44);
        fillOutline(cr, pal::cream, 4);
        out.save(p, "room/room_submenu_cell.png");
    }
}

// ---------------------------------------------------------------- comparison screen

void resultBackground(Output& out) {
    Picture p(640, 960);
    cairo_t* cr = p.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 960);
    const Rgb top = lighter(pal::sky, 0.35), bottom = lighter(pal::rose, 0.55);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, 640, 960);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    // Gives back our reference to the gradient. The context keeps its own for as long as the
    // gradient is its source. The other gradients follow the same pattern of create, use and
    // destroy.
    cairo_pattern_destroy(sky);
    // The farthest corners are about 707 from (320, 330), so a radius of 900 carries the rays past
    // every edge and the circle's rim never shows.
    sunburst(cr, 320, 330, 900, 24, pal::white, lighter(pal::sunshine, 0.5), 0.3);
    cloud(cr, 110, 120, 180, 0.8);
    cloud(cr, 540, 90, 150, 0.7);
    cloud(cr, 560, 880, 200, 0.6);
    confetti(cr, 640, 960, 60, 0.75);
    out.save(p, "result/result_bg.png");
}

// A portrait frame: a rounded board with a window, a ribbon tab at the top for its caption.
void portraitFrame(Output& out, Rgb base, bool wish, const std::string& rel) {
    // One painter for both frames, so that their windows and tabs sit at the same place. The
    // window is 240 wide and starts at 25, which leaves 25 on the right as well; a layout placing
    // a portrait depends on these numbers.
    Picture p(290, 390);
    cairo_t* cr = p.cr();
    roundRect(cr, 6, 14, 278, 370, 34);
    setColor(cr, pal::plum, 0.25);
    cairo_fill(cr);
    roundRect(cr, 6, 6, 278, 370, 34);
    fillOutline(cr, base, 6);
    // The window the portrait shows through (the layout clips the portrait to it).
    roundRect(cr, 25, 46, 240, 300, 18);
    fillOutline(cr, pal::cream, 4);
    // Caption tab.
    roundRect(cr, 55, 0, 180, 44, 22);
    fillOutline(cr, lighter(base, 0.3), 4);
    gloss(cr, 75, 5, 140, 8, 0.5);
    // Corner ornaments: hearts for the wish, stars for the finished look.
    const double corners[4][2] = {{26, 366}, {264, 366}, {26, 26}, {264, 26}};
    for (int i = 0; i < 2; ++i) {
        if (wish) {
            heart(cr, corners[i][0], corners[i][1], 26);
            fillOutline(cr, pal::rose, 3);
        } else {
            star(cr, corners[i][0], corners[i][1], 15, 6.5, 5);
            fillOutline(cr, pal::sunshine, 3);
        }
    }
    out.save(p, rel);
}

void resultCard(Output& out) {
    Picture p(580, 290);
    cairo_t* cr = p.cr();
    card(cr, 4, 4, 572, 282, 36);
    out.save(p, "result/result_data.png");
}

void resultBar(Output& out) {
    {
        // The trough is 12 larger than the bar below in both directions (420 x 44 against 408 x
        // 32), which leaves a border of 6 all round when the bar is centred in it.
        Picture p(420, 44);
        cairo_t* cr = p.cr();
        roundRect(cr, 3, 3, 414, 38, 19);
        fillOutline(cr, lighter(pal::lavender, 0.6), 4);
        out.save(p, "result/result_bar_bg.png");
    }
    {
        Picture p(408, 32);
        cairo_t* cr = p.cr();
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 408, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, pal::rose.r, pal::rose.g, pal::rose.b);
        cairo_pattern_add_color_stop_rgb(g, 1, pal::sunshine.r, pal::sunshine.g, pal::sunshine.b);
        roundRect(cr, 0, 0, 408, 32, 16);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        gloss(cr, 14, 4, 380, 8, 0.55);
        out.save(p, "result/result_bar.png");
    }
}

void resultHeart(Output& out) {
    Picture p(110, 100);
    cairo_t* cr = p.cr();
    heart(cr, 55, 50, 100);
    fillOutline(cr, pal::rose, 5);
    // A pale oval on the upper left lobe serves as the shine.
    ellipse(cr, 36, 34, 10, 6);
    setColor(cr, pal::white, 0.6);
    cairo_fill(cr);
    out.save(p, "result/result_heart.png");
}

// Icons drawn on the result buttons.
void houseIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.5, cy - s * 0.05);
    cairo_line_to(cr, cx, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.05);
    cairo_close_path(cr);
    fillOutline(cr, pal::white, 3.5);
    // The walls start at 0.08 of the size above the centre while the roof ends at 0.05, so they
    // overlap and hide the seam. At size 40 the roof covers -20 to -2 and the walls -3.2 to 17.6.
    roundRect(cr, cx - s * 0.36, cy - s * 0.08, s * 0.72, s * 0.52, 4);
    fillOutline(cr, pal::white, 3.5);
    // The door's foot, 0.14 + 0.3 = 0.44 of the size, falls exactly on the foot of the walls,
    // -0.08 + 0.52 = 0.44.
    roundRect(cr, cx - s * 0.1, cy + s * 0.14, s * 0.2, s * 0.3, 3);
    setColor(cr, pal::rose);
    cairo_fill(cr);
}

void videoIcon(cairo_t* cr, double cx, double cy, double s) {
    roundRect(cr, cx - s * 0.5, cy - s * 0.36, s, s * 0.72, s * 0.16);
    fillOutline(cr, pal::white, 3.5);
    // The triangle is moved right by a fiftieth of the size, 0.8 pixels at size 40, to look
    // centred in the screen.
    playTriangle(cr, cx + s * 0.02, cy, s * 0.5, pal::rose);
}

// resultButton tests for each value separately, so a new one would leave an empty space beside the
// label until it gets a drawing of its own there.
enum class ButtonIcon { House, Arrow, Video };

Picture resultButton(Rgb base, const std::string& label, ButtonIcon icon) {
    Picture p(240, 96);
    cairo_t* cr = p.cr();
    pillButton(cr, 4, 4, 232, 88, base, false);
    // The middle of the part that carries the label: 4 + 80 / 2 = 44. This is 4 above the middle
    // of the 88 high pill, as its lowest 8 pixels are left out of the face.
    const double faceY = 4 + (96 - 8 - 8) / 2.0;
    // size() counts bytes, not characters. In UTF-8 the two characters of 完成 make 6 bytes and keep
    // size 40, while the three of 下一位 make 9 and drop to 34.
    const double size = label.size() > 6 ? 34 : 40;
    const double tw = textWidth(cr, label, size);
    const double iconW = 52;
    // Centres icon and label as one group on the button's middle, 120. For a label 100 wide the
    // group starts at 44, the icon is centred at 64 and the label runs from 96 to 196.
    const double x0 = 120 - (tw + iconW) / 2;
    if (icon == ButtonIcon::House) houseIcon(cr, x0 + 20, faceY, 40);
    if (icon == ButtonIcon::Arrow) arrow(cr, x0 + 20, faceY, 44, true, pal::white);
    if (icon == ButtonIcon::Video) videoIcon(cr, x0 + 20, faceY, 40);
    text(cr, label, x0 + iconW + tw / 2, faceY, size, pal::white, 3.5);
    return p;
}

// ---------------------------------------------------------------- congratulation and rewards

void rays(Output& out) {
    // The rays function of the reward pictures is a different one. Both live in unnamed
    // namespaces, so the two names do not clash at link time.
    Picture p(480, 480);
    cairo_t* cr = p.cr();
    cairo_pattern_t* fade = cairo_pattern_create_radial(240, 240, 40, 240, 240, 240);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
    // The wedges are gathered in a group first, so that one mask can fade the finished sunburst.
    // It is solid up to 40 from the middle and gone at 240.
    cairo_push_group(cr);
    sunburst(cr, 240, 240, 240, 16, pal::sunshine, pal::white, 0.85);
    cairo_pop_group_to_source(cr);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    for (int i = 0; i < 8; ++i) {
        // Eight stars at steps of 45 degrees, turned by 0.3 radians; the first stands at about
        // (402, 290). They are drawn after the mask and so keep their full strength out at radius
        // 170.
        const double a = i * kPi / 4 + 0.3;
        star(cr, 240 + std::cos(a) * 170, 240 + std::sin(a) * 170, i % 2 ? 12 : 18, i % 2 ? 5 : 7, 4);
        fillOutline(cr, i % 2 ? pal::white : pal::sunshine, 2.5);
    }
    out.save(p, "result/congrat_rays.png");
}

// The coin reward badge: a coin pile at the left, the "+" before the amount (the layout's digit
// label stands on the right half), a ribbon with the caption below.
void coinBadge(Output& out, const Lang& lang) {
    Picture p(320, 220);
    cairo_t* cr = p.cr();
    roundRect(cr, 10, 22, 300, 140, 50);
    setColor(cr, pal::plum, 0.25);
    cairo_fill(cr);
    roundRect(cr, 10, 14, 300, 140, 50);
    fillOutline(cr, pal::cream, 5);
    // The order sets the overlap: each later coin lies on those before it.
    coin(cr, 64, 96, 34);
    coin(cr, 96, 70, 34);
    coin(cr, 74, 48, 26);
    text(cr, "+", 148, 84, 52, pal::gold, 3.5);
    // Ribbon with folded tails.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 160 + side * 118, 162);
        cairo_line_to(cr, 160 + side * 152, 172);
        cairo_line_to(cr, 160 + side * 138, 190);
        cairo_line_to(cr, 160 + side * 152, 208);
        cairo_line_to(cr, 160 + side * 110, 204);
        cairo_close_path(cr);
        fillOutline(cr, darker(pal::rose, 0.2), 4);
    }
    // The band spans 40 to 280 and covers the tails' inner edges, which start at 42 and 278. Drawn
    // before them, it would have the tails lying on top.
    roundRect(cr, 40, 150, 240, 56, 18);
    fillOutline(cr, pal::rose, 4.5);
    text(cr, lang.coins, 160, 178, 34, pal::white, 3);
    out.save(p, lang.badge);
}

// The level-up card of the new-tools list, the ring each new tool sits in, the level arrow.
void propsList(Output& out) {
    {
        Picture p(540, 560);
        cairo_t* cr = p.cr();
        // The card starts at y 40 so that the ribbon, from 8 to 78, can sit across its top edge.
        card(cr, 4, 40, 532, 516, 40);
        // A sunshine crown ribbon on top.
        roundRect(cr, 120, 8, 300, 70, 30);
        fillOutline(cr, pal::sunshine, 5);
        for (int i = 0; i < 3; ++i) {
            // Three stars 60 apart round the middle of the picture, 270; the centre one is larger
            // and in another colour.
            star(cr, 210 + i * 60, 43, i == 1 ? 22 : 15, i == 1 ? 9 : 6.5, 5);
            fillOutline(cr, i == 1 ? pal::rose : pal::white, 3);
        }
        out.save(p, "result/props_card.png");
    }
    {
        Picture p(112, 112);
        cairo_t* cr = p.cr();
        ellipse(cr, 56, 58, 50, 50);
        setColor(cr, pal::plum, 0.2);
        cairo_fill(cr);
        ellipse(cr, 56, 54, 50, 50);
        fillOutline(cr, pal::mint, 5);
        // The white disc of radius 38 on the mint one of 50 leaves a ring 12 wide.
        ellipse(cr, 56, 54, 38, 38);
        fillOutline(cr, pal::white, 0);
        out.save(p, "result/props_quan.png");
    }
    {
        Picture p(80, 60);
        arrow(p.cr(), 40, 30, 56, true, pal::rose);
        out.save(p, "result/props_arrow.png");
    }
}

// ---------------------------------------------------------------- order card and achievements

void taskArt(Output& out) {
    {
        // The order card hangs from its top-right corner (where the customer's wish bubble is).
        Picture p(420, 620);
        cairo_t* cr = p.cr();
        // The card begins 26 down to leave room for the clip, which runs from y 4 to 48 and so
        // grips the card's upper edge.
        card(cr, 4, 26, 412, 590, 40);
        // Clip at the top.
        roundRect(cr, 170, 4, 80, 44, 14);
        fillOutline(cr, pal::lavender, 5);
        ellipse(cr, 210, 22, 9, 9);
        fillOutline(cr, pal::cream, 3);
        out.save(p, "task/task_card.png");
    }
    {
        Picture p(340, 84);
        cairo_t* cr = p.cr();
        roundRect(cr, 6, 10, 328, 70, 35);
        setColor(cr, pal::plum, 0.25);
        cairo_fill(cr);
        roundRect(cr, 6, 4, 328, 70, 35);
        fillOutline(cr, pal::rose, 5);
        gloss(cr, 40, 10, 260, 10, 0.45);
        heart(cr, 36, 40, 28);
        fillOutline(cr, pal::white, 3);
        heart(cr, 304, 40, 28);
        fillOutline(cr, pal::white, 3);
        out.save(p, "task/task_ribbon.png");
    }
    {
        // Reset: two turning arrows on a sunshine button; the count badge sits at its corner.
        Picture p(110, 118);
        cairo_t* cr = p.cr();
        roundButton(cr, 55, 55, 50, pal::sunshine, false);
        for (int i = 0; i < 2; ++i) {
            // Each arc covers half a turn less 0.7 radians: about 20 to 160 degrees for the first
            // and 200 to 340 for the second. The gaps between them hold the arrowheads.
            const double a0 = i * kPi + 0.35, a1 = a0 + kPi - 0.7;
            cairo_new_path(cr);
            cairo_arc(cr, 55, 55, 26, a0, a1);
            setColor(cr, pal::plum);
            cairo_set_line_width(cr, 13);
            cairo_stroke(cr);
            // cairo_stroke clears the path, so the arc is laid down again for the lighter line. At
            // 7 on 13 wide, it leaves a dark edge of 3 on both sides.
            cairo_arc(cr, 55, 55, 26, a0, a1);
            setColor(cr, pal::white);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            const double hx = 55 + std::cos(a1) * 26, hy = 55 + std::sin(a1) * 26;
            // The direction of travel at the arc's end, clockwise on the screen; nx and ny point
            // outwards from the centre. The tip goes 14 forward, which is less than the gap of
            // about 18 along the circle, and the base is 24 wide.
            const double tx = -std::sin(a1), ty = std::cos(a1);
            const double nx = std::cos(a1), ny = std::sin(a1);
            cairo_new_path(cr);
            cairo_move_to(cr, hx + tx * 14, hy + ty * 14);
            cairo_line_to(cr, hx + nx * 12, hy + ny * 12);
            cairo_line_to(cr, hx - nx * 12, hy - ny * 12);
            cairo_close_path(cr);
            fillOutline(cr, pal::white, 3);
        }
        // The badge the count of reset items stands on.
        roundRect(cr, 70, 78, 40, 36, 18);
        fillOutline(cr, pal::rose, 3.5);
        out.save(p, "task/task_btn_reset.png");
    }
    {
        // Peek: an open eye on a sky button.
        Picture p(110, 118);
        cairo_t* cr = p.cr();
        roundButton(cr, 55, 55, 50, pal::sky, false);
        cairo_new_path(cr);
        cairo_move_to(cr, 22, 58);
        // The lids only go three quarters of the way to their control points, so the eye spans y
        // 38.5 to 76. The pupil, from 44 to 72, fits between them without touching.
        cairo_curve_to(cr, 40, 32, 70, 32, 88, 58);
        cairo_curve_to(cr, 70, 82, 40, 82, 22, 58);
        cairo_close_path(cr);
        fillOutline(cr, pal::white, 4.5);
        ellipse(cr, 55, 58, 14, 14);
        fillOutline(cr, pal::plum, 0);
        ellipse(cr, 50, 53, 4.5, 4.5);
        setColor(cr, pal::white);
        cairo_fill(cr);
        out.save(p, "task/task_btn_peek.png");
    }
}

void achievementArt(Output& out) {
    {
        Picture p(540, 640);
        cairo_t* cr = p.cr();
        card(cr, 4, 4, 532, 632, 40);
        // Three empty shelves waiting for trophies.
        for (int i = 0; i < 3; ++i) {
            const double y = 230 + i * 150;
            roundRect(cr, 50, y, 440, 20, 10);
            fillOutline(cr, lighter(pal::lavender, 0.4), 4);
            for (int k = 0; k < 3; ++k) {
                // The star stands 40 above its shelf and has a radius of 30, so it stays clear of
                // the shelf's top. It is kept faint to read as an empty place.
                star(cr, 140 + k * 130, y - 40, 30, 13, 5);
                setColor(cr, pal::lavender, 0.25);
                cairo_fill(cr);
            }
        }
        out.save(p, "task/achieve_board.png");
    }
    {
        // A trophy on a sunshine ribbon.
        Picture p(440, 150);
        cairo_t* cr = p.cr();
        for (double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 220 + side * 170, 70);
            cairo_line_to(cr, 220 + side * 216, 82);
            cairo_line_to(cr, 220 + side * 196, 104);
            cairo_line_to(cr, 220 + side * 216, 126);
            cairo_line_to(cr, 220 + side * 160, 124);
            cairo_close_path(cr);
            fillOutline(cr, darker(pal::sunshine, 0.15), 4);
        }
        roundRect(cr, 40, 64, 360, 66, 24);
        fillOutline(cr, pal::sunshine, 5);
        for (int i = 0; i < 4; ++i) {
            star(cr, 80 + i * 94, 97, 13, 5.5, 5);
            fillOutline(cr, pal::white, 2.5);
        }
        // Cup with handles, on a stem and a base.
        for (double side : {-1.0, 1.0}) {
            // The new path keeps cairo from joining the ring to an earlier point with a straight
            // line. The handles come before the cup, which starts at 186 and ends at 254 and so
            // covers their inner halves.
            cairo_new_path(cr);
            cairo_arc(cr, 220 + side * 38, 36, 14, 0, 2 * kPi);
            setColor(cr, pal::plum);
            cairo_set_line_width(cr, 11);
            cairo_stroke(cr);
            cairo_arc(cr, 220 + side * 38, 36, 14, 0, 2 * kPi);
            setColor(cr, pal::gold);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 186, 10);
        cairo_line_to(cr, 254, 10);
        cairo_curve_to(cr, 254, 50, 240, 64, 220, 66);
        cairo_curve_to(cr, 200, 64, 186, 50, 186, 10);
        cairo_close_path(cr);
        fillOutline(cr, pal::gold, 4.5);
        // The stem overlaps both the cup, which ends at 66, and the ribbon, which starts at 64, so
        // no gap shows between them.
        roundRect(cr, 200, 60, 40, 16, 5);
        fillOutline(cr, pal::gold, 4);
        star(cr, 220, 32, 12, 5, 5);
        setColor(cr, pal::white);
        cairo_fill(cr);
        out.save(p, "task/achieve_title.png");
    }
    {
        Picture p(260, 76);
        cairo_t* cr = p.cr();
        roundRect(cr, 4, 8, 252, 64, 32);
        fillOutline(cr, pal::cream, 4.5);
        coin(cr, 38, 40, 28);
        out.save(p, "task/achieve_gold_bg.png");
    }
    {
        Picture p(40, 40);
        cairo_t* cr = p.cr();
        ellipse(cr, 20, 20, 17, 17);
        fillOutline(cr, pal::rose, 3.5);
        cairo_move_to(cr, 20, 10);
        cairo_line_to(cr, 20, 30);
        cairo_move_to(cr, 10, 20);
        cairo_line_to(cr, 30, 20);
        // Cap, width and colour are read only when the stroke is made, so they can be set after
        // the path. Both bars of the plus are one path and are stroked together.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 5);
        setColor(cr, pal::white);
        cairo_stroke(cr);
        out.save(p, "task/achieve_plus.png");
    }
}

} // namespace

// Each call makes and saves its own pictures under names no other call uses, so the order can be
// changed freely.
void generateRooms(Output& out) {
    menuBackground(out);
    toolSlot(out, pal::sky, "sky");
    toolSlot(out, pal::rose, "rose");
    toolSlot(out, pal::lavender, "lavender");
    toolSlot(out, pal::mint, "mint");
    toolSlot(out, pal::sunshine, "sunshine");
    doneBadge(out);
    sparkleWand(out);
    submenu(out);

    resultBackground(out);
    portraitFrame(out, pal::rose, false, "result/result_frame.png");
    portraitFrame(out, pal::lavender, true, "result/result_frame_wish.png");
    resultCard(out);
    resultBar(out);
    resultHeart(out);
    for (const Lang& lang : kLangs) {
        // Made a std::string because two plain character pointers cannot be joined with +.
        const std::string folder = lang.folder;
        out.save(resultButton(pal::sky, lang.done, ButtonIcon::House), folder + "result_btn_done.png");
        out.save(resultButton(pal::mint, lang.next, ButtonIcon::Arrow), folder + "result_btn_next.png");
        // This label is the same in every language, but the picture is still written to each
        // folder so that both hold the full set of three buttons.
        out.save(resultButton(pal::rose, "x2", ButtonIcon::Video), folder + "result_btn_double.png");
        coinBadge(out, lang);
    }

    rays(out);
    propsList(out);
    taskArt(out);
    achievementArt(out);
}

} // namespace artgen
