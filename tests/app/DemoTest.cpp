#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

int run(const std::string& arguments, std::string& output) {
    return testsupport::runCommand(testsupport::binDir() + "/tressmoor --headless " + arguments, output);
}

// The built-in play-through, as `tressmoor --headless --demo DIR` runs it from a fresh data folder.
TEST(Demo, PlaysAHairVisitToThePaidResultWithAPictureForEveryStep) {
    const std::string dir = testsupport::makeTempDir();
    std::string output;
    EXPECT_EQ(run("--data-dir " + dir + "/data --time 1766400000 --demo " + dir + "/out", output), 0)
        << output;
    EXPECT_EQ(output.find("[tressmoor warn]"), std::string::npos) << output;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/out"))
        if (entry.path().extension() == ".png" && entry.file_size() > 10000) ++pictures;
    EXPECT_EQ(pictures, 13) << output;
    EXPECT_TRUE(std::filesystem::exists(dir + "/out/11_comparison.png"));

    // The next day the street shows the coins the visit paid and one customer fewer.
    const std::string script = dir + "/again.txt";
    std::FILE* file = std::fopen(script.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("wait 3.5\ntap Panel_star\nwait 2.5\nexpect scene == 3\nexpect player.coins > 500\n"
               "expect store.HAIR_NUMBER == 4\n",
               file);
    std::fclose(file);
    std::string again;
    EXPECT_EQ(run("--fast --data-dir " + dir + "/data --time 1766486400 --script " + script, again), 0)
        << again;
}

} // namespace
