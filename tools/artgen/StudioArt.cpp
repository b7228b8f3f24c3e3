// Pictures of the photo studio and its two picture popups: the studio's buttons, the viewfinder,
// the zoom slider, the magazine cover with its banners, the snapshot card, the two logos printed
// on pictures and the well-done skeleton that closes a shoot (docs/formats.md, "Studio pictures").
#include "Generators.h"
#include "Skeleton.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

using IconFn = std::function<void(cairo_t*)>;

// A round face of 120 x 128 (or bigger) with its icon drawn around the face's centre.
Picture roundFace(int size, Rgb base, const IconFn& icon) {
    // Integer division sets the extra height: 120 gives 120 x 128 and 150 gives 150 x 160. The
    // face is centred size / 2 from the top, so the spare rows all lie below it.
    Picture p(size, size + size / 15);
    const double c = size / 2.0;
    roundButton(p.cr(), c, c, c - 5, base, false);
    // The save and restore pair undoes the shift and scale, and also any line join an icon sets,
    // such as the round join in keepIcon and houseIcon.
    cairo_save(p.cr());
    cairo_translate(p.cr(), c, c);
    // Icons are drawn for a 120 face, so a 150 face enlarges them by 1.25, outline widths
    // included.
    cairo_scale(p.cr(), size / 120.0, size / 120.0);
    icon(p.cr());
    cairo_restore(p.cr());
    return p;
}

// Icons are drawn around (0, 0) for a face of radius 55.
void cameraBody(cairo_t* cr) {
    // The hump goes first: it ends at y = -16 while the body starts at -20, so the body covers the
    // joint.
    roundRect(cr, -14, -30, 28, 14, 4);
    fillOutline(cr, pal::white, 4);
    roundRect(cr, -36, -20, 72, 48, 12);
    fillOutline(cr, pal::white, 4);
    ellipse(cr, 0, 4, 18, 18);
    fillOutline(cr, pal::sky, 4);
    ellipse(cr, -6, -2, 5, 5);
    setColor(cr, pal::white);
    cairo_fill(cr);
    ellipse(cr, 24, -10, 4.5, 4.5);
    setColor(cr, pal::rose);
    cairo_fill(cr);
}

// Four colour strips fanned out, then a round pin painted last so that it lies on top of them.
void swatches(cairo_t* cr) {
    const Rgb colours[] = {pal::rose, pal::sunshine, pal::mint, pal::sky};
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Centring the index on 1.5 spreads the fan evenly: the strips turn by -0.48, -0.16, 0.16
        // and 0.48 radians.
        cairo_rotate(cr, (i - 1.5) * 0.32);
        roundRect(cr, -12, -34, 24, 58, 8);
        fillOutline(cr, colours[i], 3.5);
        cairo_restore(cr);
    }
    ellipse(cr, 0, 18, 6, 6);
    fillOutline(cr, pal::white, 3);
}

// Discs are painted from the largest to the smallest, each leaving a ring of the one below; the
// heart must come last or the rose disc would hide it.
void shutterIcon(cairo_t* cr) {
    ellipse(cr, 0, 0, 34, 34);
    fillOutline(cr, pal::white, 5);
    ellipse(cr, 0, 0, 22, 22);
    fillOutline(cr, pal::rose, 4);
    heart(cr, 0, 2, 20);
    setColor(cr, pal::white);
    cairo_fill(cr);
}

// A framed picture with an arrow down into a tray: keep the picture.
void keepIcon(cairo_t* cr) {
    roundRect(cr, -30, -34, 60, 46, 6);
    fillOutline(cr, pal::white, 4);
    roundRect(cr, -23, -27, 46, 32, 3);
    setColor(cr, lighter(pal::sky, 0.3));
    cairo_fill(cr);
    // The hills stand on y = 5, the bottom edge of the sky panel (-27 + 32), and start and end at
    // its sides, x = -23 and 23.
    cairo_move_to(cr, -23, 5);
    cairo_line_to(cr, -8, -12);
    cairo_line_to(cr, 2, -2);
    cairo_line_to(cr, 9, -8);
    cairo_line_to(cr, 23, 5);
    cairo_close_path(cr);
    setColor(cr, pal::mint);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The arrow starts at y = 16, just under the frame, which ends at y = 12, and its head widens
    // at 24 and comes to a point at 40.
    cairo_move_to(cr, -12, 16);
    cairo_line_to(cr, 12, 16);
    cairo_line_to(cr, 12, 24);
    cairo_line_to(cr, 22, 24);
    cairo_line_to(cr, 0, 40);
    cairo_line_to(cr, -22, 24);
    cairo_line_to(cr, -12, 24);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutline(cr, pal::sunshine, 3.5);
}

// The walls start at y = -4, above the roof's base at 0, so painting them second hides the middle
// of the roof's lower outline. The door ends at y = 30, level with the walls.
void houseIcon(cairo_t* cr) {
    cairo_move_to(cr, -32, 0);
    cairo_line_to(cr, 0, -30);
    cairo_line_to(cr, 32, 0);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutline(cr, pal::rose, 4);
    roundRect(cr, -24, -4, 48, 34, 5);
    fillOutline(cr, pal::white, 4);
    roundRect(cr, -7, 8, 14, 22, 4);
    fillOutline(cr, pal::sunshine, 3);
}

// The two 150 faces and the two 120 faces share the same icon space, so an icon can move between
// sizes without being redrawn.
void buttons(Output& out) {
    out.save(roundFace(120, pal::mint, swatches), "camera/camera_btn_qie.png");
    out.save(roundFace(150, pal::lavender, cameraBody), "camera/camera_btn_danfan.png");
    out.save(roundFace(150, pal::sunshine, shutterIcon), "camera/camera_btn_paizhao.png");
    out.save(roundFace(120, pal::sky, keepIcon), "camera/camera_btn_photos.png");
}

// A roll of film with a few frames pulled out.
void filmRoll(Output& out) {
    Picture p(150, 100);
    cairo_t* cr = p.cr();
    // The strip is drawn before the roll, whose ellipse spans x = 4 to 72 and so covers the
    // strip's left end at 50, as if the film came out of it.
    roundRect(cr, 50, 30, 92, 46, 4);
    fillOutline(cr, darker(pal::lavender, 0.25), 4);
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, 58 + i * 28, 40, 22, 26, 3);
        setColor(cr, i == 1 ? pal::rose : lighter(pal::sky, 0.4));
        cairo_fill(cr);
    }
    // The loop only collects the holes of both edges; the one fill after it paints them all. This
    // needs roundRect to add to the current path rather than clear it.
    for (int i = 0; i < 6; ++i) {
        roundRect(cr, 54 + i * 15, 32, 7, 5, 1.5);
        roundRect(cr, 54 + i * 15, 69, 7, 5, 1.5);
    }
    setColor(cr, pal::cream);
    cairo_fill(cr);
    ellipse(cr, 38, 50, 34, 40);
    fillOutline(cr, pal::sunshine, 5);
    ellipse(cr, 38, 50, 12, 14);
    fillOutline(cr, pal::cream, 4);
    out.save(p, "camera/camera_jiaojuan.png");
}

// Corner brackets, a rec dot and a soft vignette; the middle stays clear.
void viewfinder(Output& out) {
    Picture p(640, 1140);
    cairo_t* cr = p.cr();
    // The shade is clear within 250 of the centre and reaches its full 0.45 at 640. The corners
    // are about 654 away, so they get the full shade, while the middle of each side, 320 away,
    // gets only about 0.08.
    cairo_pattern_t* shade = cairo_pattern_create_radial(320, 570, 250, 320, 570, 640);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.23, 0.15, 0.25, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.23, 0.15, 0.25, 0.45);
    cairo_rectangle(cr, 0, 0, 640, 1140);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    // The context keeps its own reference to its source, so this only gives up the one held here.
    cairo_pattern_destroy(shade);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double l = 50, t = 190, r = 590, b = 1010, arm = 70;
    // Each row is a corner point followed by the x and y directions of its arms, towards the
    // middle. The top right row {590, 190, -1, 1} draws from (590, 260) to (590, 190) to (520,
    // 190).
    const double corners[4][4] = {{l, t, 1, 1}, {r, t, -1, 1}, {l, b, 1, -1}, {r, b, -1, -1}};
    for (const auto& c : corners) {
        cairo_move_to(cr, c[0], c[1] + c[3] * arm);
        cairo_line_to(cr, c[0], c[1]);
        cairo_line_to(cr, c[0] + c[2] * arm, c[1]);
        cairo_set_line_width(cr, 16);
        setColor(cr, pal::plum);
        // Preserving the path lets the white line run over the same bracket. Widths 16 and 9 leave
        // a plum edge of 3.5 on each side.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 9);
        setColor(cr, pal::white);
        cairo_stroke(cr);
    }
    ellipse(cr, 95, 235, 13, 13);
    fillOutline(cr, pal::red, 4);
    text(cr, "REC", 145, 236, 28, pal::white, 4);
    out.save(p, "camera/camera_shiye.png");
}

void crosshair(Output& out) {
    Picture p(120, 120);
    cairo_t* cr = p.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The whole figure is drawn in wide, see-through plum and then again in thin white. Doing both
    // colours part by part would let a later plum stroke dull white lines already drawn where the
    // arms cross the ring.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_set_line_width(cr, pass ? 4 : 9);
        setColor(cr, pass ? pal::white : pal::plum, pass ? 1 : 0.6);
        cairo_new_path(cr);
        cairo_arc(cr, 60, 60, 30, 0, 2 * kPi);
        cairo_stroke(cr);
        // The arms stop at 38 and start again at 82, which leaves the middle free for the heart.
        for (auto [x0, y0, x1, y1] :
             {std::tuple{60.0, 8.0, 60.0, 38.0}, std::tuple{60.0, 82.0, 60.0, 112.0},
              std::tuple{8.0, 60.0, 38.0, 60.0}, std::tuple{82.0, 60.0, 112.0, 60.0}}) {
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            cairo_stroke(cr);
        }
    }
    heart(cr, 60, 61, 12);
    setColor(cr, pal::rose);
    cairo_fill(cr);
    out.save(p, "camera/camera_zhunxin.png");
}

// The slider's track (90 x 320), its scale (60 x 345, marks from 54 to 199 above its bottom,
// drawn top down) and the pointer that reads it.
void zoomSlider(Output& out) {
    {
        Picture p(90, 320);
        cairo_t* cr = p.cr();
        roundRect(cr, 6, 6, 78, 308, 36);
        fillOutline(cr, pal::cream, 5);
        text(cr, "+", 45, 34, 40, pal::rose, 4);
        text(cr, "-", 45, 288, 44, pal::sky, 4);
        out.save(p, "camera/camera_jiaoju.png");
    }
    {
        Picture p(60, 345);
        cairo_t* cr = p.cr();
        roundRect(cr, 4, 0, 52, 345, 12);
        setColor(cr, lighter(pal::lavender, 0.55));
        cairo_fill(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Thirty marks stand 5 apart. Heights count from the bottom and cairo's y from the top, so
        // mark 0 at height 54 is drawn at y = 291 and mark 29 at height 199 at y = 146. Every
        // fifth mark is longer and thicker, starting with the lowest.
        for (int i = 0; i <= 29; ++i) {
            const double y = 345 - (54 + i * 5.0);
            const bool major = i % 5 == 0;
            cairo_move_to(cr, major ? 12 : 20, y);
            cairo_line_to(cr, major ? 48 : 40, y);
            cairo_set_line_width(cr, major ? 4 : 2.5);
            setColor(cr, major ? pal::plum : darker(pal::lavender, 0.2));
            cairo_stroke(cr);
        }
        out.save(p, "camera/camera_kedu.png");
    }
    {
        Picture p(56, 34);
        cairo_t* cr = p.cr();
        // The tip is on the left at x = 8, halfway down the picture at y = 17.
        cairo_move_to(cr, 52, 5);
        cairo_line_to(cr, 52, 29);
        cairo_line_to(cr, 8, 17);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillOutline(cr, pal::rose, 4);
        out.save(p, "camera/camera_zhizhen.png");
    }
}

// "Tressmoor" with a small comb-and-heart mark, for the corner of pictures.
Picture wordmark(int w, int h, const std::string& word, double size) {
    Picture p(w, h);
    cairo_t* cr = p.cr();
    // A corner radius of half the inner height makes the plate a pill.
    roundRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0);
    setColor(cr, pal::white, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    heart(cr, h / 2.0 + 2, h / 2.0 + 1, h * 0.42);
    fillOutline(cr, pal::rose, 2.5);
    // The caption is centred right of the picture's middle to make room for the heart: with 170 x
    // 56 it sits at x = 100.4 instead of 85.
    text(cr, word, (w + h * 0.55) / 2.0, h / 2.0, size, pal::rose, 4);
    return p;
}

// The first two files hold the same picture, so a change to one call belongs in the other as well.
// The third keeps the size and changes only the caption.
void logos(Output& out) {
    out.save(wordmark(170, 56, "Tressmoor", 26), "logo.png");
    out.save(wordmark(170, 56, "Tressmoor", 26), "common/common_logo.png");
    out.save(wordmark(170, 56, "美发沙龙", 26), "UI_CH/common_logo.png");
}

// The cover (520 x 840): a glossy pastel page with a barcode and the issue line on its foot,
// under the photo's window (50..470 x 60..690 from the top).
void cover(Output& out) {
    Picture p(520, 840);
    cairo_t* cr = p.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 520, 840);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.86, 0.92);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.82, 1.0);
    roundRect(cr, 4, 4, 512, 832, 18);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 6);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    // Remainders scatter the stars without a random source, so every run draws the same page. Star
    // 7 lands at x = 30 + 679 % 470 = 239 and y = 40 + 1477 % 780 = 737, on the foot; those that
    // fall behind the window are covered by the white panel drawn next.
    for (int i = 0; i < 14; ++i) {
        const double x = 30 + (i * 97) % 470, y = 40 + (i * 211) % 780;
        star(cr, x, y, 9, 4, 5, i * 0.3);
        setColor(cr, pal::white, 0.7);
        cairo_fill(cr);
    }
    // The panel reaches 6 beyond the photo's window on each side, so its outline stays outside the
    // window.
    roundRect(cr, 44, 54, 432, 642, 10);
    fillOutline(cr, pal::white, 5);
    // The foot: barcode and issue line, where the popup's buttons sit.
    roundRect(cr, 380, 716, 110, 100, 8);
    fillOutline(cr, pal::white, 3);
    // Bars start 5.5 apart and every third is wider; the last ends at x = 478, inside the box that
    // ends at 490.
    for (int i = 0; i < 16; ++i) {
        cairo_rectangle(cr, 392 + i * 5.5, 728, (i % 3 == 0) ? 3.5 : 2, 60);
        setColor(cr, pal::plum);
        cairo_fill(cr);
    }
    text(cr, "No.1", 435, 802, 18, pal::plum);
    out.save(p, "camera/camera_zazhi_di.png");
}

// The tails are drawn first and the body over them. With w = 440 the tails cover 6 to 32 and 408
// to 434, while the body runs from 22 to 418, so each joint is hidden by an overlap of 10. The
// tails hang 12 below the body.
Picture banner(int w, int h, Rgb fill, const std::string& caption, double size) {
    Picture p(w, h);
    cairo_t* cr = p.cr();
    const double tail = 26;
    for (int side = 0; side < 2; ++side) {
        const double x = side ? w - tail - 6 : 6;
        cairo_move_to(cr, x, 18);
        cairo_line_to(cr, x + tail, 18);
        cairo_line_to(cr, x + tail, h - 6);
        cairo_line_to(cr, x, h - 6);
        cairo_line_to(cr, side ? x + tail * 0.45 : x + tail * 0.55, (h + 12) / 2.0);
        cairo_close_path(cr);
        fillOutline(cr, darker(fill, 0.2), 4);
    }
    roundRect(cr, tail - 4, 6, w - 2 * tail + 8, h - 24, 10);
    fillOutline(cr, fill, 5);
    text(cr, caption, w / 2.0, (h - 18) / 2.0 + 6, size, pal::white, 5);
    return p;
}

void banners(Output& out) {
    // The masthead: the magazine's name in big letters.
    {
        Picture p(480, 110);
        cairo_t* cr = p.cr();
        text(cr, "TRESSMOOR", 240, 52, 68, pal::rose, 8);
        for (double x : {24.0, 456.0}) {
            star(cr, x, 50, 16, 7, 5);
            fillOutline(cr, pal::sunshine, 3);
        }
        out.save(p, "camera/camera_zazhi_top.png");
    }
    // Both versions share size, colour and text size and differ only in the caption; keep the two
    // calls in step.
    out.save(banner(440, 96, pal::lavender, "Salon Star!", 40), "camera/camera_zazhi_zhong.png");
    out.save(banner(440, 96, pal::lavender, "沙龙之星！", 40), "UI_CH/camera_zazhi_zhong.png");
}

// The snapshot card: a white instant photo taped to the screen.
void photoCard(Output& out) {
    Picture p(520, 840);
    cairo_t* cr = p.cr();
    // The shadow has the card's size, moved 6 right and 10 down, and must be painted first to show
    // only along two edges.
    roundRect(cr, 10, 14, 500, 816, 14);
    setColor(cr, pal::plum, 0.25);
    cairo_fill(cr);
    roundRect(cr, 4, 4, 500, 816, 14);
    fillOutline(cr, pal::cream, 6);
    roundRect(cr, 46, 36, 428, 638, 6);
    fillOutline(cr, lighter(pal::sky, 0.6), 4);
    cairo_save(cr);
    // Moving the origin to the tape's place first makes the tape turn about that point, not about
    // the picture's corner. The angle is about 3.4 degrees, with the right end higher.
    cairo_translate(cr, 260, 18);
    cairo_rotate(cr, -0.06);
    roundRect(cr, -70, -16, 140, 34, 4);
    setColor(cr, pal::rose, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
    out.save(p, "camera/camera_photo_di.png");
}

// ---------------------------------------------------------------- well-done skeleton

Picture titlePicture(const std::string& caption) {
    // Both languages use this fixed size, so the two titles can take each other's place in one
    // slot. A longer caption needs a smaller text size, as nothing here fits it to the plate.
    Picture p(400, 120);
    cairo_t* cr = p.cr();
    roundRect(cr, 8, 10, 384, 100, 50);
    fillOutline(cr, pal::rose, 6);
    gloss(cr, 50, 18, 300, 24);
    text(cr, caption, 200, 60, 54, pal::white, 6);
    return p;
}

Picture cardPicture() {
    Picture p(460, 380);
    cairo_t* cr = p.cr();
    roundRect(cr, 6, 6, 448, 368, 36);
    fillOutline(cr, pal::cream, 6);
    for (int i = 0; i < 8; ++i) {
        heart(cr, 40 + i * 54, 350, 16);
        setColor(cr, i % 2 ? pal::rose : pal::lavender, 0.35);
        cairo_fill(cr);
    }
    return p;
}

// The outer radius stops 3 short of the edge, enough for the half of the 3.5 outline that falls
// outside the shape.
Picture starPicture(int size) {
    Picture p(size, size);
    star(p.cr(), size / 2.0, size / 2.0, size / 2.0 - 3, size / 4.5, 5, -kPi / 2);
    fillOutline(p.cr(), pal::sunshine, 3.5);
    return p;
}

// Sixteen corners, 22.5 degrees apart, with the first not repeated at the end. The sides cut
// slightly inside the circle: for r = 58 they come within about 56.9 of the centre, still outside
// a 120 face's radius of 55.
std::vector<std::pair<double, double>> circle(double cx, double cy, double r) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 16; ++i) {
        const double a = i * 2 * kPi / 16;
        points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return points;
}

// Bones come first, then slots that name them, then attachments that name the slots. Title, stars
// and buttons hang on the card's bone, so scaling that one bone makes the whole popup grow.
void wellDone(Output& out) {
    Skeleton sk;
    sk.bone("root", "", 0, 0);
    sk.bone("card", "root", 0, 0);
    sk.bone("title", "card", 0, 150);
    // These positions serve both the bones and the pictures, so each star is centred on its bone
    // and scales and swings about its own middle.
    const double starX[3] = {-150, 0, 150}, starY[3] = {70, 95, 70};
    for (int i = 0; i < 3; ++i)
        sk.boneAt("star" + std::to_string(i + 1), "card", starX[i], starY[i]);
    sk.boneAt("btn01", "card", -95, -80);
    sk.boneAt("btn02", "card", 95, -80);
    // The outlines hang on bones of their own that never move, so the polygons the game takes
    // from the first pose are where the buttons end up.
    sk.boneAt("hit01", "root", -95, -80);
    sk.boneAt("hit02", "root", 95, -80);

    // Slots are drawn in the order they are added, so the card has to come before everything that
    // lies on it.
    sk.slot("card", "card", "card");
    sk.region("card", "card", cardPicture(), 0, -10);
    sk.slot("title", "title", "title_en");
    sk.region("title", "title_en", titlePicture("Well done!"), 0, 150);
    // One slot holds both titles and shows one at a time. The setup pose has the English one; the
    // animations choose by name.
    sk.region("title", "title_cn", titlePicture("太棒了！"), 0, 150);
    const int starSize[3] = {70, 96, 70};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "star" + std::to_string(i + 1);
        sk.slot(name, name, name);
        sk.region(name, name, starPicture(starSize[i]), starX[i], starY[i]);
    }
    sk.slot("btn01", "btn01", "btn01");
    // The picture is 128 high but its face is centred 60 from the top, 4 above the picture's
    // middle. Placing the middle at -84 puts the face at -80, on its bone and in the centre of its
    // touch outline.
    sk.region("btn01", "btn01", roundFace(120, pal::mint, houseIcon), -95, -84);
    sk.slot("btn02", "btn02", "btn02");
    sk.region("btn02", "btn02", roundFace(120, pal::lavender, cameraBody), 95, -84);
    // The outlines that take the touches: "01" back to the street, "02" another shoot.
    sk.slot("01", "hit01", "01");
    sk.boundingBox("01", "01", circle(-95, -80, 58));
    sk.slot("02", "hit02", "02");
    sk.boundingBox("02", "02", circle(95, -80, 58));

    const double popLength = 0.8;
    // Both passes build the same movement; only the animation names and the title differ.
    for (const bool chinese : {false, true}) {
        const std::string title = chinese ? "title_cn" : "title_en";
        Animation& pop = sk.animation(chinese ? "animation_cn" : "animation");
        // Each animation names its title at time 0, so the right language shows whatever the slot
        // held before.
        pop.slot("title").attachment.push_back({0, title});
        auto& grow = pop.bone("card").scale;
        // The card overshoots to 1.08, dips to 0.97 and settles at 1 by 0.55 s, then holds to the
        // end while the stars finish.
        grow.push_back({0, 0.2, 0.2});
        grow.push_back({0.3, 1.08, 1.08});
        grow.push_back({0.45, 0.97, 0.97});
        grow.push_back({0.55, 1, 1});
        grow.push_back({popLength, 1, 1});
        for (int i = 0; i < 3; ++i) {
            auto& s = pop.bone("star" + std::to_string(i + 1)).scale;
            // The stars start at 0.3, 0.4 and 0.5 s, the first just as the card reaches its
            // largest size.
            const double t0 = 0.3 + i * 0.1;
            s.push_back({0, 0, 0});
            // The second zero key keeps the star hidden until its turn; without it the star would
            // grow slowly from time 0.
            s.push_back({t0, 0, 0});
            s.push_back({t0 + 0.15, 1.3, 1.3});
            // The last star settles at 0.5 + 0.3 = 0.8 s, exactly the animation's length. The
            // limit keeps a later start from making the animation longer.
            s.push_back({std::min(popLength, t0 + 0.3), 1, 1});
        }
        Animation& idle = sk.animation(chinese ? "animation_cn_daiji" : "animation_daiji");
        idle.slot("title").attachment.push_back({0, title});
        // The stars swing a third of a period apart, and the period equals the loop's length, so
        // the end meets the start.
        for (int i = 0; i < 3; ++i)
            idle.swing("star" + std::to_string(i + 1), 12, 1.2, 1.2, i / 3.0);
        // Two whole breaths of 0.6 s fill the 1.2 s loop. A period that does not divide the length
        // would make the loop jump.
        idle.breathe("btn01", 0.06, 0.06, 0.6, 1.2);
        // Half a period of phase makes this button shrink while the other grows.
        idle.breathe("btn02", 0.06, 0.06, 0.6, 1.2, 0.5);
    }
    sk.write(out.path("common/welldone"), "welldone");
    // The skeleton writes its three files itself rather than through out.save, so each is noted
    // here by hand; the names must match the folder and base name given above.
    for (const char* ext : {".json", ".atlas", ".png"})
        out.note(std::string("common/welldone/welldone") + ext);
}

} // namespace

// Each call draws and writes its own files and none uses another's result.
void generateStudio(Output& out) {
    buttons(out);
    filmRoll(out);
    viewfinder(out);
    crosshair(out);
    zoomSlider(out);
    logos(out);
    cover(out);
    banners(out);
    photoCard(out);
    wellDone(out);
}

} // namespace artgen
