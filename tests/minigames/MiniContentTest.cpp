/*
 * Runs the mini-game content check on the shipped resources, where it must find nothing, and on a
 * temporary copy with three damaged files, where the faults must match in text and order.
 * FileUtils is a singleton, so its resource directory outlives a test: both tests set it before
 * checking, and the second points it back at the shipped folder.
 */
#include "minigames/MiniGameContent.h"
#include "stage/base/Ref.h"
#include "stage/core/FileUtils.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// The armatures the check reads are autoreleased, as the director's frame would drain them.
class MiniGameContent : public ::testing::Test {
  protected:
    void TearDown() override { stage::AutoreleasePool::drain(); }
};

TEST_F(MiniGameContent, BothLanguageFoldersHoldEverythingTheModuleLoads) {
    stage::FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
    EXPECT_EQ(checkMiniGameContent(), std::vector<std::string>{});
}

TEST_F(MiniGameContent, ADamagedLayoutIsNamed) {
    const std::string res = testsupport::makeTempDir() + "/res";
    std::filesystem::copy(testsupport::resDir(), res, std::filesystem::copy_options::recursive);
    // Cut off after the root key, so it cannot parse. The unnamed stream closes at the semicolon,
    // which gets the text to disk before the check reads it.
    std::ofstream(res + "/Minigames_en/Mini_UI_List.json") << "{ \"layout\": 1, \"root\": ";
    std::filesystem::remove(res + "/Minigames_ch/Fishing/fishrope.png");
    // Valid JSON with a bone but no animations, so this one file yields two faults.
    std::ofstream(res + "/Minigames_en/FindCat/FindCatAni.json")
        << R"({"armature": 1, "name": "FindCatAni", "bones": [{"name": "box", "displays": ["box.png"]}]})";
    stage::FileUtils::getInstance()->setResourceDirectory(res);
    const std::vector<std::string> faults = checkMiniGameContent();
    stage::FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
    EXPECT_EQ(faults,
              (std::vector<std::string>{"mini-games: missing file res/Minigames_ch/Fishing/fishrope.png",
                                        "res/Minigames_en/Mini_UI_List.json: not a layout",
                                        "res/Minigames_en/FindCat/FindCatAni.json: fewer than 7 animations",
                                        "res/Minigames_en/FindCat/FindCatAni.json: no frame box.png in "
                                        "FindCat/FindCatAni.plist"}));
}

} // namespace
