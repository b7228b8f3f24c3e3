#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the real program headless on `script` in the folder `data`, with its store in there too;
// its exit code, with all it printed appended to `output`.
int run(const std::string& data, const std::string& script, std::string& output,
        const std::string& extra = "") {
    const std::string file = testsupport::makeTempDir() + "/s.txt";
    std::ofstream(file) << script;
    const std::string command = "cd " + data + " && " + testsupport::binDir() +
                                "/tressmoor --headless --fast --seed 7 --time 1766400000 --data-dir " + data +
                                "/store " + extra + " --script " + file;
    return testsupport::runCommand(command, output);
}

std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number after `"key":` in a dump.
long number(const std::string& dump, const std::string& key) {
    const size_t at = dump.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::strtol(dump.c_str() + at + key.size() + 3, nullptr, 10);
}

const char* TO_THE_STREET = "wait 3.2\ntap Panel_star\nwait 2\ntap Image_close\n";

} // namespace

TEST(DesktopRewards, APickPaidJustBeforeTheGameEndsIsPaidOnce) {
    const std::string data = testsupport::makeTempDir();
    // The pick pays 9 s after it is made; the game ends while the coin popup still shows.
    const std::string pick = std::string(TO_THE_STREET) +
                             "wait 9\ntap 320 170\nwait 0.5\ntap Img_Get\nwait 6\ntap Button_3\nwait 9.2\n"
                             "expect forms has 18\ndump paid.json\n";
    std::string out;
    ASSERT_EQ(run(data, pick, out), 0) << out;
    const long paid = number(read(data + "/paid.json"), "coins");
    EXPECT_GT(paid, 500);
    ASSERT_EQ(run(data, "wait 0.5\ndump again.json\n", out), 0) << out;
    EXPECT_EQ(number(read(data + "/again.json"), "TotalGoldSum"), paid);
}

TEST(DesktopRewards, WithoutRewardsNoBoxEverDrops) {
    const std::string data = testsupport::makeTempDir();
    const std::string script = std::string(TO_THE_STREET) + "wait 30\ndump street.json\n";
    std::string out;
    ASSERT_EQ(run(data, script, out, "--no-rewards"), 0) << out;
    const std::string dump = read(data + "/street.json");
    ASSERT_NE(dump.find("Panel_bao"), std::string::npos);
    EXPECT_EQ(dump.find("\"tag\":90000"), std::string::npos);
}
