#include "stage/app/Options.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

TEST(CommandLine, BadArgumentsAreClearErrors) {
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
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"tressmoor"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        stage::Options o;
        std::string error;
        EXPECT_FALSE(stage::parseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << c.fragment;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
    const char* good[] = {"tressmoor", "--headless", "--size", "720x1280", "--time", "1766400000", "--lang", "en"};
    stage::Options o;
    std::string error;
    ASSERT_TRUE(stage::parseOptions(8, good, o, error)) << error;
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.time, 1766400000);
}

// Runs the real program headless on a script; returns its exit code and what it printed.
int runScript(const std::string& script, std::string& output) {
    const std::string dir = testsupport::makeTempDir();
    const std::string file = dir + "/s.txt";
    std::ofstream(file) << script;
    const std::string command = testsupport::binDir() + "/tressmoor --headless --fast --data-dir " + dir +
                                "/data --time 1766400000 --script " + file + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(runScript(c.script, out), 1) << c.script;
        EXPECT_NE(out.find(c.fragment), std::string::npos) << out;
    }
    std::string out;
    EXPECT_EQ(runScript("wait 0.5\nexpect scene == 1\nexpect store.TIME_DAY >= 1\nback\n", out), 0) << out;
}

} // namespace
