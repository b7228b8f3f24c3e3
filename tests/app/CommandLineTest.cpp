/*
 * Checks the option parser in process and the built program as a child process. Parser cases call
 * parseOptions directly and look at its result, its message and the filled options. Script cases
 * go through runScriptWith, which puts the script and the data folder in a fresh temporary folder,
 * runs the binary and hands back exit code and output. The tests match fragments of the output, so
 * other lines around them do not matter.
 */
#include "stage/app/Options.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

TEST(CommandLine, BadArgumentsAreClearErrors) {
    // Each row must be refused and must also mention the fragment, so a row refused for some other
    // reason still fails the test.
    struct Case {
        std::vector<const char*> args;
        const char* fragment;
    } cases[] = {
        {{"--size", "0x0"}, "--size wants"},
        {{"--size", "abc"}, "--size wants"},
        {{"--size", "640x"}, "--size wants"},
        {{"--seed", "12x"}, "--seed wants"},
        {{"--time", "-5"}, "--time wants"},
        {{"--lang", "fr"}, "--lang wants"},
        {{"--script"}, "needs a value"},
        {{"--frobnicate"}, "unknown option"},
        {{"--shot", "a.png"}, "go with --view"},
        {{"--headless", "--view", "res/home/start.json"}, "needs --shot"},
        {{"--headless"}, "needs --script, --demo or --view"},
        {{"--data-dir", ""}, "--data-dir wants a folder"},
        {{"--time", "9223372036854775807"}, "--time wants"},
        {{"--time", "253402300800"}, "--time wants"},
    };
    for (const auto& c : cases) {
        // Parsing gets the usual argv layout, with the program name at index 0 and the arguments
        // of the row after it.
        std::vector<const char*> argv{"tressmoor"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Fresh options for each row, so nothing set by an earlier row can influence a later one.
        stage::Options o;
        std::string error;
        EXPECT_FALSE(stage::parseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << c.fragment;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
    const char* good[] = {"tressmoor",  "--headless", "--size", "720x1280", "--time",
                          "1766400000", "--lang",     "en",     "--script", "s.txt"};
    stage::Options o;
    std::string error;
    // The 10 counts the program name too. This is an ASSERT because the fields checked below mean
    // nothing after a failed parse.
    ASSERT_TRUE(stage::parseOptions(10, good, o, error)) << error;
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.time, 1766400000);
    // Checking the content is a whole run by itself.
    const char* check[] = {"tressmoor", "--headless", "--check-content"};
    EXPECT_TRUE(stage::parseOptions(3, check, o, error)) << error;
}

// Runs the real program headless on a script; returns its exit code and what it printed.
int runScriptWith(const std::string& script, const std::string& scriptPath, std::string& output) {
    // Needed even when a script path is given, because the data folder lives in it.
    const std::string dir = testsupport::makeTempDir();
    const std::string file = scriptPath.empty() ? dir + "/s.txt" : scriptPath;
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program opens it.
    if (scriptPath.empty()) std::ofstream(file) << script;
    const std::string command = testsupport::binDir() + "/tressmoor --headless --fast --data-dir " + dir +
                                "/data --time 1766400000 --script " + file;
    return testsupport::runCommand(command, output);
}

// The empty path makes runScriptWith write the text to s.txt, the name the expected messages below
// begin with.
int runScript(const std::string& script, std::string& output) {
    return runScriptWith(script, "", output);
}

TEST(Script, FailingLinesNameTheirLineNumber) {
    struct Case {
        const char* script;
        const char* fragment;
    } cases[] = {
        {"wait 0.1\n\nfrobnicate 3\n", "s.txt:3: unknown command"},
        {"# comment\nwait abc\n", "s.txt:2:"},
        {"tap Nowhere/Button\n", "s.txt:1: no visible node Nowhere/Button"},
        {"wait 0.1\nexpect scene == 3\n", "s.txt:2: expected scene == 3, but it is 1"},
        {"expect store.NO_SUCH_KEY == 1\n", "s.txt:1: the dump has no store.NO_SUCH_KEY"},
        {"wait 1e12\n", "s.txt:1: wait is at most 86400 seconds"},
        {"wait 1e300\n", "s.txt:1: wait is at most 86400 seconds"},
        {"drag 1 1 2 2 1e300\n", "s.txt:1: drag needs"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(runScript(c.script, out), 1) << c.script;
        EXPECT_NE(out.find(c.fragment), std::string::npos) << out;
    }
    {
        // An unknown command is repeated printable and short, whatever the line holds.
        std::string out;
        // The line is three unprintable bytes and 10 << 20 = 10,485,760 letters. Each odd byte
        // shows as a question mark, and 3 + 77 = 80 characters are repeated before the dots.
        EXPECT_EQ(runScript("\x01\x7f\xff" + std::string(10 << 20, 'x') + "\n", out), 1);
        EXPECT_NE(out.find("s.txt:1: unknown command '???" + std::string(77, 'x') + "...'"),
                  std::string::npos)
            << out.substr(0, 300);
        // The bound covers the whole output, so no other message may echo the long line either.
        EXPECT_LT(out.size(), 400u);
    }
    std::string out;
    EXPECT_EQ(runScript("wait 0.5\nexpect scene == 1\nexpect store.TIME_DAY >= 1\nback\n", out), 0) << out;
    // A run that ends before its first frame is clean too (the sanitizer build fails on a leak).
    std::string empty;
    EXPECT_EQ(runScript("# nothing to do\n", empty), 0) << empty;
    std::string folder;
    // The temporary folder itself is passed as the script path, so the script text is ignored and
    // nothing is written.
    EXPECT_EQ(runScriptWith("", testsupport::makeTempDir(), folder), 1);
    EXPECT_NE(folder.find("is a folder, not a script"), std::string::npos) << folder;
}

// The content check is a run of its own, without a frame loop: it leaves nothing behind either
// (the sanitizer build fails on a leak).
TEST(CommandLine, CheckingTheContentAloneIsClean) {
    const std::string dir = testsupport::makeTempDir();
    const std::string command =
        testsupport::binDir() + "/tressmoor --headless --data-dir " + dir + "/data --check-content";
    std::string output;
    const int code = testsupport::runCommand(command, output);
    ASSERT_NE(code, -1) << output;
    EXPECT_EQ(code, 0) << output;
    // The exit code alone would not show that the check ran to its end, so the summary line must
    // be there with both counts at zero.
    EXPECT_NE(output.find("0 faults, 0 placeholders left"), std::string::npos) << output;
}

} // namespace
