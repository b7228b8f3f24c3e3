#include "RoomsSupport.h"

#include "GUI/Form/WindowId.h"
#include "GUI/Game/MenuControl.h"
#include "GUI/Game/Room/DressForm.h"
#include "GUI/Game/Room/HairForm.h"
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
