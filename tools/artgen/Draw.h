#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

// Drawing helpers for the art generator. Pictures are drawn in pixels, origin top left, y down
// (cairo's own space); skeleton files convert to their y-up space when parts are placed.
namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(uint32_t v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t); // towards white
Rgb darker(Rgb c, double t);  // towards plum-black

namespace pal {
constexpr Rgb rose = hex(0xFF8FB1);
constexpr Rgb lavender = hex(0xB8A1FF);
constexpr Rgb mint = hex(0x7EE0C3);
constexpr Rgb sky = hex(0x8FD3FF);
constexpr Rgb sunshine = hex(0xFFD66B);
constexpr Rgb cream = hex(0xFFF6EC);
constexpr Rgb plum = hex(0x5A3E5D);
constexpr Rgb white = hex(0xFFFFFF);
constexpr Rgb gold = hex(0xFFB938);
constexpr Rgb skin = hex(0xFFE0CC);
constexpr Rgb blush = hex(0xFF9EB5);
constexpr Rgb red = hex(0xFF5A6E);
constexpr Rgb hairBrown = hex(0x9A5B3C);
} // namespace pal

// Outline width of the house style at picture scale 1.
constexpr double kLine = 5.0;

// An ARGB32 picture with its cairo context. Move-only.
class Picture {
  public:
    Picture(int width, int height);
    ~Picture();
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Writes a PNG, creating the folders on the way; exits the generator on failure.
    void save(const std::string& path) const;

  private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// The room backgrounds and the studio backdrops are drawn on a 640 x 1140 canvas and saved taller:
// the layouts stand them on their foot (90 below the design's bottom edge), and a frame taller than
// 2:3 grows upwards, up to design height 1493 at 9:21. The picture's top row carries on above it
// (the wall's stripes, the sky), so no frame shows an edge.
constexpr int kTallBgH = 1590;
Picture tallBackground(const Picture& drawn);

// A w x h picture drawn with the origin moved to its centre.
Picture centred(int w, int h, const std::function<void(cairo_t*)>& draw);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills the rectangle with a gradient from `top` along its top edge to `bottom` along its foot.
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path and strokes it with the plum outline (line width w; 0 skips the stroke).
void fillOutline(cairo_t* cr, Rgb fill, double w = kLine, Rgb line = pal::plum);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void heart(cairo_t* cr, double cx, double cy, double size);
// A filled four-pointed sparkle.
void glint(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1);
// A soft glossy highlight along the top of a rounded shape.
void gloss(cairo_t* cr, double x, double y, double w, double h, double alpha = 0.45);

// The shape families that many pictures share.
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb base, bool pressed);
void pillButton(cairo_t* cr, double x, double y, double w, double h, Rgb base, bool pressed);
void coin(cairo_t* cr, double cx, double cy, double r);
void padlock(cairo_t* cr, double cx, double cy, double size);
void checkMark(cairo_t* cr, double cx, double cy, double size, Rgb fill);
void cross(cairo_t* cr, double cx, double cy, double size, Rgb fill);
void playTriangle(cairo_t* cr, double cx, double cy, double size, Rgb fill);
void arrow(cairo_t* cr, double cx, double cy, double size, bool right, Rgb fill);
void gear(cairo_t* cr, double cx, double cy, double r, Rgb fill);
void gamepad(cairo_t* cr, double cx, double cy, double w, Rgb fill);
void cloud(cairo_t* cr, double cx, double cy, double w, double alpha);
void card(cairo_t* cr, double x, double y, double w, double h, double r);
// The way home: a white house with a rose roof and a sunshine door around (cx, cy), 56 s wide
// (outlines keep their width at every size).
void house(cairo_t* cr, double cx, double cy, double s);

// Text in the game font (Latin and Chinese in one face), centred on (cx, cy), filled and ringed
// with an outline of width `outline` (0 for none). Returns the drawn width.
double text(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, Rgb fill,
            double outline = 0, Rgb outlineColor = pal::plum);
double textWidth(cairo_t* cr, const std::string& utf8, double size);
// The ink extents of a text in the game font (y_bearing up from the baseline is negative).
cairo_text_extents_t textExtents(cairo_t* cr, const std::string& utf8, double size);

void setFontPath(const std::string& path);

} // namespace artgen
