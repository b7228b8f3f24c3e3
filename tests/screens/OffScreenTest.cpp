// No button a player should reach may leave the frame, on the narrowest and the widest shapes the
// layouts fill. The first test walks every screen-sized layout under res/ (so new forms are
// covered as they land) placed the way the forms place them; the others walk the pages of the
// hair, makeup and dress rooms through the real game.

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Form/WindowId.h"
#include "GUI/Game/GameForm.h"
#include "GUI/Game/GameRoom.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ItemTypes.h"
#include "GUI/Game/Room/DressForm.h"
#include "GUI/Game/Room/HairForm.h"
#include "GUI/Game/Room/MakeupForm.h"
#include "scenes/GameScene.h"
#include "shell/Metrics.h"
#include "shell/SceneManager.h"
#include "stage/app/ScriptRunner.h"
#include "stage/base/Json.h"
#include "stage/core/Director.h"
#include "stage/core/Node.h"
#include "stage/core/Scene.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/Widget.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace stage;
using testsupport::form;
namespace fs = std::filesystem;

namespace {

struct Shape {
    const char* name;
    float width, height; // design units
};
// 2:3 gives the 640 x 960 design, 9:21 the tallest one.
constexpr Shape SHAPES[] = {{"2:3", 640, 960}, {"9:21", 640, 640.0f * 21 / 9}};
// Windows of those shapes, in pixels.
const Size WINDOWS[] = {Size(640, 960), Size(540, 1260)};

bool isButton(Node* node) {
    const std::string type = node->typeName();
    if (type == "Button") return true;
    auto* widget = dynamic_cast<ui::Widget*>(node);
    return widget && widget->isTouchEnabled();
}

// Every visible button that shows in the frame but not whole, by path. A button wholly outside is
// on another page of a paged strip, waiting to scroll in.
void findOutside(Node* node, const std::string& path, const Size& frame, std::vector<std::string>& out) {
    if (!node->isVisible()) return;
    const std::string here = path.empty() ? node->getName() : path + "/" + node->getName();
    if (isButton(node)) {
        const Rect r = node->getWorldBounds();
        constexpr float SLACK = 1;
        const bool shows =
            r.getMaxX() > 0 && r.getMaxY() > 0 && r.getMinX() < frame.width && r.getMinY() < frame.height;
        if (r.size.width > 0 && r.size.height > 0 && shows &&
            (r.getMinX() < -SLACK || r.getMinY() < -SLACK || r.getMaxX() > frame.width + SLACK ||
             r.getMaxY() > frame.height + SLACK)) {
            std::ostringstream s;
            s << here << " at [" << r.getMinX() << ", " << r.getMinY() << ", " << r.getMaxX() << ", "
              << r.getMaxY() << "]";
            out.push_back(s.str());
        }
    }
    for (Node* child : node->getChildren())
        findOutside(child, here, frame, out);
}

// Layouts made for the whole screen (the forms' layouts): their "size" is the design's.
std::vector<std::string> screenLayouts() {
    std::vector<std::string> files;
    const fs::path res = testsupport::resDir();
    for (const auto& entry : fs::recursive_directory_iterator(res)) {
        if (entry.path().extension() != ".csb") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("size") || !doc["size"].IsArray())
            continue;
        const auto& size = doc["size"];
        if (size.Size() == 2 && size[0].GetDouble() == 640 && size[1].GetDouble() == 960)
            files.push_back(fs::relative(entry.path(), res).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(OffScreen, EveryScreenLayoutKeepsItsButtonsInTheFrame) {
    testsupport::GameSession game;
    const std::vector<std::string> files = screenLayouts();
    ASSERT_GT(files.size(), 20u);
    for (const Shape& shape : SHAPES) {
        NOX_SCALE_X = shape.width / 640;
        NOX_SCALE_Y = shape.height / 960;
        for (const std::string& file : files) {
            Node* root = ui::LayoutReader::createNode(file);
            ASSERT_NE(root, nullptr) << file;
            // The forms stretch the positions of a layout's top-level parts to the screen.
            for (Node* part : root->getChildren())
                part->setPosition(part->getPosition().x * NOX_SCALE_X, part->getPosition().y * NOX_SCALE_Y);
            std::vector<std::string> outside;
            findOutside(root, "", Size(shape.width, shape.height), outside);
            for (const std::string& fault : outside)
                ADD_FAILURE() << file << " at " << shape.name << ": " << fault;
        }
    }
    NOX_SCALE_X = NOX_SCALE_Y = 1;
}

std::vector<std::string> outsideOnScreen() {
    std::vector<std::string> out;
    findOutside(Director::getInstance()->getRunningScene(), "", Director::getInstance()->getWinSize(), out);
    return out;
}

// Opens a visit that starts in the given room, with every tool unlocked and the order card gone.
GameForm* openRoom(testsupport::GameSession& game, int room, int windowId) {
    UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL", 50);
    EntityMgr::getInstance()->getPlayer()->startRoom = room;
    SceneManager::getInstance()->onStatusChanged(ESCENE_GAME);
    game.frames(2);
    if (Form* card = UIManager::getInstance()->findForm(WID_TASK)) card->removeFromParent();
    return form<GameForm>(windowId);
}

// The room's current page, checked; then the right arrow turns it while it is not the last.
void checkPages(testsupport::GameSession& game, GameForm* room, const char* name, int first, int last) {
    const Size frame = Director::getInstance()->getWinSize();
    for (int page = first; page <= last; ++page) {
        ASSERT_EQ(room->getCurrentPage(), page) << name;
        for (const std::string& fault : outsideOnScreen())
            ADD_FAILURE() << name << " page " << page << " in " << frame.width << "x" << frame.height << ": "
                          << fault;
        if (page < last) room->RightBtnCallBackFunc(nullptr);
        game.seconds(0.6f);
    }
}

// Every page of the hair room, the last one with its OK, at both shapes.
TEST(OffScreen, EveryPageOfTheHairRoomKeepsItsButtonsInTheFrame) {
    for (const Size& window : WINDOWS) {
        testsupport::GameSession game(1766400000, window);
        GameForm* room = openRoom(game, ERoom_Hair, WID_HAIR);
        ASSERT_NE(room, nullptr);
        Player* player = EntityMgr::getInstance()->getPlayer();
        // The washing page, finished with the dryer in hand: the room turns to page 1.
        for (int id : {0, 1, 2})
            player->setItemState(id, EGameItemState_CompleteUse);
        room->onItemTouchListener(room->getItem(2)->getIcon(), ui::TouchEventType::CANCELED);
        player->setItemState(2, EGameItemState_CompleteUse);
        room->reflist();
        game.seconds(0.5f);
        checkPages(game, room, "hair", 1, 5);
    }
}

// The makeup room's first cleaning page, then (a visit started over lands there) every makeup
// page up to the last one with its OK.
TEST(OffScreen, EveryPageOfTheMakeupRoomKeepsItsButtonsInTheFrame) {
    for (const Size& window : WINDOWS) {
        testsupport::GameSession game(1766400000, window);
        Player* player = EntityMgr::getInstance()->getPlayer();
        player->customerWorkedOn = false;
        GameForm* room = openRoom(game, ERoom_Makeup, WID_MAKEUP);
        ASSERT_NE(room, nullptr);
        checkPages(game, room, "makeup", 0, 0);
        player->customerWorkedOn = true;
        ASSERT_NE(GameScene::running(), nullptr);
        GameScene::running()->resetGame();
        game.frames(2);
        room = form<GameForm>(WID_MAKEUP);
        ASSERT_NE(room, nullptr);
        checkPages(game, room, "makeup", MakeupForm::FIRST_FREE_PAGE, MakeupForm::PAGES - 1);
    }
}

TEST(OffScreen, EveryPageOfTheDressRoomKeepsItsButtonsInTheFrame) {
    for (const Size& window : WINDOWS) {
        testsupport::GameSession game(1766400000, window);
        GameForm* room = openRoom(game, ERoom_Dress, WID_DRESS);
        ASSERT_NE(room, nullptr);
        checkPages(game, room, "dress", 0, DressForm::PAGES - 1);
    }
}

} // namespace
