/*
 * Keeps one process-wide clock in plain static variables with two modes. useSimulated or useReal
 * picks the mode and restarts the frame count; after that the main loop is expected to report
 * progress through advanceFrames or advanceReal. Simulated time is derived from the frame count
 * alone, while real wall time is read from the system clock on each call.
 */
#include "stage/core/Clock.h"

#include <chrono>
#include <ctime>

namespace stage {

namespace {
bool simulated = false;
int64_t simulatedStart = 0;
int64_t frames = 0;
double realGameSeconds = 0;
double realOffset = 0; // seconds added to the system clock in windowed runs

double systemSeconds() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}
} // namespace

void Clock::useSimulated(int64_t startEpoch) {
    simulated = true;
    simulatedStart = startEpoch > 0 ? startEpoch : static_cast<int64_t>(systemSeconds());
    frames = 0;
}

void Clock::useReal(int64_t startEpoch) {
    simulated = false;
    // With the system at 1000 and a start of 5000 the offset is 4000, so ten seconds later now
    // gives 5010.
    realOffset = startEpoch > 0 ? static_cast<double>(startEpoch) - systemSeconds() : 0;
    frames = 0;
    realGameSeconds = 0;
}

bool Clock::isSimulated() {
    return simulated;
}

void Clock::advanceFrames(int64_t n) {
    frames += n;
}

void Clock::advanceReal(double seconds) {
    ++frames;
    realGameSeconds += seconds;
}

int64_t Clock::frameCount() {
    return frames;
}

int64_t Clock::now() {
    // Integer division drops the part of a second: 150 frames after 1000 give 1002, where
    // nowPrecise gives 1002.5.
    if (simulated) return simulatedStart + frames / FRAMES_PER_SECOND;
    return static_cast<int64_t>(systemSeconds() + realOffset);
}

double Clock::nowPrecise() {
    if (simulated)
        return static_cast<double>(simulatedStart) + static_cast<double>(frames) / FRAMES_PER_SECOND;
    return systemSeconds() + realOffset;
}

double Clock::gameSeconds() {
    if (simulated) return static_cast<double>(frames) / FRAMES_PER_SECOND;
    return realGameSeconds;
}

Clock::LocalDate Clock::localDate(int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDate d;
    // The C library counts years from 1900 and months from 0.
    d.year = tm.tm_year + 1900;
    d.yday = tm.tm_yday;
    d.month = tm.tm_mon + 1;
    d.mday = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.wday = tm.tm_wday;
    return d;
}

} // namespace stage
