#pragma once

#include "Draw.h"

// Shapes of the salon's tools, their variants and the things the customer wears. Each function
// draws centred on the current origin in its own unit space (y down); callers place and scale it
// with cairo transforms, so one shape serves the tool bar icon, the sub-menu icon and the worn
// picture.
namespace artgen::items {

constexpr double kIconLine = 3.5; // outline width in the 100-unit icon space

// Tool bar icons: 100 x 100 units centred on the origin. `c` is the variant colour where the
// tool has one.
void toolIcon(cairo_t* cr, int tool, Rgb c);
Rgb toolColor(int tool); // the colour an icon shows before any variant is picked

// Worn things, drawn at their picture size (in pixels) centred on the origin.
enum class Top { Tee, Tank, Hoodie, Collar, Sweater, Sailor };
enum class Pattern { None, Stripes, Dots, Heart, Star, Flowers };
void top(cairo_t* cr, Top style, Rgb c, Pattern pattern, Rgb accent); // 200 x 180
enum class Bottom { Jeans, Pleated, Shorts, Tutu, LongSkirt };
void bottom(cairo_t* cr, Bottom style, Rgb c, Pattern pattern, Rgb accent); // 170 x 240
enum class Dress { Sun, Princess, Party, Sailor, Gown };
void dress(cairo_t* cr, Dress style, Rgb c, Pattern pattern, Rgb accent); // 220 x 330
enum class Shoe { Sneaker, Flat, Boot, Sandal, Heel };
void shoe(cairo_t* cr, Shoe style, Rgb c, Rgb accent);          // 70 x 60
void stocking(cairo_t* cr, Rgb c, Pattern pattern, Rgb accent); // 56 x 200
void necklace(cairo_t* cr, int style, Rgb c);                   // 120 x 100
void earring(cairo_t* cr, int style, Rgb c);                    // 26 x 44
void bag(cairo_t* cr, int style, Rgb c, Rgb accent);            // 90 x 110
void glasses(cairo_t* cr, int style, Rgb c);                    // 180 x 64
void bracelet(cairo_t* cr, int style, Rgb c);                   // 44 x 28
void headwear(cairo_t* cr, int style, Rgb c);                   // 180 x 100
void iris(cairo_t* cr, Rgb c, bool starry);                     // 32 x 36

} // namespace artgen::items
