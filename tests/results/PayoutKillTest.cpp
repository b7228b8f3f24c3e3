#include "Entity/EntityMgr.h"
#include "Entity/HairData.h"
#include "Entity/Player.h"
#include "GUI/Form/ComparisonFrom.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Game/GameRoom.h"
#include "GUI/Game/MenuControl.h"
#include "GUI/Game/PersonLayer.h"
#include "shell/SceneManager.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/core/UserDefault.h"
#include "support/FakeHost.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace stage;

namespace {

// Before the payout: 500 coins, 50 experience, level 1. A hair visit done four pieces in five
// pays 44 coins and 28 experience, which passes level 2's 60.
struct Progress {
    int coins;
    int experience;
    int level;
    bool operator==(const Progress&) const = default;
};
constexpr Progress BEFORE{500, 50, 1};
constexpr Progress AFTER{544, 78, 2};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << p.coins << " coins, " << p.experience << " experience, level " << p.level;
}

void say(int fd, const std::string& line) {
    const std::string text = line + "\n";
    if (write(fd, text.data(), text.size()) < 0) _exit(4);
}

// The child: a whole game at the comparison screen of a hair visit, its tool bar on screen. With
// `exitAfter` > 0 it ends itself right after that many store commits from the tap on; it says
// "dir <folder>", then "paying", then "done" half a second after the tap, the payout and its
// popups over.
[[noreturn]] void playPayout(int fd, int exitAfter) {
    {
        testsupport::FakeHost host;
        testsupport::GameSession game;
        game.enterEmptyScene(ESCENE_GAME);
        Player* p = EntityMgr::getInstance()->getPlayer();
        p->setCoins(BEFORE.coins);
        p->saveCurrLevelEX(BEFORE.experience);
        p->startRoom = ERoom_Hair;
        p->roleId = 0;
        Scene* scene = Director::getInstance()->getRunningScene();
        if (PersonLayer* person = UIFactory::getInstance()->showPersonForm(0)) scene->addChild(person, 2);
        HairData* hair = p->hairData;
        hair->targetAccessory = -1;
        for (int s = 0; s < HairData::SECTIONS; ++s) {
            const int colour = hair->readBiaohair(s)[HAIR_COLOR];
            hair->sethairid(s, hair->getbiaoid(s));
            hair->savehairtype(s, HAIR_COLOR, s < 4 ? colour : (colour + 1) % 9);
        }
        scene->addChild(MenuControl::create(), 4);
        ComparisonFrom* form = UIFactory::getInstance()->showComparisonForm();
        if (!form) _exit(5);
        scene->addChild(form, 5);
        game.frames(1);
        say(fd, "dir " + game.dataDir());
        int commits = 0;
        if (exitAfter > 0)
            UserDefault::setCommitHooks({nullptr, [&commits, exitAfter] {
                                             if (++commits == exitAfter) _exit(0);
                                         }});
        say(fd, "paying");
        // A few frames first, so that a kill soon after the line lands before, during or after
        // the payout.
        for (int i = 0; i < 10; ++i) {
            game.frames(1);
            usleep(300);
        }
        game.tapNode("Button_over");
        game.seconds(0.5f);
        say(fd, "done");
    }
    _exit(0);
}

struct ChildRun {
    std::string dir;
    bool done = false;
    bool ok = false;
};

// Forks the child; with `killAfterUs` >= 0 the parent kills it that long after "paying".
ChildRun runChild(int exitAfter, long killAfterUs) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        playPayout(out[1], exitAfter);
    }
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, lines)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (line.rfind("dir ", 0) == 0) run.dir = line.substr(4);
        if (line == "done") run.done = true;
        if (line == "paying" && killAfterUs >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
            kill(pid, SIGKILL);
        }
    }
    fclose(lines);
    int status = 0;
    waitpid(pid, &status, 0);
    run.ok = !run.dir.empty() && ((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                                  (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL));
    return run;
}

// What a restart reads from the child's store.
Progress restartFrom(const std::string& dir) {
    UserDefault::destroyInstance();
    UserDefault::setStorePath(dir + "/UserDefault.sqlite");
    UserDefault* store = UserDefault::getInstance();
    Progress read{store->getIntegerForKey("TotalGoldSum", -1), store->getIntegerForKey("ROLE_LEVEL_EX", -1),
                  std::max(1, store->getIntegerForKey("ROLE_LEVEL", 0))};
    UserDefault::destroyInstance();
    return read;
}

void expectWholeOrNothing(const ChildRun& run, const std::string& when) {
    ASSERT_TRUE(run.ok) << when;
    const Progress read = restartFrom(run.dir);
    EXPECT_TRUE(read == BEFORE || read == AFTER) << when << ": the restart shows " << read;
    if (run.done) EXPECT_EQ(read, AFTER) << when;
}

// Ended right after each store commit of the payout in turn, the game restarts with either the
// old coins and experience or the new ones, never a mix.
TEST(PayoutKill, EndedAfterEachCommitTheRestartShowsThePayoutWholeOrNotAtAll) {
    int k = 1;
    for (; k <= 20; ++k) {
        const ChildRun run = runChild(k, -1);
        expectWholeOrNothing(run, "after commit " + std::to_string(k));
        if (run.done) break; // fewer commits than k: every one was tried
    }
    EXPECT_GT(k, 1) << "the payout made no commit at all";
    EXPECT_LE(k, 20);
}

// Killed at random moments around the payout; TRESSMOOR_KILL_ROUNDS asks for more rounds.
TEST(PayoutKill, KilledAtRandomMomentsTheRestartShowsThePayoutWholeOrNotAtAll) {
    const char* asked = std::getenv("TRESSMOOR_KILL_ROUNDS");
    const int rounds = asked ? std::atoi(asked) : 12;
    std::mt19937 random(20261225);
    std::uniform_int_distribution<long> delay(0, 12000);
    int paid = 0;
    for (int round = 1; round <= rounds; ++round) {
        const long us = delay(random);
        const ChildRun run = runChild(0, us);
        expectWholeOrNothing(run, "killed " + std::to_string(us) + " us after the tap, round " +
                                      std::to_string(round));
        if (restartFrom(run.dir) == AFTER) ++paid;
    }
    std::printf("%d of %d killed runs had saved the payout\n", paid, rounds);
}

} // namespace
