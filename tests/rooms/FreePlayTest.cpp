#include "RoomsSupport.h"

#include "GUI/Form/WindowId.h"
#include "GUI/Game/Item/ItemTypes.h"
#include "GUI/Game/MenuControl.h"
#include "GUI/Game/PersonLayer.h"
#include "GUI/Game/Room/FreeDressForm.h"
#include "GUI/Game/Room/FreeHairForm.h"
#include "GUI/Game/Room/FreeMakeupFrom.h"
#include "scenes/GameScene.h"
#include "shell/Metrics.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "support/Forms.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace stage;
using namespace rooms;
using testsupport::ExpectLog;
using testsupport::form;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

FreeMakeupFrom* openFreePlay(GameSession& game) {
    return openVisit<FreeMakeupFrom>(game, ERoom_FreeMakeup, 15, WID_FREE_MAKEUP, true);
}

void noRoomChrome() {
    EXPECT_FALSE(shown("Panel_return")) << "no redo in free play";
    EXPECT_FALSE(isOpen(WID_TASK)) << "no order card";
    EXPECT_FALSE(shown("Panel_daojulan"));
    EXPECT_FALSE(shown("Panel_star"));
}

// Free makeup: page 0 leads to the wash with no arrows; finishing the dryer, the dab and the
// sponge while held turns the panel to pages 2, 3 and 4, where swipes wake and the right arrow
// comes back; no backward swipe works before page 5. The last page's arrow goes to free hair,
// whose last page goes to free dress; nothing is paid on the way.
TEST(FreePlay, TheRouteWalksMakeupHairAndDressWithoutPay) {
    GameSession game;
    FreeMakeupFrom* makeup = openFreePlay(game);
    ASSERT_NE(makeup, nullptr);
    noRoomChrome();
    const int coins = player()->getCurrGold();
    for (int id : makeup->getToolList())
        ASSERT_NE(makeup->getItem(id), nullptr) << id;
    EXPECT_TRUE(shown("Panel_star_free"));
    EXPECT_TRUE(shown("Panel_xia/Button_right"));

    swipe(game, 160);
    EXPECT_EQ(makeup->getCurrentPage(), 0);
    game.tapNode("Panel_xia/Button_right");
    game.seconds(0.5f);
    EXPECT_EQ(makeup->getCurrentPage(), 1);
    EXPECT_FALSE(shown("Panel_xia/Button_right"));
    EXPECT_FALSE(shown("Panel_xia/Button_left"));

    struct Step {
        int tool;
        bool brush;
        int page; // where the panel stands after it
    };
    const Step steps[] = {{0, false, 1},  {1, false, 1},  {2, false, 2}, {14, true, 2},
                          {44, false, 2}, {15, false, 3}, {16, true, 3}, {17, true, 4}};
    int mark = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tool);
        work(game, makeup->getItem(step.tool), step.brush);
        ASSERT_EQ(player()->getItemState(step.tool), EGameItemState_CompleteUse);
        EXPECT_TRUE(shown("Panel_daojulan_free/Image_ti_" + std::to_string(++mark)));
        EXPECT_EQ(makeup->getCurrentPage(), step.page);
        if (step.tool == 15) {
            // The face wash's foam goes as the second cleaning page opens; it does not stay on
            // her face through the makeup pages.
            game.seconds(1.0f);
            for (const auto& foam : makeup->getItem(14)->getMonsters())
                EXPECT_FALSE(foam->getCurrMonsterPixel());
        }
        if (step.page < FreeMakeupFrom::FIRST_FREE_PAGE) {
            EXPECT_FALSE(makeup->isSwipeEnabled());
            EXPECT_FALSE(shown("Panel_xia/Button_right"));
        }
    }
    EXPECT_TRUE(makeup->isSwipeEnabled());
    EXPECT_TRUE(shown("Panel_xia/Button_right"));
    EXPECT_FALSE(shown("Panel_xia/Button_left"));
    swipe(game, 160);
    EXPECT_EQ(makeup->getCurrentPage(), 4) << "page 4 cannot be left backwards";
    swipe(game, -160);
    EXPECT_EQ(makeup->getCurrentPage(), 5);
    EXPECT_TRUE(shown("Panel_xia/Button_left"));
    swipe(game, 160);
    EXPECT_EQ(makeup->getCurrentPage(), 4);
    for (int page = 5; page <= FreeMakeupFrom::PAGES - 1; ++page) {
        game.tapNode("Panel_xia/Button_right");
        game.seconds(0.4f);
    }
    EXPECT_EQ(makeup->getCurrentPage(), FreeMakeupFrom::PAGES - 1);
    EXPECT_FALSE(isOpen(WID_COMPARISON));

    game.tapNode("Panel_xia/Button_right");
    game.frames(2);
    auto* hair = form<FreeHairForm>(WID_FREE_HAIR);
    ASSERT_NE(hair, nullptr);
    EXPECT_FALSE(isOpen(WID_FREE_MAKEUP));
    EXPECT_EQ(GameScene::running()->getGameForm(), hair);
    EXPECT_EQ(hair->getTag(), 20004);
    EXPECT_EQ(player()->startRoom, ERoom_FreeHair);
    noRoomChrome();
    for (int id : hair->getToolList())
        ASSERT_NE(hair->getItem(id), nullptr) << id;
    swipe(game, -160);
    EXPECT_EQ(hair->getCurrentPage(), 1);
    swipe(game, 160);
    EXPECT_EQ(hair->getCurrentPage(), 0);
    for (int i = 0; i < FreeHairForm::PAGES - 1; ++i) {
        game.tapNode("Panel_xia/Button_right");
        game.seconds(0.4f);
    }
    EXPECT_EQ(hair->getCurrentPage(), FreeHairForm::PAGES - 1);
    game.tapNode("Panel_xia/Button_right");
    game.frames(2);

    auto* dress = form<FreeDressForm>(WID_FREE_DRESS);
    ASSERT_NE(dress, nullptr);
    EXPECT_FALSE(isOpen(WID_FREE_HAIR));
    EXPECT_EQ(dress->getTag(), 20005);
    noRoomChrome();
    EXPECT_FALSE(shown("Image_camera")) << "no snapshot button in free dress";
    EXPECT_EQ(dress->getItem(33)->getMonsters().size(), 1u) << "the dress room's problems are on its tools";
    PersonLayer* person = GameScene::running()->getPersonLayer();
    ASSERT_NE(person->getSkeleton(), nullptr) << "she stands as a dressing figure";
    EXPECT_EQ(person->getRoom(), ERoom_FreeDress);
    EXPECT_EQ(player()->getCurrGold(), coins);
}

// Free dress: she stands at the dress place except on page 2; finishing a tool changes no icon;
// the last arrow takes her into the photo studio.
TEST(FreePlay, FreeDressPlacesHerByPageAndLeadsIntoTheStudio) {
    GameSession game;
    ASSERT_NE(openFreePlay(game), nullptr);
    GameScene::running()->ExChangeAndBgAndGameForm(ERoom_FreeHair);
    GameScene::running()->ExChangeAndBgAndGameForm(ERoom_FreeDress);
    game.frames(2);
    auto* dress = form<FreeDressForm>(WID_FREE_DRESS);
    ASSERT_NE(dress, nullptr);
    SkeletonAnimation* figure = GameScene::running()->getPersonLayer()->getSkeleton();
    ASSERT_NE(figure, nullptr);
    // She steps from free hair's place to the dress place on the first page too.
    game.seconds(0.5f);
    EXPECT_FLOAT_EQ(figure->getScale(), NOX_ROLE_SCALE_DRESSR);

    player()->setItemState(33, EGameItemState_CompleteUse);
    dress->reflist();
    EXPECT_TRUE(dress->getItem(33)->getIcon()->isEnabled());

    // A second switch to free dress reuses the form and does not place the problems again.
    GameScene::running()->ExChangeAndBgAndGameForm(ERoom_FreeDress);
    game.frames(2);
    EXPECT_EQ(UIManager::getInstance()->findForm(WID_FREE_DRESS), dress);
    EXPECT_EQ(dress->getItem(33)->getMonsters().size(), 1u);

    const float expected[] = {NOX_ROLE_SCALE_DRESSR, NOX_ROLE_SCALE_DRESSWAIR, NOX_ROLE_SCALE_DRESSR,
                              NOX_ROLE_SCALE_DRESSR};
    for (int page = 1; page <= 4; ++page) {
        figure->setScale(0.5f);
        dress->ScrollToRightFunc();
        game.seconds(0.5f);
        ASSERT_EQ(dress->getCurrentPage(), page);
        EXPECT_FLOAT_EQ(figure->getScale(), expected[page - 1]) << page;
    }
    dress->ScrollToRightFunc();
    game.frames(2);
    EXPECT_EQ(player()->startRoom, ERoom_Camera);
    EXPECT_TRUE(isOpen(WID_CAMERA));
    EXPECT_FALSE(isOpen(WID_FREE_DRESS));
}

} // namespace
