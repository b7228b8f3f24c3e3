// Pictures of the street's rewards: the falling gift box (a skeleton), the treasure chests of the
// pick and their opened halves, the reward card of the free-coin offer, the coin pile, the
// turning light behind a reward, the plus sign, the pick's banner and the rating prompt's
// "don't ask again" choice.
#include "Generators.h"
#include "Skeleton.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace artgen {

namespace {

// Draws the reward pictures with cairo and hands each one to Output under a fixed relative path.
// The painters (giftBody, giftLid, chestBody and the like) only draw on the context they are
// given, so the gift painters serve both the skeleton's parts and the little present on the offer
// button. Drawings made through centred() have their origin in the middle with y growing
// downwards, while the skeleton's own coordinates grow upwards. Within a picture the order of
// calls is the stacking order. generateRewards runs the four groups, which share nothing but the
// Output.
constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- gift box skeleton

struct Wrapping {
    Rgb paper, ribbon;
};
// Kinds 1 to 3 of the box.
const Wrapping kWrappings[3] = {
    {pal::rose, pal::sunshine}, {pal::lavender, pal::mint}, {pal::sky, pal::rose}};

// The body is centred on the origin, 116 wide and 88 high. The ribbon comes after the dots so that
// it lies over the paper, and the gloss comes last so that it crosses both.
void giftBody(cairo_t* cr, const Wrapping& w) {
    roundRect(cr, -58, -44, 116, 88, 12);
    fillOutline(cr, w.paper, kLine);
    // Polka dots on the paper.
    for (int i = 0; i < 6; ++i) {
        // The first row's x values are -38, 0 and 38 at y -22. The second row is shifted by half a
        // step to -19, 19 and 57 at y 18.
        const double x = -38 + (i % 3) * 38 + (i / 3) * 19, y = -22 + (i / 3) * 40;
        // Skips a dot that would sit in the ribbon's way: the ribbon covers x -12 to 12, so the
        // first row's middle dot at 0 is left out while -19 and 19 stay.
        if (std::fabs(x) < 16) continue;
        ellipse(cr, x, y, 6, 6);
        setColor(cr, lighter(w.paper, 0.55));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, -12, -44, 24, 88);
    fillOutline(cr, w.ribbon, 3.5);
    gloss(cr, -50, -40, 100, 30, 0.3);
}

// The lid has its own origin inside the band, which runs from y -16 to 18, with the bow reaching
// up to about -45. Callers must shift it into place over the body.
void giftLid(cairo_t* cr, const Wrapping& w) {
    // The bow first, behind the lid's band.
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, side * 20, -30);
        cairo_rotate(cr, side * 0.35);
        ellipse(cr, 0, 0, 22, 14);
        // Restoring drops the turn and the shift but keeps the path, because cairo does not hold
        // the path in its saved state. The loop of the bow is therefore still there to be filled
        // on the next line.
        cairo_restore(cr);
        fillOutline(cr, w.ribbon, 4);
    }
    ellipse(cr, 0, -26, 10, 9);
    fillOutline(cr, darker(w.ribbon, 0.1), 4);
    roundRect(cr, -68, -16, 136, 34, 10);
    fillOutline(cr, lighter(w.paper, 0.15), kLine);
    cairo_rectangle(cr, -13, -16, 26, 34);
    fillOutline(cr, w.ribbon, 3.5);
}

// The box is drawn at this share of its design size (the street shows it at 1.3 times that).
constexpr double kBox = 0.7;

// Callers give the canvas and the drawing in design units; both are shrunk here by the same
// factor. The canvas is rounded to the nearest pixel: 128 x 100 becomes 89.6 x 70, so 90 x 70. The
// lambda holds draw by reference and so relies on being run before centred returns.
Picture boxPicture(int w, int h, const std::function<void(cairo_t*)>& draw) {
    return centred(static_cast<int>(w * kBox + 0.5), static_cast<int>(h * kBox + 0.5), [&draw](cairo_t* cr) {
        cairo_scale(cr, kBox, kBox);
        draw(cr);
    });
}

// Builds the box from bones, slots and pictures, then two animations for each of the three
// wrappings. Art positions are written in design units times kBox, so they stay in step with the
// pictures that boxPicture shrinks.
void giftBoxSkeleton(Output& out) {
    Skeleton sk;
    sk.bone("root", "", 0, 0);
    sk.boneAt("box", "root", 0, 0);
    // The lid hangs from the box bone, so it follows the fall and the squash without keys of its
    // own. Its height, 100 * kBox = 70, is the same number the lid picture gets below; change both
    // together or the picture leaves its pivot.
    sk.boneAt("lid", "box", 0, 100 * kBox);
    sk.boneAt("shine", "root", 52 * kBox, 128 * kBox);
    // The slots are added from back to front: shadow, box, lid, shine. The box and lid slots start
    // with wrapping 1, and each animation puts in its own.
    sk.slot("shadow", "root", "box_shadow");
    sk.slot("box", "box", "box_01");
    sk.slot("lid", "lid", "lid_01");
    sk.slot("shine", "shine", "box_shine");
    sk.slot("collision", "root", "collision");
    sk.region("shadow", "box_shadow",
              boxPicture(150, 30,
                         [](cairo_t* cr) {
                             ellipse(cr, 0, 0, 70, 11);
                             setColor(cr, pal::plum, 0.22);
                             cairo_fill(cr);
                         }),
              0, 2 * kBox);
    for (int k = 0; k < 3; ++k) {
        const Wrapping w = kWrappings[k];
        const std::string n = std::to_string(k + 1);
        // Centred at 50, the 88 high body spans 6 to 94 design units above the ground. The lid's
        // band, drawn 18 below a centre at 100, spans 64 to 98, so it overlaps the top of the body
        // by 30.
        sk.region("box", "box_0" + n, boxPicture(128, 100, [w](cairo_t* cr) { giftBody(cr, w); }), 0,
                  50 * kBox);
        sk.region("lid", "lid_0" + n,
                  boxPicture(150, 90,
                             [w](cairo_t* cr) {
                                 // Moves the lid down to make room for the bow. Half the canvas is
                                 // 45 units and the bow's top is at about -45, so without the
                                 // shift its outline would be cut off.
                                 cairo_translate(cr, 0, 18);
                                 giftLid(cr, w);
                             }),
                  0, 100 * kBox);
    }
    sk.region("shine", "box_shine",
              boxPicture(44, 44,
                         [](cairo_t* cr) {
                             star(cr, 0, 0, 18, 6, 4, 0);
                             fillOutline(cr, pal::white, 2.5, pal::sunshine);
                         }),
              52 * kBox, 128 * kBox);
    // The touch outline: the whole box with its bow.
    sk.boundingBox(
        "collision", "collision",
        {{-72 * kBox, -4 * kBox}, {72 * kBox, -4 * kBox}, {72 * kBox, 140 * kBox}, {-72 * kBox, 140 * kBox}});
    sk.event("sound");

    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        // Keys body and lid together at time 0. If only one were keyed, playing kind 2 from the
        // starting pose would show box_02 under lid_01.
        auto wrap = [&](Animation& a) {
            a.slot("box").attachment.push_back({0, "box_0" + n, true});
            a.slot("lid").attachment.push_back({0, "lid_0" + n, true});
        };
        {
            // It falls from above the street, squashes as it lands (the thud), and settles.
            Animation& a = sk.animation("diaoluo_box0" + n);
            wrap(a);
            auto& t = a.bone("box").translate;
            const double land = 0.5;
            // Six keys 0.1 apart trace a falling parabola: the heights are 640, 614.4, 537.6,
            // 409.6, 230.4 and 0, so the box gains speed until it lands at 0.5.
            for (int i = 0; i <= 5; ++i) {
                const double f = i / 5.0;
                t.push_back({land * f, 0, 640 * (1 - f * f)}); // skeleton units, not scaled with the art
            }
            // One small bounce: up to 25.2 units at 0.62 and down again at 0.74.
            t.push_back({land + 0.12, 0, 36 * kBox});
            t.push_back({land + 0.24, 0, 0});
            auto& s = a.bone("box").scale;
            s.push_back({0, 0.92, 1.1});
            // Repeats the stretched pose at the landing so that it holds through the whole fall.
            // Without this key the box would already be blending towards the squash of 0.56 while
            // still in the air.
            s.push_back({land, 0.92, 1.1});
            s.push_back({land + 0.06, 1.18, 0.8});
            s.push_back({land + 0.2, 0.96, 1.05});
            s.push_back({land + 0.36, 1, 1});
            auto& lid = a.bone("lid").translate;
            lid.push_back({0, 0, 0});
            // The jolt lifts the lid 9.8 units off the box, at the very moment the squash is
            // deepest.
            lid.push_back({land + 0.06, 0, 14 * kBox});
            lid.push_back({land + 0.24, 0, 0});
            a.slot("shine").color.push_back({0, "ffffff00"});
            // The last two digits are the alpha. The second transparent key holds the shine hidden
            // until 0.7, after which it fades in and is full at 0.86, as the box comes to rest.
            a.slot("shine").color.push_back({land + 0.2, "ffffff00"});
            a.slot("shine").color.push_back({land + 0.36, "ffffffff"});
            // Uses the same landing time as the fall, so the thud stays on the impact if that time
            // is changed.
            a.events.push_back({land, "sound"});
        }
        {
            // Waiting on the pavement: the lid bobs as if something inside wants out.
            Animation& a = sk.animation("stand_box0" + n);
            wrap(a);
            auto& lid = a.bone("lid").translate;
            const double hops[] = {0, 0.12, 0.24, 0.36, 0.48, 2.0};
            // Two hops of 7 and 5.6 units fill the first 0.48, then the lid rests until 2.0. The
            // last key equals the first, so the animation can repeat without a jump.
            const double up[] = {0, 10 * kBox, 0, 8 * kBox, 0, 0};
            for (int i = 0; i < 6; ++i)
                lid.push_back({hops[i], 0, up[i]});
            auto& s = a.bone("box").scale;
            s.push_back({0, 1, 1});
            // The box flattens at 0.12 and 0.36, exactly when the lid is at the top of a hop. As
            // the lid's bone is a child, this also lowers its base a little, from 70 to 67.2 at
            // the first hop.
            s.push_back({0.12, 1.04, 0.96});
            s.push_back({0.24, 1, 1});
            s.push_back({0.36, 1.03, 0.97});
            s.push_back({0.48, 1, 1});
            s.push_back({2.0, 1, 1});
            a.breathe("shine", 0.5, 0.5, 1.0, 2.0);
            a.swing("shine", 20, 2.0, 2.0);
        }
    }
    sk.write(out.path("common"), "box");
    // The skeleton writes its files itself instead of going through out.save, so their names are
    // reported to the Output here.
    for (const char* ext : {".json", ".atlas", ".png"})
        out.note(std::string("common/box") + ext);
}

// ---------------------------------------------------------------- treasure chests

// Chest k's colour; the bands and the lock are gold.
const Rgb kChests[4] = {pal::rose, pal::sky, pal::mint, pal::lavender};
// Shared by the closed chest and both opened halves. The widest shape is the opened lid, 72 to
// either side, which leaves 8 units to the canvas edge for its outline.
constexpr int kChestW = 160, kChestH = 150;

void chestBody(cairo_t* cr, Rgb c, bool open) {
    // Body: a rounded box from y -10 to 60 (centre-relative).
    roundRect(cr, -64, -10, 128, 70, 12);
    fillOutline(cr, c, kLine);
    if (open) {
        // The dark inside behind the front rim.
        roundRect(cr, -56, -22, 112, 22, 8);
        fillOutline(cr, darker(c, 0.55), 4);
        for (int i = 0; i < 5; ++i) {
            ellipse(cr, -36 + i * 18, -14, 5, 5);
            setColor(cr, pal::sunshine, 0.9);
            cairo_fill(cr);
        }
    }
    // The bands come after the dark opening and start at y -10, so they cross its lower part,
    // which reaches down to 0, and read as lying on the front.
    for (double x : {-44.0, 44.0}) {
        cairo_rectangle(cr, x - 7, -10, 14, 70);
        fillOutline(cr, pal::gold, 3);
    }
    gloss(cr, -58, -6, 116, 24, 0.3);
}

void chestLid(cairo_t* cr, Rgb c) {
    // A rounded dome over the body (y -54 to -8).
    cairo_new_path(cr);
    cairo_move_to(cr, -68, -8);
    cairo_line_to(cr, -68, -26);
    // The control points lie at -62, but such a curve goes only three quarters of the way to them:
    // -26 - 0.75 * 36 = -53 is the top of the dome.
    cairo_curve_to(cr, -68, -62, 68, -62, 68, -26);
    cairo_line_to(cr, 68, -8);
    cairo_close_path(cr);
    fillOutline(cr, lighter(c, 0.15), kLine);
    for (double x : {-44.0, 44.0}) {
        cairo_rectangle(cr, x - 7, -50, 14, 42);
        fillOutline(cr, pal::gold, 3);
    }
    gloss(cr, -56, -52, 112, 20, 0.35);
}

// The lid thrown back behind the body: its inside shows, wider at the top.
void chestLidOpen(cairo_t* cr, Rgb c) {
    // The inset pulls in the sides and the top but leaves the bottom edge at -14. With 9 the upper
    // corners move from (-72, -56) to (-63, -47), so the coloured rim shows at the sides and top
    // only.
    auto shape = [cr](double inset) {
        cairo_new_path(cr);
        cairo_move_to(cr, -62 + inset, -14);
        cairo_line_to(cr, -72 + inset, -56 + inset);
        cairo_curve_to(cr, -72 + inset, -70 + inset, 72 - inset, -70 + inset, 72 - inset, -56 + inset);
        cairo_line_to(cr, 62 - inset, -14);
        cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shape(0);
    fillOutline(cr, c, kLine);
    shape(9);
    fillOutline(cr, darker(c, 0.35), 0);
    for (double x : {-40.0, 40.0}) {
        cairo_new_path(cr);
        // The straps lean outwards with the lid: their centres go from 38 at the bottom (40 *
        // 0.95) to 44.8 at the top (40 * 1.12).
        cairo_move_to(cr, x * 0.95 - 6, -14);
        cairo_line_to(cr, x * 1.12 - 6, -64);
        cairo_line_to(cr, x * 1.12 + 6, -64);
        cairo_line_to(cr, x * 0.95 + 6, -14);
        cairo_close_path(cr);
        fillOutline(cr, pal::gold, 3);
    }
}

// The lock lies across the seam, from y -20 on the lid to 10 on the body, so it has to be drawn
// after both.
void chestLock(cairo_t* cr) {
    roundRect(cr, -14, -20, 28, 30, 7);
    fillOutline(cr, pal::sunshine, 3.5);
    ellipse(cr, 0, -8, 4, 4);
    setColor(cr, pal::plum);
    cairo_fill(cr);
}

void chests(Output& out) {
    // File names count from 1 and the colour table from 0. The plain name is the closed chest, the
    // suffix _0 the open body and _1 the open lid.
    for (int k = 1; k <= 4; ++k) {
        const Rgb c = kChests[k - 1];
        char name[64];
        std::snprintf(name, sizeof name, "common/common_button_%d.png", k);
        out.save(centred(kChestW, kChestH,
                         [c](cairo_t* cr) {
                             // All three pictures of a chest use this same shift of 8. Changing it
                             // in one alone would put the opened halves out of line with each
                             // other and with the closed chest.
                             cairo_translate(cr, 0, 8);
                             chestBody(cr, c, false);
                             chestLid(cr, c);
                             chestLock(cr);
                         }),
                 name);
        // The opened chest, in two halves on the same canvas: the body open at the top, and the
        // lid thrown back above it.
        std::snprintf(name, sizeof name, "common/common_button_%d_0.png", k);
        out.save(centred(kChestW, kChestH,
                         [c](cairo_t* cr) {
                             cairo_translate(cr, 0, 8);
                             chestBody(cr, c, true);
                         }),
                 name);
        std::snprintf(name, sizeof name, "common/common_button_%d_1.png", k);
        out.save(centred(kChestW, kChestH,
                         [c](cairo_t* cr) {
                             cairo_translate(cr, 0, 8);
                             chestLidOpen(cr, c);
                         }),
                 name);
    }
    // The glow a chest stands on, and the flash behind the picked one.
    out.save(centred(180, 60,
                     [](cairo_t* cr) {
                         ellipse(cr, 0, 0, 82, 22);
                         cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 4, 0, 0, 82);
                         cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
                         cairo_pattern_add_color_stop_rgba(g, 1, pal::lavender.r, pal::lavender.g,
                                                           pal::lavender.b, 0);
                         cairo_save(cr);
                         cairo_scale(cr, 1, 22.0 / 82);
                         cairo_arc(cr, 0, 0, 82, 0, 2 * kPi);
                         cairo_restore(cr);
                         // The scale is already undone here, so only the path is flattened while
                         // the gradient stays round. It is therefore still fairly bright at the
                         // upper and lower rim, 22 from the middle, and fades out fully only at
                         // the left and right tips.
                         cairo_set_source(cr, g);
                         cairo_fill(cr);
                         cairo_pattern_destroy(g);
                     }),
             "common/bao_plate.png");
    out.save(centred(220, 220,
                     [](cairo_t* cr) {
                         // The gradient ends at 108, the radius of the disc, so the flash has
                         // faded to nothing at its rim and shows no hard edge.
                         cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 6, 0, 0, 108);
                         cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
                         cairo_pattern_add_color_stop_rgba(g, 0.35, pal::sunshine.r, pal::sunshine.g,
                                                           pal::sunshine.b, 0.8);
                         cairo_pattern_add_color_stop_rgba(g, 1, pal::rose.r, pal::rose.g, pal::rose.b, 0);
                         ellipse(cr, 0, 0, 108, 108);
                         cairo_set_source(cr, g);
                         cairo_fill(cr);
                         cairo_pattern_destroy(g);
                     }),
             "common/bao_huo.png");
}

// ---------------------------------------------------------------- shared reward pictures

void rays(cairo_t* cr, double r, int count, Rgb c, double alpha) {
    for (int i = 0; i < count; ++i) {
        // Each ray takes 55 percent of its share of the circle. With 16 rays the step is 22.5
        // degrees, a ray is about 12.4 wide and the gap about 10.1.
        const double a = 2 * kPi * i / count, half = kPi / count * 0.55;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, r, a - half, a + half);
        cairo_close_path(cr);
    }
    // All the wedges form one path, so a single fill with this gradient colours them together,
    // fading to nothing at radius r.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 10, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void coinPile(cairo_t* cr) {
    // Three rows of coins, the back row first.
    const double rows[3][3] = {{-40, -28, 3}, {-62, 2, 4}, {-84, 34, 5}};
    for (const auto& row : rows) {
        // A row holds its first x, its y and its number of coins. Each row starts 22 further left
        // than the one behind, about half the step of 42, so the coins in front sit over the gaps.
        const int n = static_cast<int>(row[2]);
        for (int i = 0; i < n; ++i)
            coin(cr, row[0] + i * 42, row[1], 26);
    }
    star(cr, 62, -54, 16, 6, 4, 0);
    fillOutline(cr, pal::white, 2.5, pal::sunshine);
}

void rewardPictures(Output& out) {
    out.save(centred(240, 200, coinPile), "libao/stor/store_rmb_01.png");
    out.save(centred(480, 480, [](cairo_t* cr) { rays(cr, 236, 16, pal::sunshine, 0.75); }),
             "imgs/common/ani_common_light.png");
    out.save(centred(40, 40,
                     [](cairo_t* cr) {
                         // One outline round the whole cross.
                         const double pts[12][2] = {{-5, -15}, {5, -15}, {5, -5},   {15, -5},
                                                    {15, 5},   {5, 5},   {5, 15},   {-5, 15},
                                                    {-5, 5},   {-15, 5}, {-15, -5}, {-5, -5}};
                         cairo_new_path(cr);
                         for (const auto& pt : pts)
                             cairo_line_to(cr, pt[0], pt[1]);
                         cairo_close_path(cr);
                         cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                         fillOutline(cr, pal::sunshine, 3.5);
                     }),
             "jiesuan/jiesuan_jia.png");
    // The coin with the character for gold, for the Chinese screens.
    out.save(centred(72, 72,
                     [](cairo_t* cr) {
                         coin(cr, 0, 0, 32);
                         text(cr, "金", 0, 1, 30, pal::white, 3, darker(pal::gold, 0.25));
                     }),
             "common/common_gold_cn.png");
}

// ---------------------------------------------------------------- the offer, the pick, the prompt

void banner(Output& out, const std::string& caption, const std::string& path) {
    out.save(centred(440, 100,
                     [&caption](cairo_t* cr) {
                         // The tails come first because the band, which ends at 186, must cover
                         // their inner ends at 170. They reach down to 30, 6 below the band, so
                         // they look folded behind it.
                         for (double side : {-1.0, 1.0}) {
                             cairo_new_path(cr);
                             cairo_move_to(cr, side * 170, -22);
                             cairo_line_to(cr, side * 214, -22);
                             cairo_line_to(cr, side * 196, 4);
                             cairo_line_to(cr, side * 214, 30);
                             cairo_line_to(cr, side * 170, 30);
                             cairo_close_path(cr);
                             fillOutline(cr, darker(pal::rose, 0.12), 4);
                         }
                         roundRect(cr, -186, -36, 372, 60, 18);
                         fillOutline(cr, pal::rose, kLine);
                         gloss(cr, -176, -32, 352, 22, 0.35);
                         // The middle of the band is y -6, not 0, since it runs from -36 to 24.
                         // The size is fixed at 34 however long the caption is, so a new one must
                         // be checked against the 372 wide band.
                         text(cr, caption, 0, -6, 34, pal::white, 4);
                     }),
             path);
}

void optionPicture(Output& out, const std::string& caption, const std::string& path) {
    Picture p(320, 64);
    cairo_t* cr = p.cr();
    roundRect(cr, 8, 10, 44, 44, 10);
    fillOutline(cr, pal::white, 4);
    // text() takes the middle of the caption, so half its width is added to keep the left edge at
    // 60, just past the box. A caption 200 wide is centred at 160. The size must be the same 26 in
    // the measuring and the drawing.
    text(cr, caption, 60 + textWidth(cr, caption, 26) / 2, 32, 26, pal::plum);
    out.save(p, path);
}

void offerPictures(Output& out) {
    Picture bg(520, 560);
    card(bg.cr(), 4, 4, 512, 552, 44);
    out.save(bg, "imgs/xinzeng/reward_bg.png");

    // "Watch and get": the play sign beside a little present.
    Picture get(300, 104);
    cairo_t* cr = get.cr();
    pillButton(cr, 6, 4, 288, 96, pal::mint, false);
    playTriangle(cr, 118, 50, 40, pal::white);
    cairo_save(cr);
    cairo_translate(cr, 184, 54);
    cairo_scale(cr, 0.36, 0.36);
    giftBody(cr, kWrappings[0]);
    // This shift is in the shrunken units, about 21 pixels on the button. It puts the lower edge
    // of the lid's band at -40, just over the body's top at -44.
    cairo_translate(cr, 0, -58);
    giftLid(cr, kWrappings[0]);
    cairo_restore(cr);
    out.save(get, "imgs/xinzeng/reward_btn_get.png");

    // Captioned pictures are written once per language under the same file name, English in common
    // and Chinese in UI_CH.
    banner(out, "Pick a box!", "common/pick.png");
    banner(out, "选一个宝箱！", "UI_CH/pick.png");
    optionPicture(out, "Don't ask again", "common/rate_option.png");
    optionPicture(out, "不再询问", "UI_CH/rate_option.png");
}

} // namespace

void generateRewards(Output& out) {
    giftBoxSkeleton(out);
    chests(out);
    rewardPictures(out);
    offerPictures(out);
}

} // namespace artgen
