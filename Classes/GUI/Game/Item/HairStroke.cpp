/*
 * Works out where a hair tool's stroke starts and ends from the tool number, the section and its
 * sprite's size, keeping no state.
 */
#include "GUI/Game/Item/HairStroke.h"

using stage::Vec2;

HairStroke hairStroke(int tool, int section, const Vec2& s, const Vec2& t, float w, float h, int length) {
    const bool front = section == 1 || section == 3;
    const double half = w * 0.5;
    // A quarter of the height per length step: height 200 and length 2 give 100.
    const double fall = length * h * 0.25; // how far down the section the tool works
    HairStroke out;
    if (tool == 3 || tool == 4) {
        // Tools 3 and 4 move level to the left; on a front piece 300 wide, tool 3 ends 50 away and
        // tool 4 ends 20.
        out.start = front ? t : Vec2(static_cast<float>(t.x + half), t.y);
        double x;
        if (front)
            x = (half > 120 && tool == 3) ? out.start.x - 50 : out.start.x - 20;
        else
            x = half > 120 ? out.start.x - 120 : out.start.x - half;
        out.end = Vec2(static_cast<float>(x), out.start.y);
    } else if (tool == 5) {
        out.start = front ? s : Vec2(static_cast<float>(s.x + half), s.y);
        out.end = out.start;
    } else if (tool >= 6 && tool <= 10) {
        out.start =
            front ? Vec2(static_cast<float>(s.x - w * 0.2), s.y) : Vec2(static_cast<float>(s.x + half), s.y);
        out.end = Vec2(out.start.x, static_cast<float>(out.start.y - fall));
    } else {
        out.start = front ? s : Vec2(static_cast<float>(s.x + half), s.y);
        out.end = Vec2(out.start.x, static_cast<float>(out.start.y - fall));
    }
    return out;
}
