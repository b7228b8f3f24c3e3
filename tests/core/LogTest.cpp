/*
 * Checks that the log folds a repeated line into one line plus a count, by sending stderr to a
 * temporary file and comparing all of its text.
 */
#include "stage/core/Log.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// What the log prints to stderr while `body` runs.
template <typename Body> std::string printed(Body body) {
    const std::string path = testsupport::makeTempDir() + "/stderr.txt";
    // Text still buffered goes to the real stderr, not into the capture.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    FILE* file = std::fopen(path.c_str(), "w");
    dup2(fileno(file), STDERR_FILENO);
    body();
    // Flushed before stderr is switched back, or late text would miss the file.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::fclose(file);
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Log, ARepeatedLineIsPrintedOnceWithItsCount) {
    const std::string out = printed([] {
        for (int i = 0; i < 5; ++i)
            STAGE_LOG_INFO("record %d is odd", 7);
        STAGE_LOG_INFO("record %d is odd", 8);
        STAGE_LOG_INFO("record %d is odd", 8);
        // The last, different line makes the log print the count it still owes.
        STAGE_LOG_INFO("done");
    });
    EXPECT_EQ(out, "[tressmoor info] record 7 is odd\n"
                   "[tressmoor info] (the line above 4 more times)\n"
                   "[tressmoor info] record 8 is odd\n"
                   "[tressmoor info] (the line above 1 more time)\n"
                   "[tressmoor info] done\n");
}

} // namespace
