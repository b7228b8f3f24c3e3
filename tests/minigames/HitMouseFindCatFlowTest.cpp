/*
 * Plays hit-the-mouse and find-the-cat from the mini-game list and checks what they leave behind.
 * The first test compares the sizes of the engine's shared caches before and after a visit. The
 * second fixture puts a broken armature file ahead of the shipped one and expects a refusal that
 * leaves the rest of the list usable. Caches and search paths belong to singletons that outlive a
 * test, so whatever is added has to be taken out again.
 */
#include "MiniGameSession.h"
#include "minigames/MiniFindCatScene.h"
#include "minigames/MiniHitMouseScene.h"
#include "stage/armature/ArmatureDataManager.h"
#include "stage/core/FileUtils.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/render/TextureCache.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace stage;

namespace {

using HitMouseFindCatFlow = MiniGameSession;

// What the module leaves in the engine's caches.
struct CacheSizes {
    // The initialisers read the caches when an instance is created, so declaring a CacheSizes
    // variable takes the snapshot at that point.
    size_t textures = TextureCache::getInstance()->size();
    size_t frames = SpriteFrameCache::getInstance()->size();
    size_t armatures = ArmatureDataManager::getInstance()->size();
};

TEST_F(HitMouseFindCatFlow, BothGamesPlayFromTheListAndLeavingFreesTheirSheetsAndArmatures) {
    const CacheSizes before;
    openList();
    game.tapNode("Item_1");
    game.frames(2);
    game.tapNode("Button_Start");
    game.frames(2);
    MiniHitMouseScene* hitMouse = running<MiniHitMouseScene>();
    ASSERT_NE(hitMouse, nullptr);
    EXPECT_GT(ArmatureDataManager::getInstance()->size(), before.armatures);
    // Long enough for the countdown to end and the first waves to arrive, so at least one mouse is
    // on the field.
    game.seconds(8);
    EXPECT_GE(hitMouse->getMice().size(), 1u);
    quitFromPause(); // below the pass score: back through the loading screen to the list
    game.seconds(3.2f);
    ASSERT_EQ(screen(), "list");
    game.tapNode("Item_2");
    game.frames(2);
    game.tapNode("Button_Start");
    game.frames(2);
    MiniFindCatScene* findCat = running<MiniFindCatScene>();
    ASSERT_NE(findCat, nullptr);
    game.seconds(3);
    EXPECT_EQ(findCat->getBoxes().size(), 2u);
    quitFromPause();
    game.seconds(3.2f);
    game.tapNode("Button_Close");
    game.seconds(0.5f);
    // Closing the list reports a single result for the whole visit, although two games were played
    // and left in between.
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_EQ(game.scene(), ESCENE_HOME);
    const CacheSizes after;
    EXPECT_EQ(after.armatures, before.armatures);
    EXPECT_EQ(after.frames, before.frames);
    // Frames and armatures must return to exactly their old numbers, while the texture cache may
    // also end up smaller than before.
    EXPECT_LE(after.textures, before.textures);
}

// A damaged armature file over the shipped one, in the language folder the game reads.
class DamagedArmature : public MiniGameSession {
  protected:
    void SetUp() override {
        MiniGameSession::SetUp();
        overlay = testsupport::makeTempDir();
        std::filesystem::create_directories(overlay + "/Minigames_ch/HitMouse");
        // The bone names a parent that no entry defines, which makes the file valid JSON but a
        // broken skeleton. The temporary stream closes at the end of the statement, so the file is
        // complete before the folder is searched.
        std::ofstream(overlay + "/Minigames_ch/HitMouse/HitMouseAni.json")
            << R"({"armature": 1, "name": "HitMouseAni", "bones": [{"name": "hammer", "parent": "arm"}]})";
        // The second argument puts the folder ahead of the existing search paths, so this copy is
        // found before the shipped one.
        FileUtils::getInstance()->addSearchPath(overlay, true);
    }
    void TearDown() override {
        auto paths = FileUtils::getInstance()->getSearchPaths();
        // The search path is stored with a slash at its end, so the comparison needs one too.
        // Without this removal later tests would still load the broken file.
        paths.erase(std::remove(paths.begin(), paths.end(), overlay + "/"), paths.end());
        FileUtils::getInstance()->setSearchPaths(paths);
        MiniGameSession::TearDown();
    }
    std::string overlay;
};

TEST_F(DamagedArmature, ThePlayButtonRefusesWithOneLineAndTheOtherGamesStillPlay) {
    openList();
    game.tapNode("Item_1");
    game.frames(2);
    {
        // The block limits the log expectation to this one press of the button, which must log the
        // line exactly once.
        testsupport::ExpectLog line("HitMouseAni.json unreadable: bone hammer: missing parent arm");
        game.tapNode("Button_Start");
        game.frames(2);
        EXPECT_EQ(line.count(), 1);
    }
    EXPECT_EQ(screen(), "preview");
    EXPECT_EQ(running<MiniHitMouseScene>(), nullptr);
    // The refusal leaves the player on the preview, and going back from there has to reach a list
    // that still works.
    game.backKey();
    game.frames(2);
    ASSERT_EQ(screen(), "list");
    game.tapNode("Item_2");
    game.frames(2);
    game.tapNode("Button_Start");
    game.frames(2);
    EXPECT_NE(running<MiniFindCatScene>(), nullptr);
}

} // namespace
