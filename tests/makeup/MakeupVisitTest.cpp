#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Form/WindowId.h"
#include "GUI/Game/GameForm.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ItemTypes.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/Room/MakeupForm.h"
#include "scenes/GameScene.h"
#include "shell/SceneManager.h"
#include "stage/app/ScriptRunner.h"
#include "stage/core/Director.h"
#include "stage/core/Sprite.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/Widget.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace stage;
using testsupport::form;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

MakeupForm* openMakeupVisit(GameSession& game) {
    player()->startRoom = ERoom_Makeup;
    player()->roleId = 0;
    SceneManager::getInstance()->onStatusChanged(ESCENE_GAME);
    game.frames(2);
    return form<MakeupForm>(WID_MAKEUP);
}

Vec2 iconCentre(ItemBase* tool) {
    const Size size = tool->getIcon()->getContentSize();
    return tool->getIcon()->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// Drags a tool from its icon over each of its problems in turn, resting on each.
// Brushes are stroked row by row across their problem's picture.
void work(GameSession& game, ItemBase* tool, bool brush) {
    game.fingerDown(iconCentre(tool));
    for (const auto& problem : tool->getMonsters()) {
        if (!problem) continue;
        const Vec2 at = problem->convertToWorldSpace(Vec2());
        if (!brush || !problem->getPicture()) {
            game.fingerMoveTo(at, 8);
            game.fingerHold(70);
            continue;
        }
        const Size size = problem->getPicture()->getContentSize();
        const Rect area(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
        bool right = true;
        for (float y = area.getMinY(); y <= area.getMaxY(); y += 12) {
            game.fingerMoveTo(Vec2(right ? area.getMinX() : area.getMaxX(), y), 3);
            game.fingerMoveTo(Vec2(right ? area.getMaxX() : area.getMinX(), y), 12);
            right = !right;
        }
    }
    game.fingerHold(20);
    game.fingerUp();
    game.seconds(1);
}

bool shown(GameSession&, const std::string& name) {
    return ScriptRunner::findVisibleNode(name) != nullptr;
}

// The face cleaning runs wash, squeeze, dab, mask, sponge; each step opens the next, the panel
// turns by itself after the dab and the sponge, and only then do the arrows and swipes wake.
TEST(MakeupVisit, TheFaceCleaningIsPlayedInOrderAndTurnsByItself) {
    GameSession game;
    game.enableRendering();
    MakeupForm* room = openMakeupVisit(game);
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(isOpen(WID_TASK));
    if (Form* card = UIManager::getInstance()->findForm(WID_TASK)) card->removeFromParent();
    for (int id : room->getToolList())
        ASSERT_NE(room->getItem(id), nullptr) << id;
    EXPECT_EQ(room->getCurrentPage(), 0);
    game.seconds(1);
    EXPECT_FALSE(game.shot("makeup_visit.png").empty());

    // The squeezer before the wash stays put.
    game.tap(iconCentre(room->getItem(44)));
    EXPECT_EQ(player()->getItemState(44), EGameItemState_Wait);

    struct Step {
        int tool;
        bool brush;
        int next; // the tool it opens, -1 for none
        int page; // where the panel stands after it
    };
    const Step steps[] = {
        {14, true, 44, 0}, {44, false, 15, 0}, {15, false, 16, 1}, {16, true, 17, 1}, {17, true, -1, 2}};
    int mark = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tool);
        ++mark;
        work(game, room->getItem(step.tool), step.brush);
        EXPECT_EQ(player()->getItemState(step.tool), EGameItemState_CompleteUse);
        if (step.next >= 0) {
            EXPECT_EQ(player()->getItemState(step.next), EGameItemState_Usable);
        }
        EXPECT_TRUE(shown(game, "Image_ti_" + std::to_string(mark)));
        EXPECT_FALSE(room->getItem(step.tool)->getIcon()->isEnabled()); // it cannot be picked again
        EXPECT_EQ(room->getCurrentPage(), step.page);
        if (step.page < MakeupForm::FIRST_FREE_PAGE) {
            EXPECT_FALSE(room->isSwipeEnabled());
            EXPECT_FALSE(shown(game, "Button_right"));
            EXPECT_FALSE(shown(game, "Button_left"));
        }
    }
    EXPECT_TRUE(room->isSwipeEnabled());
    EXPECT_TRUE(shown(game, "Button_right"));
    EXPECT_FALSE(shown(game, "Button_left"));
    EXPECT_FALSE(game.shot("makeup_cleaned.png").empty());
}

// A customer already worked on opens on the first makeup page, without the order card; the
// arrows walk the pages and the last page's OK opens the comparison.
TEST(MakeupVisit, ArrowsAndSwipesWalkThePagesToTheComparison) {
    GameSession game;
    ASSERT_NE(openMakeupVisit(game), nullptr);
    // The visit starts over after a first touch of a tool (the comparison's "again").
    player()->customerWorkedOn = true;
    ASSERT_NE(GameScene::running(), nullptr);
    GameScene::running()->resetGame();
    game.frames(2);
    auto* room = form<MakeupForm>(WID_MAKEUP);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(isOpen(WID_TASK));
    EXPECT_EQ(room->getCurrentPage(), MakeupForm::FIRST_FREE_PAGE);
    EXPECT_FALSE(shown(game, "Button_left"));
    EXPECT_TRUE(shown(game, "Button_right"));
    EXPECT_EQ(player()->getItemState(14), EGameItemState_Usable); // the tool states stay

    const Vec2 mid(320, 110);
    auto swipe = [&](float dx) {
        game.fingerDown(mid);
        game.fingerMoveTo(mid + Vec2(dx / 2, 0), 1);
        game.fingerMoveTo(mid + Vec2(dx, 0), 1);
        game.fingerUp();
        game.seconds(0.5f);
    };
    swipe(160); // back from the first makeup page: nothing
    EXPECT_EQ(room->getCurrentPage(), 2);
    swipe(-160);
    EXPECT_EQ(room->getCurrentPage(), 3);
    EXPECT_TRUE(shown(game, "Button_left"));
    game.tapNode("Button_left");
    game.seconds(0.5f);
    EXPECT_EQ(room->getCurrentPage(), 2);
    EXPECT_FALSE(shown(game, "Button_left"));

    for (int page = 3; page <= 9; ++page) {
        game.tapNode("Button_right");
        game.seconds(0.5f);
        ASSERT_EQ(room->getCurrentPage(), page);
    }
    game.tapNode("Button_left");
    game.seconds(0.5f);
    EXPECT_EQ(room->getCurrentPage(), 8);
    game.tapNode("Button_right");
    game.seconds(0.5f);
    EXPECT_FALSE(isOpen(WID_COMPARISON));
    game.tapNode("Button_right");
    game.seconds(0.5f);
    EXPECT_EQ(room->getCurrentPage(), 9);
    EXPECT_TRUE(isOpen(WID_COMPARISON));
}

TEST(MakeupVisit, ToolsAboveTheLevelAreGreyAndLocked) {
    GameSession game;
    MakeupForm* room = openMakeupVisit(game);
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(player()->readRoleLevel(), 1);
    const Color3B grey(150, 150, 150);
    for (int id : {18, 29, 31}) {
        SCOPED_TRACE(id);
        ui::Widget* icon = room->getItem(id)->getIcon();
        EXPECT_EQ(icon->getColor(), grey);
        EXPECT_NE(icon->getChildByTag(30000), nullptr);
    }
    EXPECT_EQ(room->getItem(14)->getIcon()->getChildByTag(30000), nullptr);
    EXPECT_EQ(room->getItem(14)->getIcon()->getColor(), Color3B::WHITE);
    EXPECT_EQ(game.find("Image_16_0")->getColor(), grey);
    EXPECT_EQ(game.find("makeup_huawen_xia_8")->getColor(), grey);
}

} // namespace
