/*
 * Draws shapes, buttons, icons and text with cairo and writes the finished pictures as PNG files.
 * A Picture owns a surface and its context, and the drawing functions borrow that context. The
 * basic shapes, such as roundRect, ellipse, star and heart, append to the current path and leave
 * painting to the caller, while the icons and buttons paint themselves in layers, back to front.
 * Painting normally clears the path, but colour, line width and caps stay set on the context for
 * the next call. The font is shared by the whole process and loaded at the first text.
 */
#include "Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Read once, when gameFont first runs; later changes have no effect on the loaded face.
std::string gFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The static's initialiser runs on the first call and later calls return the same face. If the
// font can't be opened the program ends, so callers need no error path.
cairo_font_face_t* gameFont() {
    static cairo_font_face_t* face = [] {
        FT_Library lib = nullptr;
        FT_Face ft = nullptr;
        if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, gFontPath.c_str(), 0, &ft) != 0) {
            std::fprintf(stderr, "artgen: cannot open the font %s\n", gFontPath.c_str());
            std::exit(1);
        }
        // The face and library live until exit: cairo keeps using them for every text.
        return cairo_ft_font_face_create_for_ft_face(ft, 0);
    }();
    return face;
}

// Strokes the line that `path` draws twice: wide in plum, then narrower in `fill` over it.
void outlinedStroke(cairo_t* cr, const std::function<void()>& path, double outline, Rgb fill, double width) {
    path();
    setColor(cr, pal::plum);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so it has to be built again for the second pass. The plum left
    // visible on each side is half the difference of the widths: 30 and 18 leave a rim of 6.
    path();
    setColor(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

} // namespace

// Must be called before the first text is drawn or measured, since gameFont keeps the face it
// opened then.
void setFontPath(const std::string& path) {
    gFontPath = path;
}

// Linear blend per channel: t = 0 gives a, t = 1 gives b, and 0.2 to 0.8 at t = 0.25 gives 0.35. t
// is not clamped, so keep it within 0 to 1.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) {
    return mix(c, pal::white, t);
}
// Blends towards plum, the outline colour, rather than black, so shadows keep the tint of the
// lines.
Rgb darker(Rgb c, double t) {
    return mix(c, pal::plum, t);
}

Picture::Picture(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    // A new ARGB32 surface starts fully transparent. The round joins and caps set here are relied
    // on by shapes that don't set their own, such as the check mark and the dots on the card.
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// Both pointers are null after a move, hence the checks.
Picture::~Picture() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// Clearing the source's pointers leaves one owner, so the surface is released once. The emptied
// picture keeps its size but can no longer be drawn on.
Picture::Picture(Picture&& other) noexcept
    : surface_(other.surface_), cr_(other.cr_), width_(other.width_), height_(other.height_) {
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

Picture& Picture::operator=(Picture&& other) noexcept {
    // Without this check, assigning a picture to itself would destroy the surface it is about to
    // keep.
    if (this != &other) {
        if (cr_) cairo_destroy(cr_);
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = other.surface_;
        cr_ = other.cr_;
        width_ = other.width_;
        height_ = other.height_;
        other.surface_ = nullptr;
        other.cr_ = nullptr;
    }
    return *this;
}

// Creates missing folders first. A failed write ends the program, so a return means that cairo
// reported the file as written.
void Picture::save(const std::string& path) const {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// Puts the picture at the bottom of a canvas kTallBgH high and fills the space above by repeating
// its top row. A picture taller than that loses rows at the top instead.
Picture tallBackground(const Picture& drawn) {
    Picture out(drawn.width(), kTallBgH);
    cairo_surface_flush(drawn.surface());
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(drawn.surface());
    cairo_matrix_t shift;
    // A pattern matrix maps canvas positions to picture positions, so the negative shift moves the
    // picture down. With 100 rows to add, canvas row 100 reads picture row 0, and the rows above
    // read negative positions, which PAD clamps to the top edge.
    cairo_matrix_init_translate(&shift, 0, -(kTallBgH - drawn.height()));
    cairo_pattern_set_matrix(pattern, &shift);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(out.cr(), pattern);
    cairo_paint(out.cr());
    // The context holds its own reference to the pattern, so this gives up just the local one.
    cairo_pattern_destroy(pattern);
    return out;
}

// Lets draw work in coordinates around (0, 0), which lands on (64, 64) for a 128 by 128 picture.
// The restore gives the returned picture its top left origin back.
Picture centred(int w, int h, const std::function<void(cairo_t*)>& draw) {
    Picture p(w, h);
    cairo_save(p.cr());
    cairo_translate(p.cr(), w / 2.0, h / 2.0);
    draw(p.cr());
    cairo_restore(p.cr());
    return p;
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    // The gradient line uses the same absolute y range as the rectangle, so the two colours land
    // exactly on its top and bottom edges.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that the corner arcs can't overlap: 64 by 38
    // with r = 30 uses 19, which gives fully round ends.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new subpath, cairo_arc would draw a line from the current point to the first
    // corner. The arcs run clockwise from the top right, and cairo joins them with the straight
    // sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// Scales a unit circle to the radii, which must not be zero because cairo rejects such a scale.
// The path survives the restore, while the scale doesn't, so a later stroke has the same width all
// round.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Consumes the current path. The outline is centred on the edge, so w = 4 adds 2 outside the
// shape; zero or less means fill alone.
void fillOutline(cairo_t* cr, Rgb fill, double w, Rgb line) {
    setColor(cr, fill);
    if (w <= 0) {
        cairo_fill(cr);
        return;
    }
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // Subtracting a quarter turn puts the first outer point at the top. Outer and inner points
        // then alternate: with five points they are 36 degrees apart.
        double a = rotation - kPi / 2 + i * kPi / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    // s is the full width; the point sits at cy + 0.45 s.
    cairo_new_sub_path(cr);
    // Runs from the bottom point up the left side to the notch and mirrors back down the right.
    // For s = 100 the point is 45 below cy, the notch 25 above it and the sides 50 from cx. The
    // control points directly above and below each side point keep the curve smooth there.
    cairo_move_to(cr, cx, cy + 0.45 * s);
    cairo_curve_to(cr, cx - 0.15 * s, cy + 0.3 * s, cx - 0.5 * s, cy + 0.1 * s, cx - 0.5 * s, cy - 0.15 * s);
    cairo_curve_to(cr, cx - 0.5 * s, cy - 0.4 * s, cx - 0.2 * s, cy - 0.5 * s, cx, cy - 0.25 * s);
    cairo_curve_to(cr, cx + 0.2 * s, cy - 0.5 * s, cx + 0.5 * s, cy - 0.4 * s, cx + 0.5 * s, cy - 0.15 * s);
    cairo_curve_to(cr, cx + 0.5 * s, cy + 0.1 * s, cx + 0.15 * s, cy + 0.3 * s, cx, cy + 0.45 * s);
    cairo_close_path(cr);
}

void glint(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    star(cr, cx, cy, r, r * 0.32, 4);
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double alpha) {
    roundRect(cr, x, y, w, h, h / 2);
    setColor(cr, pal::white, alpha);
    cairo_fill(cr);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb base, bool pressed) {
    // Raised, the lip shows 7 below the face. Pressed, the face sinks by 5 and the lip rises to 2,
    // so it no longer shows beneath, and the highlight is left out.
    double drop = pressed ? 2 : 7;
    double top = pressed ? 5 : 0;
    // Shadow lip under the face gives the button its press depth.
    ellipse(cr, cx, cy + drop, r, r);
    fillOutline(cr, darker(base, 0.35));
    ellipse(cr, cx, cy + top, r, r);
    fillOutline(cr, pressed ? darker(base, 0.12) : base);
    if (!pressed) {
        ellipse(cr, cx - r * 0.05, cy - r * 0.42, r * 0.55, r * 0.22);
        setColor(cr, pal::white, 0.5);
        cairo_fill(cr);
    }
}

// h includes the lip, so the face is h - 8 high. The lip stays in place in both states while the
// face sinks by 5: of the 8 visible below a raised face, 3 remain when pressed. Labels are to be
// centred on the face, not on h.
void pillButton(cairo_t* cr, double x, double y, double w, double h, Rgb base, bool pressed) {
    double lip = 8;
    double top = pressed ? lip - 3 : 0;
    roundRect(cr, x, y + lip, w, h - lip, (h - lip) / 2);
    fillOutline(cr, darker(base, 0.35));
    roundRect(cr, x, y + top, w, h - lip, (h - lip) / 2);
    fillOutline(cr, pressed ? darker(base, 0.12) : base);
    if (!pressed) gloss(cr, x + h * 0.35, y + 7, w - h * 0.7, (h - lip) * 0.22);
}

void coin(cairo_t* cr, double cx, double cy, double r) {
    // The darker disc lies 0.08 r lower and shows beneath the face as the coin's thickness. Sizes
    // scale with r, including the outlines.
    ellipse(cr, cx, cy + r * 0.08, r, r);
    fillOutline(cr, hex(0xF0A020), r * 0.1);
    ellipse(cr, cx, cy, r, r * 0.95);
    fillOutline(cr, pal::sunshine, r * 0.1);
    ellipse(cr, cx, cy, r * 0.68, r * 0.65);
    setColor(cr, pal::gold);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    star(cr, cx, cy, r * 0.42, r * 0.2, 5);
    setColor(cr, pal::gold);
    cairo_fill(cr);
    ellipse(cr, cx - r * 0.35, cy - r * 0.45, r * 0.22, r * 0.12);
    setColor(cr, pal::white, 0.7);
    cairo_fill(cr);
}

void padlock(cairo_t* cr, double cx, double cy, double s) {
    // s is the full height; shackle on top, body below.
    double bw = s * 0.78, bh = s * 0.55;
    // Top of the body, measured up from its bottom at cy + 0.5 s: for s = 100 it is cy - 5. The
    // shackle's arc is centred on this line, and the body painted later covers its ends.
    double by = cy + s * 0.5 - bh;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, by, s * 0.24, kPi, 2 * kPi);
    cairo_set_line_width(cr, s * 0.2);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    // Same arc again, narrower and in grey: for s = 100, 11 over 20 leaves a plum rim of 4.5 on
    // each side.
    cairo_arc(cr, cx, by, s * 0.24, kPi, 2 * kPi);
    cairo_set_line_width(cr, s * 0.11);
    setColor(cr, hex(0xC9C2D6));
    cairo_stroke(cr);
    roundRect(cr, cx - bw / 2, by, bw, bh, s * 0.12);
    fillOutline(cr, pal::sunshine, s * 0.06);
    ellipse(cr, cx, by + bh * 0.42, s * 0.08, s * 0.08);
    setColor(cr, pal::plum);
    cairo_fill(cr);
    // The slot below the keyhole's circle reuses the plum set above, since filling clears the path
    // but not the colour.
    roundRect(cr, cx - s * 0.035, by + bh * 0.42, s * 0.07, bh * 0.32, s * 0.03);
    cairo_fill(cr);
    gloss(cr, cx - bw / 2 + s * 0.08, by + s * 0.05, bw * 0.5, s * 0.07, 0.55);
}

void checkMark(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    auto path = [&] {
        cairo_move_to(cr, cx - s * 0.38, cy + s * 0.02);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.3);
        cairo_line_to(cr, cx + s * 0.4, cy - s * 0.28);
    };
    outlinedStroke(cr, path, s * 0.3, fill, s * 0.18);
}

void cross(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    // Both bars belong to one path, so the whole outline is laid down before any fill. Stroked one
    // after the other, the second bar's outline would cut across the first.
    auto path = [&] {
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
        cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
    };
    outlinedStroke(cr, path, s * 0.3, fill, s * 0.17);
}

void playTriangle(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.42);
    cairo_line_to(cr, cx + s * 0.45, cy);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.42);
    cairo_close_path(cr);
    cairo_set_line_width(cr, s * 0.16);
    setColor(cr, fill);
    // The stroke in the fill colour rounds the corners and adds 0.08 s all round, so for s = 100
    // the triangle reaches from cx - 38 to cx + 53.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void arrow(cairo_t* cr, double cx, double cy, double s, bool right, Rgb fill) {
    // Mirrors the x offsets, so one path serves both directions.
    double d = right ? 1 : -1;
    auto path = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - d * s * 0.4, cy - s * 0.16);
        cairo_line_to(cr, cx + d * s * 0.02, cy - s * 0.16);
        cairo_line_to(cr, cx + d * s * 0.02, cy - s * 0.4);
        cairo_line_to(cr, cx + d * s * 0.45, cy);
        cairo_line_to(cr, cx + d * s * 0.02, cy + s * 0.4);
        cairo_line_to(cr, cx + d * s * 0.02, cy + s * 0.16);
        cairo_line_to(cr, cx - d * s * 0.4, cy + s * 0.16);
        cairo_close_path(cr);
    };
    path();
    // Half of each stroke lies outside the shape: for s = 100 the plum reaches 10 out and the
    // fill's thin stroke 3, leaving a rim of 7. The second pass also fills, which hides the plum
    // inside.
    cairo_set_line_width(cr, s * 0.2);
    setColor(cr, pal::plum);
    cairo_stroke(cr);
    path();
    cairo_set_line_width(cr, s * 0.06);
    setColor(cr, fill);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void gear(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    cairo_new_sub_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * kPi / (teeth * 4) - kPi / 2;
        // Each tooth takes four of the 32 corners, 11.25 degrees apart: two on the outer radius,
        // then two at 0.76 r for the gap.
        double rr = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.76;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fillOutline(cr, fill, r * 0.12);
    ellipse(cr, cx, cy, r * 0.32, r * 0.32);
    fillOutline(cr, darker(fill, 0.25), r * 0.12);
}

void gamepad(cairo_t* cr, double cx, double cy, double w, Rgb fill) {
    double h = w * 0.6;
    roundRect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.45);
    fillOutline(cr, fill, w * 0.06);
    // Cross pad on the left, two buttons on the right.
    double px = cx - w * 0.25, s = w * 0.08;
    // Both bars of the cross pad go into one path and one fill. They run in the same direction, so
    // cairo's default winding rule keeps their overlap filled.
    roundRect(cr, px - s * 2.2, cy - s * 0.8, s * 4.4, s * 1.6, s * 0.5);
    roundRect(cr, px - s * 0.8, cy - s * 2.2, s * 1.6, s * 4.4, s * 0.5);
    setColor(cr, pal::plum);
    cairo_fill(cr);
    ellipse(cr, cx + w * 0.2, cy + h * 0.12, s * 1.1, s * 1.1);
    setColor(cr, pal::rose);
    cairo_fill(cr);
    ellipse(cr, cx + w * 0.33, cy - h * 0.12, s * 1.1, s * 1.1);
    setColor(cr, pal::mint);
    cairo_fill(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double w, double alpha) {
    // The three puffs are filled together so that a translucent cloud has even opacity; separate
    // fills would show the overlaps as denser patches.
    ellipse(cr, cx - w * 0.25, cy, w * 0.25, w * 0.17);
    ellipse(cr, cx + w * 0.22, cy + w * 0.01, w * 0.27, w * 0.16);
    ellipse(cr, cx - w * 0.02, cy - w * 0.1, w * 0.27, w * 0.22);
    setColor(cr, pal::white, alpha);
    cairo_fill(cr);
}

// s is a scale factor, not a size: at s = 1 the roof is 56 wide. Outline widths don't scale, so
// lines look heavier on a small house. The walls are painted after the roof and cover part of its
// lower edge.
void house(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 28 * s, cy);
    cairo_line_to(cr, cx, cy - 26 * s);
    cairo_line_to(cr, cx + 28 * s, cy);
    cairo_close_path(cr);
    fillOutline(cr, pal::rose, 4);
    roundRect(cr, cx - 21 * s, cy - 3 * s, 42 * s, 30 * s, 5 * s);
    fillOutline(cr, pal::white, 4);
    roundRect(cr, cx - 6 * s, cy + 6 * s, 13 * s, 21 * s, 4 * s);
    fillOutline(cr, pal::sunshine, 3);
}

void card(cairo_t* cr, double x, double y, double w, double h, double r) {
    // h includes the shadow: the face ends at y + h - 8, and the shadow shows below it down to y +
    // h.
    roundRect(cr, x + 2, y + 10, w - 4, h - 10, r);
    setColor(cr, pal::plum, 0.25);
    cairo_fill(cr);
    roundRect(cr, x, y, w, h - 8, r);
    fillOutline(cr, pal::cream, 6);
    // A dotted stitch inside the rim, like a sewn fabric card.
    roundRect(cr, x + 16, y + 16, w - 32, h - 40, r - 12);
    // Round caps add 2.5 to each end of a dash, so the 2 long dashes become dots about 7 long,
    // repeating every 16. With butt caps they would be thin slivers.
    double dash[] = {2, 14};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 5);
    setColor(cr, pal::rose, 0.55);
    cairo_stroke(cr);
    // Dashes stay set on the context, so without this reset later outlines would be dotted too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

cairo_text_extents_t textExtents(cairo_t* cr, const std::string& utf8, double size) {
    // Save and restore keep the caller's font and size unchanged by measuring.
    cairo_save(cr);
    cairo_set_font_face(cr, gameFont());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    cairo_restore(cr);
    return ext;
}

double textWidth(cairo_t* cr, const std::string& utf8, double size) {
    // The advance includes the space around the glyphs, so it can differ from the ink width that
    // text returns.
    return textExtents(cr, utf8, size).x_advance;
}

double text(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, Rgb fill, double outline,
            Rgb outlineColor) {
    cairo_save(cr);
    cairo_set_font_face(cr, gameFont());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    // Centres the ink rather than the baseline. With x_bearing 2, width 40 and cx 100, the text
    // starts at 78 and its ink covers 80 to 120. y_bearing is normally negative, which puts the
    // baseline below cy.
    cairo_move_to(cr, cx - ext.x_bearing - ext.width / 2, cy - ext.y_bearing - ext.height / 2);
    // Appends to the current path, which cairo_save doesn't set aside, so the caller must have
    // painted or cleared its own path first.
    cairo_text_path(cr, utf8.c_str());
    if (outline > 0) {
        setColor(cr, outlineColor);
        // Doubled because the fill painted afterwards covers the inner half: an outline of 3.5 is
        // stroked 7 wide and shows 3.5 outside the letters.
        cairo_set_line_width(cr, outline * 2);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return ext.width;
}

} // namespace artgen
