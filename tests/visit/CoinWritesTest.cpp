#include "stage/app/Options.h"
#include "stage/app/Runner.h"
#include "stage/app/ScriptRunner.h"
#include "stage/core/Random.h"
#include "stage/core/UserDefault.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The scripted hair visit of the suite, without its screenshots (this session draws nothing).
std::string hairVisitScript() {
    std::ifstream file(testsupport::fixturesDir() + "/../scripts/hair_visit.txt");
    std::string line, text;
    while (std::getline(file, line))
        if (line.rfind("shot ", 0) != 0) text += line + "\n";
    return text;
}

// A fresh player plays one whole hair visit as the suite's script does. Her coin total changes
// twice: her starting total is stored when the first tool bar shows it, and the payout adds the
// reward. Each change is one write of "TotalGoldSum", however many bars show it.
TEST(CoinWrites, AHairVisitWritesTheCoinTotalOncePerChange) {
    stage::seedEngine(7);
    testsupport::GameSession game(1766400000);
    stage::Options options;
    options.headless = true;
    options.fast = true;
    stage::Runner runner(options);
    const std::string script = hairVisitScript();
    ASSERT_NE(script.find("tap Button_over"), std::string::npos);
    ASSERT_EQ(stage::ScriptRunner(runner).runText(script, "hair_visit.txt"), 0);
    stage::UserDefault* store = stage::UserDefault::getInstance();
    EXPECT_GT(store->getIntegerForKey("TotalGoldSum"), 500);
    EXPECT_EQ(store->writeCount("TotalGoldSum"), 2);
}

} // namespace
