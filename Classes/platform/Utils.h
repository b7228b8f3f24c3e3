#pragma once

#include <cstdint>
#include <string>

// Date strings of the online rewards: local time as 13 digits, year (4), day of the year counted
// from 0 (3), hour, minute and second (2 each).
class Utils {
  public:
    static std::string getSystemTimeFormatForDay();
    static std::string timeFormatForDay(int64_t epochSeconds);
    // Seconds from the date string to now, every year counted as 365 days. With limit 0 the
    // distance itself; otherwise limit minus the distance while it is below the limit, else 0.
    // A string that is not 13 digits reads as no distance (0), with a log line.
    static int64_t getSecondDistanceDate(const std::string& text, int64_t limit);
    static int64_t secondDistanceDate(const std::string& text, int64_t limit, int64_t nowEpoch);

    // Zero-padded to 4, 3 and 2 digits; 0 or less is written as zeros.
    static std::string toStringForTime0000Int(int value);
    static std::string toStringForTime000Int(int value);
    static std::string toStringForTime00Int(int value);
};
