/*
 * Packs a local date and time into 13 digits and reads such a string back as the seconds passed
 * since then. Writer and reader share one layout: year, day of the year, hour, minute and second
 * at widths 4, 3, 2, 2 and 2. A change of a width or of the order on one side needs the same
 * change on the other.
 */
#include "platform/Utils.h"

#include "stage/core/Clock.h"
#include "stage/core/Log.h"

#include <cstdio>

namespace {

std::string padded(int value, int width) {
    // A minus sign would take one of the places: -5 at width 3 would print as -05, which digitsAt
    // refuses.
    if (value <= 0) return std::string(static_cast<size_t>(width), '0');
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

// The digits [from, from + count) of the text as a number; false when any is not a digit.
bool digitsAt(const std::string& text, size_t from, size_t count, int64_t& out) {
    out = 0;
    // No bounds check here: the caller makes sure that from + count stays within the text.
    for (size_t i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

} // namespace

std::string Utils::toStringForTime0000Int(int value) {
    return padded(value, 4);
}
std::string Utils::toStringForTime000Int(int value) {
    return padded(value, 3);
}
std::string Utils::toStringForTime00Int(int value) {
    return padded(value, 2);
}

std::string Utils::timeFormatForDay(int64_t epochSeconds) {
    const stage::Clock::LocalDate d = stage::Clock::localDate(epochSeconds);
    return toStringForTime0000Int(d.year) + toStringForTime000Int(d.yday) + toStringForTime00Int(d.hour) +
           toStringForTime00Int(d.minute) + toStringForTime00Int(d.second);
}

std::string Utils::getSystemTimeFormatForDay() {
    return timeFormatForDay(stage::Clock::now());
}

int64_t Utils::secondDistanceDate(const std::string& text, int64_t limit, int64_t nowEpoch) {
    int64_t year = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The text comes back from the store; a damaged one must not be read past its end.
    if (text.size() != 13 || !digitsAt(text, 0, 4, year) || !digitsAt(text, 4, 3, day) ||
        !digitsAt(text, 7, 2, hour) || !digitsAt(text, 9, 2, minute) || !digitsAt(text, 11, 2, second)) {
        STAGE_LOG_WARN("date string \"%.32s\" is not 13 digits (read as no distance)", text.c_str());
        return 0;
    }
    const stage::Clock::LocalDate now = stage::Clock::localDate(nowEpoch);
    // Single differences may be negative; the sum still holds. From day 364, 23:59:59 to day 0,
    // 00:00:01 of the next year: 31536000 - 31449600 - 82800 - 3540 - 58 = 2.
    const int64_t distance = (now.year - year) * 31536000 + (now.yday - day) * 86400 +
                             (now.hour - hour) * 3600 + (now.minute - minute) * 60 + (now.second - second);
    if (limit == 0) return distance;
    // With limit 3600 a distance of 600 leaves 3000, and one of 3600 or more leaves 0.
    return distance < limit ? limit - distance : 0;
}

int64_t Utils::getSecondDistanceDate(const std::string& text, int64_t limit) {
    return secondDistanceDate(text, limit, stage::Clock::now());
}
