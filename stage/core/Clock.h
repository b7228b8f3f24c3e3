#pragma once

#include <cstdint>

namespace stage {

// Wall time and the game clock. In a window both follow the real clock (wall time optionally
// shifted by --time). Headless runs are simulated: time is an integer count of 1/60 s frames from
// the start time, so a long run never drifts and a test can start on any date.
class Clock {
  public:
    static constexpr int FRAMES_PER_SECOND = 60;

    struct LocalDate {
        int year = 0;  // e.g. 2026
        int yday = 0;  // 0..365
        int month = 0; // 1..12
        int mday = 0;  // 1..31
        int hour = 0, minute = 0, second = 0;
        int wday = 0; // 0 = Sunday
    };

    // Whole seconds since the epoch.
    static int64_t now();
    // Seconds since the epoch with the fraction of the current frame (simulated) or of real time.
    static double nowPrecise();
    // Seconds on the game clock since start-up.
    static double gameSeconds();

    // Headless: time advances only through advanceFrames, from startEpoch.
    static void useSimulated(int64_t startEpoch);
    // Windowed: real time, shifted so that now() starts at startEpoch (0 keeps the real time).
    static void useReal(int64_t startEpoch = 0);
    static bool isSimulated();
    static void advanceFrames(int64_t frames);
    static void advanceReal(double seconds);
    static int64_t frameCount();

    static LocalDate localDate(int64_t epochSeconds);
};

} // namespace stage
