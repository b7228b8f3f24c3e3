// The salon's tool icons, their variants (sub-menu icons, the tool pictures a variant gives the
// icon, the layers and worn pictures), the customer's problems, the hub's building notes and the
// studio backdrops.

#include "Generators.h"
#include "ItemShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

namespace {

using namespace items;
using DrawFn = std::function<void(cairo_t*)>;

constexpr double kPi = 3.14159265358979323846;

// A 100 x 100 tool icon; the shapes are drawn a little inside so that outlines never clip.
Picture toolPicture(int tool, Rgb c) {
    // toolIcon draws around the origin, so scaling by 0.94 brings a point 50 units from the middle
    // to 47, which leaves 3 units on each side for the outline. A variant's tool picture also
    // comes through here, so it lines up exactly with the plain icon it replaces.
    return centred(100, 100, [&](cairo_t* cr) {
        cairo_scale(cr, 0.94, 0.94);
        toolIcon(cr, tool, c);
    });
}

std::string num(int n) {
    return std::to_string(n);
}

// ---------------------------------------------------------------- the shared face
// Face space: the face panel's face centre at (0, 0), y down, design units. Every makeup picture
// is a window of this space centred on its problem's position, so all of them line up on the
// same face: eyes at (+-38, -50), brows at (+-38, -84), cheeks at (+-60, 10), mouth at (0, 60).
constexpr double kEyeX = 38, kEyeY = -50, kBrowY = -84, kCheekX = 60, kCheekY = 10, kMouthY = 60;

// Moving the context by -centreY puts face-space y = centreY in the middle of the picture. x is
// not moved, so a window stays symmetric about the nose. The lips window is 56 high with centreY
// 60 and so shows face y 32 to 88.
Picture faceWindow(int w, int h, double centreY, const DrawFn& draw) {
    return centred(w, h, [&](cairo_t* cr) {
        cairo_translate(cr, 0, -centreY);
        draw(cr);
    });
}

// Builds a band between radii r0 and r1: the outer arc runs forward from a0 to a1, the inner arc
// runs back, and closing joins the ends. It adds a path and paints nothing, so the caller sets the
// colour and fills. With y pointing down, kPi is left, 1.5 kPi is the top and 2 kPi is right, so
// kPi to 2 kPi is the upper half.
void ring(cairo_t* cr, double cx, double cy, double r0, double r1, double a0, double a1) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r1, a0, a1);
    cairo_arc_negative(cr, cx, cy, r0, a1, a0);
    cairo_close_path(cr);
}

// The upper edge has two humps that meet in a dip at y 51 (60 - 30 * 0.3). The lower edge is one
// deep curve that bottoms out near y 77. Both stay inside the lips window's 32 to 88, so a larger
// w or h here must be checked against makeupWindow.
void lipsShape(cairo_t* cr, Rgb c) {
    const double w = 62, h = 30;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -w / 2, kMouthY);
    cairo_curve_to(cr, -w * 0.3, kMouthY - h * 0.55, -w * 0.12, kMouthY - h * 0.6, 0, kMouthY - h * 0.3);
    cairo_curve_to(cr, w * 0.12, kMouthY - h * 0.6, w * 0.3, kMouthY - h * 0.55, w / 2, kMouthY);
    cairo_curve_to(cr, w * 0.3, kMouthY + h * 0.75, -w * 0.3, kMouthY + h * 0.75, -w / 2, kMouthY);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    // The parting line between the lips is stroked after the fill, in a darker shade of the same
    // colour. It stops at 0.42 of the width so that it ends short of the mouth's corners.
    cairo_move_to(cr, -w * 0.42, kMouthY);
    cairo_curve_to(cr, -w * 0.2, kMouthY + 4, w * 0.2, kMouthY + 4, w * 0.42, kMouthY);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, darker(c, 0.35));
    cairo_stroke(cr);
    ellipse(cr, -8, kMouthY + 8, 7, 3);
    setColor(cr, pal::white, 0.5);
    cairo_fill(cr);
}

void blushShape(cairo_t* cr, Rgb c) {
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, side * kCheekX, kCheekY, 25, 16);
        setColor(cr, c, 0.75);
        cairo_fill(cr);
        // Three slanted highlights run from 10 units left to 10 units right of the cheek's centre.
        // The offsets are not multiplied by side, so the strokes lean the same way on both cheeks.
        // They gather in one path and are stroked together after the loop.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, side * kCheekX - 10 + i * 8, kCheekY + 3);
            cairo_line_to(cr, side * kCheekX - 6 + i * 8, kCheekY - 4);
        }
        cairo_set_line_width(cr, 2);
        setColor(cr, pal::white, 0.6);
        cairo_stroke(cr);
    }
}

// Two bands lie over each eye: the full lid from radius 17 to 28, then a lighter, shorter one on
// its outer part from 22 to 28. The inner radius of 17 leaves the eye itself free. The top edge is
// at y -78, 2 units inside the shadow window, which starts at -80.
void shadowShape(cairo_t* cr, Rgb c) {
    for (double side : {-1.0, 1.0}) {
        ring(cr, side * kEyeX, kEyeY, 17, 28, 1.05 * kPi, 1.95 * kPi);
        setColor(cr, c, 0.85);
        cairo_fill(cr);
        ring(cr, side * kEyeX, kEyeY, 22, 28, 1.2 * kPi, 1.8 * kPi);
        setColor(cr, lighter(c, 0.35), 0.9);
        cairo_fill(cr);
    }
}

void linerShape(cairo_t* cr, Rgb c) {
    for (double side : {-1.0, 1.0}) {
        ring(cr, side * kEyeX, kEyeY, 17, 22, 1.0 * kPi, 2.0 * kPi);
        setColor(cr, c);
        cairo_fill(cr);
        // The wing at the outer corner.
        cairo_new_sub_path(cr);
        // Every x is multiplied by side, which mirrors the wing so that it points away from the
        // nose on both eyes. Filling the band cleared the path but kept the colour, so the wing
        // needs no setColor of its own. Its tip is at x 69, inside the liner window's half width
        // of 78.
        cairo_move_to(cr, side * (kEyeX + 17), kEyeY);
        cairo_line_to(cr, side * (kEyeX + 31), kEyeY - 10);
        cairo_line_to(cr, side * (kEyeX + 21), kEyeY - 3);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void lashShape(cairo_t* cr, Rgb c) {
    setColor(cr, c);
    for (double side : {-1.0, 1.0}) {
        // The lash line is filled first from radius 17 to 21. The lashes then start at radius 20,
        // inside that band, so no gap shows at their roots.
        ring(cr, side * kEyeX, kEyeY, 17, 21, 1.0 * kPi, 2.0 * kPi);
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) {
            // t runs from 0 at the inner corner to 1 at the outer one. On the right eye the angle
            // goes from 1.15 to 1.95 kPi, and on the left from 1.85 down to 1.05 kPi, which is the
            // mirror image.
            double t = i / 5.0;
            // Outer lashes longer, all sweeping outwards.
            double a = side > 0 ? (1.15 + 0.8 * t) * kPi : (1.85 - 0.8 * t) * kPi;
            // Length grows from 8 to 14 units. The tip's angle is turned by a further 0.12 radians
            // towards the outer corner, which gives the sweep. The outermost tip reaches about x
            // 72, within the lash window's half width of 80.
            double len = 8 + 6 * t;
            double x0 = side * kEyeX + std::cos(a) * 20, y0 = kEyeY + std::sin(a) * 20;
            double x1 = side * kEyeX + std::cos(a + side * 0.12) * (20 + len);
            double y1 = kEyeY + std::sin(a + side * 0.12) * (20 + len);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
        }
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
}

void browShape(cairo_t* cr, Rgb c) {
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, side * (kEyeX - 22), kBrowY + 6);
        cairo_curve_to(cr, side * (kEyeX - 10), kBrowY - 8, side * (kEyeX + 12), kBrowY - 8,
                       side * (kEyeX + 22), kBrowY + 2);
        cairo_curve_to(cr, side * (kEyeX + 10), kBrowY - 2, side * (kEyeX - 10), kBrowY - 1,
                       side * (kEyeX - 22), kBrowY + 6);
        // The crescent itself is thin, so a stroke 6 wide in the same colour adds 3 units all
        // round. The stroke must keep the path, because the fill that follows uses it again.
        cairo_set_line_width(cr, 6);
        setColor(cr, c);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
}

// Face paint designs, one on each cheek.
void paintDesign(cairo_t* cr, int design, Rgb c, double x, double y) {
    // Drawing has two stages. This switch builds the main outline, the shared fill below paints it
    // in the variant's colour, and a second step adds fixed-colour details for designs 2, 3 and 4.
    // A new design should leave its path unfilled here.
    switch (design) {
    case 0:
        heart(cr, x, y, 30);
        break;
    case 1:
        star(cr, x, y, 17, 8, 5);
        break;
    case 2:
        // Five petals of radius 7 sit 72 degrees apart on a circle of radius 8. They leave a small
        // gap in the middle, which the yellow disc of radius 5 covers after the fill.
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * kPi / 5;
            ellipse(cr, x + std::cos(a) * 8, y + std::sin(a) * 8, 7, 7);
        }
        break;
    case 3:
        for (double s : {-1.0, 1.0}) {
            ellipse(cr, x + s * 9, y - 5, 9, 8);
            ellipse(cr, x + s * 7, y + 7, 6, 6);
        }
        break;
    default:
        // The arch's centre is lowered by 8 so that the whole shape sits around (x, y): with an
        // outer radius of 18 it spans y - 10 to y + 8. The pale stripe added later uses the same
        // centre and lies between radii 11 and 14.
        ring(cr, x, y + 8, 8, 18, kPi, 2 * kPi);
        break;
    }
    setColor(cr, c);
    cairo_fill(cr);
    if (design == 2) {
        ellipse(cr, x, y, 5, 5);
        setColor(cr, pal::sunshine);
        cairo_fill(cr);
    } else if (design == 3) {
        cairo_move_to(cr, x, y - 10);
        cairo_line_to(cr, x, y + 10);
        cairo_set_line_width(cr, 3);
        setColor(cr, pal::plum);
        cairo_stroke(cr);
    } else if (design == 4) {
        ring(cr, x, y + 8, 11, 14, kPi, 2 * kPi);
        setColor(cr, pal::white, 0.8);
        cairo_fill(cr);
    }
}

void facePaintShape(cairo_t* cr, int design, Rgb c) {
    for (double side : {-1.0, 1.0})
        paintDesign(cr, design, c, side * 62, 8);
}

void glitterShape(cairo_t* cr, Rgb c) {
    // Each entry is x, y and radius in face space for the right-hand side of the picture; the side
    // factor mirrors it to the other. A spot must stay inside the glitter window, which covers x
    // -110 to 110 and y -75 to 15.
    const double spots[][3] = {{70, -40, 9}, {80, -20, 6}, {62, -18, 5},
                               {56, -4, 7},  {74, 2, 5},   {88, -38, 4}};
    for (double side : {-1.0, 1.0})
        for (const auto& s : spots) {
            star(cr, side * s[0], s[1], s[2], s[2] * 0.35, 4);
            setColor(cr, c);
            cairo_fill(cr);
            ellipse(cr, side * s[0], s[1], s[2] * 0.25, s[2] * 0.25);
            setColor(cr, pal::white);
            cairo_fill(cr);
        }
}

// ---------------------------------------------------------------- variants

enum class Kind {
    Lips,
    Blush,
    Shadow,
    Liner,
    Brow,
    // Although it is listed among the makeup kinds, a lens is handled like a worn item: isMakeup
    // leaves it out, and wornSize and drawWorn supply its picture.
    Lens,
    Lashes,
    FacePaint,
    Glitter,
    Model,
    Top,
    Bottom,
    Shoe,
    Stocking,
    Necklace,
    Earring,
    Bag,
    Glasses,
    Bracelet,
    Dress,
    // Set, Dye and NoAccessory, like Model, have no size in wornSize, so generateItems writes no
    // image for them. Dye still gets a recoloured tool picture through toolOf.
    Set,
    Dye,
    NoAccessory,
    Headwear,
    Backdrop
};

// One row of the sub-menu table. The id goes into the file names and must be unique, since a
// repeated id would write the same files twice and variantById would find just the first. The rows
// are filled by position, so the order of these fields has to match the braces in add.
struct Variant {
    int id;
    Kind kind;
    Rgb c;
    // What style means depends on kind: a Top, Bottom, Shoe or Dress value stored as an int, a
    // face paint design, a backdrop number, or a plain style number handed to the shape function.
    int style = 0;
    Pattern pattern = Pattern::None;
    Rgb accent = pal::white;
};

// The table is built on the first call and kept for the rest of the run, so references and
// pointers into it stay valid. Its order is the order in which pictures are written and shown on
// the contact sheets, and it does not follow the ids everywhere.
const std::vector<Variant>& variants() {
    static const std::vector<Variant> list = [] {
        std::vector<Variant> v;
        auto add = [&](int id, Kind k, Rgb c, int style = 0, Pattern p = Pattern::None, Rgb a = pal::white) {
            v.push_back({id, k, c, style, p, a});
        };
        // Each makeup block takes consecutive ids from its base: lips 1 to 5, blush 6 to 10,
        // shadow 11 to 15 and so on. A colour's place in the array therefore fixes its id.
        // Inserting one shifts those after it, and a longer array needs a new loop count and would
        // run into the next block's ids.
        const uint32_t lipColors[] = {0xFF5A6E, 0xFF8A65, 0xFF8FB1, 0xC2457A, 0xFFA98F};
        for (int i = 0; i < 5; ++i)
            add(1 + i, Kind::Lips, hex(lipColors[i]));
        const uint32_t blushColors[] = {0xFF9EB5, 0xFFB38A, 0xF77FA0, 0xD5A6FF, 0xFF8C7A};
        for (int i = 0; i < 5; ++i)
            add(6 + i, Kind::Blush, hex(blushColors[i]));
        const uint32_t shadowColors[] = {0xB8A1FF, 0x8FD3FF, 0x7EE0C3, 0xFFD66B, 0xFF8FB1};
        for (int i = 0; i < 5; ++i)
            add(11 + i, Kind::Shadow, hex(shadowColors[i]));
        const uint32_t linerColors[] = {0x5A3E5D, 0x3B2A2A, 0x3D5A98, 0x8A55C8};
        for (int i = 0; i < 4; ++i)
            add(16 + i, Kind::Liner, hex(linerColors[i]));
        const uint32_t browColors[] = {0x7A4A2E, 0x3B2A2A, 0xC79A55, 0xA0522D};
        for (int i = 0; i < 4; ++i)
            add(20 + i, Kind::Brow, hex(browColors[i]));
        // This brown is the same value that makeupOnFace uses for the iris of its sample eye. Its
        // id, 65, lies outside the lens run of 24 to 28, so it has its own line.
        add(65, Kind::Lens, hex(0x8B5A3C));
        const uint32_t lensColors[] = {0x4FA3E0, 0x4DBF8A, 0x9B6BE0, 0xFF7FAF, 0xE0A030};
        // The last two lenses, ids 27 and 28, get style 1, which drawWorn and drawSubIcon turn
        // into the true or false argument of iris.
        for (int i = 0; i < 5; ++i)
            add(24 + i, Kind::Lens, hex(lensColors[i]), i >= 3 ? 1 : 0);
        const uint32_t lashColors[] = {0x2E2230, 0x6B4226, 0x3D6FD1, 0x8A55C8};
        for (int i = 0; i < 4; ++i)
            add(29 + i, Kind::Lashes, hex(lashColors[i]));
        const uint32_t paintColors[] = {0xFF6F9C, 0xFFC24A, 0xA98BFF, 0x5DBBF5, 0x6FD6B0};
        // The loop index serves as the design too, so each paint colour belongs to one shape: id
        // 33 is design 0, the heart, and id 37 is design 4, the arch.
        for (int i = 0; i < 5; ++i)
            add(33 + i, Kind::FacePaint, hex(paintColors[i]), i);
        const uint32_t glitterColors[] = {0xFFC24A, 0xDDE3F0, 0xFF8FB1, 0x8FD3FF};
        for (int i = 0; i < 4; ++i)
            add(38 + i, Kind::Glitter, hex(glitterColors[i]));
        const uint32_t modelHair[] = {0x9A5B3C, 0xF2C14E, 0x4A3340};
        for (int i = 0; i < 3; ++i)
            add(42 + i, Kind::Model, hex(modelHair[i]), i);

        // The garment enums are stored as ints and cast back in drawWorn according to kind. The
        // compiler can't catch a Bottom value on a Top row, so the kind and the enum must be
        // matched by hand.
        add(97, Kind::Top, pal::sky, static_cast<int>(Top::Tee), Pattern::None);
        add(98, Kind::Top, pal::white, static_cast<int>(Top::Tee), Pattern::Stripes, pal::rose);
        add(99, Kind::Top, pal::lavender, static_cast<int>(Top::Hoodie));
        add(100, Kind::Top, pal::mint, static_cast<int>(Top::Collar), Pattern::Dots, pal::white);
        add(101, Kind::Top, pal::sunshine, static_cast<int>(Top::Tank), Pattern::Flowers, pal::rose);
        add(102, Kind::Top, pal::rose, static_cast<int>(Top::Sweater), Pattern::Heart, pal::white);
        add(103, Kind::Top, pal::white, static_cast<int>(Top::Sailor));
        add(104, Kind::Top, hex(0xFFB38A), static_cast<int>(Top::Tee), Pattern::Dots, pal::cream);
        add(120, Kind::Top, hex(0x9C86E8), static_cast<int>(Top::Tee), Pattern::Star, pal::sunshine);

        add(105, Kind::Bottom, hex(0x6F9FD8), static_cast<int>(Bottom::Jeans));
        add(106, Kind::Bottom, pal::rose, static_cast<int>(Bottom::Pleated), Pattern::None, pal::sunshine);
        add(107, Kind::Bottom, pal::mint, static_cast<int>(Bottom::Shorts));
        add(119, Kind::Bottom, pal::lavender, static_cast<int>(Bottom::Tutu), Pattern::Dots, pal::white);
        add(121, Kind::Bottom, pal::sunshine, static_cast<int>(Bottom::LongSkirt), Pattern::Flowers,
            pal::rose);

        add(108, Kind::Shoe, pal::sky, static_cast<int>(Shoe::Sneaker), Pattern::None, pal::sunshine);
        add(109, Kind::Shoe, pal::rose, static_cast<int>(Shoe::Flat), Pattern::None, pal::white);
        add(110, Kind::Shoe, pal::lavender, static_cast<int>(Shoe::Boot), Pattern::None, pal::sunshine);
        add(111, Kind::Shoe, pal::sunshine, static_cast<int>(Shoe::Sandal), Pattern::None, pal::rose);
        add(112, Kind::Shoe, pal::red, static_cast<int>(Shoe::Heel), Pattern::None, pal::sunshine);

        add(113, Kind::Stocking, pal::white);
        add(114, Kind::Stocking, lighter(pal::rose, 0.3));
        add(115, Kind::Stocking, pal::white, 0, Pattern::Stripes, pal::rose);
        add(116, Kind::Stocking, pal::lavender, 0, Pattern::Dots, pal::white);
        add(117, Kind::Stocking, pal::sky, 0, Pattern::Flowers, pal::white);
        add(118, Kind::Stocking, pal::white, 0, Pattern::Stripes, pal::mint);

        add(122, Kind::Necklace, pal::white, 0);
        add(123, Kind::Necklace, pal::rose, 1);
        add(124, Kind::Necklace, pal::sunshine, 2);
        add(125, Kind::Necklace, pal::lavender, 3);
        add(126, Kind::Earring, pal::rose, 0);
        add(127, Kind::Earring, pal::sunshine, 1);
        add(128, Kind::Earring, pal::sunshine, 2);
        add(129, Kind::Bag, pal::rose, 0, Pattern::None, pal::sunshine);
        add(130, Kind::Bag, pal::mint, 1, Pattern::None, pal::rose);
        add(131, Kind::Bag, pal::sky, 2, Pattern::None, pal::white);
        add(132, Kind::Bag, pal::lavender, 3, Pattern::None, pal::sunshine);
        add(133, Kind::Glasses, pal::rose, 0);
        add(134, Kind::Glasses, pal::lavender, 1);
        add(135, Kind::Glasses, pal::sunshine, 2);
        add(136, Kind::Bracelet, pal::mint, 0);
        add(137, Kind::Bracelet, pal::rose, 1);
        add(138, Kind::Bracelet, pal::lavender, 2);

        add(140, Kind::Dress, pal::sky, static_cast<int>(Dress::Sun), Pattern::Flowers, pal::white);
        add(139, Kind::Dress, pal::rose, static_cast<int>(Dress::Princess), Pattern::None, pal::sunshine);
        add(141, Kind::Dress, pal::lavender, static_cast<int>(Dress::Party), Pattern::None, pal::rose);
        add(142, Kind::Dress, pal::mint, static_cast<int>(Dress::Sun), Pattern::Dots, pal::white);
        add(143, Kind::Dress, hex(0x6C7BD8), static_cast<int>(Dress::Party), Pattern::Star, pal::sunshine);
        add(144, Kind::Dress, pal::white, static_cast<int>(Dress::Sailor), Pattern::None, pal::sky);
        add(145, Kind::Dress, pal::sunshine, static_cast<int>(Dress::Princess), Pattern::Dots, pal::white);
        add(147, Kind::Dress, hex(0xFFB38A), static_cast<int>(Dress::Sun), Pattern::Heart, pal::rose);
        add(148, Kind::Dress, hex(0xFFC9DA), static_cast<int>(Dress::Gown), Pattern::None, pal::lavender);
        add(146, Kind::Set, pal::mint);

        // Dye: the hair colour table, in colour-index order.
        const uint32_t hair[] = {0x4E2121, 0x572818, 0x723A11, 0xFFCE45, 0xFF595E,
                                 0xFF7D38, 0xF8578A, 0xFFC2F2, 0xDEDFE2};
        // Paired with the colours above by position. The ids skip 169, which belongs to the
        // NoAccessory entry, so the ninth colour gets 170.
        const int dyeIds[] = {161, 162, 163, 164, 165, 166, 167, 168, 170};
        for (int i = 0; i < 9; ++i)
            add(dyeIds[i], Kind::Dye, hex(hair[i]));
        add(169, Kind::NoAccessory, pal::red);
        const uint32_t headColors[] = {0xFF8FB1, 0xB8A1FF, 0xFF8FB1, 0xB8A1FF, 0xFFD66B, 0x8FD3FF, 0xFF5A6E};
        const int headStyles[] = {0, 1, 2, 3, 4, 5, 6};
        for (int i = 0; i < 7; ++i)
            add(171 + i, Kind::Headwear, hex(headColors[i]), headStyles[i]);
        // The style picks the scene and also names the file, backdrop_0 to backdrop_3. The rose
        // colour just fills the field, since backdrop takes no colour.
        for (int i = 0; i < 4; ++i)
            add(240 + i, Kind::Backdrop, pal::rose, i);
        return v;
    }();
    return list;
}

// Searches from the front and returns nullptr for an unknown id. The pointer refers to the static
// table, so the caller must not free it and may keep it.
const Variant* variantById(int id) {
    for (const auto& v : variants())
        if (v.id == id) return &v;
    return nullptr;
}

// ---------------------------------------------------------------- worn and layer pictures

void drawWorn(cairo_t* cr, const Variant& v) {
    // Draws the item around the origin at its full design size, for both the worn picture and,
    // scaled down, the sub-menu icon. The kinds handled here have to match those with a size in
    // wornSize; a kind with a size but no case would give an empty picture.
    switch (v.kind) {
    case Kind::Top:
        top(cr, static_cast<Top>(v.style), v.c, v.pattern, v.accent);
        break;
    case Kind::Bottom:
        bottom(cr, static_cast<Bottom>(v.style), v.c, v.pattern, v.accent);
        break;
    case Kind::Dress:
        dress(cr, static_cast<Dress>(v.style), v.c, v.pattern, v.accent);
        break;
    case Kind::Shoe:
        shoe(cr, static_cast<Shoe>(v.style), v.c, v.accent);
        break;
    case Kind::Stocking:
        stocking(cr, v.c, v.pattern, v.accent);
        break;
    case Kind::Necklace:
        necklace(cr, v.style, v.c);
        break;
    case Kind::Earring:
        earring(cr, v.style, v.c);
        break;
    case Kind::Bag:
        bag(cr, v.style, v.c, v.accent);
        break;
    case Kind::Glasses:
        glasses(cr, v.style, v.c);
        break;
    case Kind::Bracelet:
        bracelet(cr, v.style, v.c);
        break;
    case Kind::Headwear:
        headwear(cr, v.style, v.c);
        break;
    case Kind::Lens:
        iris(cr, v.c, v.style == 1);
        break;
    default:
        break;
    }
}

struct Size2 {
    int w, h;
};

// The size of the picture made for each worn kind. A width of 0 tells generateItems that the kind
// has no worn picture. drawSubIcon divides by these sizes in its default case, so a kind that ends
// up there needs a real entry.
Size2 wornSize(Kind k) {
    switch (k) {
    case Kind::Top:
        return {200, 180};
    case Kind::Bottom:
        return {170, 240};
    case Kind::Dress:
        return {230, 340};
    case Kind::Shoe:
        return {70, 64};
    case Kind::Stocking:
        return {56, 200};
    case Kind::Necklace:
        return {120, 100};
    case Kind::Earring:
        return {28, 44};
    case Kind::Bag:
        return {96, 110};
    case Kind::Glasses:
        return {180, 72};
    case Kind::Bracelet:
        return {44, 28};
    case Kind::Headwear:
        return {180, 110};
    case Kind::Lens:
        return {32, 36};
    default:
        return {0, 0};
    }
}

struct Window {
    int w, h;
    double centreY;
};

// Where each painted makeup region sits on the face (its problem's position, in face space).
Window makeupWindow(Kind k) {
    // Each window has to hold the whole shape with its strokes. The liner, for example, is 56 high
    // around -45 and so covers y -73 to -17, while the top of its band is at -50 - 22 = -72. A
    // change to a shape's radii or widths may need a change here too.
    switch (k) {
    case Kind::Lips:
        return {90, 56, kMouthY};
    case Kind::Blush:
        return {190, 52, kCheekY};
    case Kind::Shadow:
        return {150, 60, kEyeY};
    case Kind::Liner:
        return {156, 56, -45};
    case Kind::Lashes:
        return {160, 64, -55};
    case Kind::Brow:
        return {160, 44, -75};
    case Kind::FacePaint:
        return {200, 70, -10};
    case Kind::Glitter:
        return {220, 90, -30};
    default:
        return {0, 0, 0};
    }
}

// Draws in face space and leaves the framing to its caller: makeupPicture shows it through a
// window, and makeupOnFace enlarges it for the icon. Both therefore show the same shape. Of these
// kinds, FacePaint is the one that uses style.
void drawMakeup(cairo_t* cr, Kind k, Rgb c, int style) {
    switch (k) {
    case Kind::Lips:
        lipsShape(cr, c);
        break;
    case Kind::Blush:
        blushShape(cr, c);
        break;
    case Kind::Shadow:
        shadowShape(cr, c);
        break;
    case Kind::Liner:
        linerShape(cr, c);
        break;
    case Kind::Lashes:
        lashShape(cr, c);
        break;
    case Kind::Brow:
        browShape(cr, c);
        break;
    case Kind::FacePaint:
        facePaintShape(cr, style, c);
        break;
    case Kind::Glitter:
        glitterShape(cr, c);
        break;
    default:
        break;
    }
}

Picture makeupPicture(Kind k, Rgb c, int style = 0) {
    Window win = makeupWindow(k);
    return faceWindow(win.w, win.h, win.centreY, [&](cairo_t* cr) { drawMakeup(cr, k, c, style); });
}

// This list must agree with the cases in makeupWindow and drawMakeup. A kind added here alone
// would get a 0 x 0 window and nothing drawn in it.
bool isMakeup(Kind k) {
    return k == Kind::Lips || k == Kind::Blush || k == Kind::Shadow || k == Kind::Liner ||
           k == Kind::Lashes || k == Kind::Brow || k == Kind::FacePaint || k == Kind::Glitter;
}

// The tool whose icon a variant recolours.
int toolOf(Kind k) {
    // The numbers are the tool indexes that toolIcon takes, within the 0 to 44 that generateItems
    // draws. A result of -1 means that the variant does not recolour its tool's icon, so no tool
    // picture is written for it.
    switch (k) {
    case Kind::Lips:
        return 18;
    case Kind::Blush:
        return 20;
    case Kind::Shadow:
        return 22;
    case Kind::Liner:
        return 24;
    case Kind::Brow:
        return 25;
    case Kind::Lashes:
        return 27;
    case Kind::FacePaint:
        return 29;
    case Kind::Glitter:
        return 31;
    case Kind::Dye:
        return 11;
    default:
        return -1;
    }
}

// ---------------------------------------------------------------- backdrops

void backdrop(cairo_t* cr, int style, double w, double h) {
    // Unlike the other pictures here, a backdrop is drawn from the top left corner and fills w x
    // h. It mixes fractions of the size with fixed lengths such as the 110 x 90 heart grid, so it
    // would look different at another size. Both callers pass 640 x 1140.
    switch (style) {
    case 0: { // rose wall with hearts and a bunting
        cairo_rectangle(cr, 0, 0, w, h);
        setColor(cr, lighter(pal::rose, 0.55));
        cairo_fill(cr);
        // The grid runs past the right and bottom edges so that no strip is left bare: at 640 x
        // 1140 it makes 14 rows of 7 hearts. Odd rows move right by 55, half a column, for a
        // staggered pattern.
        for (int row = 0; row * 90 < h + 90; ++row)
            for (int col = 0; col * 110 < w + 110; ++col) {
                heart(cr, col * 110 + (row % 2) * 55, row * 90 + 40, 34);
                setColor(cr, pal::white, 0.55);
                cairo_fill(cr);
            }
        // Flags are w / 7.5 wide, about 85 units at 640. The eighth starts at about 597 and runs
        // off the right edge, so the bunting looks as if it goes on.
        for (int i = 0; i < 8; ++i) {
            double x = i * w / 7.5;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x, h * 0.12);
            cairo_line_to(cr, x + w / 15, h * 0.12 + 54);
            cairo_line_to(cr, x + w / 7.5, h * 0.12);
            cairo_close_path(cr);
            fillOutline(cr, i % 2 ? pal::sunshine : pal::lavender, 4);
        }
        cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
        setColor(cr, lighter(pal::lavender, 0.3));
        cairo_fill(cr);
        break;
    }
    case 1: { // sky with a rainbow and clouds
        verticalGradient(cr, 0, 0, w, h, {0.56, 0.83, 1.0}, {0.85, 0.95, 1.0});
        const Rgb bands[] = {pal::rose, hex(0xFFB38A), pal::sunshine, pal::mint, pal::sky, pal::lavender};
        // The radius shrinks by 26 per band and the line is 26 wide, so the bands touch without
        // gaps or overlap. At width 640 the outer radius is about 397, more than half the width,
        // so the outer bands leave the picture at the sides.
        for (int i = 0; i < 6; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, w / 2, h * 0.62, w * 0.62 - i * 26, kPi, 2 * kPi);
            cairo_set_line_width(cr, 26);
            setColor(cr, bands[i]);
            cairo_stroke(cr);
        }
        cloud(cr, w * 0.16, h * 0.6, 200, 1.0);
        cloud(cr, w * 0.84, h * 0.6, 200, 1.0);
        cloud(cr, w * 0.7, h * 0.18, 150, 0.9);
        cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
        setColor(cr, pal::mint);
        cairo_fill(cr);
        break;
    }
    case 2: { // starry night stage
        verticalGradient(cr, 0, 0, w, h, {0.33, 0.25, 0.55}, {0.72, 0.63, 1.0});
        // A fixed seed with a small linear congruential generator gives the same stars on every
        // run, so the picture doesn't change between builds. Unsigned arithmetic wraps round by
        // definition. The shift by 8 drops the lowest bits, which repeat quickly in this sort of
        // generator.
        unsigned seed = 7;
        for (int i = 0; i < 40; ++i) {
            seed = seed * 1103515245u + 12345u;
            double x = (seed >> 8) % 1000 / 1000.0 * w;
            seed = seed * 1103515245u + 12345u;
            // The value from 0 to 0.999 is scaled to the top three quarters of the height, which
            // keeps star centres above the stage.
            double y = (seed >> 8) % 1000 / 1000.0 * h * 0.75;
            double r = 6 + i % 4 * 4;
            // Clear of the top row, which the saved picture carries upwards.
            y = std::max(y, r + 2);
            star(cr, x, y, r, r * 0.4, 5);
            setColor(cr, i % 3 ? pal::white : pal::sunshine, 0.9);
            cairo_fill(cr);
        }
        ellipse(cr, w * 0.8, h * 0.14, 50, 50);
        setColor(cr, pal::cream);
        cairo_fill(cr);
        // The crescent comes from covering part of the moon with a second disc, in a flat colour
        // close to the sky gradient at that height. If the gradient or the moon's height changes,
        // this colour has to follow or the disc will show.
        ellipse(cr, w * 0.8 + 22, h * 0.14 - 12, 44, 44);
        setColor(cr, hex(0x6A54A0));
        cairo_fill(cr);
        ellipse(cr, w / 2, h * 0.86, w * 0.6, h * 0.08);
        setColor(cr, pal::lavender, 0.7);
        cairo_fill(cr);
        break;
    }
    default: { // flower garden
        cairo_rectangle(cr, 0, 0, w, h);
        setColor(cr, lighter(pal::sky, 0.5));
        cairo_fill(cr);
        // The hills are whole ellipses centred on the horizon at 0.7 h. The lawn rectangle painted
        // next hides their lower halves, so it must come after them.
        for (int i = 0; i < 5; ++i) {
            ellipse(cr, i * w / 4, h * 0.7, w * 0.22, h * 0.12);
            setColor(cr, i % 2 ? pal::mint : darker(pal::mint, 0.1));
            cairo_fill(cr);
        }
        cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
        setColor(cr, pal::mint);
        cairo_fill(cr);
        const Rgb petals[] = {pal::rose, pal::sunshine, pal::lavender, pal::white};
        for (int i = 0; i < 14; ++i) {
            // Multiplying by 97 and 53 and taking the remainder scatters the flowers without a
            // random generator. At width 640 the eighth flower (i = 7) gets 679 % 600 = 79 and so
            // x 109. The remainder needs whole numbers above zero, so w must be at least 41 and h
            // at least 4.
            double x = 30 + (i * 97) % static_cast<int>(w - 40);
            double y = h * 0.72 + (i * 53) % static_cast<int>(h * 0.25);
            for (int k = 0; k < 5; ++k) {
                double a = k * 2 * kPi / 5;
                ellipse(cr, x + std::cos(a) * 14, y + std::sin(a) * 14, 12, 12);
                fillOutline(cr, petals[i % 4], 3);
            }
            ellipse(cr, x, y, 9, 9);
            fillOutline(cr, pal::sunshine, 3);
        }
        ellipse(cr, w * 0.15, h * 0.12, 60, 60);
        setColor(cr, pal::sunshine);
        cairo_fill(cr);
        cloud(cr, w * 0.7, h * 0.15, 180, 1.0);
        break;
    }
    }
}

// ---------------------------------------------------------------- sub-menu icons

void iconCard(cairo_t* cr) {
    // The round card behind every sub-menu icon. Its inner disc has radius 39, the same radius to
    // which the face, model and backdrop icons are clipped, so a change here must be made there
    // too.
    ellipse(cr, 0, 0, 45, 45);
    fillOutline(cr, pal::cream, kIconLine);
    ellipse(cr, 0, 0, 39, 39);
    setColor(cr, pal::white, 0.7);
    cairo_fill(cr);
}

void swatch(cairo_t* cr, Rgb c) {
    ellipse(cr, 0, 0, 30, 30);
    fillOutline(cr, c, kIconLine);
    ellipse(cr, -10, -12, 10, 6);
    setColor(cr, pal::white, 0.55);
    cairo_fill(cr);
}

// The makeup drawn close up on a face-coloured disc: the mouth, one eye or one cheek.
void makeupOnFace(cairo_t* cr, Kind k, Rgb c, int style) {
    // (fx, fy) is the point of the face that ends up in the middle of the icon. The starting
    // values suit the lips, and the lines below replace them for the other kinds. The commas make
    // one statement, so every assignment on a line depends on its if. Eye and cheek views use the
    // side with negative x.
    double fx = 0, fy = kMouthY, scale = 1.0;
    bool eye = k == Kind::Shadow || k == Kind::Liner || k == Kind::Lashes || k == Kind::Brow;
    if (eye) fx = -kEyeX, fy = k == Kind::Brow ? -70 : kEyeY - 4, scale = 1.3;
    if (k == Kind::Blush) fx = -kCheekX, fy = kCheekY, scale = 1.7;
    if (k == Kind::FacePaint) fx = -62, fy = 8, scale = 1.8;
    if (k == Kind::Glitter) fx = -70, fy = -22, scale = 1.5;
    cairo_save(cr);
    ellipse(cr, 0, 0, 39, 39);
    // Clipping uses up the path, so the ellipse is built again for the skin fill. The clip lasts
    // until cairo_restore and trims whatever is larger than the disc: a blush 25 units in half
    // width becomes 42.5 at scale 1.7, beyond the radius of 39.
    cairo_clip(cr);
    ellipse(cr, 0, 0, 39, 39);
    setColor(cr, pal::skin);
    cairo_fill(cr);
    // Cairo applies the latest transform to the points first, so the face is moved to bring (fx,
    // fy) to the origin and then enlarged around it. In the other order the offset would not be
    // scaled and the view would miss its target.
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -fx, -fy);
    if (eye) {
        // The eye itself, for the liner, lashes, lid and brow to sit on.
        ellipse(cr, -kEyeX, kEyeY, 15, 17);
        fillOutline(cr, pal::white, 2);
        ellipse(cr, -kEyeX, kEyeY + 2, 9, 11);
        setColor(cr, hex(0x8B5A3C));
        cairo_fill(cr);
        ellipse(cr, -kEyeX - 3, kEyeY - 3, 3, 3);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
    drawMakeup(cr, k, c, style);
    cairo_restore(cr);
}

void drawSubIcon(cairo_t* cr, const Variant& v) {
    iconCard(cr);
    switch (v.kind) {
    case Kind::Lips:
    case Kind::Blush:
    case Kind::Shadow:
    case Kind::Liner:
    case Kind::Lashes:
    case Kind::Brow:
    case Kind::FacePaint:
    case Kind::Glitter:
        makeupOnFace(cr, v.kind, v.c, v.style);
        break;
    case Kind::Dye:
        swatch(cr, v.c);
        // A lock of hair curling out of the swatch.
        cairo_move_to(cr, -8, 26);
        cairo_curve_to(cr, -20, 6, 6, -6, 0, -22);
        cairo_set_line_width(cr, 7 + 2 * kIconLine);
        setColor(cr, pal::plum);
        cairo_stroke(cr);
        cairo_move_to(cr, -8, 26);
        cairo_curve_to(cr, -20, 6, 6, -6, 0, -22);
        cairo_set_line_width(cr, 7);
        setColor(cr, lighter(v.c, 0.25));
        cairo_stroke(cr);
        break;
    case Kind::Lens:
        // At 1.9 the lens picture size of 32 x 36 becomes about 61 x 68, which fits the card's
        // inner disc. Nothing is drawn after the iris, so the scale is not undone.
        cairo_scale(cr, 1.9, 1.9);
        iris(cr, v.c, v.style == 1);
        break;
    case Kind::Model:
        cairo_save(cr);
        ellipse(cr, 0, 0, 39, 39);
        cairo_clip(cr);
        // The head is painted from back to front: hair disc, face disc, then a fringe that follows
        // the top of the face and curves back across the forehead. The features come last so that
        // the fringe can't cover them.
        ellipse(cr, 0, -4, 30, 32);
        fillOutline(cr, v.c, kIconLine);
        ellipse(cr, 0, 6, 22, 22);
        fillOutline(cr, pal::skin, kIconLine);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 6, 22, kPi, 2 * kPi);
        cairo_curve_to(cr, 12, -8, -4, -2, -22, 6);
        fillOutline(cr, v.c, 2.5);
        for (double side : {-1.0, 1.0}) {
            ellipse(cr, side * 8, 8, 2.8, 3.4);
            setColor(cr, pal::plum);
            cairo_fill(cr);
            ellipse(cr, side * 13, 16, 3.5, 2.2);
            setColor(cr, pal::blush, 0.8);
            cairo_fill(cr);
        }
        cairo_arc(cr, 0, 16, 5, 0.15 * kPi, 0.85 * kPi);
        cairo_set_line_width(cr, 2);
        setColor(cr, pal::plum);
        cairo_stroke(cr);
        // Styles 1 and 2 add a heart or a star to the hair, so those models differ by more than
        // hair colour; style 0 has neither.
        if (v.style == 1) {
            heart(cr, 16, -18, 14);
            fillOutline(cr, pal::rose, 2);
        } else if (v.style == 2) {
            star(cr, 16, -18, 9, 4, 5);
            fillOutline(cr, pal::sunshine, 2);
        }
        cairo_restore(cr);
        break;
    case Kind::NoAccessory:
        // The ring and the slash share one path, stroked wide in plum and then narrower in colour.
        // Stroking them together keeps the crossing clear of outlines, which would appear if each
        // were finished separately.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 24, 0, 2 * kPi);
        cairo_move_to(cr, -17, -17);
        cairo_line_to(cr, 17, 17);
        cairo_set_line_width(cr, 8 + 2 * kIconLine);
        setColor(cr, pal::plum);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 24, 0, 2 * kPi);
        cairo_move_to(cr, -17, -17);
        cairo_line_to(cr, 17, 17);
        cairo_set_line_width(cr, 8);
        setColor(cr, v.c);
        cairo_stroke(cr);
        break;
    case Kind::Backdrop:
        cairo_save(cr);
        ellipse(cr, 0, 0, 39, 39);
        cairo_clip(cr);
        // The scale of 0.15625 makes the 640 wide scene 100 units wide, and the translation
        // centres it on (320, 627). The radius of 39 then shows about 250 scene units each way,
        // roughly y 377 to 877, so the bunting and the moon near the top do not appear.
        cairo_scale(cr, 100.0 / 640, 100.0 / 640);
        cairo_translate(cr, -320, -1140 * 0.55);
        backdrop(cr, v.style, 640, 1140);
        cairo_restore(cr);
        // The rim is drawn after the restore. Inside the clip its outer half would be cut off, and
        // inside the scale its line would be far thinner than 2.
        ellipse(cr, 0, 0, 39, 39);
        setColor(cr, pal::plum);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    case Kind::Set:
        cairo_save(cr);
        cairo_translate(cr, 0, -12);
        cairo_scale(cr, 0.3, 0.3);
        top(cr, Top::Collar, pal::mint, Pattern::Dots, pal::white);
        cairo_restore(cr);
        cairo_save(cr);
        // The second translation is made after scaling, so its 40 units count as 40 * 0.26 = 10.4
        // and the skirt's origin ends at about y 36. The skirt is drawn after the top and covers
        // it where they overlap.
        cairo_translate(cr, 0, 26);
        cairo_scale(cr, 0.26, 0.26);
        cairo_translate(cr, 0, 40);
        bottom(cr, Bottom::Pleated, pal::rose, Pattern::None, pal::sunshine);
        cairo_restore(cr);
        break;
    default: {
        Size2 s = wornSize(v.kind);
        // The item is shrunk or enlarged to fit a 68 unit square: a 200 x 180 top gets min(0.34,
        // 0.378) = 0.34. The fixed values below replace this for four kinds. Headwear, for
        // instance, goes from 0.378 up to 0.46.
        double scale = std::min(68.0 / s.w, 68.0 / s.h);
        if (v.kind == Kind::Earring) scale = 1.4;
        if (v.kind == Kind::Bracelet) scale = 1.5;
        if (v.kind == Kind::Shoe) scale = 0.95;
        if (v.kind == Kind::Headwear) scale = 0.46;
        if (v.kind == Kind::Shoe) cairo_translate(cr, 2, -8);
        cairo_save(cr);
        cairo_scale(cr, scale, scale);
        // Earrings are shown as a pair. The first is drawn here 14 units left of centre, then the
        // origin moves 28 to the right and the shared drawWorn below draws the second. These
        // offsets are scaled by 1.4, so the two are about 39 icon units apart.
        if (v.kind == Kind::Earring) {
            cairo_translate(cr, -14, 0);
            drawWorn(cr, v);
            cairo_translate(cr, 28, 0);
        }
        drawWorn(cr, v);
        cairo_restore(cr);
        break;
    }
    }
}

// ---------------------------------------------------------------- problems

void foamClump(cairo_t* cr, int variant) {
    // Each variant is five blobs given as x, y and radius. The variant is used directly as an
    // index and must be 0 to 2.
    const double blobs[3][5][3] = {{{-18, 4, 16}, {2, -6, 20}, {22, 4, 15}, {-6, 12, 14}, {12, 12, 13}},
                                   {{-20, 0, 14}, {0, -8, 17}, {18, -2, 15}, {-8, 10, 13}, {10, 10, 14}},
                                   {{-14, -2, 15}, {8, -8, 14}, {20, 6, 12}, {-2, 10, 15}, {-22, 10, 10}}};
    for (const auto& b : blobs[variant]) {
        ellipse(cr, b[0], b[1], b[2], b[2]);
        fillOutline(cr, pal::white, 3);
    }
    // This pass needs its own loop. Once every blob has its outline, white discs smaller by 1.5
    // cover the lines that cross neighbouring blobs, and an outline stays just around the clump.
    // Done blob by blob, later outlines would cut across earlier ones.
    for (const auto& b : blobs[variant]) {
        ellipse(cr, b[0], b[1], b[2] - 1.5, b[2] - 1.5);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
    for (const auto& b : blobs[variant]) {
        ellipse(cr, b[0] - b[2] * 0.35, b[1] - b[2] * 0.35, b[2] * 0.25, b[2] * 0.18);
        setColor(cr, pal::sky, 0.5);
        cairo_fill(cr);
    }
}

// The size factor is applied to the coordinates and not to the context, so a small drop keeps the
// same 2.5 outline as a large one. At s = 1 the drop is 24 wide and runs from y -16 to 20.
void drop(cairo_t* cr, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -16 * s);
    cairo_curve_to(cr, 10 * s, -2 * s, 12 * s, 6 * s, 12 * s, 9 * s);
    cairo_curve_to(cr, 12 * s, 16 * s, 6 * s, 20 * s, 0, 20 * s);
    cairo_curve_to(cr, -6 * s, 20 * s, -12 * s, 16 * s, -12 * s, 9 * s);
    cairo_curve_to(cr, -12 * s, 6 * s, -10 * s, -2 * s, 0, -16 * s);
    cairo_close_path(cr);
    fillOutline(cr, lighter(pal::sky, 0.2), 2.5, darker(pal::sky, 0.35));
    ellipse(cr, -4 * s, 6 * s, 3 * s, 5 * s);
    setColor(cr, pal::white, 0.8);
    cairo_fill(cr);
}

void pimple(cairo_t* cr, bool popped, int variant) {
    // Variant 0 has radius 12 and any other value gives 10. The faint red halo is the widest part:
    // 30 x 28 for the large one, which leaves 1 unit on each side of its 32 x 30 picture.
    double r = variant ? 10 : 12;
    ellipse(cr, 0, 0, r + 3, r + 2);
    setColor(cr, pal::red, 0.25);
    cairo_fill(cr);
    // A popped pimple keeps the halo and gets a small flat mark, then returns before the raised
    // bump, its pale head and the highlight.
    if (popped) {
        ellipse(cr, 0, 0, r * 0.7, r * 0.5);
        setColor(cr, hex(0xF28C9A), 0.7);
        cairo_fill(cr);
        return;
    }
    ellipse(cr, 0, 0, r, r * 0.85);
    fillOutline(cr, hex(0xF26D7D), 2, darker(pal::red, 0.3));
    ellipse(cr, 0, -1, r * 0.4, r * 0.35);
    setColor(cr, hex(0xFFF1C9));
    cairo_fill(cr);
    ellipse(cr, -r * 0.45, -r * 0.4, r * 0.2, r * 0.14);
    setColor(cr, pal::white, 0.8);
    cairo_fill(cr);
}

void faceWash(cairo_t* cr) {
    // A foam film over the face, open at the eyes and the mouth.
    ellipse(cr, 0, -6, 86, 96);
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        ellipse(cr, side * kEyeX, kEyeY, 20, 18);
    }
    cairo_new_sub_path(cr);
    ellipse(cr, 0, kMouthY, 26, 14);
    // With the even-odd rule, a point inside both the face ellipse and an eye or mouth ellipse
    // counts as outside. That leaves the openings unpainted without any erasing.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Filling clears the path, so a copy is kept to use again as the clip for the bubbles. The
    // copy belongs to this function and is destroyed at the end.
    cairo_path_t* film = cairo_copy_path(cr);
    setColor(cr, pal::white, 0.88);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_append_path(cr, film);
    // The clip also follows the even-odd rule, so bubbles are cut at the openings as well as at
    // the outer edge. The bubble at (10, 86) with radius 6 would otherwise stick out below the
    // film, which ends near y 90.
    cairo_clip(cr);
    const double bubbles[][3] = {{-50, -80, 9}, {30, -84, 7}, {60, -30, 10}, {-66, -10, 8}, {-30, 10, 6},
                                 {24, 20, 8},   {-50, 46, 9}, {52, 52, 7},   {0, -20, 6},   {10, 86, 6}};
    for (const auto& b : bubbles) {
        ellipse(cr, b[0], b[1], b[2], b[2]);
        setColor(cr, pal::sky, 0.55);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        ellipse(cr, b[0] - b[2] * 0.3, b[1] - b[2] * 0.3, b[2] * 0.25, b[2] * 0.25);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_path_destroy(film);
}

void faceMask(cairo_t* cr) {
    // Built like the foam film, with even-odd openings, but here the copied path is stroked to
    // give the sheet and its holes an edge. The sheet's top is at y -98 and the stroke adds 1.5,
    // which fits the 200 high window that begins at -100.
    ellipse(cr, 0, -4, 84, 94);
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        ellipse(cr, side * kEyeX, kEyeY, 21, 17);
    }
    cairo_new_sub_path(cr);
    ellipse(cr, 0, kMouthY, 27, 15);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_path_t* sheet = cairo_copy_path(cr);
    setColor(cr, pal::mint, 0.92);
    cairo_fill(cr);
    cairo_append_path(cr, sheet);
    setColor(cr, darker(pal::mint, 0.25));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_path_destroy(sheet);
    // Cucumber slices on the cheeks.
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, side * 58, 16, 14, 14);
        fillOutline(cr, hex(0xC8F2B8), 3, hex(0x5CC98A));
        ellipse(cr, side * 58, 16, 5, 5);
        setColor(cr, hex(0x8ED67E));
        cairo_fill(cr);
    }
}

Picture brush(int size, bool soft) {
    // A white dot whose opacity falls to zero at the rim. The hard brush is solid out to 85
    // percent of its radius, and the soft one has already dropped to 0.8 halfway. It is drawn from
    // the corner, so its centre is at (r, r).
    Picture p(size, size);
    cairo_t* cr = p.cr();
    double r = size / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(r, r, 0, r, r, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, soft ? 0.5 : 0.85, 1, 1, 1, soft ? 0.8 : 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_arc(cr, r, r, r, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the gradient, so this gives up just the one created
    // here.
    cairo_pattern_destroy(g);
    return p;
}

// ---------------------------------------------------------------- hub building notes

void building(cairo_t* cr, int kind) {
    // 200 x 200, centred: a little shop with an awning and a sign.
    const Rgb walls[] = {pal::rose, pal::lavender, pal::sky};
    const Rgb stripes[] = {pal::white, pal::sunshine, pal::white};
    // kind must be 0 to 2 and follows the order of the names in generateItems: makeup, dress,
    // free. It picks the wall, the awning stripe and the sign's picture. The parts are painted
    // from back to front, so the awning hides the seam between roof and wall.
    Rgb wall = walls[kind];
    ellipse(cr, 0, 88, 86, 10);
    setColor(cr, pal::plum, 0.18);
    cairo_fill(cr);
    roundRect(cr, -74, -34, 148, 122, 12);
    fillOutline(cr, lighter(wall, 0.45), 5);
    // Roof.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -88, -30);
    cairo_curve_to(cr, -60, -88, 60, -88, 88, -30);
    cairo_close_path(cr);
    fillOutline(cr, wall, 5);
    // Sign on the roof.
    roundRect(cr, -40, -84, 80, 36, 16);
    fillOutline(cr, pal::cream, 4);
    cairo_save(cr);
    cairo_translate(cr, 0, -66);
    // The pictures come in different design sizes, so the scale depends on the kind. A 100 unit
    // tool icon at 0.3 is 30 units, and a 230 x 340 dress at 0.09 is about 21 x 31; both fit the
    // sign's height of 36. The star's outline is given as 10 because it shrinks to 3.
    cairo_scale(cr, kind == 1 ? 0.09 : 0.3, kind == 1 ? 0.09 : 0.3);
    if (kind == 0)
        toolIcon(cr, 18, hex(0xFF5A6E));
    else if (kind == 1)
        dress(cr, Dress::Princess, pal::rose, Pattern::None, pal::sunshine);
    else {
        star(cr, 0, 0, 44, 20, 5);
        fillOutline(cr, pal::sunshine, 10);
    }
    cairo_restore(cr);
    // Awning.
    for (int i = 0; i < 6; ++i) {
        // Six panels of 160 / 6, about 26.7 units, span x -80 to 80. The curve's control points at
        // y 4 pull the scalloped edge down to about y 1. Colours alternate, beginning with the
        // wall's own.
        double x = -80 + i * 160 / 6.0;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x, -30);
        cairo_line_to(cr, x + 160 / 6.0, -30);
        cairo_line_to(cr, x + 160 / 6.0, -8);
        cairo_curve_to(cr, x + 160 / 6.0, 4, x, 4, x, -8);
        cairo_close_path(cr);
        fillOutline(cr, i % 2 ? stripes[kind] : wall, 4);
    }
    // Door and window.
    roundRect(cr, 14, 20, 42, 68, 18);
    fillOutline(cr, darker(wall, 0.15), 4);
    ellipse(cr, 22, 56, 4, 4);
    setColor(cr, pal::sunshine);
    cairo_fill(cr);
    roundRect(cr, -58, 16, 56, 46, 10);
    fillOutline(cr, lighter(pal::sky, 0.4), 4);
    cairo_move_to(cr, -30, 16);
    cairo_line_to(cr, -30, 62);
    cairo_move_to(cr, -58, 39);
    cairo_line_to(cr, -2, 39);
    cairo_set_line_width(cr, 3);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    // Flower box under the window.
    roundRect(cr, -62, 62, 64, 12, 5);
    fillOutline(cr, pal::mint, 3.5);
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, -52 + i * 15, 60, 6, 6);
        fillOutline(cr, i % 2 ? pal::sunshine : pal::rose, 2.5);
    }
}

// ---------------------------------------------------------------- contact sheets

void contactSheet(const Output& out, const std::vector<std::string>& files, const std::string& path,
                  int cell) {
    const int cols = 10;
    // Rounds up so that a last, partly filled row still gets space: 45 files make 5 rows of 10.
    // Each row is 14 units taller than its cell to hold the label.
    const int rows = static_cast<int>((files.size() + cols - 1) / cols);
    Picture sheet(cols * cell, rows * (cell + 14));
    cairo_t* cr = sheet.cr();
    cairo_rectangle(cr, 0, 0, sheet.width(), sheet.height());
    setColor(cr, hex(0xEDE6F2));
    cairo_fill(cr);
    for (size_t i = 0; i < files.size(); ++i) {
        double x = (i % cols) * cell, y = (i / cols) * (cell + 14.0);
        // The sheet reads the finished PNG back from disk, so its files must have been saved
        // first. If one can't be read, Cairo returns a surface with an error status and not a null
        // pointer; the cell then stays empty but keeps its label, and destroying the surface is
        // still right.
        cairo_surface_t* s = cairo_image_surface_create_from_png(out.path(files[i]).c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
            // Pictures are shrunk to fit with 3 units of margin on each side, and the limit of 1.0
            // keeps small ones from being enlarged. A 200 x 100 picture in a 110 cell gets 104 /
            // 200 = 0.52.
            double k = std::min(1.0, std::min((cell - 6.0) / w, (cell - 6.0) / h));
            cairo_save(cr);
            cairo_translate(cr, x + (cell - w * k) / 2, y + (cell - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(s);
        // If there is no slash, find_last_of gives npos, and adding 1 wraps round to 0, so the
        // whole name is kept. The next line drops the last four characters, which assumes a name
        // ending in .png.
        std::string label = files[i].substr(files[i].find_last_of('/') + 1);
        label = label.substr(0, label.size() - 4);
        text(cr, label, x + cell / 2.0, y + cell + 6, 11, pal::plum);
    }
    sheet.save(path);
}

} // namespace

void generateItems(Output& out) {
    // The output may already hold pictures from elsewhere, so the count at the start is subtracted
    // from the total printed at the end. The lists below gather the same paths by group for the
    // contact sheets.
    const size_t first = out.written.size();
    std::vector<std::string> icons, subIcons, images, toolPics, problems;

    for (int tool = 0; tool <= 44; ++tool) {
        std::string rel = "icon/item_" + num(tool) + ".png";
        out.save(toolPicture(tool, toolColor(tool)), rel);
        icons.push_back(rel);
    }

    // A variant gives up to three files. Lip colour 1 gets icon_1, image_1 and tool_1, which is
    // tool 18 in that colour. Dye 161 gets an icon and a tool picture but no image, and a top gets
    // an icon and an image but no tool picture.
    for (const auto& v : variants()) {
        std::string icon = "submenu/icon_" + num(v.id) + ".png";
        out.save(centred(100, 100, [&](cairo_t* cr) { drawSubIcon(cr, v); }), icon);
        subIcons.push_back(icon);

        std::string image = "submenu/image_" + num(v.id) + ".png";
        if (isMakeup(v.kind)) {
            out.save(makeupPicture(v.kind, v.c, v.style), image);
        } else if (v.kind == Kind::Backdrop) {
            // Backdrops go to the camera folder and are numbered by style, so id 240 becomes
            // backdrop_0.
            image = "camera/backdrop_" + num(v.style) + ".png";
            Picture p(640, 1140);
            backdrop(p.cr(), v.style, 640, 1140);
            out.save(tallBackground(p), image);
        } else if (Size2 s = wornSize(v.kind); s.w > 0) {
            out.save(centred(s.w, s.h, [&](cairo_t* cr) { drawWorn(cr, v); }), image);
        } else {
            // An empty name marks a kind without an image, which keeps a path that was never saved
            // off the contact sheet.
            image.clear();
        }
        if (!image.empty()) images.push_back(image);

        if (int tool = toolOf(v.kind); tool >= 0) {
            std::string rel = "submenu/tool_" + num(v.id) + ".png";
            out.save(toolPicture(tool, v.c), rel);
            toolPics.push_back(rel);
        }
    }

    auto problem = [&](const std::string& rel, const Picture& p) {
        out.save(p, rel);
        problems.push_back(rel);
    };
    for (int i = 0; i < 3; ++i)
        problem("monster/paomo_" + num(i + 1) + ".png",
                centred(90, 70, [&](cairo_t* cr) { foamClump(cr, i); }));
    problem("monster/shuidi_1.png", centred(30, 42, [](cairo_t* cr) { drop(cr, 1.0); }));
    problem("monster/shuidi_2.png", centred(26, 36, [](cairo_t* cr) {
                // The drop reaches further below its origin than above it, -16 to 20 before
                // scaling, so it is moved up by 1 to sit better in this smaller picture.
                cairo_translate(cr, 0, -1);
                drop(cr, 0.82);
            }));
    problem("monster/doudou_1.png", centred(32, 30, [](cairo_t* cr) { pimple(cr, false, 0); }));
    problem("monster/doudou_2.png", centred(28, 26, [](cairo_t* cr) { pimple(cr, false, 1); }));
    // Same size and variant as doudou_1, so the popped mark lies exactly where the raised pimple
    // was.
    problem("makeup/monster_doudou02.png", centred(32, 30, [](cairo_t* cr) { pimple(cr, true, 0); }));
    problem("monster/face_wash.png", faceWindow(180, 204, 0, faceWash));
    problem("monster/face_mask.png", faceWindow(180, 200, 0, faceMask));
    problem("monster/brush_round.png", brush(48, false));
    problem("monster/brush_soft.png", brush(30, true));
    // The painted regions before a colour is picked show the first colour of their tool.
    const std::pair<const char*, int> regions[] = {{"lips", 1},       {"blush", 6},   {"eyeshadow", 11},
                                                   {"eyeliner", 16},  {"brow", 20},   {"lashes", 29},
                                                   {"facepaint", 33}, {"glitter", 38}};
    for (const auto& [name, id] : regions) {
        // The result is used without a null check, so every id in these two tables must exist in
        // variants(). If the ids there are renumbered, the tables have to change with them.
        const Variant* v = variantById(id);
        problem(std::string("monster/makeup_") + name + ".png", makeupPicture(v->kind, v->c, v->style));
    }
    // The lens problem only carries the lens tool's registration: the lenses change the eyeballs
    // themselves, so it shows nothing over them.
    problem("monster/lens_worn.png", Picture(32, 36));
    // The little clip every customer arrives with; an accessory from the sub-menu replaces it.
    problem("monster/head_acc.png", centred(70, 44, [](cairo_t* cr) {
                // At 0.38 the 180 x 110 headwear size becomes about 68 x 42, which fits the 70 x
                // 44 picture.
                cairo_scale(cr, 0.38, 0.38);
                headwear(cr, 0, pal::rose);
            }));
    // What the dress tools' problems show: the everyday piece of each tool.
    const std::pair<int, int> worn[] = {{33, 97},  {34, 105}, {35, 108}, {36, 122}, {37, 126},
                                        {38, 129}, {39, 133}, {40, 136}, {41, 113}, {42, 140}};
    for (const auto& [tool, id] : worn) {
        const Variant* v = variantById(id);
        Size2 s = wornSize(v->kind);
        // The file is named after the tool and not the variant: worn_33 shows variant 97. Its size
        // comes from wornSize, so it matches image_97 and swapping one for the other needs no
        // realignment.
        problem("monster/worn_" + num(tool) + ".png",
                centred(s.w, s.h, [&](cairo_t* cr) { drawWorn(cr, *v); }));
    }

    const char* buildings[] = {"makeup", "dress", "free"};
    for (int i = 0; i < 3; ++i) {
        std::string rel = std::string("hub/building_") + buildings[i] + ".png";
        out.save(centred(200, 200, [&](cairo_t* cr) { building(cr, i); }), rel);
        // The hub buildings join the problems list so that they appear on that contact sheet too.
        problems.push_back(rel);
    }

    // Contact sheets on request: ARTGEN_SHEETS=<folder>.
    if (const char* sheets = std::getenv("ARTGEN_SHEETS")) {
        // The sheets come last because they load the pictures saved above. They are saved straight
        // to the given folder, and contactSheet takes out as const, so they do not add to the
        // printed count.
        std::string dir = sheets;
        contactSheet(out, icons, dir + "/items_icons.png", 110);
        contactSheet(out, subIcons, dir + "/items_submenu_icons.png", 110);
        contactSheet(out, toolPics, dir + "/items_tool_pictures.png", 110);
        contactSheet(out, images, dir + "/items_images.png", 130);
        contactSheet(out, problems, dir + "/items_problems.png", 130);
    }
    std::printf("items: %zu pictures\n", out.written.size() - first);
}

} // namespace artgen
