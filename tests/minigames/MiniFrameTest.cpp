/*
 * Drives the game from the home screen through the list, the preview and a fishing game, and
 * checks which result reaches the callback, what gold is paid and which screen follows. The
 * fixture wraps the salon's own callback, so a result is recorded and still acted on. Here 2 comes
 * from leaving before playing, 0 from leaving the list after a game below 35 points, and 1 from
 * quitting a game that reached 35. The waits between taps and checks let the screens change.
 */
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "MiniGameSession.h"
#include "minigames/MiniGamePreview.h"
#include "sound/SoundManage.h"
#include "stage/audio/AudioEngine.h"
#include "stage/core/FileUtils.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/TextAtlas.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace stage;

namespace {

using MiniFrame = MiniGameSession;

TEST_F(MiniFrame, LeavingTheListWithoutPlayingReportsTwoAndTheHomeMusicReturns) {
    openList();
    // The fallback passed is true, so a false answer can only be a stored value. The next test
    // turns the fallback round for the same reason, once a game has been started.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey(HAS_RUN_MINIGAME, true));
    game.tapNode("Button_Close");
    game.frames(2);
    EXPECT_EQ(results, std::vector<int>{2});
    EXPECT_EQ(screen(), "none");
    EXPECT_EQ(Director::getInstance()->getRunningScene(), SceneManager::getInstance()->getCurrentScene());
    game.seconds(0.6f);
    EXPECT_EQ(SoundManage::getInstance()->getCurrentMusic(), 0);
}

TEST_F(MiniFrame, AFailedGameGoesBackToTheListAndLeavingThenReportsZero) {
    const int coins = player()->getCurrGold();
    openList();
    MiniFishingScene* fishing = playFishing();
    ASSERT_NE(fishing, nullptr);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(HAS_RUN_MINIGAME, false));
    quitFromPause();
    EXPECT_EQ(screen(), "loading");
    game.seconds(3.2f);
    EXPECT_EQ(screen(), "list");
    // A game was started this time, so leaving the list gives 0 where the test above got 2.
    game.backKey();
    game.frames(2);
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_EQ(player()->getCurrGold(), coins);
}

TEST_F(MiniFrame, ThePassScoreLeavesWithOneAndPaysOnceOneBelowGoesBackToTheList) {
    const int coins = player()->getCurrGold();
    openList();
    MiniFishingScene* fishing = playFishing();
    ASSERT_NE(fishing, nullptr);
    // Stops further waves, so that they bring no fish to the hook ahead of the one landOne places
    // and the score can be worked out beforehand.
    fishing->unschedule("FISH_WAVES");
    // 4 x 7 + 3 x 2 = 34: one below the pass score.
    for (FISH_ID id : {8, 8, 8, 8, 0, 0, 0})
        landOne(game, fishing, id);
    ASSERT_EQ(fishing->getScore(), 34);
    quitFromPause();
    EXPECT_EQ(screen(), "loading");
    EXPECT_TRUE(results.empty());

    game.seconds(3.2f);
    // The quit ended the first fishing scene, so the pointer has to be fetched again, and the
    // waves stopped again, for the new one.
    fishing = playFishing();
    ASSERT_NE(fishing, nullptr);
    fishing->unschedule("FISH_WAVES");
    // 5 x 7 = 35, exactly the pass score: reaching it is enough.
    for (int i = 0; i < 5; ++i)
        landOne(game, fishing, 8);
    ASSERT_EQ(fishing->getScore(), 35);
    quitFromPause();
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_EQ(player()->getCurrGold(), coins + 100);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGoldSum"), coins + 100);
    // The congratulation shows over the home screen, and nothing pays again.
    game.seconds(1);
    // A late second leave with the paying result: neither the recorded results nor the gold may
    // change.
    MiniGTools::getInstance()->returnGameMainScene(1);
    game.seconds(1);
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_EQ(player()->getCurrGold(), coins + 100);
    EXPECT_EQ(game.scene(), ESCENE_HOME);
}

TEST_F(MiniFrame, APaidPassStaysPaidOnceAcrossARestart) {
    const int coins = player()->getCurrGold();
    openList();
    MiniFishingScene* fishing = playFishing();
    ASSERT_NE(fishing, nullptr);
    fishing->unschedule("FISH_WAVES");
    for (int i = 0; i < 5; ++i)
        landOne(game, fishing, 8);
    quitFromPause();
    game.seconds(1);
    ASSERT_EQ(player()->getCurrGold(), coins + 100);

    // The second session uses the first one's data directory, so the gold it shows has to come
    // from what was saved there.
    testsupport::GameSession again(1766400000 + 60, game.dataDir());
    again.seconds(3.2f);
    EXPECT_EQ(again.scene(), ESCENE_HOME);
    EXPECT_EQ(player()->getCurrGold(), coins + 100);
}

TEST_F(MiniFrame, TheResultHookFiresOnceAndASecondLeaveReportsNothing) {
    openList();
    // Both calls come before another frame runs. Only the first may reach the hook, so a single 2
    // is recorded.
    MiniGTools::getInstance()->returnGameMainScene(2);
    MiniGTools::getInstance()->returnGameMainScene(2);
    game.frames(2);
    EXPECT_EQ(results, std::vector<int>{2});
    EXPECT_EQ(Director::getInstance()->getRunningScene(), SceneManager::getInstance()->getCurrentScene());
}

TEST_F(MiniFrame, PauseDrawsItsCloseButtonOnThePauseButtonAndRestoresTheVolumes) {
    openList();
    MiniFishingScene* fishing = playFishing();
    ASSERT_NE(fishing, nullptr);
    AudioEngine* audio = AudioEngine::getInstance();
    // Two different values, neither of them 1, so that resuming with full volume or with the two
    // swapped would fail the checks below.
    audio->setBackgroundMusicVolume(0.7f);
    audio->setEffectsVolume(0.4f);

    game.tapNode("Button_Pause");
    game.seconds(1.2f);
    ASSERT_NE(fishing->getPausePanel(), nullptr);
    EXPECT_EQ(fishing->getState(), MiniBaseLayer::STATE_PAUSED);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0);
    EXPECT_EQ(audio->getEffectsVolume(), 0);
    // The buttons are reached through different nodes, so their positions are compared in world
    // space.
    const Vec2 close = MiniGTools::toWorldPoint(fishing->getPausePanel()->findChildByName("Button_Close"));
    const Vec2 pause = MiniGTools::toWorldPoint(fishing->findChildByName("Button_Pause"));
    EXPECT_NEAR(close.x, pause.x, 0.01);
    EXPECT_NEAR(close.y, pause.y, 0.01);
    // The game stands still while paused.
    const int clock = fishing->getRemainingTime();
    game.seconds(3);
    EXPECT_EQ(fishing->getRemainingTime(), clock);

    game.tapNode("Button_Close");
    game.frames(2);
    EXPECT_EQ(fishing->getPausePanel(), nullptr);
    EXPECT_EQ(fishing->getState(), MiniBaseLayer::STATE_PLAYING);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.4f);

    // The back key pauses, resumes, and after the game is over quits.
    game.backKey();
    game.frames(2);
    EXPECT_EQ(fishing->getState(), MiniBaseLayer::STATE_PAUSED);
    game.backKey();
    game.frames(2);
    EXPECT_EQ(fishing->getState(), MiniBaseLayer::STATE_PLAYING);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.7f);
    // The audio engine is a singleton, so the volumes set here would carry over into later tests.
    audio->setBackgroundMusicVolume(1);
    audio->setEffectsVolume(1);
}

TEST_F(MiniFrame, TheGameOverPanelShowsTheScoreAgainstThePassScore) {
    openList();
    MiniFishingScene* fishing = playFishing();
    ASSERT_NE(fishing, nullptr);
    fishing->unschedule("FISH_WAVES");
    // One fish of sort 0 scores 2, well below 35, so the panel must offer a retry and hide the
    // success title.
    landOne(game, fishing, 0);
    fishing->showGameOverPanel();
    game.seconds(1.5f);
    Node* panel = fishing->getGameOverPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->findChildByName("Img_Success_Title")->isVisible());
    EXPECT_TRUE(panel->findChildByName("Button_Retry")->isVisible());
    auto* score = dynamic_cast<ui::TextAtlas*>(panel->findChildByName("Label_Ticket_2"));
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->isVisible());
    EXPECT_EQ(score->getString(), "2");
    EXPECT_EQ(dynamic_cast<ui::TextAtlas*>(panel->findChildByName("Label_Ticket_3"))->getString(), "35");
    // Retry builds a fresh game.
    game.tapNode("Button_Retry");
    game.frames(2);
    // Retry replaces the scene, so the layer is looked up again and the old pointer is not used
    // from here on.
    MiniFishingScene* again = running<MiniFishingScene>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getScore(), 0);
    EXPECT_EQ(again->getRemainingTime(), MiniFishingScene::GAME_SECONDS);
    // The old game going away does not silence the new one.
    game.seconds(1);
    EXPECT_EQ(AudioEngine::getInstance()->currentMusicPath(), "Minigames/Sound/fishbg.ogg");
}

TEST_F(MiniFrame, BothLanguageFoldersPlayThroughWithoutAFallback) {
    // Both rounds share one session, so each has to end on the home screen, where openList starts.
    // Were the first round's recording callback still in place in the second, its result would be
    // recorded twice and the final list would hold three zeros.
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        player()->languageFlag = flag;
        openList();
        MiniFishingScene* fishing = playFishing();
        ASSERT_NE(fishing, nullptr);
        EXPECT_EQ(fishing->folder(), flag ? "Minigames_ch/" : "Minigames_en/");
        game.seconds(5);
        game.tapNode("Button_Pause");
        game.seconds(1.2f);
        game.tapNode("Button_Close");
        fishing->showGameOverPanel();
        game.seconds(1.5f);
        game.tapNode("Button_Quit");
        game.seconds(3.2f);
        game.tapNode("Button_Close");
        game.seconds(1);
        // A failed ASSERT inside openList leaves only openList. Asserting here as well keeps a
        // second round from starting on the wrong screen.
        ASSERT_EQ(game.scene(), ESCENE_HOME);
        ASSERT_EQ(screen(), "none");
    }
    EXPECT_EQ(results, (std::vector<int>{0, 0}));
}

// Puts a directory holding a single truncated list layout ahead of the shipped resources, so that
// other files are still found in their usual place. Only the Minigames_ch copy is damaged, so the
// test depends on the player starting with that language.
class MiniFrameBrokenContent : public MiniGameSession {
  protected:
    void SetUp() override {
        MiniGameSession::SetUp();
        // A list layout cached by an earlier test would hide the damaged file, so the cache is
        // emptied before the overlay goes in, and again after it is taken out.
        ui::LayoutReader::purgeCache();
        overlay = testsupport::makeTempDir();
        std::filesystem::create_directories(overlay + "/Minigames_ch");
        std::ofstream(overlay + "/Minigames_ch/Mini_UI_List.json") << "{ \"layout\": 1, \"root\": ";
        FileUtils::getInstance()->addSearchPath(overlay, true);
    }
    void TearDown() override {
        auto paths = FileUtils::getInstance()->getSearchPaths();
        // Search paths belong to the FileUtils singleton. Only the overlay is dropped from the
        // copied list; the other paths keep their order.
        paths.erase(std::remove(paths.begin(), paths.end(), overlay), paths.end());
        FileUtils::getInstance()->setSearchPaths(paths);
        ui::LayoutReader::purgeCache();
        MiniGameSession::TearDown();
    }
    std::string overlay;
};

TEST_F(MiniFrameBrokenContent, ADamagedListSaysSoInOneLineAndReturnsHomeWithTwo) {
    const int coins = player()->getCurrGold();
    // openList cannot be used, as it asserts that the list appears. The callback is wrapped after
    // the tap has set it and before the wait in which the result arrives.
    game.tapNode("Button_mini");
    auto salon = MiniGTools::getInstance()->resultHook;
    MiniGTools::getInstance()->SetResultCallback([this, salon](int result) {
        results.push_back(result);
        salon(result);
    });
    {
        // The block limits the log watch to the loading time; a count of 1 means the damaged file
        // is reported without repeats.
        testsupport::ExpectLog line("Mini_UI_List.json");
        game.seconds(3.2f);
        EXPECT_EQ(line.count(), 1);
    }
    EXPECT_EQ(results, std::vector<int>{2});
    EXPECT_EQ(game.scene(), ESCENE_HOME);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), SceneManager::getInstance()->getCurrentScene());
    EXPECT_EQ(player()->getCurrGold(), coins);
}

} // namespace
