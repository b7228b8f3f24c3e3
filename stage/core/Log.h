#pragma once

#include <functional>
#include <string>

namespace stage {

// Warn is the level of every fallback (a missing file, node or record the caller skips); Error is
// for faults the engine cannot hide. Tests treat any unexpected Warn or Error line as a failure.
enum class LogLevel { Debug, Info, Warn, Error };

void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
#define STAGE_LOG_DEBUG(...) ::stage::log(::stage::LogLevel::Debug, __VA_ARGS__)
#define STAGE_LOG_INFO(...) ::stage::log(::stage::LogLevel::Info, __VA_ARGS__)
#define STAGE_LOG_WARN(...) ::stage::log(::stage::LogLevel::Warn, __VA_ARGS__)
#define STAGE_LOG_ERROR(...) ::stage::log(::stage::LogLevel::Error, __VA_ARGS__)

void setLogLevel(LogLevel minimum);
// Every line also goes to the sink when one is set (tests watch for unexpected fallbacks).
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);

// The assertion hook: a broken expectation logs "<file> function:<name> line:<n>" and play goes
// on. A listener (tests) hears every call.
void assertionFailed(const char* file, const char* function, int line, const char* expression);
using AssertListener = std::function<void(const std::string& message)>;
void setAssertListener(AssertListener listener);

} // namespace stage

#define STAGE_ASSERT(cond)                                                                                   \
    do {                                                                                                     \
        if (!(cond)) ::stage::assertionFailed(__FILE__, __func__, __LINE__, #cond);                          \
    } while (0)
