#include "RoomsSupport.h"

#include "GUI/Form/WindowId.h"
#include "GUI/Game/MenuControl.h"
#include "GUI/Game/Room/DressForm.h"
#include "GUI/Game/Room/HairForm.h"
#include "scenes/GameScene.h"
#include "stage/ui/Widget.h"
#include "support/Forms.h"

#include <gtest/gtest.h>

#include <functional>

using namespace stage;
using namespace rooms;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

// The world rectangle of a visible tool-bar button at the top of its pulse.
Rect atPeak(const std::string& path) {
    Node* button = ScriptRunner::findVisibleNode(path);
    EXPECT_NE(button, nullptr) << path;
    if (!button) return Rect();
    const Rect now = button->getWorldBounds();
    const float grow = MenuControl::ARROW_PULSE_MAX / button->getScale();
    const Size size(now.size.width * grow, now.size.height * grow);
    return Rect(now.getMidX() - size.width / 2, now.getMidY() - size.height / 2, size.width, size.height);
}

} // namespace

// The last page of the hair and the dress room holds two tools beside the tool bar's OK: even at
// the top of their pulse the OK and the back arrow leave both icons free, and a tap on the one
// next to the OK opens its variants instead of finishing the visit.
TEST(LastPage, ItsToolsStayClearOfTheOkAndTheBackArrow) {
    struct Case {
        int room, windowId;
        std::vector<int> tools;
        std::function<void(GameSession&, GameForm*)> toLastPage;
        int lastPage;
    } cases[] = {
        {ERoom_Hair,
         WID_HAIR,
         {11, 12},
         [](GameSession& game, GameForm* room) {
             // Washing done and the dryer put down: the arrows take over from page 1.
             for (int id : {0, 1, 2})
                 player()->setItemState(id, EGameItemState_CompleteUse);
             room->onItemTouchListener(room->getItem(2)->getIcon(), ui::TouchEventType::CANCELED);
             room->reflist();
             game.seconds(0.5f);
             for (int page = 2; page <= 5; ++page) {
                 game.tapNode("Panel_xia/Button_right");
                 game.seconds(0.6f);
             }
         },
         5},
        {ERoom_Dress,
         WID_DRESS,
         {39, 40},
         [](GameSession& game, GameForm*) {
             for (int page = 1; page <= 4; ++page) {
                 game.tapNode("Panel_xia/Button_right");
                 game.seconds(0.6f);
             }
         },
         4},
    };
    for (const Case& c : cases) {
        GameSession game;
        GameForm* room = openVisit<GameForm>(game, c.room, 20, c.windowId);
        ASSERT_NE(room, nullptr) << c.room;
        if (Form* card = UIManager::getInstance()->findForm(WID_TASK)) card->removeFromParent();
        game.frames(1);
        c.toLastPage(game, room);
        ASSERT_EQ(room->getCurrentPage(), c.lastPage) << c.room;
        const Rect ok = atPeak("Panel_xia/Button_right"), back = atPeak("Panel_xia/Button_left");
        for (int id : c.tools) {
            const Rect icon = room->getItem(id)->getIcon()->getWorldBounds();
            EXPECT_FALSE(icon.intersectsRect(ok)) << "tool " << id;
            EXPECT_FALSE(icon.intersectsRect(back)) << "tool " << id;
        }
        game.tap(iconCentre(room->getItem(c.tools.back())));
        game.seconds(0.5f);
        EXPECT_FALSE(isOpen(WID_COMPARISON)) << c.room;
        EXPECT_TRUE(shown("Panel_submenu_bg")) << c.room;
    }
}

// The sparkle wand's page holds three slots between the page arrows, in the hair room (page 4)
// and in free play's (page 3): even at the top of the arrows' pulse no base or icon reaches under
// an arrow, and the bases stand apart.
TEST(WandPage, ItsSlotsStayClearOfBothArrows) {
    struct Case {
        bool free;
        int page;
        std::vector<std::string> slots; // base and icon names in the tool panel, left to right
    } cases[] = {
        {false,
         4,
         {"Image_di_10", "Image_10", "Image_di_11", "Image_11", "Image_xiaoyan_di", "Image_xiaoyan"}},
        {true, 3, {"Image_di_7", "Image_7", "Image_di_8", "Image_8", "Image_xiaoyan_di", "Image_xiaoyan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free ? "free hair" : "hair");
        GameSession game;
        GameForm* room = openVisit<GameForm>(game, c.free ? ERoom_FreeMakeup : ERoom_Hair, 20,
                                             c.free ? WID_FREE_MAKEUP : WID_HAIR, c.free);
        if (c.free) {
            // Free play starts in makeup; its route goes on into free hair.
            GameScene::running()->ExChangeAndBgAndGameForm(ERoom_FreeHair);
            game.frames(2);
            room = testsupport::form<GameForm>(WID_FREE_HAIR);
        }
        ASSERT_NE(room, nullptr);
        if (Form* card = UIManager::getInstance()->findForm(WID_TASK)) card->removeFromParent();
        if (!c.free) {
            for (int id : {0, 1, 2})
                player()->setItemState(id, EGameItemState_CompleteUse);
            room->onItemTouchListener(room->getItem(2)->getIcon(), ui::TouchEventType::CANCELED);
            room->reflist();
            game.seconds(0.5f);
        }
        while (room->getCurrentPage() < c.page) {
            game.tapNode("Panel_xia/Button_right");
            game.seconds(0.6f);
        }
        ASSERT_EQ(room->getCurrentPage(), c.page);
        const Rect right = atPeak("Panel_xia/Button_right"), left = atPeak("Panel_xia/Button_left");
        const std::string panel = c.free ? "Panel_daojulan_free/" : "Panel_daojulan/";
        Rect lastBase;
        for (const std::string& name : c.slots) {
            Node* node = ScriptRunner::findVisibleNode(panel + name);
            ASSERT_NE(node, nullptr) << name;
            const Rect box = node->getWorldBounds();
            EXPECT_FALSE(box.intersectsRect(left)) << name;
            EXPECT_FALSE(box.intersectsRect(right)) << name;
            if (name.find("_di") == std::string::npos) continue;
            if (lastBase.size.width > 0) EXPECT_FALSE(box.intersectsRect(lastBase)) << name;
            lastBase = box;
        }
    }
}
