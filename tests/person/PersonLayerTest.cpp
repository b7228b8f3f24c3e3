/*
 * Starts the whole game and checks the customer layer: how the figure is built for a room, how
 * hair and wishes are chosen, how tools change her, and how the skeleton is dressed. open stores
 * level, room and role first, since the layer is built from them, then asks UIFactory for the form
 * and adds it to the running scene. Hair state lives in the player's HairData, not in the layer,
 * so tests edit it there and compare sprites, records and attributes with each other. Tests that
 * change the lookup tables put the old values back.
 */
#include "GUI/Game/PersonLayer.h"
#include "Entity/EntityMgr.h"
#include "Entity/Hair.h"
#include "Entity/HairData.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "stage/app/ScriptRunner.h"
#include "stage/base/Json.h"
#include "stage/core/Director.h"
#include "stage/core/Random.h"
#include "stage/core/Scene.h"
#include "stage/core/Sprite.h"
#include "stage/core/UserDefault.h"
#include "stage/render/TextureCache.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "support/FakeHost.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace stage;
using testsupport::GameSession;

namespace {

HairData* hair() {
    return player()->hairData;
}

// Must run before the form is opened, because wishes are drawn from what the level unlocks.
void setLevel(int level) {
    UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL", level);
    UserDefault::getInstance()->flush();
}

// Changes a variant's level lock for the life of the object (the tables outlive a session).
class LockLevel {
  public:
    // The id must exist in the table, as the found entry is read at once.
    LockLevel(int id, int level) : variant_(player()->itemSubMenuList->getItemSubMenuByID(id)) {
        old_ = variant_->LockLeve;
        variant_->LockLeve = level;
    }
    ~LockLevel() { variant_->LockLeve = old_; }
    // A copy would put the old level back when it died, while the first lock is still in use.
    LockLevel(const LockLevel&) = delete;
    LockLevel& operator=(const LockLevel&) = delete;

  private:
    ItemSubMenu* variant_;
    int old_ = 0;
};

// The whole game started headless, with the customer layer of one room in the running scene.
class Customer : public ::testing::Test {
  protected:
    void SetUp() override {
        // Marks the customer as new, so the next form draws fresh hair and a fresh wish instead of
        // keeping the old ones.
        player()->customerWorkedOn = false;
        player()->hairScratch = 0;
    }
    void TearDown() override { player()->customerWorkedOn = false; }
    // A failed open is recorded without stopping the test and null is returned, so callers assert
    // on the result before they use it.
    PersonLayer* open(int room, int level = 1, int role = 0) {
        setLevel(level);
        player()->startRoom = room;
        player()->roleId = role;
        PersonLayer* layer = UIFactory::getInstance()->showPersonForm(role);
        EXPECT_NE(layer, nullptr);
        if (layer) Director::getInstance()->getRunningScene()->addChild(layer, 2);
        game.frames(1);
        return layer;
    }
    // The search goes down through nested nodes. A missing name and a node that is not a sprite
    // fail alike, as the cast gives null for both.
    Sprite* sprite(PersonLayer* layer, const std::string& name) {
        auto* s = dynamic_cast<Sprite*>(layer->getRoot()->findChildByName(name));
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
    // The cache gives the same texture object for the same file, so tests can compare pointers to
    // learn which picture a sprite shows.
    static Texture* picture(const std::string& file) { return TextureCache::getInstance()->addImage(file); }
    static Hair* record(int id) { return player()->hairList->gethairID(id); }

    // Declared before the game, so it is built first and destroyed last.
    testsupport::FakeHost host;
    GameSession game;
};

TEST_F(Customer, HairRoomBuildsTheFigureAsTheLayoutSays) {
    PersonLayer* layer = open(0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(UIManager::getInstance()->findForm(WID_PERSON), layer);
    EXPECT_EQ(UIFactory::getInstance()->showPersonForm(0), nullptr); // one customer at a time
    Node* root = layer->getRoot();
    EXPECT_EQ(root->getLocalZOrder(), 2);
    struct Place {
        const char* node;
        const char* parent;
        int z;
    };
    // Z-orders count among siblings. Within Panel_1, hair5 at 4 lies behind Panel_monst at 5,
    // hair1 and hair4 at 20 lie in front of it, and Panel_monst_fashi at 22 lies over them.
    const Place places[] = {
        {"hair1", "Panel_1", 20},
        {"hair4", "Panel_1", 20},
        {"hair5", "Panel_1", 4},
        {"Panel_monst", "Panel_1", 5},
        {"Panel_monst_fashi", "Panel_1", 22},
        {"girl_1", "Panel_monst", 7},
        {"biyan_left", "Panel_monst", 8},
        {"biyan_rigth", "Panel_monst", 8},
        {"makeup_eye_left", "Panel_monst", 6},
        {"makeup_eye_right", "Panel_monst", 6},
        {"person_yanbai_52", "Panel_monst", 5},
        {"shang", "Panel_monst", 8},
        {"shang_0", "Panel_monst", 8},
        {"zangfa_01", "Panel_monst", 9},
        {"zangfa_02", "Panel_monst", 10},
        {"zangfa_03", "Panel_monst", 11},
        {"Panel_task", "Scene", 0},
        {"Image_1", "Panel_task", 0},
        {"Image_makeup", "Panel_task", 0},
        {"Image_dress", "Panel_task", 0},
        {"Panel_lizi", "Scene", 0},
        {"Panel_per", "Scene", 0},
        {"Panel_1", "Scene", 0},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.node);
        Node* node = root->findChildByName(p.node);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent()->getName(), p.parent);
        EXPECT_EQ(node->getLocalZOrder(), p.z);
    }

    // Washing comes first: the hair waits for the dryer, the dirt shows, she wears the cape.
    ASSERT_EQ(layer->hairSprites().size(), 5u);
    for (Sprite* s : layer->hairSprites())
        EXPECT_FALSE(s->isVisible()) << s->getName();
    for (const char* dirt : {"zangfa_01", "zangfa_02", "zangfa_03"})
        EXPECT_TRUE(sprite(layer, dirt)->isVisible());
    EXPECT_FALSE(sprite(layer, "shang")->isVisible());
    EXPECT_TRUE(sprite(layer, "shang_0")->isVisible());
    EXPECT_TRUE(root->findChildByName("Image_1")->isVisible());
    EXPECT_FALSE(root->findChildByName("Image_dress")->isVisible());
    EXPECT_FALSE(sprite(layer, "biyan_left")->isVisible());
    EXPECT_EQ(layer->getSkeleton(), nullptr);

    // Each section shows its record tinted with its colour; the right-hand twins are mirrored.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Sprite* s = layer->hairSprites()[static_cast<size_t>(i)];
        ASSERT_NE(record(hair()->gethairid(i)), nullptr);
        EXPECT_EQ(s->getTexture(), picture(record(hair()->gethairid(i))->Image));
        EXPECT_EQ(s->getColor(), HairData::hairColor(hair()->readhair(i)[HAIR_COLOR]));
        EXPECT_EQ(s->getScaleX() < 0, i == 1 || i == 3);
    }
    // The dirt pictures are picked by the length of section 0: length 2 shows hair_zangfa_02.png
    // and hair_shuye_02.png.
    const int length = hair()->readhair(0)[HAIR_LENGTH];
    EXPECT_EQ(sprite(layer, "zangfa_01")->getTexture(),
              picture("res/hair/hair_zangfa_0" + std::to_string(length) + ".png"));
    EXPECT_EQ(sprite(layer, "zangfa_01")->getColor(), HairData::hairColor(hair()->colour));
    EXPECT_EQ(sprite(layer, "zangfa_03")->getTexture(),
              picture("res/hair/hair_shuye_0" + std::to_string(length) + ".png"));

    // The wish bubble holds the portrait with the wished hair.
    Node* pos = root->findChildByName("Image_1")->findChildByName("Panel_task_pos");
    ASSERT_NE(pos, nullptr);
    Node* portrait = pos->getChildByTag(66666);
    ASSERT_NE(portrait, nullptr);
    EXPECT_FLOAT_EQ(portrait->getScaleX(), 0.35f);
    EXPECT_FALSE(portrait->findChildByName("shang")->isVisible());
    // Node names count from 1 and sections from 0, so hair3 is checked against section 2 of the
    // wish.
    auto* wished = dynamic_cast<Sprite*>(portrait->findChildByName("hair3"));
    ASSERT_NE(wished, nullptr);
    EXPECT_EQ(wished->getTexture(), picture(record(hair()->getbiaoid(2))->Image));
}

TEST_F(Customer, ExpressionClosesAndOpensTheEyes) {
    PersonLayer* layer = open(0);
    ASSERT_NE(layer, nullptr);
    layer->setPersonExpression(ERoleExpression_CloseEye);
    EXPECT_TRUE(sprite(layer, "biyan_left")->isVisible());
    EXPECT_TRUE(sprite(layer, "biyan_rigth")->isVisible());
    // Placing her (as every room does at start) opens the eyes again.
    layer->setPersonPosition(Vec2(0, 20), 1.1f);
    EXPECT_FALSE(sprite(layer, "biyan_left")->isVisible());
    EXPECT_FALSE(sprite(layer, "biyan_rigth")->isVisible());
    EXPECT_EQ(layer->getRoot()->findChildByName("Panel_1")->getPosition(), Vec2(0, 20));
    layer->setPersonExpression(ERoleExpression_CloseEye);
    layer->setPersonExpression(ERoleExpression_Normal);
    EXPECT_FALSE(sprite(layer, "biyan_left")->isVisible());
}

TEST_F(Customer, BeginnerWishesOnlyATrim) {
    PersonLayer* layer = open(0, 1);
    ASSERT_NE(layer, nullptr);
    // Both the arriving hair and the wish are drawn at random, hence the 40 rounds. The inner loop
    // draws again until length 2 comes up, which leaves room for a trim to 1.
    for (int round = 0; round < 40; ++round) {
        // Arrival length 2 on every section.
        do
            hair()->readbiao();
        while (hair()->length != 2);
        layer->randomBiaoHairFirst();
        for (int i = 0; i < 5; ++i) {
            const std::vector<int> now = hair()->readhair(i), wish = hair()->readBiaohair(i);
            ASSERT_EQ(wish.size(), 5u);
            EXPECT_TRUE(wish[HAIR_LENGTH] == 1 || wish[HAIR_LENGTH] == 2) << wish[HAIR_LENGTH];
            Hair* target = record(hair()->getbiaoid(i));
            Hair* current = record(hair()->gethairid(i));
            ASSERT_NE(target, nullptr);
            ASSERT_NE(current, nullptr);
            // A wish is stored twice, as attributes and as a record id, and the two must agree on
            // the length. Direction, type and curl have to equal those of the current record, so
            // within these fields only the length can differ.
            EXPECT_EQ(target->length, wish[HAIR_LENGTH]);
            EXPECT_EQ(target->Direction, current->Direction);
            EXPECT_EQ(target->type, current->type);
            EXPECT_EQ(target->UnDabo, current->UnDabo);
        }
        // -1 stands for no accessory.
        EXPECT_EQ(hair()->targetAccessory, -1);
        EXPECT_EQ(hair()->currentAccessory, -1);
    }
}

TEST_F(Customer, HairToolsEditTheTouchedSection) {
    PersonLayer* layer = open(0);
    ASSERT_NE(layer, nullptr);
    struct Case {
        const char* rule;
        int tool;
        int length, style, curl; // before
        int wantLength, wantStyle, wantCurl;
    };
    // Length is held between 1 and 4. Style and curl depend on each other: curling a straight
    // section (style 1) gives style 6 with curl 1, whereas a wavy one (style 2) keeps its style.
    // Growing and the bob brush take the curl out, and a trim from length 3 turns style 5 into 6.
    const Case cases[] = {
        {"trim at length 1 stays 1", 3, 1, 1, 0, 1, 1, 0},
        {"trim shortens and a bob turns fluffy", 3, 3, 5, 0, 2, 6, 0},
        {"grow at length 4 stays 4", 5, 4, 1, 0, 4, 1, 0},
        {"grow lengthens and straightens the curl", 5, 2, 2, 1, 3, 2, 0},
        {"curling a straight section makes it fluffy and curled", 4, 3, 1, 0, 3, 6, 1},
        {"curling a wavy section curls it", 4, 3, 2, 0, 3, 2, 1},
        {"bob brush", 9, 2, 2, 1, 2, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const int s = 2;
        player()->hairScratch = s;
        // Style comes before length here, the reverse of the table above.
        hair()->savehairAttribute(s, c.style, c.length, 2, c.curl);
        // The section is not an argument: the tool works on the one stored in hairScratch. The -1
        // is passed for tools that are used here without a variant.
        layer->applyHairTool(c.tool, -1);
        const std::vector<int> after = hair()->readhair(s);
        EXPECT_EQ(after[HAIR_LENGTH], c.wantLength);
        EXPECT_EQ(after[HAIR_TYPE], c.wantStyle);
        EXPECT_EQ(after[HAIR_DABO], c.wantCurl);
        // Attributes, record id and sprite picture have to change together; looking at all three
        // catches a tool that updates only one of them.
        Hair* now = record(hair()->gethairid(s));
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->length, c.wantLength);
        EXPECT_EQ(now->type, c.wantStyle);
        EXPECT_EQ(now->UnDabo, c.wantCurl);
        EXPECT_EQ(layer->hairSprites()[s]->getTexture(), picture(now->Image));
    }

    // Dye: the colour of the variant, the record stays.
    player()->hairScratch = 1;
    const int id = hair()->gethairid(1);
    // Variant 163 stands for colour 2. Colour is a tint on the sprite and does not select another
    // hair record, so the id has to stay.
    layer->applyHairTool(11, 163);
    EXPECT_EQ(hair()->readhair(1)[HAIR_COLOR], 2);
    EXPECT_EQ(hair()->gethairid(1), id);
    EXPECT_EQ(layer->hairSprites()[1]->getColor(), HairData::hairColor(2));

    // Accessories: 169 is "none", which never matches a wish.
    layer->applyHairTool(12, 172);
    // Accessories are stored by variant id, except that 169 is stored as -1.
    EXPECT_EQ(hair()->currentAccessory, 172);
    hair()->targetAccessory = -1;
    layer->applyHairTool(12, 169);
    EXPECT_EQ(hair()->currentAccessory, -1);
}

TEST_F(Customer, ReadHairMinusOneFollowsTheTouchedSection) {
    PersonLayer* layer = open(0);
    ASSERT_NE(layer, nullptr);
    // Different lengths make the two sections distinguishable; otherwise -1 could follow the wrong
    // one unnoticed.
    hair()->savehairtype(0, HAIR_LENGTH, 1);
    hair()->savehairtype(3, HAIR_LENGTH, 4);
    player()->hairScratch = 0;
    EXPECT_EQ(hair()->readhair(-1), hair()->readhair(0));
    player()->hairScratch = 3;
    EXPECT_EQ(hair()->readhair(-1), hair()->readhair(3));
    EXPECT_EQ(hair()->readhair(-1)[HAIR_LENGTH], 4);
    // -1 stands for the touched section, while -2 names nothing and gives an empty list.
    EXPECT_TRUE(hair()->readhair(-2).empty());
}

TEST_F(Customer, Level19WithFourDyesWishesColoursBelowTheLast) {
    PersonLayer* layer = open(0, 19);
    ASSERT_NE(layer, nullptr);
    // Lock the fifth and sixth dye (open at 16 and 19) away: four dyes are left.
    LockLevel fifth(165, 40), sixth(166, 40);
    std::set<int> seen;
    // The set at the end must match exactly, so each allowed colour has to turn up at least once;
    // 60 rounds make a miss very unlikely.
    for (int round = 0; round < 60; ++round) {
        layer->randomBiaoHairData();
        for (int i = 0; i < 5; ++i)
            seen.insert(hair()->readBiaohair(i)[HAIR_COLOR]);
        for (int i = 0; i < 5; ++i) {
            Hair* wished = record(hair()->getbiaoid(i));
            ASSERT_NE(wished, nullptr);
            EXPECT_LE(wished->LeveUnlock, 19);
            // Direction belongs to the section: 0 and 1 need 3, 2 and 3 need 2, and 4 needs 1.
            EXPECT_EQ(wished->Direction, i < 2 ? 3 : (i < 4 ? 2 : 1));
            EXPECT_EQ(hair()->readBiaohair(i)[HAIR_TYPE], wished->type);
        }
        EXPECT_EQ(hair()->targetAccessory, -1); // below level 22
    }
    // The four open dyes stand for colours 0 to 3, and the last of them, 3, must not be drawn.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(Customer, AccessoryWishNeverTakesTheFirstOrLastUnlocked) {
    PersonLayer* layer = open(0, 30);
    ASSERT_NE(layer, nullptr);
    // Level 30 opens 169 and 171 to 177: the wish comes from 171 to 176.
    std::set<int> seen;
    for (int round = 0; round < 80; ++round) {
        layer->randomBiaoHairData();
        seen.insert(hair()->targetAccessory);
        EXPECT_EQ(hair()->currentAccessory, -1);
    }
    EXPECT_EQ(seen, (std::set<int>{171, 172, 173, 174, 175, 176}));
    // With only the first entry unlocked nothing is left to wish for.
    std::vector<std::unique_ptr<LockLevel>> locks;
    // 99 is above level 30, which leaves 169 as the first and the last open entry at once, so
    // leaving out both leaves nothing. The list holds pointers because a LockLevel can be neither
    // copied nor moved.
    for (int id = 171; id <= 177; ++id)
        locks.push_back(std::make_unique<LockLevel>(id, 99));
    layer->randomBiaoHairData();
    EXPECT_EQ(hair()->targetAccessory, -1);
}

TEST_F(Customer, DirtFadesWithTheCleaning) {
    PersonLayer* layer = open(0);
    ASSERT_NE(layer, nullptr);
    struct Case {
        float p;
        int opacity;
    };
    // 9 of 10 in single precision is still below 0.9.
    for (const Case& c : {Case{0.5f, 127}, Case{9.0f / 10.0f, 25}, Case{0.95f, 0}, Case{0.f, 255}}) {
        // Opacity is 255 * (1 - p) cut to a whole number: 0.5 gives 127.5 and so 127, and 0.9f
        // gives 25. Above 0.9 it drops to 0, where the formula alone would leave 12 at 0.95.
        layer->setLeafOpacity(c.p);
        layer->setWuziOpacity(c.p);
        EXPECT_EQ(sprite(layer, "zangfa_03")->getOpacity(), c.opacity) << c.p;
        EXPECT_EQ(sprite(layer, "zangfa_02")->getOpacity(), c.opacity) << c.p;
    }
    // This layer does not fade with the others: it is still at 255 just below the 0.9 limit and
    // gone just above it.
    layer->setMohairOpacity(9.0f / 10.0f);
    EXPECT_EQ(sprite(layer, "zangfa_01")->getOpacity(), 255);
    layer->setMohairOpacity(0.91f);
    EXPECT_EQ(sprite(layer, "zangfa_01")->getOpacity(), 0);
    // Dried hair shows.
    layer->RefreshDryHairOp(1);
    for (Sprite* s : layer->hairSprites())
        EXPECT_TRUE(s->isVisible());
}

TEST_F(Customer, FoamGoesOnlyWhereTheArrivalLengthIsListed) {
    PersonLayer* layer = open(0);
    ASSERT_NE(layer, nullptr);
    for (int length = 1; length <= 4; ++length) {
        SCOPED_TRACE(length);
        hair()->savehairtype(0, HAIR_LENGTH, length);
        int foams = 0, expected = 0;
        // Counts from the table itself how many entries list this length, as a figure to hold the
        // placements against.
        for (const auto& m : *player()->monsterList->getMonsters(0, 0))
            for (int process : m->ProcessId)
                expected += process == length;
        for (const auto& place : layer->problemPlacements(0)) {
            // Type 0 is foam. Other types skip the length check and are tested for their panel
            // only: a set AddType means Panel_monst, otherwise Panel_monst_fashi.
            if (place.record->Type != 0) {
                EXPECT_EQ(place.panel, place.record->AddType ? "Panel_monst" : "Panel_monst_fashi");
                continue;
            }
            ++foams;
            EXPECT_EQ(place.panel, "Panel_monst");
            const auto& ids = place.record->ProcessId;
            EXPECT_NE(std::find(ids.begin(), ids.end(), length), ids.end());
        }
        EXPECT_EQ(foams, expected);
    }
    // Placed on her: each on its panel at its own place and z-order.
    hair()->savehairtype(0, HAIR_LENGTH, 3);
    // addMonstersToPerson must keep the order of problemPlacements, as the loop below pairs both
    // lists by index.
    const auto places = layer->problemPlacements(0);
    const auto problems = layer->addMonstersToPerson(0);
    ASSERT_EQ(problems.size(), places.size());
    for (size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i]->getParent()->getName(), places[i].panel);
        EXPECT_EQ(problems[i]->getPosition(), places[i].record->Pos);
        EXPECT_EQ(problems[i]->getLocalZOrder(), places[i].record->Zorder);
        EXPECT_TRUE(problems[i]->isVisible());
    }
    // Once she was worked on, a rebuilt visit keeps only the late problems.
    player()->customerWorkedOn = true;
    for (const auto& place : layer->problemPlacements(1))
        EXPECT_GT(place.record->Type, 7);
    // An empty list would make the loop above pass without checking anything.
    EXPECT_FALSE(layer->problemPlacements(1).empty());
}

TEST_F(Customer, WorkedOnCustomerKeepsHairAndWishOnARebuild) {
    PersonLayer* layer = open(0, 1);
    ASSERT_NE(layer, nullptr);
    player()->hairScratch = 0;
    layer->applyHairTool(4, -1);
    // Taken as copies after the tool was used, because the rebuilt layer works on the same
    // HairData.
    const std::vector<int> wish = hair()->targetIds, now = hair()->currentIds, arrival = hair()->initialIds;
    // showPersonForm gives null while a customer is there, so the old layer has to go before the
    // next open. customerWorkedOn is set before that open too, as it decides whether hair and wish
    // are drawn again.
    Director::getInstance()->getRunningScene()->removeChild(layer, true);
    game.frames(1);
    player()->customerWorkedOn = true;
    ASSERT_NE(open(0, 1), nullptr);
    EXPECT_EQ(hair()->currentIds, now);
    EXPECT_EQ(hair()->targetIds, wish);
    EXPECT_EQ(hair()->initialIds, arrival);
}

TEST_F(Customer, DumpHasTheHairSection) {
    ASSERT_NE(open(0), nullptr);
    player()->hairScratch = 3;
    rapidjson::Document dump;
    const std::string json = ScriptRunner::dumpJson();
    dump.Parse(json.c_str(), json.size());
    // A failed parse leaves no object, and the text is then printed. HasMember comes next because
    // rapidjson asserts when a key that is not there is read.
    ASSERT_TRUE(dump.IsObject()) << json;
    ASSERT_TRUE(dump.HasMember("hair"));
    const auto& h = dump["hair"];
    EXPECT_EQ(h["section"].GetInt(), 3);
    EXPECT_EQ(h["accessory"]["target"].GetInt(), hair()->targetAccessory);
    for (int s = 0; s < 5; ++s) {
        const auto& section = h["sections"][std::to_string(s).c_str()];
        EXPECT_EQ(section["current"].GetInt(), hair()->gethairid(s));
        EXPECT_EQ(section["initial"].GetInt(), hair()->getinitialid(s));
        EXPECT_EQ(section["target"].GetInt(), hair()->getbiaoid(s));
        ASSERT_EQ(section["attributes"].Size(), 5u);
        // Index 1 of the wished list is the length, which HairData gives under HAIR_LENGTH.
        EXPECT_EQ(section["wished"][1].GetInt(), hair()->readBiaohair(s)[HAIR_LENGTH]);
    }
}

TEST_F(Customer, DressRoomDressesTheSkeleton) {
    PersonLayer* layer = open(2, 25);
    ASSERT_NE(layer, nullptr);
    SkeletonAnimation* skeleton = layer->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    // In this room the skeleton takes the place of the layered sprites, so Panel_1 is hidden, and
    // the dress bubble shows instead of the hair one.
    EXPECT_FALSE(layer->getRoot()->findChildByName("Panel_1")->isVisible());
    EXPECT_TRUE(layer->getRoot()->findChildByName("Image_dress")->isVisible());
    EXPECT_FALSE(layer->getRoot()->findChildByName("Image_1")->isVisible());
    Node* shadow = skeleton->getChildByTag(33333);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getLocalZOrder(), -1);
    layer->setYing(false);
    EXPECT_FALSE(shadow->isVisible());

    // The hair slots wear the sections' colours.
    const Color3B c = HairData::hairColor(hair()->readhair(0)[HAIR_COLOR]);
    Slot* front = skeleton->findSlot("hair1");
    ASSERT_NE(front, nullptr);
    // Slot colours run from 0 to 1 and Color3B from 0 to 255, hence the division.
    EXPECT_NEAR(front->color.r, c.r / 255.f, 1e-6);
    EXPECT_NEAR(front->color.b, c.b / 255.f, 1e-6);

    // The outfit wish: unlocked tools of the pool, each with a variant of its own list.
    const auto& tools = player()->vecitemPool;
    const auto& variants = player()->vecitemsubPool;
    // The two pools run in parallel: entry e of one belongs to entry e of the other.
    ASSERT_EQ(tools.size(), variants.size());
    EXPECT_FALSE(tools.empty());
    for (size_t e = 0; e < variants.size(); ++e) {
        // Ids that must not turn up in a wish, among them 169, which stands for no accessory.
        for (int never : {65, 97, 105, 108, 113, 169})
            EXPECT_NE(variants[e], never);
        EXPECT_LE(player()->itemSubMenuList->getItemSubMenuByID(variants[e])->LockLeve, 25);
    }
    EXPECT_NE(layer->getRoot()
                  ->findChildByName("Image_dress")
                  ->findChildByName("Panel_task_0")
                  ->getChildByTag(66666),
              nullptr);

    // The blink hides the open eyes until the second event.
    Slot* eye = skeleton->findSlot("eye_l");
    ASSERT_NE(eye, nullptr);
    bool closedSeen = false;
    // Looks after each single frame, for up to 4 s, because the eye is closed only briefly and a
    // longer step could pass over it.
    for (int f = 0; f < 4 * 60 && !closedSeen; ++f) {
        game.frames(1);
        closedSeen = eye->color.a == 0;
    }
    EXPECT_TRUE(closedSeen);
    game.seconds(0.3f);
    EXPECT_EQ(eye->color.a, 1);

    layer->MovePersonPosition(Vec2(0, 150), 0.5f);
    game.seconds(0.3f);
    EXPECT_FLOAT_EQ(skeleton->getPositionY(), 150);
    EXPECT_FLOAT_EQ(skeleton->getScaleX(), 0.5f);
}

TEST_F(Customer, VariantsDressTheSkeleton) {
    PersonLayer* layer = open(2, 40);
    ASSERT_NE(layer, nullptr);
    SkeletonAnimation* skeleton = layer->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    auto slot = [&](const char* name) {
        Slot* s = skeleton->findSlot(name);
        EXPECT_NE(s, nullptr) << name;
        return s;
    };
    // A slot wears a picture when its alpha is 1 and it holds a region attachment with the very
    // texture the cache has for that file. An empty slot or another kind of attachment counts as
    // not worn.
    auto wears = [&](const char* name, const std::string& image) {
        Slot* s = slot(name);
        auto* region = dynamic_cast<const RegionAttachment*>(s->attachment);
        return s->color.a == 1 && region && region->texture.get() == picture(image);
    };
    // Makes the slots visible first, so a later alpha of 0 shows that the outfit hid them.
    for (const char* name : {"top", "bottom", "dress", "shoe_l", "glasses"})
        slot(name)->setAlpha(1);

    // An outfit of kind 3 wears its pieces first, then itself, and hides what it covers.
    layer->onAnimationReplace(skeleton, 148);
    EXPECT_TRUE(wears("dress", "res/submenu/image_148.png"));
    EXPECT_TRUE(wears("shoe_l", "res/submenu/image_110.png"));
    EXPECT_EQ(slot("top")->color.a, 0);
    EXPECT_EQ(slot("bottom")->color.a, 0);

    // The hidden list ends at its first -1.
    ItemSubMenu* outfit = player()->itemSubMenuList->getItemSubMenuByID(148);
    // Kept so that the shared entry can be put back right after the call, before the checks.
    const std::vector<int> hidden = outfit->SpineIDHid;
    // 60 stands for top and 61 for bottom. Hiding stops at the -1, so top goes and bottom stays.
    outfit->SpineIDHid = {60, -1, 61};
    slot("top")->setAlpha(1);
    slot("bottom")->setAlpha(1);
    layer->onAnimationReplace(skeleton, 148);
    outfit->SpineIDHid = hidden;
    EXPECT_EQ(slot("top")->color.a, 0);
    EXPECT_EQ(slot("bottom")->color.a, 1);

    // A set of kind 1 only wears its pieces: its own slots stay as they are.
    ItemSubMenu* set = player()->itemSubMenuList->getItemSubMenuByID(146);
    const std::vector<int> own = set->SpineID;
    // 69 stands for the glasses slot. If the set applied its own slots, the glasses hidden on the
    // next line would show again.
    set->SpineID = {69};
    slot("glasses")->setAlpha(0);
    layer->onAnimationReplace(skeleton, 146);
    set->SpineID = own;
    EXPECT_EQ(slot("glasses")->color.a, 0);
    EXPECT_TRUE(wears("top", player()->itemSubMenuList->getItemSubMenuByID(100)->Image));

    // Outfits that list each other stop with a line instead of looping.
    const std::vector<int> pieces = outfit->SubId;
    // The outfit now lists itself as a piece, the shortest possible loop. Dressing has to end at a
    // depth limit and log a single line.
    outfit->SubId = {148};
    {
        testsupport::ExpectLog guard("nests too deep");
        layer->onAnimationReplace(skeleton, 148);
        EXPECT_EQ(guard.count(), 1);
    }
    outfit->SubId = pieces;

    // Taking a tool off hides every variant of it.
    layer->onAnimationReplace(skeleton, 122);
    EXPECT_EQ(slot("necklace")->color.a, 1);
    // Takes the tool's number, 36, and not the variant id 122 that was put on.
    layer->onHidAnimation(36);
    EXPECT_EQ(slot("necklace")->color.a, 0);
}

} // namespace
