#include "stage/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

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
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warn:
        return "warn";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

// A line printed again and again (a damaged table that fails the same check for every record)
// shows once; a count of its repeats follows when another line comes or the program ends.
class Repeats {
  public:
    ~Repeats() { settle(); }
    // True when `line` is the one just printed (it is counted, not printed).
    bool repeated(LogLevel level, const char* line) {
        if (count_ >= 0 && level == level_ && last_ == line) {
            ++count_;
            return true;
        }
        settle();
        level_ = level;
        last_ = line;
        count_ = 0;
        return false;
    }

  private:
    void settle() {
        if (count_ > 0)
            std::fprintf(stderr, "[tressmoor %s] (the line above %d more time%s)\n", levelName(level_),
                         count_, count_ == 1 ? "" : "s");
        count_ = -1;
    }
    LogLevel level_ = LogLevel::Info;
    std::string last_;
    int count_ = -1; // -1: nothing printed yet
};
Repeats& repeats() {
    static Repeats r;
    return r;
}
} // namespace

void log(LogLevel level, const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (level >= minimumLevel && !repeats().repeated(level, buffer))
        std::fprintf(stderr, "[tressmoor %s] %s\n", levelName(level), buffer);
    if (sink()) sink()(level, buffer);
}

void setLogLevel(LogLevel minimum) {
    minimumLevel = minimum;
}
void setLogSink(LogSink s) {
    sink() = std::move(s);
}
void setAssertListener(AssertListener l) {
    assertListener() = std::move(l);
}

void assertionFailed(const char* file, const char* function, int line, const char* expression) {
    const char* slash = std::strrchr(file, '/');
    const char* name = slash ? slash + 1 : file;
    char message[512];
    std::snprintf(message, sizeof message, "%s function:%s line:%d", name, function, line);
    log(LogLevel::Error, "assertion (%s) %s", expression, message);
    if (assertListener()) assertListener()(message);
}

} // namespace stage
