#include "Entity/EntityMgr.h"
#include "Entity/HairData.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/GameForm.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ItemTypes.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/Monster/MonsterTypes.h"
#include "GUI/Game/PersonLayer.h"
#include "GUI/Game/Room/HairForm.h"
#include "scenes/GameScene.h"
#include "shell/SceneManager.h"
#include "stage/core/Director.h"
#include "stage/core/Sprite.h"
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

// A hair visit straight from the start, as the hub would open it.
HairForm* openHairVisit(GameSession& game) {
    player()->startRoom = ERoom_Hair;
    player()->roleId = 0; // the hub seats a customer before the visit
    SceneManager::getInstance()->onStatusChanged(ESCENE_GAME);
    game.frames(2);
    return form<HairForm>(WID_HAIR);
}

TEST(HairVisit, OpensWithBackgroundCustomerAndRoom) {
    GameSession game;
    game.enableRendering();
    HairForm* room = openHairVisit(game);
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(isOpen(WID_PERSON));
    EXPECT_TRUE(isOpen(WID_BACKGROUND));
    for (int id = 0; id <= 12; ++id)
        EXPECT_NE(room->getItem(id), nullptr) << id;
    EXPECT_EQ(room->getCurrentPage(), 0);
    EXPECT_FALSE(room->isSwipeEnabled());
    game.seconds(1);
    EXPECT_FALSE(game.shot("hair_visit.png").empty());
}

} // namespace

namespace {

std::vector<MonsterBase*> problemsOf(ItemBase* tool, int type) {
    std::vector<MonsterBase*> out;
    for (const auto& p : tool->getMonsters())
        if (p && p->getMonster() && p->getMonster()->Type == type) out.push_back(p.get());
    return out;
}

Vec2 iconCentre(ItemBase* tool) {
    const Size size = tool->getIcon()->getContentSize();
    return tool->getIcon()->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// Drags a tool from its icon over each problem in turn, resting on each until its hit lands.
void work(GameSession& game, ItemBase* tool, const std::vector<MonsterBase*>& over) {
    game.fingerDown(iconCentre(tool));
    for (MonsterBase* problem : over) {
        game.fingerMoveTo(problem->convertToWorldSpace(Vec2()), 8);
        game.fingerHold(40);
    }
    game.fingerUp();
    game.seconds(1); // the tool flies home
}

TEST(HairVisit, TheWashingPageIsPlayedInOrderAndThenTurnsByItself) {
    GameSession game;
    game.enableRendering();
    HairForm* room = openHairVisit(game);
    ASSERT_NE(room, nullptr);
    ItemBase* shampoo = room->getItem(0);
    ItemBase* shower = room->getItem(1);
    ItemBase* dryer = room->getItem(2);
    ASSERT_TRUE(shampoo && shower && dryer);
    std::vector<MonsterBase*> foams = problemsOf(shampoo, EMonster_Paomo);
    std::vector<MonsterBase*> drops = problemsOf(dryer, EMonster_Shuidi);
    ASSERT_FALSE(foams.empty());
    ASSERT_FALSE(drops.empty());

    // The shower before the shampoo shakes the tools and stays put.
    game.tap(iconCentre(shower));
    EXPECT_EQ(player()->getItemState(1), EGameItemState_Wait);

    work(game, shampoo, foams);
    EXPECT_EQ(player()->getItemState(0), EGameItemState_CompleteUse);
    EXPECT_EQ(player()->getItemState(1), EGameItemState_Usable);
    EXPECT_TRUE(game.find("dui_0")->isVisible());
    game.shot("wash_1_foam.png");

    work(game, shower, foams);
    EXPECT_EQ(player()->getItemState(1), EGameItemState_CompleteUse);
    EXPECT_EQ(player()->getItemState(2), EGameItemState_Usable);
    for (MonsterBase* drop : drops)
        EXPECT_TRUE(drop->isVisible());
    game.shot("wash_2_rinsed.png");

    // The drops sit close together: a dried one under the trigger must not shield a wet one. The
    // dryer finishes at a trigger that finds every drop dry.
    game.fingerDown(iconCentre(dryer));
    for (MonsterBase* drop : drops) {
        game.fingerMoveTo(drop->convertToWorldSpace(Vec2()), 8);
        game.fingerHold(40);
    }
    for (MonsterBase* drop : drops)
        EXPECT_FALSE(drop->getMonsterVisual());
    game.fingerMoveTo(drops[0]->convertToWorldSpace(Vec2()), 8);
    game.fingerHold(40);
    EXPECT_EQ(player()->getItemUse(2), EItemUse_Done);
    game.fingerUp();
    game.seconds(1);
    EXPECT_EQ(player()->getItemState(2), EGameItemState_CompleteUse);
    EXPECT_EQ(room->getCurrentPage(), 1);
    EXPECT_TRUE(room->isSwipeEnabled());
    game.shot("wash_3_dried.png");
}

} // namespace

namespace {

TEST(HairVisit, TheLastPagesOkPaysForTheLook) {
    GameSession game;
    HairForm* room = openHairVisit(game);
    ASSERT_NE(room, nullptr);
    const int coins = player()->readTotalGoldSum();
    // The front section is as she wished (the wish is drawn at random; one match pays).
    HairData* hair = player()->hairData;
    hair->target[0] = hair->current[0];
    hair->setbiaoid(0, hair->gethairid(0));
    // Skip the washing: the dryer is finished and in hand.
    for (int id : {0, 1, 2})
        player()->setItemState(id, EGameItemState_CompleteUse);
    room->onItemTouchListener(room->getItem(2)->getIcon(), ui::TouchEventType::CANCELED);
    room->reflist();
    game.seconds(0.5f);
    ASSERT_EQ(room->getCurrentPage(), 1);
    // The arrow is a button of the tool bar; on page 5 it shows the OK picture.
    for (int page = 2; page <= 5; ++page) {
        game.tapNode("Button_right");
        game.seconds(0.5f);
        EXPECT_EQ(room->getCurrentPage(), page);
    }
    game.tapNode("Button_right");
    game.seconds(4); // the bar of the match fills
    ASSERT_TRUE(isOpen(WID_COMPARISON));
    game.tapNode("Button_over");
    game.seconds(3);
    EXPECT_GT(player()->readTotalGoldSum(), coins);
    EXPECT_GT(player()->readCurrLevelEX(), 0);
    EXPECT_EQ(game.scene(), ESCENE_SELECT);
}

} // namespace

namespace {

// Not a rule but a look: the customer after every kind of hair tool, for a person to check.
TEST(HairVisit, CutCurledAndDyedSheLooksIt) {
    GameSession game;
    game.enableRendering();
    ASSERT_NE(openHairVisit(game), nullptr);
    if (Form* card = UIManager::getInstance()->findForm(WID_TASK)) card->removeFromParent();
    auto* person = form<PersonLayer>(WID_PERSON);
    ASSERT_NE(person, nullptr);
    person->sethairDirty(true); // washed and dried
    for (int section = 0; section < HairData::SECTIONS; ++section) {
        player()->hairScratch = section;
        person->applyHairTool(3, -1);   // a trim
        person->applyHairTool(4, -1);   // curls
        person->applyHairTool(11, 164); // a dye
    }
    for (int section = 0; section < HairData::SECTIONS; ++section) {
        const std::vector<int> hair = player()->hairData->readhair(section);
        EXPECT_EQ(hair[HAIR_DABO], 1) << section;
        EXPECT_NE(person->hairSprites()[static_cast<size_t>(section)]->getColor(), Color3B::WHITE) << section;
    }
    game.seconds(0.5f);
    EXPECT_FALSE(game.shot("cut_curled_dyed.png").empty());
}

} // namespace
