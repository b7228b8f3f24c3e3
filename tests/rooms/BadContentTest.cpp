#include "RoomsSupport.h"

#include "Entity/ContentChecker.h"
#include "GUI/Form/SelectForm.h"
#include "GUI/Form/WindowId.h"
#include "stage/core/FileUtils.h"
#include "stage/ui/LayoutReader.h"
#include "support/Forms.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace stage;
using namespace rooms;
using testsupport::ExpectLog;
using testsupport::form;
using testsupport::GameSession;
namespace fs = std::filesystem;

namespace {

// A copy of res/ (links to every entry) whose dress room layout is missing or replaced.
std::string resWithDressLayout(const char* content) {
    const fs::path dir = testsupport::makeTempDir();
    for (const auto& entry : fs::directory_iterator(testsupport::resDir()))
        if (entry.path().filename() != "dress.csb")
            fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    if (content) std::ofstream(dir / "dress.csb") << content;
    return dir.string();
}

// With its layout missing or damaged, the dress building says so once and keeps the customer
// waiting: nothing is spent, no visit starts, and the content check names the file.
TEST(BadContent, ADressRoomThatCannotBeBuiltKeepsTheCustomerWaiting) {
    const struct {
        const char* name;
        const char* content; // null: no file
    } cases[] = {{"missing", nullptr}, {"damaged", "{\"root\": [1, 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession game;
        FileUtils::getInstance()->setResourceDirectory(resWithDressLayout(c.content));
        ui::LayoutReader::purgeCache();
        UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL", 10);
        UserDefault::getInstance()->setIntegerForKey("DRESS_NUMBER", 3);
        SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
        game.frames(2);
        auto* hub = form<SelectForm>(WID_SELECT);
        ASSERT_NE(hub, nullptr);
        const int coins = player()->getCurrGold();
        {
            ExpectLog refused("layout dress.csb");
            hub->onDressButtonClicked(nullptr, ui::TouchEventType::ENDED);
            game.seconds(5);
            EXPECT_EQ(refused.count(), 1);
        }
        EXPECT_EQ(game.scene(), ESCENE_SELECT);
        EXPECT_EQ(player()->readDressNumber(), 3);
        EXPECT_EQ(player()->getCurrGold(), coins);

        const ContentReport report = checkContent();
        bool named = false;
        for (const std::string& fault : report.faults)
            named = named || fault.find("res/dress.csb") != std::string::npos;
        EXPECT_TRUE(named);
    }
}

} // namespace
