#include "ToolsFixture.h"

#include "Entity/Monster.h"
#include "stage/core/Sprite.h"
#include "stage/ui/Timeline.h"

using namespace stage;

namespace {

bool isKind(MonsterBase* problem, int type) {
    return problem->getMonster() && problem->getMonster()->Type == type;
}

std::vector<MonsterBase*> ofKind(const std::vector<MonsterBase*>& problems, int type) {
    std::vector<MonsterBase*> out;
    for (MonsterBase* p : problems)
        if (isKind(p, type)) out.push_back(p);
    return out;
}

} // namespace

class WashingTest : public ToolsTest {
  protected:
    void SetUp() override {
        ToolsTest::SetUp();
        openRoom(0);
        shampoo = addTool(0, Vec2(100, 100));
        shower = addTool(1, Vec2(220, 100));
        dryer = addTool(2, Vec2(340, 100));
        problems = placeProblems(0);
        foams = ofKind(problems, EMonster_Paomo);
        drops = ofKind(problems, EMonster_Shuidi);
        ASSERT_FALSE(foams.empty());
        ASSERT_FALSE(drops.empty());
    }

    // Drags a tool over each problem in turn and rests there until the tool's hit has landed.
    void work(ItemBase* tool, const std::vector<MonsterBase*>& over) {
        grab(tool);
        for (MonsterBase* problem : over) {
            moveTo(worldOf(problem), 8);
            hold(40);
        }
    }

    void shampooAll() {
        work(shampoo, foams);
        lift();
    }
    void rinseAll() {
        work(shower, foams);
        lift();
    }

    ItemBase* shampoo = nullptr;
    ItemBase* shower = nullptr;
    ItemBase* dryer = nullptr;
    std::vector<MonsterBase*> problems, foams, drops;
};

TEST_F(WashingTest, ShampooFoamsEverySpotAndMakesTheShowerUsable) {
    EXPECT_EQ(state(1), EGameItemState_Wait);
    work(shampoo, foams);
    for (MonsterBase* foam : foams) {
        EXPECT_EQ(foam->getWashStage(), 1);
        EXPECT_TRUE(foam->getMonsterVisual());
    }
    EXPECT_EQ(use(0), EItemUse_Done);
    EXPECT_EQ(player()->toolMoveScratch, static_cast<int>(foams.size()));
    EXPECT_EQ(reflists, 0);
    lift();
    EXPECT_EQ(state(0), EGameItemState_CompleteUse);
    EXPECT_EQ(state(1), EGameItemState_Usable);
    EXPECT_EQ(reflists, 1);
}

TEST_F(WashingTest, AToolFliesHomeAfterRelease) {
    const Vec2 home = shampoo->getHomePosition();
    grab(shampoo);
    moveTo(Vec2(320, 500), 6);
    EXPECT_EQ(shampoo->getIcon()->getPosition(), Vec2(320, 500));
    // While held the tool shows its working animation in place of the icon.
    EXPECT_EQ(shampoo->getIcon()->getOpacity(), 0);
    EXPECT_TRUE(shampoo->getHitAniNode()->isVisible());
    lift();
    game.frames(15);
    const Vec2 halfway = shampoo->getIcon()->getPosition();
    EXPECT_NE(halfway, home);
    EXPECT_NE(halfway, Vec2(320, 500));
    game.frames(20);
    EXPECT_EQ(shampoo->getIcon()->getPosition(), home);
    EXPECT_EQ(shampoo->getHitAniNode()->getPosition(), home);
    EXPECT_EQ(shampoo->getIcon()->getOpacity(), 255);
    EXPECT_FALSE(shampoo->getHitAniNode()->isVisible());
    EXPECT_EQ(shampoo->getToolState(), EItemTool_Idle);
    // Nothing was foamed: the shampoo's job has not started.
    EXPECT_EQ(use(0), EItemUse_None);
    EXPECT_EQ(state(1), EGameItemState_Wait);
}

TEST_F(WashingTest, ShowerBeforeAnyFoamChangesNothing) {
    auto* leaves = customer->getRoot()->findChildByName("zangfa_03");
    grab(shower);
    for (MonsterBase* foam : foams) {
        moveTo(worldOf(foam), 8);
        hold(40);
    }
    lift();
    EXPECT_EQ(leaves->getOpacity(), 255);
    for (MonsterBase* foam : foams)
        EXPECT_EQ(foam->getWashStage(), 0);
    EXPECT_NE(use(1), EItemUse_Done);
}

TEST_F(WashingTest, ShowerRinsesTheFoamShowsTheDropsAndCleansTheHair) {
    shampooAll();
    auto* dust = customer->getRoot()->findChildByName("zangfa_02");
    auto* leaves = customer->getRoot()->findChildByName("zangfa_03");
    ASSERT_NE(dust, nullptr);
    ASSERT_NE(leaves, nullptr);
    for (MonsterBase* drop : drops)
        EXPECT_FALSE(drop->getMonsterVisual());

    grab(shower);
    moveTo(worldOf(foams.front()), 8);
    for (MonsterBase* drop : drops)
        EXPECT_TRUE(drop->getMonsterVisual());
    hold(40);
    // One spot rinsed: the overlays fade by that share.
    if (foams.size() > 1) {
        EXPECT_EQ(foams.front()->getWashStage(), 2);
        const int share = static_cast<int>((1 - 1.0f / static_cast<float>(foams.size())) * 255);
        hold(1);
        EXPECT_EQ(leaves->getOpacity(), share);
    }
    for (size_t i = 1; i < foams.size(); ++i) {
        moveTo(worldOf(foams[i]), 8);
        hold(40);
    }
    hold(1);
    for (MonsterBase* foam : foams) {
        EXPECT_EQ(foam->getWashStage(), 2);
        EXPECT_FALSE(foam->getMonsterVisual());
    }
    EXPECT_EQ(use(1), EItemUse_Done);
    EXPECT_EQ(leaves->getOpacity(), 0);
    EXPECT_EQ(dust->getOpacity(), 0);
    const int before = reflists;
    lift();
    EXPECT_EQ(state(1), EGameItemState_CompleteUse);
    EXPECT_EQ(state(2), EGameItemState_Usable);
    EXPECT_EQ(reflists, before + 1);
}

TEST_F(WashingTest, DryerHidesEveryDropThenTheHairShows) {
    shampooAll();
    rinseAll();
    for (MonsterBase* drop : drops)
        ASSERT_TRUE(drop->getMonsterVisual());
    for (Sprite* section : customer->hairSprites())
        EXPECT_FALSE(section->isVisible());

    // A dried drop under the trigger takes the hit as well as a wet one (the first in the list
    // wins), so the dryer comes at each drop from the side away from its neighbours.
    grab(dryer);
    for (MonsterBase* drop : drops) {
        Vec2 away;
        for (MonsterBase* other : drops)
            if (other != drop && worldOf(other).distance(worldOf(drop)) < 80)
                away = away + (worldOf(drop) - worldOf(other));
        const float length = away.length();
        moveTo(worldOf(drop) + (length > 0 ? away * (25 / length) : Vec2()), 8);
        hold(40);
    }
    for (MonsterBase* drop : drops)
        EXPECT_EQ(drop->getWashStage(), 1);
    // Every drop is gone, but the hair is only dry at the next trigger that sees them all gone.
    if (use(2) != EItemUse_Done) hold(2);
    EXPECT_EQ(use(2), EItemUse_Done);
    EXPECT_EQ(state(2), EGameItemState_CompleteUse);
    EXPECT_EQ(state(3), EGameItemState_Usable);
    for (Sprite* section : customer->hairSprites())
        EXPECT_TRUE(section->isVisible());
    lift();
}

// The drops counted at a trigger: with ten, nine dried (0.9 in single precision, 0.89999998) is
// below 0.9 and the hair is not dry yet; with twenty, nineteen dried (0.95) is enough.
TEST_F(WashingTest, DryerNeedsNineInTenDropsGoneComparedExactly) {
    struct Case {
        int drops;
        bool dryAtFirstTrigger;
    };
    for (const Case c : {Case{10, false}, Case{20, true}}) {
        SCOPED_TRACE(c.drops);
        ItemBase* fresh = addTool(2, Vec2(460, 100));
        const Vec2 spot(520, 400);
        // The one still wet first, so that the trigger picks it; the others dried already.
        for (int i = 0; i < c.drops; ++i) {
            MonsterBase* drop = addProblem(EMonster_Shuidi, "res/monster/shuidi_1.png", spot);
            drop->RefreshMonster(i == 0);
            fresh->addMonsterWidget(drop);
        }
        player()->setItemUse(2, 0);
        grab(fresh);
        moveTo(spot, 6);
        EXPECT_EQ(use(2) == EItemUse_Done, c.dryAtFirstTrigger);
        hold(40);
        EXPECT_EQ(use(2), EItemUse_Done);
        lift();
        game.frames(40);
    }
}

TEST_F(WashingTest, DryerDoesNothingOnceDone) {
    player()->setItemUse(2, EItemUse_Done);
    for (MonsterBase* drop : drops)
        drop->RefreshMonster(true);
    grab(dryer);
    moveTo(worldOf(drops.front()), 8);
    hold(40);
    EXPECT_EQ(dryer->getToolState(), EItemTool_Held);
    EXPECT_TRUE(drops.front()->getMonsterVisual());
    lift();
}
