/*
 * Checks how foam, a pimple and a drop answer tool hits depending on their wash stage. Each test
 * places one problem made by the factory, hits it through a FakeTool and steps the clock to
 * moments where the picture's scale, position or opacity is known. The order of hits matters: one
 * that comes too early must change nothing.
 */
#include "MonstersFixture.h"

#include "GUI/Game/Monster/MonsterChuifengji.h"
#include "GUI/Game/Monster/MonsterPaomo.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/ImageView.h"

using stage::Vec2;

TEST_F(MonstersTest, FoamIsFoamedThenRinsed) {
    auto m = record(EMonster_Paomo, "res/monster/paomo_2.png");
    // Starts hidden, so that it is the foam hit that brings it into view.
    m->Visible = false;
    MonsterBase* foam = place(m.get());
    ASSERT_NE(foam, nullptr);
    stage::ui::ImageView* pic = foam->getPicture();
    FakeTool shampoo, shower;

    foam->onHitStart(shower.item(), EHitProcess_Rinse, false); // nothing to rinse yet
    EXPECT_EQ(foam->getWashStage(), 0);
    foam->onHitStart(shampoo.item(), EHitProcess_Foam, false);
    EXPECT_TRUE(foam->getMonsterVisual());
    EXPECT_TRUE(pic->isVisible());
    EXPECT_EQ(foam->getWashStage(), 1);
    game.seconds(0.5f);
    // The picture swells to 2.0 in the first half second and settles at 1.2 in the next.
    EXPECT_NEAR(pic->getScaleX(), 2.0f, 1e-4);
    game.seconds(0.5f);
    EXPECT_NEAR(pic->getScaleX(), 1.2f, 1e-4);

    foam->onHitStart(shower.item(), EHitProcess_Rinse, false);
    // The flag drops at the hit itself, while the picture still needs about 0.6 s to slide down
    // before it is hidden and put back.
    EXPECT_FALSE(foam->getMonsterVisual());
    EXPECT_EQ(foam->getWashStage(), 2);
    game.seconds(0.25f);
    EXPECT_NEAR(pic->getPosition().y, -25, 1.0);
    game.seconds(0.35f);
    // Back in place, hidden and opaque: ready for the next wash. Foam is never removed.
    EXPECT_EQ(pic->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(pic->isVisible());
    EXPECT_EQ(pic->getOpacity(), 255);
    EXPECT_EQ(foam->getParent(), scene);
    EXPECT_EQ(foam->getLife(), 1);

    // A room reset rinses shown foam away but keeps the stage.
    foam->onHitStart(shampoo.item(), EHitProcess_Foam, false);
    foam->initMonsterStatus();
    EXPECT_FALSE(foam->getMonsterVisual());
    EXPECT_EQ(foam->getWashStage(), 1);
    game.seconds(0.6f);
    EXPECT_FALSE(pic->isVisible());
}

TEST_F(MonstersTest, PimpleIsSqueezedBeforeItFades) {
    // The 2 becomes the pimple's life, so two fades are needed.
    auto m = record(EMonster_DouDou, "res/monster/doudou_1.png", 2);
    MonsterBase* pimple = place(m.get());
    ASSERT_NE(pimple, nullptr);
    stage::ui::ImageView* pic = pimple->getPicture();
    FakeTool squeeze, dab;

    pimple->onHitStart(dab.item(), EHitProcess_Fade, false); // not squeezed yet: nothing
    game.seconds(0.2f);
    EXPECT_EQ(pimple->getLife(), 2);
    EXPECT_EQ(pic->getOpacity(), 255);

    pimple->onHitStart(squeeze.item(), EHitProcess_Pop, false);
    EXPECT_EQ(pimple->getWashStage(), 1);
    EXPECT_EQ(pic->getFile(), "res/makeup/monster_doudou02.png");

    // Both hits fall in the same frame and only the first counts: life goes from 2 to 1, and
    // opacity loses one half, 255 to 127.
    pimple->onHitStart(dab.item(), EHitProcess_Fade, false);
    pimple->onHitStart(dab.item(), EHitProcess_Fade, false); // while fading: ignored
    game.seconds(0.2f);
    EXPECT_EQ(pimple->getLife(), 1);
    EXPECT_EQ(pic->getOpacity(), 127);
    EXPECT_EQ(pimple->getWashStage(), 2);
    pimple->onHitStart(dab.item(), EHitProcess_Fade, false);
    game.seconds(0.2f);
    EXPECT_EQ(pic->getOpacity(), 0);
    EXPECT_EQ(pimple->getParent(), scene); // it fades but stays
    EXPECT_TRUE(dab.calls.empty());
}

TEST_F(MonstersTest, ShownDropKeepsComingBackUntilDried) {
    auto m = record(EMonster_Shuidi, "res/monster/shuidi_1.png");
    m->Visible = false;
    MonsterBase* drop = place(m.get());
    ASSERT_NE(drop, nullptr);
    stage::ui::ImageView* pic = drop->getPicture();
    FakeTool dryer;

    drop->onHitStart(dryer.item(), EHitProcess_Dry, false); // hidden drops are not dried
    EXPECT_EQ(drop->getWashStage(), 0);

    drop->RefreshMonster(true);
    EXPECT_TRUE(drop->getMonsterVisual());
    EXPECT_TRUE(pic->isVisible());
    // The checks at 0.5, 2.0 and 3.1 s after showing follow one turn of the endless loop: popped
    // up, running down, back at the start.
    game.seconds(0.5f);
    EXPECT_NEAR(pic->getScaleX(), 1.2f, 1e-4);
    game.seconds(1.5f); // popped up, one second into running down
    EXPECT_NEAR(pic->getPosition().y, -10, 0.5);
    EXPECT_LT(pic->getOpacity(), 255);
    game.seconds(1.1f); // and up again
    EXPECT_EQ(pic->getPosition(), Vec2(0, 0));
    EXPECT_EQ(pic->getOpacity(), 255);
    EXPECT_TRUE(pic->isVisible());

    drop->onHitStart(dryer.item(), EHitProcess_Dry, false);
    EXPECT_FALSE(drop->getMonsterVisual());
    EXPECT_FALSE(pic->isVisible());
    EXPECT_EQ(drop->getWashStage(), 1);
    // An action left running would bring the picture back. The check at the end, 3.2 s after
    // drying, comes later than a full turn of the loop.
    EXPECT_EQ(pic->getNumberOfRunningActions(), 0u);
    // The drop bursts into a splash around its centre, and the splash leaves nothing behind.
    stage::SkeletonAnimation* splash = nullptr;
    for (stage::Node* child : drop->getChildren())
        if (auto* s = dynamic_cast<stage::SkeletonAnimation*>(child)) splash = s;
    ASSERT_NE(splash, nullptr);
    game.seconds(0.2f);
    // Bounds are relative to the drop, so (0, 0) is its centre. Once the splash has played out the
    // node is still there, but its bounds have no width.
    const stage::Rect burst = splash->getAttachmentBounds();
    EXPECT_GT(burst.size.width, 40);
    EXPECT_LT(burst.size.width, 100);
    EXPECT_TRUE(burst.containsPoint(Vec2(0, 0)));
    game.seconds(3);
    EXPECT_FALSE(pic->isVisible());
    EXPECT_EQ(splash->getAttachmentBounds().size.width, 0);
}
