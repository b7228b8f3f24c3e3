// The salon street: its background and sky decor, the four building skeletons with their signs,
// the cloud that hides a locked building, the padlock, the status bubble's pictures, the street's
// buttons and the promotion box skeleton.

#include "Characters.h"
#include "Generators.h"
#include "Skeleton.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace artgen {

namespace {

// Angles in this code are radians, and cairo's y axis points down. An arc from kPi to 2 * kPi is
// therefore the upper half of a circle, and one from 0 to kPi the lower half.
constexpr double kPi = 3.14159265358979323846;
// The background is 1140 high so that the 960-high design band has 90 spare rows above it and 90
// below.
constexpr int kBgW = 640, kBgH = 1140;
// Design y (up, 0..960) to background picture y (down): the design band starts 90 from the top.
double bgY(double designY) {
    // Design 960 lands on row 90 and design 0 on row 1050. Heights are differences taken the other
    // way round: the lawn is bgY(162) - bgY(444) = 888 - 606 = 282 rows tall.
    return 1050 - designY;
}

// Passes the three file names that share a base to out.note, for example house/yun.json,
// house/yun.atlas and house/yun.png. It goes with a sk.write call for the same folder and name, so
// the two must change together.
void noteSkeleton(Output& out, const std::string& base) {
    for (const char* ext : {".json", ".atlas", ".png"})
        out.note(base + ext);
}

// Builds an "rrggbbaa" key colour that is white with the given opacity, so the picture keeps its
// own colours and just fades. An alpha of 0.5 gives 127.5, rounded to 128, hence "ffffff80".
std::string alphaColor(double a) {
    char c[16];
    // The clamp matters because the heart animation passes values up to 1.4. Unclamped, that would
    // be 357, which prints as three hex digits and spoils the eight-digit colour.
    std::snprintf(c, sizeof c, "ffffff%02x",
                  static_cast<int>(std::lround(255 * std::fmin(1, std::fmax(0, a)))));
    return c;
}

void sparkleShape(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    // The inner radius of about a third of r makes the four points thin. The outline width also
    // follows r, so sparkles of different sizes keep the same look.
    star(cr, cx, cy, r, r * 0.34, 4);
    fillOutline(cr, c, r * 0.14);
}

// ---------------------------------------------------------------- background and sky

void street(Output& out) {
    // Paints strictly from back to front on one canvas: sky, rainbow, hills, trees, back pavement,
    // lawn, front pavement. A later layer hides whatever it overlaps, so moving a block changes
    // what is visible.
    Picture p(kBgW, kBgH);
    cairo_t* cr = p.cr();
    // Sky down to the far hills.
    verticalGradient(cr, 0, 0, kBgW, bgY(420), hex(0x74C4F6), hex(0xE4F5FF));
    // Faint rainbow arc behind everything.
    const Rgb bands[] = {pal::rose, pal::sunshine, pal::mint, pal::sky, pal::lavender};
    for (int i = 0; i < 5; ++i) {
        cairo_new_sub_path(cr);
        // The radii step by 18, the same as the line width, so the five bands touch without gaps
        // or overlap: 420, 402, 384, 366 and 348. The radius is larger than half the picture's
        // width, so the feet of the arc run off both sides.
        cairo_arc(cr, 320, bgY(560), 420 - i * 18, kPi, 2 * kPi);
        setColor(cr, bands[i], 0.35);
        cairo_set_line_width(cr, 18);
        cairo_stroke(cr);
    }
    // Far hills with little trees.
    ellipse(cr, 90, bgY(700), 260, 110);
    ellipse(cr, 560, bgY(690), 280, 120);
    setColor(cr, lighter(pal::mint, 0.35));
    cairo_fill(cr);
    ellipse(cr, 320, bgY(640), 380, 120);
    // The rectangle fills the ground under the near hill from row 450 to row 560. The back
    // pavement starts at row 558, so the two overlap by two rows and no sky shows between them.
    cairo_rectangle(cr, 0, bgY(600), kBgW, 110);
    setColor(cr, lighter(pal::mint, 0.15));
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        // Trees stand 75 apart, from x 20 to x 620, and i % 3 cycles their base through rows 350,
        // 372 and 394 so that they don't form a straight line.
        double x = 20 + i * 75, y = bgY(700 - (i % 3) * 22);
        roundRect(cr, x - 4, y, 8, 30, 3);
        setColor(cr, hex(0xC9937A));
        cairo_fill(cr);
        ellipse(cr, x, y - 8, 22, 26);
        fillOutline(cr, i % 2 ? hex(0x66D1AE) : hex(0x8BE3C6), 3.5, lighter(pal::plum, 0.4));
    }
    // Back pavement where the upper shops stand (design 442..492).
    cairo_rectangle(cr, 0, bgY(492), kBgW, 50);
    setColor(cr, hex(0xFBE7D3));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, bgY(444), kBgW, 8);
    setColor(cr, hex(0xE9C9B0));
    cairo_fill(cr);
    // Lawn between the rows with a winding path and flowers.
    cairo_rectangle(cr, 0, bgY(444), kBgW, bgY(162) - bgY(444));
    setColor(cr, hex(0xA8EBD3));
    cairo_fill(cr);
    cairo_move_to(cr, 320, bgY(444));
    // The two control points pull to opposite sides, x 250 and then x 390, which bends the path
    // into an S although both ends are at x 320.
    cairo_curve_to(cr, 250, bgY(370), 390, bgY(250), 320, bgY(162));
    setColor(cr, hex(0xFFF0DC));
    cairo_set_line_width(cr, 46);
    cairo_stroke(cr);
    for (int i = 0; i < 14; ++i) {
        // Multiplying by 97 and 53 and taking the remainder scatters the flowers while giving the
        // same picture on every run. Flower 7 gets x = 18 + 679 % 620 = 77 and design y = 180 +
        // 371 % 250 = 301, row 749. Design y stays within 180..429, inside the lawn's 162..444.
        double x = 18 + (i * 97) % 620, y = bgY(180 + (i * 53) % 250);
        star(cr, x, y, 9, 5, 5);
        fillOutline(cr, bands[i % 5], 2.5);
        ellipse(cr, x, y, 3, 3);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
    // Front pavement (design 0..162): cream tiles and a kerb.
    cairo_rectangle(cr, 0, bgY(162), kBgW, kBgH - bgY(162));
    setColor(cr, hex(0xFBE7D3));
    cairo_fill(cr);
    // The kerb covers rows 885 to 897, so it straddles the seam between lawn and pavement at row
    // 888 and hides the lower end of the path. The tiles start just below it, at row 898.
    cairo_rectangle(cr, 0, bgY(165), kBgW, 12);
    setColor(cr, hex(0xE9C9B0));
    cairo_fill(cr);
    for (int row = 0; row < 6; ++row) {
        for (int col = -1; col < 8; ++col) {
            // Odd rows are shifted by half a tile, 48 of 96. Column -1 exists for them: its tile
            // starts at x -48 and fills the gap that the shift would leave at the left edge.
            double x = col * 96 + (row % 2) * 48, y = bgY(152) + row * 52;
            roundRect(cr, x + 4, y, 88, 44, 12);
            // With col = -1 the remainder can be -1, which still counts as true here. A test for
            // == 1 would break the chequered colours in that column.
            setColor(cr, (row + col) % 2 ? pal::cream : hex(0xFFEFE0));
            cairo_fill(cr);
        }
    }
    // A heart painted on the square where the gift box lands.
    heart(cr, 320, bgY(120), 90);
    setColor(cr, pal::rose, 0.25);
    cairo_fill(cr);
    out.save(p, "house/house_bg.png");
}

// Saves the loose sky pictures. The centred helper puts the drawing origin in the middle of the
// picture, so shapes here use coordinates on both sides of zero.
void skyPieces(Output& out) {
    out.save(centred(200, 110,
                     [](cairo_t* cr) {
                         cloud(cr, 4, 16, 190, 1.0);
                         // The faint blue ellipse is painted after the cloud, so it tints the
                         // cloud's underside.
                         ellipse(cr, 0, 30, 80, 14);
                         setColor(cr, pal::sky, 0.18);
                         cairo_fill(cr);
                     }),
             "house/house_cloud_1.png");
    out.save(centred(140, 80, [](cairo_t* cr) { cloud(cr, 0, 10, 130, 0.9); }), "house/house_cloud_2.png");
    out.save(centred(150, 150,
                     [](cairo_t* cr) {
                         ellipse(cr, 0, 0, 56, 56);
                         fillOutline(cr, pal::sunshine, 5, hex(0xF2A93B));
                         // A sleepy happy face.
                         for (int side = -1; side <= 1; side += 2) {
                             cairo_new_sub_path(cr);
                             // From 1.1 to 1.9 pi the arc runs over the top of its circle, which
                             // reads as a closed, smiling eye. The mouth below uses 0.15 to 0.85
                             // pi, the bottom of its circle.
                             cairo_arc(cr, side * 18, -6, 8, 1.1 * kPi, 1.9 * kPi);
                             setColor(cr, pal::plum);
                             cairo_set_line_width(cr, 4);
                             cairo_stroke(cr);
                             ellipse(cr, side * 30, 12, 9, 6);
                             setColor(cr, pal::rose, 0.6);
                             cairo_fill(cr);
                         }
                         cairo_new_sub_path(cr);
                         cairo_arc(cr, 0, 12, 12, 0.15 * kPi, 0.85 * kPi);
                         setColor(cr, pal::plum);
                         cairo_set_line_width(cr, 4);
                         cairo_stroke(cr);
                     }),
             "house/house_sun.png");
    out.save(centred(260, 260,
                     [](cairo_t* cr) {
                         for (int i = 0; i < 12; ++i) {
                             // Twelve rays are spaced pi / 6, or 30 degrees, apart. The angle is
                             // absolute, so the save and restore around each ray are needed:
                             // without them the rotations would add up.
                             double a = i * kPi / 6;
                             cairo_save(cr);
                             cairo_rotate(cr, a);
                             cairo_new_sub_path(cr);
                             cairo_move_to(cr, 70, -11);
                             // Even rays reach 126 and odd ones 112. The picture is 260 wide, so
                             // its half of 130 holds the longest ray. The rays begin at 70,
                             // outside the sun's disc of radius 56.
                             cairo_line_to(cr, i % 2 ? 112 : 126, 0);
                             cairo_line_to(cr, 70, 11);
                             cairo_close_path(cr);
                             setColor(cr, i % 2 ? pal::white : pal::sunshine, 0.85);
                             cairo_fill(cr);
                             cairo_restore(cr);
                         }
                     }),
             "house/house_sun_rays.png");
    out.save(centred(40, 40, [](cairo_t* cr) { sparkleShape(cr, 0, 0, 17, pal::white); }),
             "house/house_twinkle.png");
    // The building images are touch areas: the skeleton on top is the building itself.
    out.save(Picture(290, 300), "house/house_hit.png");
}

// ---------------------------------------------------------------- buildings

enum class Roof { Dome, Scallop, Gable, Tent };
// A new Decor value needs work in four places in building(): its bone, its slot, its pictures and
// its part of the "stand" animation. A new Roof value needs a case in roofShape(). Those switches
// have no default, so a forgotten case draws nothing.
enum class Decor { Pole, Hearts, Bunting, Balloons };

// Everything that differs between the four buildings. generateHub() fills it by position, so the
// field order must match the rows of its table.
struct Shop {
    std::string base;     // res-relative skeleton name
    // This one name is used three times in building(): as the slot, as the picture attached to it,
    // and as the stem of the Chinese sign's file name.
    std::string signSlot; // the slot whose attachment the Chinese sign replaces
    std::string signText; // the English sign
    std::string signZh;   // the Chinese sign (UI_CH/<signSlot>01.png)
    // The wall colour is lightened for the wall and its bricks and used as is on the baseboard.
    // The roof colour also paints the awning's stripes, and trim colours the door and the sign's
    // inner plate and lettering.
    Rgb wall, roof, trim;
    Roof roofKind;
    Decor decor;
    // The same number picks the goods in the shop window. A value other than 0, 1 or 2 falls to
    // the default in both switches, a star on the emblem and a camera in the window.
    int emblem; // 0 scissors and comb, 1 lipstick, 2 dress, 3 star
};

// The outer plate is 168 x 44, which leaves 4 free on each side for its outline.
constexpr int kSignW = 176, kSignH = 52;

// Draws a sign for either language. Both signs share this size and plate, so one can stand in for
// the other in the skeleton without moving.
Picture signPicture(const std::string& words, Rgb trim) {
    return centred(kSignW, kSignH, [&](cairo_t* cr) {
        roundRect(cr, -84, -22, 168, 44, 22);
        fillOutline(cr, pal::cream, 4.5);
        roundRect(cr, -76, -15, 152, 30, 15);
        setColor(cr, lighter(trim, 0.75));
        cairo_fill(cr);
        double size = 26;
        const double w = textWidth(cr, words, size);
        // Long words shrink to fit 140, which keeps them inside the 152-wide inner plate. Words
        // that measure 200 at size 26 are drawn at 26 * 140 / 200 = 18.2, and shorter words keep
        // size 26.
        if (w > 140) size *= 140 / w;
        text(cr, words, 0, 1, size, darker(trim, 0.6), 0);
    });
}

// Paints a round badge of radius 38 and one symbol on it. At full size the outline would be cut by
// the 76-wide picture, so building() scales the drawing down before calling this.
void emblemShape(cairo_t* cr, int kind) {
    ellipse(cr, 0, 0, 38, 38);
    fillOutline(cr, pal::cream, 5);
    switch (kind) {
    case 0: { // comb and scissors crossed
        cairo_save(cr);
        // Negative angles turn anticlockwise on screen. The comb at -0.5 and the scissors at 0.6
        // therefore cross, and each rotation has its own save and restore so that the second
        // doesn't start from the first.
        cairo_rotate(cr, -0.5);
        roundRect(cr, -24, -14, 48, 12, 5);
        fillOutline(cr, pal::rose, 3);
        for (int i = 0; i < 7; ++i) {
            roundRect(cr, -21 + i * 7, -4, 3.5, 14, 1.5);
            setColor(cr, pal::rose);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        cairo_save(cr);
        cairo_rotate(cr, 0.6);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 26, side * 5);
            setColor(cr, pal::plum);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            ellipse(cr, -12, side * 9, 8, 6);
            setColor(cr, pal::plum);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        break;
    }
    case 1: // lipstick
        roundRect(cr, -11, 0, 22, 22, 4);
        fillOutline(cr, pal::sunshine, 3.5);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -8, 2);
        // The left side stops at -16 and the right at -26, which gives the lipstick its slanted
        // tip. The stick is painted after its case and ends 2 below the case's top edge, so no gap
        // shows between them.
        cairo_line_to(cr, -8, -16);
        cairo_line_to(cr, 8, -26);
        cairo_line_to(cr, 8, 2);
        cairo_close_path(cr);
        fillOutline(cr, pal::red, 3.5);
        break;
    case 2: // little dress
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -8, -24);
        cairo_line_to(cr, 8, -24);
        cairo_line_to(cr, 10, -8);
        cairo_line_to(cr, 24, 22);
        cairo_line_to(cr, -24, 22);
        cairo_line_to(cr, -10, -8);
        cairo_close_path(cr);
        fillOutline(cr, pal::rose, 3.5);
        ellipse(cr, 0, -8, 6, 4);
        fillOutline(cr, pal::sunshine, 2.5);
        break;
    default:
        star(cr, 0, 2, 28, 13, 5);
        fillOutline(cr, pal::sunshine, 4);
        break;
    }
    // The shine is painted after the switch, so it lies on top of whichever symbol was drawn.
    ellipse(cr, -14, -22, 8, 4);
    setColor(cr, pal::white, 0.7);
    cairo_fill(cr);
}

// Draws one of four roofs around a shared eaves line at y = 40, so building() can place any of
// them with the same numbers. A roof that moves its eaves would no longer meet the awning.
void roofShape(cairo_t* cr, const Shop& s) {
    // Drawn around the eaves' middle at y = 40 (the peak near y = -75), in a 270 x 170 picture.
    switch (s.roofKind) {
    case Roof::Dome:
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -130, 40);
        // A Bezier curve doesn't reach its control points. At the halfway point y is (40 + 3 *
        // -120 + 3 * -120 + 40) / 8 = -80, so the dome peaks at -80 and not at -120.
        cairo_curve_to(cr, -126, -120, 126, -120, 130, 40);
        cairo_close_path(cr);
        fillOutline(cr, s.roof, 5);
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(cr, i * 44, 38);
            // The ribs start 44 apart at the eaves and end 10 apart near the top, which makes the
            // flat shape look round. For i = 0 the curve is a plain vertical line.
            cairo_curve_to(cr, i * 34, 0, i * 20, -20, i * 10, -30);
            setColor(cr, darker(s.roof, 0.12));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
        break;
    case Roof::Scallop:
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -128, 40);
        cairo_curve_to(cr, -120, -40, -60, -74, 0, -74);
        cairo_curve_to(cr, 60, -74, 120, -40, 128, 40);
        cairo_line_to(cr, 128, 40);
        cairo_line_to(cr, 128, 40);
        cairo_close_path(cr);
        fillOutline(cr, s.roof, 5);
        // The top row has five scales and the two below have seven, because the roof is narrower
        // near its peak.
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 7 - (row == 0 ? 2 : 0); ++i) {
                double x = (row == 0 ? -70 : -100) + i * 33 + (row % 2) * 12, y = -40 + row * 28;
                cairo_new_sub_path(cr);
                // Going backwards from kPi to 0 passes through the bottom of the circle, so the
                // scale hangs like a U. Plain cairo_arc with the same angles would draw the upper
                // half.
                cairo_arc_negative(cr, x + 12, y, 12, kPi, 0);
                setColor(cr, lighter(s.roof, 0.35));
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
        break;
    case Roof::Gable:
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -132, 40);
        cairo_line_to(cr, 0, -84);
        cairo_line_to(cr, 132, 40);
        cairo_close_path(cr);
        fillOutline(cr, s.roof, 5);
        ellipse(cr, 0, -40, 16, 16);
        fillOutline(cr, lighter(pal::sky, 0.6), 4);
        cairo_move_to(cr, -16, -40);
        cairo_line_to(cr, 16, -40);
        cairo_move_to(cr, 0, -56);
        cairo_line_to(cr, 0, -24);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        break;
    case Roof::Tent:
        for (int i = 0; i < 6; ++i) {
            // Six panels share the 260 width, about 43.3 each, and run to one peak at (0, -84).
            // Dividing by 6.0 keeps the fraction, so the last panel ends at 130. Whole-number
            // division would give 43 and leave the tent short.
            double x0 = -130 + i * 260 / 6.0, x1 = x0 + 260 / 6.0;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0, -84);
            cairo_line_to(cr, x1, 40);
            cairo_line_to(cr, x0, 40);
            cairo_close_path(cr);
            fillOutline(cr, i % 2 ? pal::cream : s.roof, 4.5);
        }
        roundRect(cr, -4, -104, 8, 24, 3);
        setColor(cr, pal::plum);
        cairo_fill(cr);
        break;
    }
}

// Paints the glass, then the goods chosen by s.emblem, then the flower box. The order matters
// because the box has to cover the lower edge of the glass.
void windowShape(cairo_t* cr, const Shop& s) {
    roundRect(cr, -46, -40, 92, 72, 14);
    fillOutline(cr, lighter(pal::sky, 0.45), 5);
    cairo_move_to(cr, -30, -22);
    cairo_line_to(cr, -14, -34);
    setColor(cr, pal::white, 0.85);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // What the shop shows in its window.
    cairo_save(cr);
    // The goods are drawn around their own origin, slightly right of and below the middle of the
    // glass. The restore after the switch puts the origin back, so the flower box is centred
    // again.
    cairo_translate(cr, 6, 2);
    switch (s.emblem) {
    case 0: // a mirror on a stand
        ellipse(cr, 0, -6, 18, 22);
        fillOutline(cr, pal::sunshine, 4);
        ellipse(cr, 0, -6, 11, 15);
        fillOutline(cr, lighter(pal::sky, 0.75), 3);
        roundRect(cr, -4, 16, 8, 12, 2);
        setColor(cr, pal::plum);
        cairo_fill(cr);
        break;
    case 1: // blush and a brush
        ellipse(cr, -8, 10, 16, 10);
        fillOutline(cr, pal::lavender, 3.5);
        ellipse(cr, -8, 8, 10, 6);
        setColor(cr, pal::blush);
        cairo_fill(cr);
        roundRect(cr, 10, -24, 8, 32, 3);
        fillOutline(cr, pal::rose, 3);
        break;
    case 2: // a dress on a form
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -8, -24);
        cairo_line_to(cr, 8, -24);
        cairo_line_to(cr, 20, 24);
        cairo_line_to(cr, -20, 24);
        cairo_close_path(cr);
        fillOutline(cr, pal::rose, 3.5);
        ellipse(cr, 0, -28, 6, 6);
        fillOutline(cr, pal::cream, 3);
        break;
    default: // a camera
        roundRect(cr, -22, -14, 44, 32, 8);
        fillOutline(cr, pal::lavender, 3.5);
        ellipse(cr, 0, 2, 10, 10);
        fillOutline(cr, lighter(pal::sky, 0.5), 3);
        break;
    }
    cairo_restore(cr);
    // Flower box under the sill.
    roundRect(cr, -48, 30, 96, 14, 6);
    fillOutline(cr, pal::mint, 3.5);
    const Rgb flowers[] = {pal::rose, pal::sunshine, pal::white, pal::lavender};
    for (int i = 0; i < 5; ++i) {
        ellipse(cr, -36 + i * 18, 28, 7, 7);
        // There are five flowers and four colours, so the remainder gives the fifth the colour of
        // the first.
        fillOutline(cr, flowers[i % 4], 2.5);
    }
}

// Open and closed doors start from the same arched outline and are saved in pictures of equal
// size, so the "click" animation can swap them without the frame jumping.
void doorShape(cairo_t* cr, const Shop& s, bool open) {
    roundRect(cr, -32, -54, 64, 108, 30);
    if (open) {
        fillOutline(cr, hex(0xFFE7A8), 5);
        // Warm light inside, the door swung to the side.
        cairo_new_sub_path(cr);
        // The open leaf is just 18 wide, from -32 to -14, with a sloping top edge, so it looks
        // turned away from the viewer.
        cairo_move_to(cr, -32, -26);
        cairo_line_to(cr, -14, -40);
        cairo_line_to(cr, -14, 54);
        cairo_line_to(cr, -32, 54);
        cairo_close_path(cr);
        fillOutline(cr, darker(s.trim, 0.1), 4);
        heart(cr, 8, -4, 26);
        setColor(cr, pal::rose, 0.7);
        cairo_fill(cr);
    } else {
        fillOutline(cr, s.trim, 5);
        ellipse(cr, 0, -24, 16, 16);
        fillOutline(cr, lighter(pal::sky, 0.45), 4);
        ellipse(cr, 20, 10, 5, 5);
        fillOutline(cr, pal::sunshine, 3);
    }
}

void wallShape(cairo_t* cr, const Shop& s) {
    // 224 x 176 picture; the wall, a baseboard and a soft brick pattern.
    roundRect(cr, -106, -84, 212, 170, 14);
    fillOutline(cr, lighter(s.wall, 0.55), 5);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col) {
            double x = -90 + col * 42 + (row % 2) * 21, y = -70 + row * 30;
            // Skips a brick that would stick out of the wall. In a shifted row the last one would
            // start at -90 + 168 + 21 = 99 and end at 121, past the wall's edge at 106. In an
            // unshifted row it starts at 78 and fits.
            if (x > 88) continue;
            roundRect(cr, x, y, 22, 8, 4);
            setColor(cr, lighter(s.wall, 0.35), 0.8);
            cairo_fill(cr);
        }
    // The baseboard comes last and covers the wall's bottom edge. The lowest row of bricks ends at
    // y 58, above the baseboard's top at 66.
    roundRect(cr, -106, 66, 212, 20, 8);
    fillOutline(cr, s.wall, 5);
}

void awningShape(cairo_t* cr, const Shop& s) {
    // An odd number of stripes gives both ends of the awning the roof colour. Each stripe is 240 /
    // 9, about 26.7, wide.
    const int stripes = 9;
    const double left = -120, width = 240, sw = width / stripes;
    for (int i = 0; i < stripes; ++i) {
        double x = left + i * sw;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x, -20);
        cairo_line_to(cr, x + sw, -20);
        cairo_line_to(cr, x + sw, 8);
        // The arc begins where the last line ended and goes round the bottom to the stripe's left
        // side. With a radius of half the stripe's width it closes into one rounded flap.
        cairo_arc(cr, x + sw / 2, 8, sw / 2, 0, kPi);
        cairo_close_path(cr);
        fillOutline(cr, i % 2 ? pal::cream : s.roof, 4);
    }
}

// Draws one frame of the turning pole. Each phase moves the stripes down by 8: the first one is
// placed at y -132, -124 or -116 for phases 0, 1 and 2.
Picture polePicture(int phase) {
    return centred(30, 124, [phase](cairo_t* cr) {
        roundRect(cr, -11, -48, 22, 96, 10);
        cairo_save(cr);
        // The clip keeps the slanted stripes, which are wider and longer than the pole, inside its
        // rounded shape. It must be lifted before the outline is stroked, or the outer half of
        // that line would be cut off.
        cairo_clip_preserve(cr);
        setColor(cr, pal::white);
        cairo_fill_preserve(cr);
        for (int i = -3; i < 8; ++i) {
            double y = -60 + i * 24 + phase * 8;
            cairo_move_to(cr, -14, y);
            cairo_line_to(cr, 14, y - 14);
            cairo_line_to(cr, 14, y - 4);
            cairo_line_to(cr, -14, y + 10);
            cairo_close_path(cr);
            setColor(cr, i % 2 ? pal::sky : pal::rose);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        // The path has to be built again here, because the stripe fills consumed the earlier one.
        roundRect(cr, -11, -48, 22, 96, 10);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int end = -1; end <= 1; end += 2) {
            ellipse(cr, 0, end * 54, 12, 8);
            fillOutline(cr, pal::sunshine, 3.5);
        }
    });
}

// Builds one shop's skeleton in four stages: bones, slots, pictures, then the "stand" and "click"
// animations. The stages are tied together by names alone, so a bone, slot or picture renamed in
// one stage must be renamed in the others.
void building(Output& out, const Shop& s) {
    Skeleton sk;
    // Skeleton origin: the building's middle. The body bone stands on the ground line (y -140), so
    // a squash keeps the building's feet on the pavement.
    sk.bone("root", "", 0, 0);
    // The shadow hangs from the root, not the body, so it stays still while the building breathes
    // and squashes. The twinkles and the floating hearts do the same.
    sk.boneAt("shadow", "root", 0, -142);
    // The bone points straight up and spans the building's height, from -140 to 140. Its x scale
    // therefore changes the height and its y scale the width, which the keys in "click" rely on.
    sk.boneAt("body", "root", 0, -140, 90, 280);
    sk.boneAt("walls", "body", 0, -52);
    sk.boneAt("window", "body", -50, -66);
    sk.boneAt("door", "body", 58, -86);
    sk.boneAt("awning", "body", 0, 24);
    // Bones and pictures are both placed in skeleton coordinates. The roof's bone is at 42 and its
    // picture's middle at 101; such a difference sets the point the picture turns and scales
    // around. A part moved in one place must be moved in the other.
    sk.boneAt("roof", "body", 0, 42, 90, 100);
    sk.boneAt("sign", "roof", 0, 120, -90, 30); // hangs from the ridge
    sk.boneAt("emblem", "roof", 0, 146);
    sk.boneAt("twinkle1", "root", -108, 136);
    sk.boneAt("twinkle2", "root", 112, 110);

    // Slots are drawn in the order they are added, so the shadow goes first and lies behind the
    // whole building.
    sk.slot("shadow", "shadow", "shadow");
    switch (s.decor) {
    case Decor::Pole:
        sk.boneAt("pole", "body", -122, -76);
        break;
    case Decor::Hearts:
        for (int i = 1; i <= 2; ++i)
            sk.boneAt("heart" + std::to_string(i), "root", i == 1 ? -116 : 118, -10 + i * 20);
        break;
    case Decor::Bunting:
        sk.boneAt("bunting", "body", 0, 34);
        break;
    case Decor::Balloons:
        sk.boneAt("balloons", "body", 102, -70, 90, 60);
        break;
    }
    sk.slot("walls", "walls", "walls");
    sk.slot("window", "window", "window");
    sk.slot("door", "door", "door");
    // The pole is added before the roof and awning, so they can cover it. Bunting and balloons
    // come later in the list because they hang in front.
    if (s.decor == Decor::Pole) sk.slot("pole", "pole", "pole_1");
    sk.slot("roof", "roof", "roof");
    sk.slot("awning", "awning", "awning");
    if (s.decor == Decor::Bunting) sk.slot("bunting", "bunting", "bunting");
    sk.slot(s.signSlot, "sign", s.signSlot);
    sk.slot("emblem", "emblem", "emblem");
    if (s.decor == Decor::Balloons) sk.slot("balloons", "balloons", "balloons");
    if (s.decor == Decor::Hearts)
        for (int i = 1; i <= 2; ++i)
            sk.slot("heart" + std::to_string(i), "heart" + std::to_string(i), "heart" + std::to_string(i));
    sk.slot("twinkle1", "twinkle1", "twinkle1");
    sk.slot("twinkle2", "twinkle2", "twinkle2");

    sk.region("shadow", "shadow",
              centred(270, 36,
                      [](cairo_t* cr) {
                          ellipse(cr, 0, 0, 128, 14);
                          setColor(cr, pal::plum, 0.18);
                          cairo_fill(cr);
                      }),
              0, -142);
    sk.region("walls", "walls", centred(224, 178, [&](cairo_t* cr) { wallShape(cr, s); }), 0, -52);
    sk.region("window", "window", centred(104, 96, [&](cairo_t* cr) { windowShape(cr, s); }), -50, -66);
    sk.region("door", "door", centred(74, 118, [&](cairo_t* cr) { doorShape(cr, s, false); }), 58, -86);
    // A second picture for the same slot. The slot starts with "door", so this one stays unseen
    // until the "click" animation names it.
    sk.region("door", "door_open", centred(74, 118, [&](cairo_t* cr) { doorShape(cr, s, true); }), 58, -86);
    sk.region("awning", "awning", centred(250, 60, [&](cairo_t* cr) { awningShape(cr, s); }), 0, 24);
    // Eaves at y 36, hidden behind the awning's top edge.
    sk.region("roof", "roof",
              centred(270, 170,
                      [&](cairo_t* cr) {
                          // Shifts the roof down in its picture. The picture reaches 85 above its
                          // middle, and the tent's pole at -104 fits only after the shift to -79.
                          // The eaves at 40 move to 65 below the middle, and 101 - 65 gives the y
                          // of 36 named above.
                          cairo_translate(cr, 0, 25);
                          roofShape(cr, s);
                      }),
              0, 101);
    // The sign's picture is centred 30 below its bone at 120, so "stand" swings it like a board on
    // a string instead of spinning it about its middle.
    sk.region(s.signSlot, s.signSlot, signPicture(s.signText, s.trim), 0, 90);
    sk.region("emblem", "emblem",
              centred(76, 76,
                      [&](cairo_t* cr) {
                          cairo_scale(cr, 0.82, 0.82);
                          emblemShape(cr, s.emblem);
                      }),
              0, 146);
    auto twinkle = [](Rgb c) { return centred(40, 40, [c](cairo_t* cr) { sparkleShape(cr, 0, 0, 16, c); }); };
    sk.region("twinkle1", "twinkle1", twinkle(pal::sunshine), -108, 136);
    sk.region("twinkle2", "twinkle2", twinkle(pal::white), 112, 110);
    switch (s.decor) {
    case Decor::Pole:
        sk.region("pole", "pole_1", polePicture(0), -122, -76);
        sk.region("pole", "pole_2", polePicture(1), -122, -76);
        sk.region("pole", "pole_3", polePicture(2), -122, -76);
        break;
    case Decor::Hearts:
        for (int i = 1; i <= 2; ++i)
            sk.region("heart" + std::to_string(i), "heart" + std::to_string(i),
                      centred(44, 44,
                              [](cairo_t* cr) {
                                  heart(cr, 0, 0, 34);
                                  fillOutline(cr, pal::rose, 3.5);
                              }),
                      i == 1 ? -116 : 118, -10 + i * 20);
        break;
    case Decor::Bunting:
        sk.region("bunting", "bunting",
                  centred(250, 44,
                          [](cairo_t* cr) {
                              cairo_move_to(cr, -118, -16);
                              cairo_curve_to(cr, -40, 4, 40, 4, 118, -16);
                              setColor(cr, pal::plum);
                              cairo_set_line_width(cr, 2.5);
                              cairo_stroke(cr);
                              const Rgb flags[] = {pal::rose, pal::sunshine, pal::mint, pal::lavender};
                              for (int i = 0; i < 8; ++i) {
                                  double x = -98 + i * 28, t = (x + 118) / 236;
                                  // Follows the string drawn above, so the flags hang from it.
                                  // That curve's height is -16 + 3 * 20 * t * (1 - t), and 4 * 20
                                  // * 0.75 is the same 60. In the middle, t = 0.5 gives y = -1. If
                                  // the string's curve changes, this line must change too.
                                  double y = -16 + 4 * 20 * t * (1 - t) * 0.75;
                                  cairo_new_sub_path(cr);
                                  cairo_move_to(cr, x - 10, y);
                                  cairo_line_to(cr, x + 10, y);
                                  cairo_line_to(cr, x, y + 20);
                                  cairo_close_path(cr);
                                  fillOutline(cr, flags[i % 4], 2.5);
                              }
                          }),
                  0, 34);
        break;
    case Decor::Balloons:
        sk.region("balloons", "balloons",
                  centred(96, 150,
                          [](cairo_t* cr) {
                              const Rgb c[] = {pal::rose, pal::sky, pal::sunshine};
                              const double xs[] = {-26, 24, 0}, ys[] = {-36, -42, -62};
                              for (int i = 0; i < 3; ++i) {
                                  cairo_save(cr);
                                  cairo_translate(cr, xs[i], ys[i]);
                                  cairo_move_to(cr, 0, 22);
                                  // The origin is at the balloon here, so the end point is given
                                  // relative to it. For the first, x is -26 + 23.4 = -2.6 and y is
                                  // -36 + 146 - 40 = 70. The three strings thus meet near the
                                  // picture's bottom, close to the bone the bunch swings on.
                                  cairo_line_to(cr, -xs[i] * 0.9, 110 - ys[i] - 40);
                                  setColor(cr, pal::plum);
                                  cairo_set_line_width(cr, 2);
                                  cairo_stroke(cr);
                                  ellipse(cr, 0, 0, 18, 22);
                                  fillOutline(cr, c[i], 4);
                                  ellipse(cr, -6, -8, 5, 7);
                                  setColor(cr, pal::white, 0.7);
                                  cairo_fill(cr);
                                  cairo_restore(cr);
                              }
                          }),
                  102, -10);
        break;
    }

    {
        // Waiting: the emblem bobs and rocks, the sign sways, the shop breathes, sparkles twinkle.
        Animation& a = sk.animation("stand");
        // The periods below, 1.2 and 2.4, both divide this length evenly. Each motion is back at
        // its starting pose at the end, so the animation can repeat without a jerk. Keep this true
        // when changing a period.
        const double length = 2.4;
        a.bob("emblem", 0, 6, 1.2, length);
        a.swing("emblem", 6, 2.4, length, 0.25);
        a.swing("sign", 2.5, 2.4, length);
        a.breathe("body", 0.985, 1.02, 1.2, length);
        a.breathe("twinkle1", 0.3, 0.3, 1.2, length);
        // The last argument shifts this sparkle's rhythm, so the two don't grow and shrink
        // together.
        a.breathe("twinkle2", 0.3, 0.3, 1.2, length, 0.5);
        a.swing("twinkle1", 30, 2.4, length);
        switch (s.decor) {
        case Decor::Pole:
            // Thirteen keys stand 0.2 s apart and i % 3 + 1 runs through pole_1, pole_2 and
            // pole_3. Key 12 names pole_1, the same picture as key 0, so the end matches the
            // start.
            for (int i = 0; i <= 12; ++i)
                a.slot("pole").attachment.push_back({i * length / 12, "pole_" + std::to_string(i % 3 + 1)});
            break;
        case Decor::Hearts:
            for (int h = 1; h <= 2; ++h) {
                const std::string b = "heart" + std::to_string(h);
                for (int k = 0; k <= 12; ++k) {
                    double t = k * length / 12;
                    // u is how far a heart has risen, from 0 up to 1, and the second heart is half
                    // a cycle ahead. At t = 0 the first is at the bottom and transparent, while
                    // the second is already 30 up and fully visible.
                    double u = std::fmod(t / length + (h - 1) * 0.5, 1.0);
                    a.bone(b).translate.push_back({t, 8 * std::sin(2 * kPi * u * 2), 60 * u});
                    // The factor 1.4 goes above 1 around the middle of the rise, and alphaColor()
                    // cuts it to full opacity. A heart is therefore solid for longer and fades
                    // near both ends. At u = 0.25 the alpha is about 0.99.
                    a.slot(b).color.push_back({t, alphaColor(std::sin(kPi * u) * 1.4)});
                }
            }
            break;
        case Decor::Bunting:
            a.bob("bunting", 0, 3, 1.2, length);
            break;
        case Decor::Balloons:
            a.swing("balloons", 6, 2.4, length);
            break;
        }
    }
    {
        // Tapped: a springy squash on its feet, the door opens for the guest, the emblem hops.
        Animation& a = sk.animation("click");
        auto& sc = a.bone("body").scale;
        sc.push_back({0, 1, 1});
        // Because the bone points up, 0.9 is the height and 1.1 the width: the building first
        // flattens, then stretches to 1.08 tall, then settles. The last key returns to 1, so the
        // shop is left at its normal size.
        sc.push_back({0.08, 0.9, 1.1});
        sc.push_back({0.2, 1.08, 0.9});
        sc.push_back({0.32, 0.97, 1.04});
        sc.push_back({0.45, 1, 1});
        auto& e = a.bone("emblem").translate;
        e.push_back({0, 0, 0});
        e.push_back({0.15, 0, 22});
        e.push_back({0.3, 0, 0});
        e.push_back({0.45, 0, 0});
        auto& r = a.bone("emblem").rotate;
        r.push_back({0, 0, 0});
        // A whole turn leaves the emblem upright again. The key at 0.45 holds it there until the
        // other tracks finish.
        r.push_back({0.3, -360, 0});
        r.push_back({0.45, -360, 0});
        auto& d = a.slot("door").attachment;
        d.push_back({0, "door_open"});
        // Puts the closed door back at the end. Without this key the animation would finish with
        // the door still open.
        d.push_back({0.45, "door"});
    }
    // Splits the base at its last slash, so "house/lifaguan" becomes the folder "house" and the
    // name "lifaguan". The base must contain a folder: without a slash both parts would be the
    // whole string.
    const auto slash = s.base.rfind('/');
    sk.write(out.path(s.base.substr(0, slash)), s.base.substr(slash + 1));
    noteSkeleton(out, s.base);

    // The Chinese sign: same size as the English one, so it takes its place unchanged.
    out.save(signPicture(s.signZh, s.trim), "UI_CH/" + s.signSlot + "01.png");
}

// ---------------------------------------------------------------- cloud over a locked building

void cloudSkeleton(Output& out) {
    // Eight overlapping puffs, each with its own bone, slot and picture under one shared name,
    // puff1 to puff8. Separate bones let them wobble on their own and fly apart.
    Skeleton sk;
    sk.bone("root", "", 0, 0);
    struct Puff {
        double x, y, w;
    };
    // Each entry is a puff's position, y up, and its width. Later entries are drawn over earlier
    // ones. The count is taken from the array, so a puff can be added here without touching the
    // loops.
    const Puff puffs[] = {{-82, -96, 140}, {76, -100, 150}, {0, -60, 180},   {-92, 24, 140},
                          {90, 30, 140},   {0, 60, 190},    {-36, 132, 124}, {50, 126, 124}};
    const int n = sizeof puffs / sizeof puffs[0];
    for (int i = 0; i < n; ++i)
        sk.boneAt("puff" + std::to_string(i + 1), "root", puffs[i].x, puffs[i].y);
    for (int i = 0; i < n; ++i)
        sk.slot("puff" + std::to_string(i + 1), "puff" + std::to_string(i + 1),
                "puff" + std::to_string(i + 1));
    for (int i = 0; i < n; ++i) {
        const double w = puffs[i].w;
        // The extra 16 leaves room for the outline: the lobes reach half of w to each side, and
        // the line adds 4 beyond that. A width of 140 gives a picture of 156 x 117.
        const int size = static_cast<int>(w) + 16;
        sk.region("puff" + std::to_string(i + 1), "puff" + std::to_string(i + 1),
                  centred(size, size * 3 / 4,
                          [w](cairo_t* cr) {
                              cairo_new_sub_path(cr);
                              ellipse(cr, -w * 0.22, w * 0.05, w * 0.28, w * 0.22);
                              cairo_new_sub_path(cr);
                              ellipse(cr, w * 0.2, w * 0.06, w * 0.28, w * 0.2);
                              cairo_new_sub_path(cr);
                              ellipse(cr, 0, -w * 0.08, w * 0.3, w * 0.26);
                              setColor(cr, lighter(pal::lavender, 0.6));
                              cairo_set_line_width(cr, 8);
                              // The outline is stroked before the white fill, and the path is kept
                              // for it. The fill then covers the inner half of the line and the
                              // edges where lobes cross, leaving one clean contour around the
                              // puff.
                              cairo_stroke_preserve(cr);
                              setColor(cr, pal::white);
                              cairo_fill(cr);
                              ellipse(cr, -w * 0.08, -w * 0.14, w * 0.12, w * 0.06);
                              setColor(cr, hex(0xEAF6FF));
                              cairo_fill(cr);
                          }),
                  puffs[i].x, puffs[i].y);
    }
    {
        Animation& a = sk.animation("stand");
        const double length = 3.0;
        for (int i = 0; i < n; ++i) {
            const std::string b = "puff" + std::to_string(i + 1);
            // The phase grows with i, so the puffs move one after another instead of the cloud
            // shifting as a block. The periods 3.0 and 1.5 both fit the 3.0 length, so the end
            // meets the start.
            a.bob(b, 3, 5, 3.0, length, i * 0.13);
            a.breathe(b, 1.05, 1.05, 1.5, length, i * 0.21);
        }
    }
    {
        // Unlocked: the puffs drift apart, swell and melt away (and stay gone).
        Animation& a = sk.animation("jiesuo");
        for (int i = 0; i < n; ++i) {
            const std::string b = "puff" + std::to_string(i + 1);
            // The distance is measured from (0, 10), near the cloud's middle. Adding 1 rules out a
            // division by zero for a puff placed exactly there.
            const double len = std::hypot(puffs[i].x, puffs[i].y - 10) + 1;
            // Pushes each puff outwards from that middle, with 40 of lift added. For the first
            // puff the length is about 135, so dx is -82 / 135 * 220, about -134, and dy is -106 /
            // 135 * 160 + 40, about -86.
            const double dx = puffs[i].x / len * 220, dy = (puffs[i].y - 10) / len * 160 + 40;
            a.bone(b).translate.push_back({0, 0, 0});
            a.bone(b).translate.push_back({1.2, dx, dy});
            a.bone(b).scale.push_back({0, 1, 1});
            a.bone(b).scale.push_back({0.3, 1.12, 1.12});
            a.bone(b).scale.push_back({1.2, 1.5, 1.5});
            a.slot(b).color.push_back({0, "ffffffff"});
            // Holds full opacity for the first 0.4 s, so the puffs are seen to swell and part
            // before they begin to fade.
            a.slot(b).color.push_back({0.4, "ffffffff"});
            a.slot(b).color.push_back({1.2, "ffffff00"});
        }
    }
    sk.write(out.path("house"), "yun");
    noteSkeleton(out, "house/yun");
}

// ---------------------------------------------------------------- promotion box

void promotionSkeleton(Output& out) {
    // Three parts: box, lid and sparkle. Here the slot names and the picture names differ, "box"
    // against "hezi_box", so the third argument of slot() must match the second argument of
    // region().
    Skeleton sk;
    sk.bone("root", "", 0, 0);
    sk.boneAt("box", "root", 0, -40, 90, 60);
    // The lid is a child of the box, so it rocks with the box and its own hops are added on top of
    // that.
    sk.boneAt("lid", "box", 0, 20);
    sk.boneAt("twinkle", "root", 44, 50);
    sk.slot("box", "box", "hezi_box");
    sk.slot("lid", "lid", "hezi_lid");
    sk.slot("twinkle", "twinkle", "hezi_twinkle");
    sk.region("box", "hezi_box",
              centred(110, 80,
                      [](cairo_t* cr) {
                          roundRect(cr, -46, -34, 92, 68, 10);
                          fillOutline(cr, pal::lavender, 5);
                          cairo_rectangle(cr, -8, -34, 16, 68);
                          fillOutline(cr, pal::sunshine, 0);
                      }),
              0, -10);
    sk.region("lid", "hezi_lid",
              centred(130, 56,
                      [](cairo_t* cr) {
                          for (int side = -1; side <= 1; side += 2) {
                              ellipse(cr, side * 16, -12, 16, 10);
                              fillOutline(cr, pal::sunshine, 4);
                          }
                          roundRect(cr, -56, -4, 112, 26, 8);
                          fillOutline(cr, pal::rose, 5);
                          cairo_rectangle(cr, -8, -4, 16, 26);
                          fillOutline(cr, pal::sunshine, 0);
                      }),
              0, 32);
    sk.region("twinkle", "hezi_twinkle",
              centred(40, 40, [](cairo_t* cr) { sparkleShape(cr, 0, 0, 16, pal::sunshine); }), 44, 50);
    Animation& a = sk.animation("stand");
    auto& t = a.bone("lid").translate;
    for (int i = 0; i <= 4; ++i)
        t.push_back({i * 0.4, 0, i % 2 ? 10.0 : 0.0});
    a.swing("box", 4, 0.8, 1.6);
    a.breathe("twinkle", 0.3, 0.3, 0.8, 1.6);
    sk.write(out.path("house"), "ui");
    noteSkeleton(out, "house/ui");
}

// ---------------------------------------------------------------- bubble, padlock, buttons

void bubblePictures(Output& out) {
    // Speech bubble 150 x 100; its tail tip is at (30, 98) of the picture, the body above it.
    out.save(centred(150, 100,
                     [](cairo_t* cr) {
                         cairo_new_sub_path(cr);
                         cairo_move_to(cr, -45, 48);
                         cairo_line_to(cr, -36, 18);
                         cairo_line_to(cr, -14, 20);
                         cairo_close_path(cr);
                         fillOutline(cr, pal::white, 4.5);
                         // The body is painted over the root of the tail and hides its upper edge.
                         // This leaves the body's own outline running across the tail's mouth.
                         roundRect(cr, -70, -46, 140, 70, 30);
                         fillOutline(cr, pal::white, 4.5);
                         cairo_new_sub_path(cr);
                         // A small white wedge without an outline covers that piece of line, so
                         // the body and tail look like one shape. It must stay the last thing
                         // drawn.
                         cairo_move_to(cr, -37, 22);
                         cairo_line_to(cr, -17, 22);
                         cairo_line_to(cr, -40, 40);
                         cairo_close_path(cr);
                         setColor(cr, pal::white);
                         cairo_fill(cr);
                     }),
             "common/xuqiu_bg.png");
    // A waiting customer's face, for the count.
    out.save(centred(64, 64,
                     [](cairo_t* cr) {
                         // One scale for the whole face. The parts are drawn from back to front,
                         // from the hair behind the head to the bow on top, and their offsets are
                         // chosen for this scale.
                         const double s = 0.3;
                         girl::hairBack(cr, 0, -2, s);
                         girl::head(cr, 0, 4, s);
                         girl::eyes(cr, 0, 4, s, true);
                         girl::bangs(cr, 0, -10, s);
                         girl::bow(cr, 16, -22, s);
                     }),
             "common/xuqiu_ren.png");
    out.save(centred(110, 120,
                     [](cairo_t* cr) {
                         // The half-transparent white disc goes behind the padlock, so the lock
                         // stands out against what is under it.
                         ellipse(cr, 0, 0, 52, 52);
                         setColor(cr, pal::white, 0.55);
                         cairo_fill(cr);
                         padlock(cr, 0, 4, 92);
                     }),
             "house/suo.png");
}

void streetButtons(Output& out) {
    // Draws the round button and then moves the origin to its centre at (60, 60), so an icon
    // function draws around (0, 0) and needn't know the button's size. The restore undoes anything
    // it did to the drawing state.
    auto roundIcon = [&](Rgb base, const std::function<void(cairo_t*)>& icon, const std::string& rel) {
        Picture p(120, 128);
        roundButton(p.cr(), 60, 60, 55, base, false);
        cairo_save(p.cr());
        cairo_translate(p.cr(), 60, 60);
        icon(p.cr());
        cairo_restore(p.cr());
        out.save(p, rel);
    };
    // Kept apart from the button so that both sign-in pictures use the same drawing. The coloured
    // header is painted over the top of the page, and the rings over the header.
    auto calendar = [](cairo_t* cr) {
        roundRect(cr, -30, -26, 60, 54, 10);
        fillOutline(cr, pal::white, 4.5);
        roundRect(cr, -30, -26, 60, 16, 8);
        fillOutline(cr, pal::rose, 4.5);
        for (int side = -1; side <= 1; side += 2) {
            roundRect(cr, side * 14 - 3, -34, 6, 14, 3);
            fillOutline(cr, pal::plum, 0);
        }
        checkMark(cr, 0, 8, 34, pal::mint);
    };
    // Sign-in: the calendar with its caption ribbon; the Chinese caption under UI_CH/.
    auto signin = [&](const std::string& caption, const std::string& rel) {
        Picture p(132, 140);
        cairo_t* cr = p.cr();
        roundButton(cr, 66, 60, 55, pal::sunshine, false);
        cairo_save(cr);
        // The calendar sits 8 above the button's centre at y 60, to leave room for the ribbon that
        // starts at y 98.
        cairo_translate(cr, 66, 52);
        calendar(cr);
        cairo_restore(cr);
        roundRect(cr, 8, 98, 116, 36, 18);
        fillOutline(cr, pal::rose, 4);
        double size = 24;
        const double w = textWidth(cr, caption, size);
        // A caption wider than 96 is shrunk to fit the 116-wide ribbon, leaving 10 on each side.
        // One that measures 120 is drawn at 24 * 96 / 120 = 19.2.
        if (w > 96) size *= 96 / w;
        text(cr, caption, 66, 116, size, pal::white, 2.5);
        out.save(p, rel);
    };
    signin("Daily", "house/house_btn_signin.png");
    signin("签到", "UI_CH/common_button_qiandao.png");
    roundIcon(
        pal::lavender,
        [](cairo_t* cr) {
            // The lucky wheel.
            ellipse(cr, 0, 0, 34, 34);
            fillOutline(cr, pal::white, 4.5);
            // Sunshine appears twice, at places 1 and 5. These don't touch on the wheel, so no two
            // neighbouring segments share a colour.
            const Rgb seg[] = {pal::rose, pal::sunshine, pal::mint, pal::sky, pal::lavender, pal::sunshine};
            for (int i = 0; i < 6; ++i) {
                cairo_move_to(cr, 0, 0);
                // There is deliberately no new sub-path here: the arc must be joined to the centre
                // point to form a slice. Each slice spans 60 degrees, and the radius of 30 inside
                // the disc of 34 leaves a white rim.
                cairo_arc(cr, 0, 0, 30, i * kPi / 3, (i + 1) * kPi / 3);
                cairo_close_path(cr);
                setColor(cr, seg[i]);
                cairo_fill(cr);
            }
            ellipse(cr, 0, 0, 8, 8);
            fillOutline(cr, pal::white, 3.5);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -8, -44);
            cairo_line_to(cr, 8, -44);
            // The pointer's tip reaches 2 inside the coloured slices, so it has to be drawn after
            // them.
            cairo_line_to(cr, 0, -28);
            cairo_close_path(cr);
            fillOutline(cr, pal::red, 3.5);
        },
        "house/house_btn_chou.png");
    roundIcon(
        pal::mint,
        [](cairo_t* cr) {
            // Home.
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -36, -2);
            cairo_line_to(cr, 0, -34);
            cairo_line_to(cr, 36, -2);
            cairo_close_path(cr);
            fillOutline(cr, pal::rose, 4.5);
            // The wall starts 2 above the roof's lower edge and is painted over it, which closes
            // the seam. The wall and the door both end at y 32, so the door stands on the ground.
            roundRect(cr, -26, -4, 52, 36, 6);
            fillOutline(cr, pal::white, 4.5);
            roundRect(cr, -8, 8, 16, 24, 6);
            fillOutline(cr, pal::sunshine, 3.5);
        },
        "house/house_btn_zhu.png");
    roundIcon(
        pal::sky, [](cairo_t* cr) { gear(cr, 0, 0, 34, pal::white); }, "house/house_btn_shezhi.png");
    // The rating badge: a big smiling star.
    {
        Picture p(100, 100);
        cairo_t* cr = p.cr();
        // The coordinates below are laid out on a 120 x 120 field and scaled to the 100 x 100
        // picture, outline widths included. The star's centre at (60, 64) lands at about (50,
        // 53.3).
        cairo_scale(cr, 100.0 / 120, 100.0 / 120);
        ellipse(cr, 60, 62, 52, 52);
        fillOutline(cr, pal::rose, 5);
        star(cr, 60, 64, 40, 19, 5);
        fillOutline(cr, pal::sunshine, 4.5);
        for (int side = -1; side <= 1; side += 2) {
            ellipse(cr, 60 + side * 9, 60, 3.5, 5);
            setColor(cr, pal::plum);
            cairo_fill(cr);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, 60, 68, 7, 0.15 * kPi, 0.85 * kPi);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        heart(cr, 92, 28, 26);
        fillOutline(cr, pal::red, 3.5);
        out.save(p, "house/house_btn_rate.png");
    }
}

} // namespace

// Produces the whole set of street pictures and skeletons through the one Output it is given. The
// steps share no other state and none reads what another has drawn, so their order doesn't affect
// the results.
void generateHub(Output& out) {
    street(out);
    skyPieces(out);
    // The rows follow the field order of Shop. Go by the sign text and not the slot name:
    // "house_dress_zi" carries the Hair Salon sign and "house_hair_zi" the Dress Up sign. Slot
    // names must differ between rows, because each also names a Chinese sign file that would
    // otherwise be overwritten.
    const Shop shops[] = {
        {"house/lifaguan", "house_dress_zi", "Hair Salon", "美发沙龙", pal::rose, pal::rose, hex(0x7EC8F0),
         Roof::Dome, Decor::Pole, 0},
        {"house/huazhuangguan", "house_makeup_zi", "Makeup", "化妆间", pal::lavender, hex(0xA58BF5),
         pal::rose, Roof::Scallop, Decor::Hearts, 1},
        {"house/huanzhuangguan", "house_hair_zi", "Dress Up", "换装店", pal::sky, hex(0x6FB9F2),
         pal::lavender, Roof::Gable, Decor::Bunting, 2},
        {"house/shangchang", "house_free_zi", "Free Play", "自由屋", pal::sunshine, hex(0xFF9F6B), pal::mint,
         Roof::Tent, Decor::Balloons, 3},
    };
    for (const auto& s : shops)
        building(out, s);
    cloudSkeleton(out);
    promotionSkeleton(out);
    bubblePictures(out);
    streetButtons(out);
}

} // namespace artgen
