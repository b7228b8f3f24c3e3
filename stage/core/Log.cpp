#include "stage/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace stage {

namespace {
LogLevel minimumLevel = LogLevel::Info;
LogSink& sink() {
    static LogSink s;
    return s;
}
AssertListener& assertListener() {
    static AssertListener l;
    return l;
}
const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void log(LogLevel level, const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (level >= minimumLevel) std::fprintf(stderr, "[tressmoor %s] %s\n", levelName(level), buffer);
    if (sink()) sink()(level, buffer);
}

void setLogLevel(LogLevel minimum) { minimumLevel = minimum; }
void setLogSink(LogSink s) { sink() = std::move(s); }
void setAssertListener(AssertListener l) { assertListener() = std::move(l); }

void assertionFailed(const char* file, const char* function, int line, const char* expression) {
    const char* slash = std::strrchr(file, '/');
    const char* name = slash ? slash + 1 : file;
    char message[512];
    std::snprintf(message, sizeof message, "%s function:%s line:%d", name, function, line);
    log(LogLevel::Error, "assertion (%s) %s", expression, message);
    if (assertListener()) assertListener()(message);
}

} // namespace stage
