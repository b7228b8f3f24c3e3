/*
 * Checks how a dress, a top and a bottom displace each other on the customer. Picks are made by
 * calling RefreshItemAndMonsterImage directly, without touches, and the outcome is read back from
 * the skeleton's slot alphas and the player record.
 */
#include "ToolsFixture.h"

#include "Entity/RoleSpine.h"
#include "stage/skeleton/Skeleton.h"
#include "stage/skeleton/SkeletonAnimation.h"

using namespace stage;

class DressToolsTest : public ToolsTest {
  protected:
    // Returns -1 when the record or slot is missing, a value that matches neither the 0 of a
    // hidden slot nor the 1 of a shown one, so the caller's comparison fails as well.
    float slotAlpha(int roleSpineId) {
        const RoleSpine* record = player()->roleSpineList->getRoleSpineByID(roleSpineId);
        EXPECT_NE(record, nullptr);
        Slot* slot = record ? customer->getSkeleton()->findSlot(record->BslotName) : nullptr;
        EXPECT_NE(slot, nullptr);
        return slot ? slot->color.a : -1;
    }
};

// RoleSpine 60 is the top's slot, 61 the bottom's, 62 the dress's.
TEST_F(DressToolsTest, ATopAfterADressPutsTheSavedBottomBack) {
    openRoom(2, 20);
    ASSERT_NE(customer->getSkeleton(), nullptr);
    ItemBase* top = addTool(33, Vec2(100, 100));
    ItemBase* bottom = addTool(34, Vec2(220, 100));
    ItemBase* dress = addTool(42, Vec2(340, 100));
    placeProblems(2);
    ASSERT_EQ(top->getMonsters().size(), 1u);
    ASSERT_EQ(bottom->getMonsters().size(), 1u);

    dress->RefreshItemAndMonsterImage(140);
    EXPECT_TRUE(player()->outfitFlag);
    EXPECT_EQ(slotAlpha(62), 1);
    EXPECT_EQ(slotAlpha(61), 0);
    EXPECT_TRUE(player()->GetsubItemStatusByID(42, 140));
    EXPECT_EQ(use(42), EItemUse_Done);

    // Picking a top while outfitFlag is set has to do three things: clear the flag, hide the dress
    // and show both halves, although only the top was chosen.
    top->RefreshItemAndMonsterImage(98);
    EXPECT_FALSE(player()->outfitFlag);
    EXPECT_EQ(player()->savedTopVariant, 98);
    EXPECT_EQ(slotAlpha(60), 1);
    EXPECT_EQ(slotAlpha(61), 1) << "the saved bottom (105) is worn again";
    EXPECT_EQ(slotAlpha(62), 0);
    EXPECT_FALSE(top->getMonsters().front()->getPicture()->isVisible());
    EXPECT_GT(returns, 0);

    // No dress in between: the next bottom is only saved.
    bottom->RefreshItemAndMonsterImage(106);
    // The bottom's pick changes its own saved variant and leaves the top's 98 alone.
    EXPECT_EQ(player()->savedBottomVariant, 106);
    EXPECT_EQ(player()->savedTopVariant, 98);
}
