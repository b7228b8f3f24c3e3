/*
 * Holds the test program's entry point and the helpers for folders, shell commands and decoding.
 * Warnings, errors and assertion messages from the game reach matchExpected, which looks for a
 * living ExpectLog with a matching fragment; without one the running test fails. An ExpectLog
 * therefore has to be created before the call that logs.
 */
#include "support/TestSupport.h"

#include "stage/audio/AudioEngine.h"
#include "stage/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {
// The pointers are not owned: each ExpectLog enters itself on construction and leaves in its
// destructor. Being non-copyable, it keeps the address stored here.
std::vector<ExpectLog*>& expectations() {
    static std::vector<ExpectLog*> list;
    return list;
}
} // namespace

// The oldest matching entry takes the line and the search stops. With "no tool" and then "no tool
// 45" alive, the line "no tool 45" raises only the first count.
bool matchExpected(const std::string& line) {
    for (ExpectLog* e : expectations()) {
        if (line.find(e->fragment_) != std::string::npos) {
            ++e->count_;
            return true;
        }
    }
    return false;
}

ExpectLog::ExpectLog(std::string fragment) : fragment_(std::move(fragment)) {
    expectations().push_back(this);
}
ExpectLog::~ExpectLog() {
    auto& list = expectations();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::string resDir() {
    const char* env = std::getenv("TRESSMOOR_TEST_RES");
    return env ? env : TRESSMOOR_SOURCE_RES;
}
std::string fixturesDir() {
    const char* env = std::getenv("TRESSMOOR_TEST_DATA");
    return env ? env : std::string(TRESSMOOR_SOURCE_RES) + "/../tests/fixtures";
}
std::string binDir() {
    const char* env = std::getenv("TRESSMOOR_BIN");
    if (env) return std::filesystem::path(env).parent_path().string();
    // Goes up from the running program: build/tests/unit gives build/bin.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string() + "/bin";
}
int runCommand(const std::string& command, std::string& output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tressmoor-test-XXXXXX").string();
    // mkdtemp writes the chosen name into pattern itself and returns a pointer to it, hence the
    // mutable string and the copy. The result is empty when no folder could be made.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// The error code keeps a missing folder from throwing. Entries come in no particular order, so
// sort them before comparing.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        files.push_back(entry.path().string());
    return files;
}

std::vector<uint8_t> unbase64(const std::string& text) {
    static const std::string ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const size_t v = ALPHABET.find(c);
        if (v == std::string::npos) continue;
        bits = bits << 6 | static_cast<uint32_t>(v);
        // count is the number of bits not yet written out. For "TW", 19 and 22 join to 1238 with
        // 12 bits waiting; shifting right by 4 yields 77, the letter M, and leaves 4 bits. Fewer
        // than 8 bits left at the end are dropped.
        if ((count += 6) >= 8) {
            count -= 8;
            out.push_back(static_cast<uint8_t>(bits >> count));
        }
    }
    return out;
}

} // namespace testsupport

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // ctest hands discovered tests only part of their environment; make the rest certain here.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The final 0 keeps a value already set in the environment. tzset must follow, so that the C
    // library's local times use the zone.
    setenv("TZ", "Europe/Berlin", 0);
    tzset();
    stage::setLogLevel(stage::LogLevel::Info);
    stage::setLogSink([](stage::LogLevel level, const std::string& line) {
        if (level < stage::LogLevel::Warn) return;
        if (line.rfind("assertion ", 0) == 0) return; // reported through the assert listener
        if (!testsupport::matchExpected(line)) ADD_FAILURE() << "unexpected log line: " << line;
    });
    stage::setAssertListener([](const std::string& message) {
        if (!testsupport::matchExpected(message)) ADD_FAILURE() << "unexpected assertion: " << message;
    });
    const int result = RUN_ALL_TESTS();
    // The audio device's thread is gone before the leak checker stops every thread at exit.
    stage::AudioEngine::end();
    return result;
}
