/*
 * Plays the face tools through the simulated finger and checks the life, wash stage and painted
 * coverage of the problems, plus each tool's use and state. Tools form a chain: finishing one
 * makes the next usable, and lifting the finger marks the finished one complete. Checks made
 * before and after a lift therefore expect different things.
 */
#include "ToolsFixture.h"

#include "Entity/ItemSubMenu.h"
#include "stage/ui/ImageView.h"

using namespace stage;

class FaceToolsTest : public ToolsTest {
  protected:
    // Holds the finger on a point until `done` or `limit` frames, one move a frame; the frames it took.
    template <typename F> int holdUntil(F done, int limit) {
        // The condition is tested after each frame, so success is at least 1 and a timeout is -1;
        // callers check for a result above 0.
        for (int i = 1; i <= limit; ++i) {
            hold(1);
            if (done()) return i;
        }
        return -1;
    }

    // Strokes the finger across a rectangle, row by row.
    void scrub(const Rect& area, float step) {
        // The direction flips after every row, so the next row starts on the side where the last
        // one ended. Each row costs 15 frames: an area 100 high with step 8 takes 13 rows, 195
        // frames. The step must be above 0 or the loop never ends.
        bool right = true;
        for (float y = area.getMinY(); y <= area.getMaxY(); y += step) {
            moveTo(Vec2(right ? area.getMinX() : area.getMaxX(), y), 3);
            moveTo(Vec2(right ? area.getMaxX() : area.getMinX(), y), 12);
            right = !right;
        }
    }
};

// The hit lands when the tool's hit animation ends; a hit that lands while the problem still
// shows its last reaction (0.5 s) is lost.
TEST_F(FaceToolsTest, HitsDuringAReactionAreIgnored) {
    openRoom(1);
    ItemBase* dabber = addTool(15, Vec2(100, 100));
    MonsterBase* spot = addProblem(4, "res/monster/doudou_1.png", Vec2(480, 300), 3);
    dabber->addMonsterWidget(spot);
    grab(dabber);
    moveTo(Vec2(480, 300), 6);
    ASSERT_GT(holdUntil([&] { return spot->getLife() == 2; }, 60), 0);
    EXPECT_TRUE(spot->isReacting());
    // The next hit (a 24-frame animation, started on the next move) ends while the 30-frame fade
    // still runs.
    hold(27);
    // 27 frames lie past the 24-frame hit and short of the 30-frame fade, so a life still at 2
    // means the hit was dropped, not that it is pending.
    EXPECT_EQ(spot->getLife(), 2);
    EXPECT_GT(holdUntil([&] { return spot->getLife() == 1; }, 60), 0);
    lift();
}

TEST_F(FaceToolsTest, PimplesAreSqueezedThenMoreThanFourDabbedIsEnough) {
    openRoom(1);
    ItemBase* squeezer = addTool(44, Vec2(100, 100));
    ItemBase* dabber = addTool(15, Vec2(220, 100));
    std::vector<MonsterBase*> pimples;
    // Each pimple is registered with both tools, so the stage set by the squeezer is what the
    // dabber finds. They stand 80 apart, from x 120 to 520.
    for (int i = 0; i < 6; ++i) {
        MonsterBase* pimple =
            addProblem(EMonster_DouDou, "res/monster/doudou_1.png", Vec2(120 + 80 * i, 400), 2);
        squeezer->addMonsterWidget(pimple);
        dabber->addMonsterWidget(pimple);
        pimples.push_back(pimple);
    }
    EXPECT_EQ(state(15), EGameItemState_Wait);

    // Dabbing before squeezing changes nothing.
    grab(dabber);
    moveTo(Vec2(120, 400), 6);
    // 40 frames leave room for a whole 24-frame hit, so the unchanged stage and life show a
    // refused hit, not one that came too late.
    hold(40);
    lift();
    EXPECT_EQ(pimples[0]->getWashStage(), 0);
    EXPECT_EQ(pimples[0]->getLife(), 2);

    grab(squeezer);
    for (MonsterBase* pimple : pimples) {
        moveTo(worldOf(pimple), 6);
        hold(30);
        EXPECT_EQ(pimple->getWashStage(), 1);
    }
    hold(15);
    // All six are squeezed, so the tool counts as done and the dabber opens while the finger is
    // still down; the completed state comes only with the lift.
    EXPECT_EQ(use(44), EItemUse_Done);
    EXPECT_EQ(state(15), EGameItemState_Usable);
    lift();
    EXPECT_EQ(state(44), EGameItemState_CompleteUse);

    grab(dabber);
    // Five of the six are dabbed, the smallest number above four. The sixth stays at stage 1,
    // which proves that the tool finished without it.
    for (int i = 0; i < 5; ++i) {
        moveTo(worldOf(pimples[static_cast<size_t>(i)]), 6);
        hold(30);
    }
    hold(15);
    EXPECT_EQ(pimples[5]->getWashStage(), 1);
    EXPECT_EQ(use(15), EItemUse_Done);
    EXPECT_EQ(state(16), EGameItemState_Usable);
    lift();
    EXPECT_EQ(state(15), EGameItemState_CompleteUse);
    // A pimple fades but stays on the face.
    for (MonsterBase* pimple : pimples)
        EXPECT_NE(pimple->getParent(), nullptr);
}

TEST_F(FaceToolsTest, LipstickCoversTheLipsAndTheRemoverTakesItOff) {
    openRoom(1);
    ItemBase* lipstick = addTool(18, Vec2(100, 100));
    ItemBase* remover = addTool(19, Vec2(220, 100));
    std::vector<MonsterBase*> placed = placeProblems(1);
    ASSERT_EQ(lipstick->getMonsters().size(), 1u);
    MonsterBase* lips = lipstick->getMonsters().front().get();
    const Size size = lips->getPicture()->getContentSize();
    const Vec2 at = worldOf(lips);
    // worldOf is taken as the centre, so half the size is subtracted to get the corner: an 80 x 40
    // picture at (300, 400) starts at (260, 380).
    const Rect area(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);

    lipstick->RefreshItemAndMonsterImage(2);
    EXPECT_EQ(use(18), EItemUse_Using);
    grab(lipstick);
    scrub(area, 8);
    lift();
    EXPECT_TRUE(lips->getCurrMonsterGraphicsNotZeroPixel());
    EXPECT_EQ(use(18), EItemUse_Done);
    EXPECT_EQ(player()->GetsubItemByID(18), 2);
    EXPECT_TRUE(player()->GetsubItemStatusByID(18, 2));

    grab(remover);
    scrub(area, 8);
    lift();
    EXPECT_TRUE(lips->getCurrMonsterClearPixel());
    // The remover undoes the lipstick's record: it is tool 18 whose use returns to none and whose
    // variant 2 is cleared.
    EXPECT_EQ(use(18), EItemUse_None);
    EXPECT_FALSE(player()->GetsubItemStatusByID(18, 2));
}

TEST_F(FaceToolsTest, HeadAccessoryIsPickedNotDragged) {
    openRoom(0);
    ItemBase* accessory = addTool(12, Vec2(100, 100));
    placeProblems(0);
    ASSERT_EQ(accessory->getMonsters().size(), 1u);
    MonsterBase* worn = accessory->getMonsters().front().get();
    grab(accessory);
    moveTo(Vec2(320, 600), 6);
    lift();
    // The drag must leave the icon at home; the accessory changes only through the picks below.
    EXPECT_EQ(accessory->getIcon()->getPosition(), accessory->getHomePosition());

    accessory->RefreshItemAndMonsterImage(171);
    EXPECT_EQ(hair()->currentAccessory, 171);
    EXPECT_TRUE(worn->getPicture()->isVisible());
    EXPECT_EQ(use(12), EItemUse_Done);
    EXPECT_TRUE(player()->GetsubItemStatusByID(12, 171));
    // Pick 169 takes the accessory off: the stored value becomes -1 and the picture is hidden.
    accessory->RefreshItemAndMonsterImage(169);
    EXPECT_EQ(hair()->currentAccessory, -1);
    EXPECT_FALSE(worn->getPicture()->isVisible());
}

TEST_F(FaceToolsTest, MaskOnThenOffFinishesByCoverage) {
    openRoom(1);
    ItemBase* mask = addTool(16, Vec2(100, 100));
    ItemBase* peel = addTool(17, Vec2(220, 100));
    placeProblems(1);
    ASSERT_EQ(mask->getMonsters().size(), 1u);
    MonsterBase* sheet = mask->getMonsters().front().get();
    const Size size = sheet->getPicture()->getContentSize();
    const Vec2 at = worldOf(sheet);
    const Rect area(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
    // Set by hand because this test skips the dabbing that would otherwise open the mask.
    player()->setItemState(16, EGameItemState_Usable);

    grab(mask);
    scrub(area, 12);
    // One trigger sound a second while painting.
    EXPECT_TRUE(mask->isEffectPlaying());
    lift();
    EXPECT_EQ(use(16), EItemUse_Done);
    EXPECT_EQ(state(16), EGameItemState_CompleteUse);
    EXPECT_EQ(state(17), EGameItemState_Usable);
    // Covering the face must not count for the peel, which works on the same sheet and needs its
    // own strokes.
    EXPECT_NE(use(17), EItemUse_Done);

    grab(peel);
    scrub(area, 12);
    lift();
    EXPECT_TRUE(sheet->getCurrMonsterClearNotZeroPixel());
    EXPECT_EQ(use(17), EItemUse_Done);
    EXPECT_EQ(state(17), EGameItemState_CompleteUse);
}
