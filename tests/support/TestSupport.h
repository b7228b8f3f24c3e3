#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Allows log lines of level Warn or Error (and assertion-hook calls) that contain `fragment`
// while it lives; anything else of those levels fails the running test. `count()` tells how many
// matching lines were seen, so a test can insist that the fallback happened.
class ExpectLog {
  public:
    explicit ExpectLog(std::string fragment);
    ~ExpectLog();
    ExpectLog(const ExpectLog&) = delete;
    ExpectLog& operator=(const ExpectLog&) = delete;
    int count() const { return count_; }

  private:
    friend bool matchExpected(const std::string& line);
    std::string fragment_;
    int count_ = 0;
};

// Folder with the checkout's res/, the fixtures folder, and a fresh scratch folder per call.
std::string resDir();
std::string fixturesDir();
std::string makeTempDir();
std::string binDir();

// Runs a shell command line with its error output joined to its output, appending all it printed
// to `output`; returns its exit code, or -1 when it could not start or did not exit.
int runCommand(const std::string& command, std::string& output);

// The paths of the entries of a folder (none when it does not exist).
std::vector<std::string> filesIn(const std::string& dir);
// Base64 text back to its bytes; characters outside the alphabet (line breaks, padding) are skipped.
std::vector<uint8_t> unbase64(const std::string& text);

} // namespace testsupport
