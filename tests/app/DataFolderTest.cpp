#include "stage/core/DataFolder.h"
#include "stage/core/UserDefault.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using stage::DataFolderLock;
using stage::UserDefault;
using testsupport::runCommand;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder any user can enter, holding a script.
std::string scriptFile(const std::string& text) {
    const std::string dir = testsupport::makeTempDir();
    chmod(dir.c_str(), 0755);
    const std::string path = dir + "/s.txt";
    std::ofstream(path) << text;
    chmod(path.c_str(), 0644);
    return path;
}

std::string game() {
    return testsupport::binDir() + "/tressmoor --headless --fast --time 1766400000";
}

void storeCoins(const std::string& dir, int coins) {
    UserDefault::destroyInstance();
    UserDefault::setStorePath(dir + "/UserDefault.sqlite");
    UserDefault::getInstance()->setIntegerForKey("TotalGoldSum", coins);
    UserDefault::destroyInstance();
}

// A second game on a folder in use says so and leaves the store as it was, without so much as a
// log file beside it; once the first is gone, even killed, the folder is free again.
TEST(DataFolder, ASecondGameOnTheSameFolderStopsAndTouchesNothing) {
    const std::string dir = testsupport::makeTempDir();
    storeCoins(dir, 533);
    const std::string before = readFile(dir + "/UserDefault.sqlite");
    const std::string script = scriptFile("wait 1\nexpect player.coins == 533\n");
    const std::string command = game() + " --data-dir " + dir + " --script " + script;
    {
        DataFolderLock first(dir);
        ASSERT_EQ(first.state(), DataFolderLock::State::Held);
        std::string out;
        EXPECT_EQ(runCommand(command, out), 1);
        EXPECT_NE(out.find("another Tressmoor is already running on the data folder " + dir),
                  std::string::npos)
            << out;
        EXPECT_TRUE(readFile(dir + "/UserDefault.sqlite") == before);
        EXPECT_FALSE(fs::exists(dir + "/UserDefault.sqlite-wal"));
        EXPECT_FALSE(fs::exists(dir + "/UserDefault.sqlite-shm"));
    }
    const pid_t holder = fork();
    if (holder == 0) {
        DataFolderLock lock(dir);
        pause();
        _exit(0);
    }
    for (int i = 0; i < 200 && DataFolderLock(dir).state() != DataFolderLock::State::Busy; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(DataFolderLock(dir).state(), DataFolderLock::State::Busy);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    std::string out;
    EXPECT_EQ(runCommand(command, out), 0) << out;
}

// SIGTERM and SIGINT end a headless run between two frames, with the store written; the second
// game of a running pair is refused while the first plays on undisturbed.
TEST(DataFolder, AStopSignalEndsAHeadlessRunCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const std::string dir = testsupport::makeTempDir();
        const std::string script = scriptFile("wait 86400\n");
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string bin = testsupport::binDir() + "/tressmoor";
            execl(bin.c_str(), bin.c_str(), "--headless", "--fast", "--time", "1766400000", "--data-dir",
                  dir.c_str(), "--script", script.c_str(), nullptr);
            _exit(127);
        }
        for (int i = 0; i < 1000 && DataFolderLock(dir).state() != DataFolderLock::State::Busy; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Started: the day counters are in the store.
        for (int i = 0; i < 1000 && !fs::exists(dir + "/UserDefault.sqlite"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string out;
        EXPECT_EQ(runCommand(game() + " --data-dir " + dir + " --script " + script, out), 1);
        EXPECT_NE(out.find("already running"), std::string::npos) << out;

        kill(pid, signal);
        int status = 0;
        for (int i = 0; i < 1000 && waitpid(pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the run did not stop within 10 s";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        // A clean close folds the log into the store and removes it.
        EXPECT_FALSE(fs::exists(dir + "/UserDefault.sqlite-wal"));
        UserDefault::destroyInstance();
        UserDefault::setStorePath(dir + "/UserDefault.sqlite");
        EXPECT_TRUE(UserDefault::getInstance()->hasKey("TIME_DAY"));
        UserDefault::destroyInstance();
    }
}

// A folder the player cannot write still shows the stored progress and says in one line that it
// cannot be saved. Runs the game as another user, since root writes everywhere.
TEST(DataFolder, AReadOnlyFolderShowsTheStoredProgress) {
    const std::string dir = testsupport::makeTempDir();
    storeCoins(dir, 533);
    ASSERT_FALSE(fs::exists(dir + "/UserDefault.sqlite-shm"));
    chmod(dir.c_str(), 0555);
    chmod((dir + "/UserDefault.sqlite").c_str(), 0644);
    const std::string asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    std::string out;
    if (geteuid() != 0 || runCommand(asNobody + "true", out) != 0)
        GTEST_SKIP() << "cannot run as another user here";
    // A checkout in a folder only its owner may enter (mktemp -d makes one) hides the game itself.
    if (runCommand(asNobody + "test -x " + testsupport::binDir() + "/tressmoor", out) != 0)
        GTEST_SKIP() << "another user cannot reach the game in this checkout";
    ASSERT_NE(runCommand(asNobody + "touch " + dir + "/probe", out), 0) << "the folder is writable after all";
    ASSERT_FALSE(fs::exists(dir + "/probe"));

    out.clear();
    const std::string script = scriptFile("wait 1\nexpect player.coins == 533\ntap 320 480\nwait 1\n");
    EXPECT_EQ(runCommand(asNobody + game() + " --data-dir " + dir + " --script " + script, out), 0) << out;
    EXPECT_NE(out.find("progress is read but cannot be saved"), std::string::npos) << out;
    size_t lines = 0;
    for (size_t at = out.find("key-value store"); at != std::string::npos;
         at = out.find("key-value store", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << out;
    chmod(dir.c_str(), 0700);
}

// Only an absolute XDG_DATA_HOME counts, and whatever it holds names a folder, never a URI.
TEST(DataFolder, TheFolderComesFromAnAbsoluteXdgDataHomeOrHome) {
    const std::string home = testsupport::makeTempDir();
    const char* realHome = std::getenv("HOME");
    const std::string savedHome = realHome ? realHome : "";
    struct Case {
        std::string xdg;
        std::string folder;
    } cases[] = {
        {"file:x?mode=memory", home + "/.local/share/tressmoor"},
        {"", home + "/.local/share/tressmoor"},
        {home + "/file:y?mode=memory", home + "/file:y?mode=memory/tressmoor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        std::string error;
        EXPECT_EQ(stage::resolveDataFolder("", error), c.folder) << error;
        EXPECT_TRUE(fs::is_directory(c.folder));
    }
    std::string error;
    const fs::path before = fs::current_path();
    fs::current_path(home);
    EXPECT_EQ(stage::resolveDataFolder("given/./here/", error), home + "/given/here");
    fs::current_path(before);
    // The game itself keeps its store there.
    std::string out;
    const std::string command = "cd " + home + " && HOME=" + home + " XDG_DATA_HOME='file:x?mode=memory' " +
                                game() + " --script " + scriptFile("wait 0.1\n");
    EXPECT_EQ(runCommand(command, out), 0) << out;
    EXPECT_TRUE(fs::exists(home + "/.local/share/tressmoor/UserDefault.sqlite")) << out;
    unsetenv("XDG_DATA_HOME");
    if (realHome) setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
