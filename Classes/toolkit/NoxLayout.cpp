/*
 * Picks a design size from the window size and derives stretch factors against a 640 x 960 layout,
 * computed on demand by the getters; also compares calendar days.
 */
#include "toolkit/NoxLayout.h"

#include "shell/Metrics.h"
#include "stage/core/Clock.h"
#include "stage/core/Director.h"

#include <cmath>

void NoxLayout::NoxLayoutInit() {
    const stage::Size win = stage::Director::getInstance()->getWinSize();
    const DesignSize design = chooseDesignSize(win.width, win.height);
    NOX_DEFAULT_W = design.width;
    NOX_DEFAULT_H = design.height;
    NOX_SCALE_X = NOX_DEFAULT_W / 640.0f;
    NOX_SCALE_Y = NOX_DEFAULT_H / 960.0f;
}

float NoxLayout::NoxGetScaleX() {
    // A factor within 0.01 of zero counts as not yet computed.
    if (std::fabs(NOX_SCALE_X) <= 0.01f) NoxLayoutInit();
    return NOX_SCALE_X;
}

float NoxLayout::NoxGetScaleY() {
    if (std::fabs(NOX_SCALE_Y) <= 0.01f) NoxLayoutInit();
    return NOX_SCALE_Y;
}

bool NoxLayout::isSameDay(long a, long b) {
    if (a == 0) return false;
    const auto da = stage::Clock::localDate(a);
    const auto db = stage::Clock::localDate(b);
    // yday repeats each year, so the year must match too.
    return da.year == db.year && da.yday == db.yday;
}
