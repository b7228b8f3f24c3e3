#pragma once

#include "Draw.h"

#include <functional>

// The two recurring characters, drawn part by part so that skeletons can move the parts and flat
// pictures can stack them. Every part function draws centred on (cx, cy) at scale s.
namespace artgen {

// Draws `draw(cr, w / 2, h / 2)` into a fresh picture of w x h.
Picture part(int w, int h, const std::function<void(cairo_t*, double, double)>& draw);

// Snip, the studio mascot: a smiling rose comb with a fringe of teeth who carries scissors.
namespace snip {
void body(cairo_t* cr, double cx, double cy, double s);            // 190 x 160 at s = 1
void eyes(cairo_t* cr, double cx, double cy, double s, bool open); // 90 x 40
void arm(cairo_t* cr, double cx, double cy, double s);             // 40 x 40
void foot(cairo_t* cr, double cx, double cy, double s);            // 50 x 30
void tuft(cairo_t* cr, double cx, double cy, double s);            // 50 x 50, curl rising from the bottom
// One half of the scissors: blade pointing right from the pivot at (cx, cy), loop to the left.
void blade(cairo_t* cr, double cx, double cy, double s, bool upper); // 150 x 60
void shadow(cairo_t* cr, double cx, double cy, double s);            // 160 x 30
// The whole mascot standing on (cx, groundY), for flat pictures.
void whole(cairo_t* cr, double cx, double groundY, double s);
} // namespace snip

// Mia, the customer girl of the cover.
namespace girl {
void hairBack(cairo_t* cr, double cx, double cy, double s);        // 230 x 260
void head(cairo_t* cr, double cx, double cy, double s);            // 170 x 170 (face, ears, smile, cheeks)
void eyes(cairo_t* cr, double cx, double cy, double s, bool open); // 100 x 40
void bangs(cairo_t* cr, double cx, double cy, double s);           // 200 x 110
void bow(cairo_t* cr, double cx, double cy, double s);             // 90 x 60
void body(cairo_t* cr, double cx, double cy, double s);            // 150 x 210 (dress, legs, shoes)
void arm(cairo_t* cr, double cx, double cy, double s);             // 40 x 110, hanging from the top
} // namespace girl

} // namespace artgen
