/*
 * Checks that a coin total reported as saved is still in the store file after the saving process
 * is killed. Each round runs a separate program, kills it once it has reported, and reopens the
 * file here.
 */
#include "EntityTestSupport.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs coin_saver, waits for its "saved" line and kills it at once. Returns false when the
// program did not report the save.
bool saveAndKill(const std::string& storePath, int coins) {
    int out[2];
    if (pipe(out) != 0) return false;
    const std::string program = testsupport::binDir() + "/coin_saver";
    const std::string res = testsupport::resDir();
    const std::string amount = std::to_string(coins);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(program.c_str(), program.c_str(), res.c_str(), storePath.c_str(), amount.c_str(), nullptr);
        // A failed exec ends the child without a line, so the parent reads end of file and returns
        // false.
        _exit(127);
    }
    // With this copy of the write end open, the read loop would never see end of file if the child
    // died silently.
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    return line == "saved " + amount;
}

} // namespace

using SaveDurability = EntityTest;

TEST_F(SaveDurability, ACoinSaveSurvivesAKillRightAfterIt) {
    const std::string storePath = dir_ + "/kill.sqlite";
    for (int round = 1; round <= 100; ++round) {
        // Each round saves a new amount, 1037 and then 1074, so a value left from the round before
        // can't pass.
        const int coins = 1000 + 37 * round;
        ASSERT_TRUE(saveAndKill(storePath, coins)) << "round " << round;
        stage::UserDefault::destroyInstance();
        stage::UserDefault::setStorePath(storePath);
        ASSERT_EQ(store()->getIntegerForKey("TotalGoldSum", -1), coins) << "round " << round;
        stage::UserDefault::destroyInstance();
    }
}
