/*
 * Drives monsters from a hand-made record to the end of their reactions and checks what is left. A
 * record goes through the factory, the resulting monster is put into the scene, a fake tool hits
 * it through onHitStart, and the game clock is stepped before anything is read. The stepping
 * matters because a reaction runs over time: scale, position and removal are only final once it
 * has ended. The fake tool logs the calls the monster makes back to it, so the tests can check
 * both sides of a hit.
 */
#include "MonstersFixture.h"

#include "Entity/ItemSubMenu.h"
#include "GUI/Game/Monster/MonsterReplace.h"
#include "stage/core/Sprite.h"
#include "stage/ui/ImageView.h"

#include <algorithm>
#include <cstring>

using stage::Vec2;

// Calls the factory directly, so a refused type can be told from a made one. Types -1 and 26 must
// give null and log exactly one refusal, while the others must log none.
TEST_F(MonstersTest, FactoryPicksTheClassByType) {
    struct Case {
        int type;
        const char* cls; // null: nothing is made
    };
    const Case cases[] = {
        {-2, "MonsterGeneral"},
        {-1, nullptr},
        {0, "MonsterPaomo"},
        {1, "MonsterShader"},
        {2, "MonsterChuifengji"},
        {3, "MonsterReplace"},
        {4, "MonsterGeneral"},
        {5, "MonsterShader"},
        {6, "MonsterDouDou"},
        {7, "MonsterShader"},
        {11, "MonsterShader"},
        {12, "MonsterReplace"},
        {13, "MonsterShader"},
        {15, "MonsterShader"},
        {16, "MonsterReplace"},
        {25, "MonsterReplace"},
        {26, nullptr},
        {27, "MonsterGeneral"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto m = record(c.type);
        // Board mode and brush are filled in for every row, so a board that appears or stays away
        // is decided by the class alone and not by missing data.
        m->GraphicsBoardMode = 3;
        m->BrushImg = "res/monster/brush_round.png";
        // Made afresh in each round and before Create, so the count covers this one type.
        testsupport::ExpectLog refused("MonsterFactory function:Create");
        MonsterBase* monster = MonsterFactory::getInstance()->Create(m.get());
        if (!c.cls) {
            EXPECT_EQ(monster, nullptr);
            EXPECT_EQ(refused.count(), 1);
            continue;
        }
        ASSERT_NE(monster, nullptr);
        EXPECT_STREQ(monster->typeName(), c.cls);
        EXPECT_EQ(refused.count(), 0);
        EXPECT_EQ(monster->hasGraphicsBoard(), std::strcmp(c.cls, "MonsterShader") == 0);
        // Only the pimple starts shown.
        EXPECT_EQ(monster->getMonsterVisual(), c.type == 6);
    }
}

TEST_F(MonstersTest, PictureTakesTheRecordsLook) {
    auto m = record(20, "res/monster/worn_37.png");
    m->Flag = 1;
    // The record holds scale in tenths: 5 becomes a picture scale of 0.5. Rotation is taken over
    // unchanged.
    m->Scale = 5;
    m->Rotation = 30;
    m->Visible = false;
    MonsterBase* monster = place(m.get());
    ASSERT_NE(monster, nullptr);
    stage::ui::ImageView* pic = monster->getPicture();
    ASSERT_NE(pic, nullptr);
    EXPECT_FLOAT_EQ(pic->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(pic->getRotation(), 30);
    EXPECT_FALSE(pic->isVisible());
    EXPECT_TRUE(pic->getRenderer()->isFlippedX()); // type 20 with flag 1 is mirrored
    EXPECT_EQ(monster->getContentSize(), pic->getContentSize());

    // The type stays 20 and only the flag changes, which shows that both are needed for mirroring.
    // The second monster is built from the changed record.
    m->Flag = 0;
    MonsterBase* plain = place(m.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->getPicture()->getRenderer()->isFlippedX());
}

// The image "NA" and an image that can't be found are different cases. The first still gives a
// monster, with no picture and an empty size, and hits neither cost it life nor reach the tool.
// The second gives no monster at all.
TEST_F(MonstersTest, WithoutPictureAProblemIgnoresHitsAndAMissingPictureMakesNone) {
    auto m = record(4, "NA", 1);
    MonsterBase* monster = place(m.get());
    ASSERT_NE(monster, nullptr);
    FakeTool tool;
    EXPECT_EQ(monster->getPicture(), nullptr);
    EXPECT_EQ(monster->getContentSize(), stage::Size());
    monster->onHitStart(tool.item(), EHitProcess_Hit, true);
    // Longer than the 0.6 seconds in which the other tests see a reaction finish, so a late effect
    // would show here too.
    game.seconds(1);
    EXPECT_EQ(monster->getLife(), 1);
    EXPECT_EQ(monster->getParent(), scene);
    EXPECT_TRUE(tool.calls.empty());

    testsupport::ExpectLog missing("nothing_here.png");
    testsupport::ExpectLog refused("MonsterFactory function:Create");
    EXPECT_EQ(MonsterFactory::getInstance()->Create(record(4, "res/monster/nothing_here.png").get()),
              nullptr);
    EXPECT_GE(missing.count(), 1);
    EXPECT_EQ(refused.count(), 1);
}

// One hit of each process on a fresh problem, and what it looks like once the reaction is over.
TEST_F(MonstersTest, EachProcessEndsInItsState) {
    // doneNum is the life before the hit, and the fields after it are what must hold afterwards.
    // Shrink and fade follow the share of life left: from 3 to 2 gives scale 2/3 and opacity 255 *
    // 2 / 3 = 170. Drop moves the picture even with a life left, but slide away moves it only on
    // the last one. Processes 7 and -1 cost no life.
    struct Case {
        const char* name;
        int process;
        int doneNum;
        int life;
        float scale;
        int opacity;
        Vec2 position;
        bool removed;
    };
    const Case cases[] = {
        {"hit", 0, 2, 1, 1, 255, {0, 0}, false},
        {"last hit", 0, 1, 0, 1, 255, {0, 0}, true},
        {"shrink", 1, 3, 2, 2.0f / 3, 255, {0, 0}, false},
        {"fade", 2, 3, 2, 1, 170, {0, 0}, false},
        {"drop", 3, 2, 1, 1, 255, {0, -150}, false},
        {"slide away, lives left", 4, 2, 1, 1, 255, {0, 0}, false},
        {"slide away", 4, 1, 0, 0, 255, {-80, 0}, true},
        {"no such process", 7, 2, 2, 1, 255, {0, 0}, false},
        {"complete", -1, 2, 2, 1, 255, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = record(4, "res/monster/paomo_1.png", c.doneNum);
        // The counted reference keeps the monster alive after it has left the scene, since its
        // life and picture are still read then.
        stage::RefPtr<MonsterBase> monster = place(m.get());
        ASSERT_NE(monster, nullptr);
        FakeTool tool;
        monster->onHitStart(tool.item(), static_cast<EGameItemHitProcessId>(c.process), false);
        game.seconds(0.6f);
        stage::ui::ImageView* pic = monster->getPicture();
        EXPECT_EQ(monster->getLife(), c.life);
        EXPECT_NEAR(pic->getScaleX(), c.scale, 1e-4);
        EXPECT_EQ(pic->getOpacity(), c.opacity);
        EXPECT_NEAR(pic->getPosition().x, c.position.x, 1e-3);
        EXPECT_NEAR(pic->getPosition().y, c.position.y, 1e-3);
        EXPECT_EQ(monster->getParent() == nullptr, c.removed);
        // Hidden has two causes: the monster was removed, or the completing process -1 hid the
        // picture while the monster stayed in the scene.
        EXPECT_EQ(pic->isVisible(), !c.removed && c.process != -1);
        const std::vector<std::string> removal{"removeHitMonster"};
        if (c.removed) {
            EXPECT_EQ(tool.calls, removal);
            EXPECT_EQ(tool.removed, std::vector<MonsterBase*>{monster.get()});
        }
        // Rows that don't end in removal would otherwise leave their monster in the scene for the
        // next row.
        if (monster->getParent()) monster->removeFromParent();
    }
}

// Each round sends two hits, but only the first counts, so six hits use up exactly three lives.
// The second comes 0.2 seconds in, and the remaining 0.4 seconds let the reaction finish before
// the scale is read.
TEST_F(MonstersTest, ShrinkTakesThreeHitsAndIgnoresHitsDuringAReaction) {
    auto m = record(4, "res/monster/paomo_1.png", 3);
    stage::RefPtr<MonsterBase> monster = place(m.get());
    ASSERT_NE(monster, nullptr);
    FakeTool tool;
    const float expected[] = {2.0f / 3, 1.0f / 3, 0};
    for (float scale : expected) {
        monster->onHitStart(tool.item(), EHitProcess_Shrink, true);
        game.seconds(0.2f);
        const int life = monster->getLife();
        monster->onHitStart(tool.item(), EHitProcess_Shrink, true); // still shrinking: ignored
        EXPECT_EQ(monster->getLife(), life);
        game.seconds(0.4f);
        EXPECT_NEAR(monster->getPicture()->getScaleX(), scale, 1e-4);
    }
    EXPECT_EQ(monster->getLife(), 0);
    EXPECT_EQ(monster->getParent(), nullptr);
    // Reported back at the end of the last reaction (notify set), forgotten the frame after.
    const std::vector<std::string> calls{"TargetEnd", "removeHitMonster"};
    EXPECT_EQ(tool.calls, calls);
}

TEST_F(MonstersTest, SlideAwayWaitsForTheLastLife) {
    auto m = record(4, "res/monster/paomo_1.png", 2);
    stage::RefPtr<MonsterBase> monster = place(m.get());
    ASSERT_NE(monster, nullptr);
    FakeTool tool;
    // With two lives this hit only costs one: the picture must be back at, or still on, its place
    // and the monster in the scene. The same hit again takes the last life and removes it.
    monster->onHitStart(tool.item(), EHitProcess_SlideAway, false);
    game.seconds(0.5f);
    EXPECT_EQ(monster->getLife(), 1);
    EXPECT_EQ(monster->getPicture()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(monster->getParent(), scene);
    monster->onHitStart(tool.item(), EHitProcess_SlideAway, false);
    game.seconds(0.5f);
    EXPECT_EQ(monster->getParent(), nullptr);
    EXPECT_EQ(tool.calls, std::vector<std::string>{"removeHitMonster"}); // no notify: no TargetEnd
}

TEST_F(MonstersTest, CompletingHitFinishesTheToolWhateverTheLife) {
    auto m = record(4, "res/monster/paomo_1.png", 5);
    MonsterBase* monster = place(m.get());
    ASSERT_NE(monster, nullptr);
    FakeTool tool(22);
    // The id matches the one given to the fake tool, so the state read below belongs to the tool
    // that hits.
    player()->setItemUse(22, 1);
    monster->onHitStart(tool.item(), EHitProcess_Complete, false);
    // Two frames are enough for the picture to hide and the tool to get TouchEnd, but the item's
    // state must still be 1. It turns to 3 only after the further half second, and the five lives
    // are untouched.
    game.frames(2);
    EXPECT_FALSE(monster->getPicture()->isVisible());
    EXPECT_EQ(tool.calls, std::vector<std::string>{"TouchEnd"});
    EXPECT_EQ(player()->getItemUse(22), 1); // done half a second later
    game.seconds(0.5f);
    EXPECT_EQ(player()->getItemUse(22), 3);
    EXPECT_EQ(monster->getLife(), 5);
    EXPECT_EQ(monster->getParent(), scene);
}

// The last life takes the problem out of the visit, and its record out of the Player's list.
TEST_F(MonstersTest, FinishedProblemLeavesThePlayersList) {
    // Asks for the list again on every call instead of keeping the pointer, and treats a null list
    // as not holding the id.
    const auto has = [](int id) {
        MonsterList::Problems* drops = player()->monsterList->getMonsters(0, EMonster_Shuidi);
        return drops && std::any_of(drops->begin(), drops->end(),
                                    [id](const stage::RefPtr<Monster>& m) { return m->ID == id; });
    };
    MonsterList::Problems* drops = player()->monsterList->getMonsters(0, EMonster_Shuidi);
    ASSERT_TRUE(drops && !drops->empty());
    Monster* first = drops->front().get();
    // Copied now because the record leaves the list below and must not be read through the pointer
    // afterwards.
    const int id = first->ID;
    // The test needs a record with a single life, so that one hit is already the last.
    ASSERT_EQ(first->DoneNum, 1);
    MonsterBase* monster = place(first);
    ASSERT_NE(monster, nullptr);
    FakeTool tool;
    monster->onHitStart(tool.item(), EHitProcess_Drop, false);
    game.seconds(0.3f);
    EXPECT_TRUE(has(id)); // not before the reaction is over
    game.seconds(0.3f);
    EXPECT_FALSE(has(id));
    // The neighbouring record must survive, so only the finished one was taken out.
    EXPECT_TRUE(has(id + 1));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MonstersTest, ReplacedItemShowsTheVariantsPicture) {
    auto m = record(12, "res/monster/head_acc.png", -1);
    // Starts hidden, so the visibility check below proves that changing the image also shows the
    // picture.
    m->Visible = false;
    MonsterBase* monster = place(m.get());
    ASSERT_NE(monster, nullptr);
    const ItemSubMenu* entry = player()->itemSubMenuList->getItemSubMenuByID(1);
    ASSERT_NE(entry, nullptr);
    monster->ChangeMonsterImage(1);
    EXPECT_EQ(monster->getPicture()->getFile(), entry->Image);
    EXPECT_TRUE(monster->getPicture()->isVisible());

    testsupport::ExpectLog missing("MonsterReplace function:ChangeMonsterImage");
    // An id without an entry logs once and leaves the previous variant's picture in place.
    monster->ChangeMonsterImage(99999);
    EXPECT_EQ(missing.count(), 1);
    EXPECT_EQ(monster->getPicture()->getFile(), entry->Image);
}
