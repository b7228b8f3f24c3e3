/*
 * Checks how a customer's hair is kept, section by section, as five numbers (direction, length,
 * type, curl and colour) and as the id of a matching record. The tests that draw a customer seed
 * the shared random generator and then call readbiao, which fills the current and target ids that
 * the later reads rely on. Tool edits, random draws and colours are static and run on plain values
 * without a player.
 */
#include "EntityTestSupport.h"

#include "Entity/Hair.h"
#include "Entity/HairData.h"
#include "stage/core/Random.h"

using HairState = EntityTest;

TEST_F(HairState, ANewCustomerHasThePlainStyleOnEverySection) {
    Player* player = startPlayer();
    HairData* hair = player->hairData;
    for (long seed : {1L, 7L, 99L, 12345L}) {
        stage::srand48(seed);
        hair->readbiao();
        ASSERT_EQ(hair->currentIds.size(), 5u);
        ASSERT_EQ(hair->targetIds.size(), 5u); // a second customer does not append to the first one's ids
        EXPECT_GE(hair->length, 2);
        EXPECT_LE(hair->length, 4);
        EXPECT_GE(hair->colour, 0);
        EXPECT_LE(hair->colour, 8);
        // Sections 0 and 1 share direction 3, and 2 and 3 share direction 2, so a direction alone
        // doesn't tell which section it came from.
        const int directions[] = {3, 3, 2, 2, 1};
        for (int s = 0; s < 5; ++s) {
            // One length and one colour hold for the whole head: with length 3 and colour 5,
            // section 4 reads {1, 3, 1, 0, 5}.
            EXPECT_EQ(hair->readhair(s), (std::vector<int>{directions[s], hair->length, 1, 0, hair->colour}));
            EXPECT_EQ(hair->readBiaohair(s), hair->readhair(s));
            const Hair* record = player->hairList->gethairID(hair->gethairid(s));
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->Direction, directions[s]);
            EXPECT_EQ(hair->getinitialid(s), hair->gethairid(s));
        }
    }
    // Section 5 is one past the end. For readhair, -1 is not an error but means the current
    // section, while readBiaohair treats it as out of range.
    EXPECT_TRUE(hair->readhair(5).empty());
    EXPECT_TRUE(hair->readBiaohair(-1).empty());
}

TEST_F(HairState, TheCurrentSectionFollowsTheTool) {
    Player* player = startPlayer();
    HairData* hair = player->hairData;
    stage::srand48(3);
    hair->readbiao();
    // hairScratch supplies the section when -1 is passed: 0 gives direction 3 and 4 gives
    // direction 1.
    player->hairScratch = 0;
    EXPECT_EQ(hair->readhair(-1)[0], 3);
    player->hairScratch = 4;
    EXPECT_EQ(hair->readhair(-1)[0], 1);
}

TEST_F(HairState, HairToolEditsStayInsideTheirRanges) {
    struct Case {
        int tool;
        std::vector<int> before, after;
    };
    const Case cases[] = {
        {3, {3, 1, 1, 0, 2}, {3, 1, 1, 0, 2}}, // trimming length 1 keeps it
        {3, {3, 3, 5, 0, 2}, {3, 2, 6, 0, 2}}, // a trimmed bob turns fluffy
        {5, {2, 4, 2, 1, 0}, {2, 4, 2, 0, 0}}, // lengthening length 4 keeps it, uncurls
        {4, {1, 2, 1, 0, 0}, {1, 2, 6, 1, 0}}, // curling the plain style
        {4, {1, 2, 3, 0, 0}, {1, 2, 3, 1, 0}},  {9, {1, 2, 4, 1, 0}, {1, 2, 5, 0, 0}},
        {11, {1, 2, 4, 1, 0}, {1, 2, 4, 1, 0}}, // dye changes no record
    };
    for (const Case& c : cases)
        EXPECT_EQ(HairData::editedAttributes(c.tool, c.before), c.after) << c.tool;
}

TEST_F(HairState, TheRecordIsRecomputedFromTheAttributes) {
    Player* player = startPlayer();
    HairData* hair = player->hairData;
    stage::srand48(5);
    hair->readbiao();
    // The arguments don't follow the order of the attribute vector: 6 is the type, and the later 2
    // is the direction. Saving alone leaves the id as it was, so IntdatahairID has to follow.
    hair->savehairAttribute(2, 6, 1, 2, 1);
    hair->IntdatahairID(2);
    const Hair* record = player->hairList->gethairID(hair->gethairid(2));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::vector<int>({record->Direction, record->length, record->type, record->UnDabo}),
              std::vector<int>({2, 1, 6, 1}));
    hair->savehairtype(2, HAIR_TYPE, 42); // no such style
    testsupport::ExpectLog guard("no hair for direction 2 length 1 type 42");
    hair->IntdatahairID(2);
    EXPECT_EQ(hair->gethairid(2), 0);
    EXPECT_EQ(guard.count(), 1);
}

TEST_F(HairState, DrawsAreUniformInTheirRangeAndColoursComeFromTheTable) {
    stage::srand48(11);
    int low = 99, high = -99;
    // Both bounds can be drawn, so 2000 draws have to reach 2 and 4 and nothing outside them.
    for (int i = 0; i < 2000; ++i) {
        const int v = HairData::getRand(2, 4);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 4);
    EXPECT_EQ(HairData::hairColor(3), stage::Color3B(255, 206, 69));
    EXPECT_EQ(HairData::hairColor(29), stage::Color3B(0, 0, 0));
}
