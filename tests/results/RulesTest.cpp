/*
 * Checks the comparison rules as plain functions, with no game or scene. Two builders make a hair
 * look or a wish list with a chosen number of correct parts; the tests turn these into a match
 * percentage, and the main table feeds that percentage on into coins and experience.
 */
#include "GUI/Result/ComparisonRules.h"

#include <gtest/gtest.h>

using namespace comparison;

namespace {

// Pieces 0..right-1 match the wish in id and colour, the rest have another colour.
HairLook look(int right, int wishedOrnament, int appliedOrnament) {
    // Ids run from 10 to 14 on both sides, so only the colour, 3 against 4, makes a piece wrong.
    // An ornament of -1 stands for none.
    HairLook l;
    for (int i = 0; i < HAIR_PIECES; ++i) {
        l.wished[static_cast<size_t>(i)] = {10 + i, 3};
        l.current[static_cast<size_t>(i)] = {10 + i, i < right ? 3 : 4};
    }
    l.wishedOrnament = wishedOrnament;
    l.appliedOrnament = appliedOrnament;
    return l;
}

std::vector<WishEntry> wish(int entries, int met) {
    std::vector<WishEntry> w;
    for (int i = 0; i < entries; ++i)
        w.push_back({20 + i, 7, 7, i < met});
    return w;
}

} // namespace

// Shares are cut down, not rounded: a makeup match of 66 gives 30 * 66 / 100 = 19.8, so 19 coins,
// and 26.4, so 26 experience. Hair pays half the coins for the same match: 80 gives 12, not 24. A
// wished ornament changes the weights, as two right pieces then count 42 instead of 40.
TEST(Rules, MatchAndRewardFollowTheRoomRule) {
    struct Case {
        const char* name;
        bool hair;
        int match;
        int coins; // with MaxGlob 30, MaxEX 40
        int experience;
    };
    const struct {
        Case c;
        HairLook hairLook;
        std::vector<WishEntry> entries;
    } cases[] = {
        {{"hair, no ornament, all five right", true, 100, 15, 40}, look(5, -1, -1), {}},
        {{"hair, no ornament, four right", true, 80, 12, 32}, look(4, -1, -1), {}},
        {{"hair, ornament right and five right passes 99", true, 100, 15, 40}, look(5, 120, 120), {}},
        {{"hair, ornament right, no piece right", true, 21, 3, 8}, look(0, 120, 120), {}},
        {{"hair, ornament wished but missed, two right", true, 42, 6, 16}, look(2, 120, -1), {}},
        {{"hair, nothing right", true, 0, 0, 0}, look(0, -1, -1), {}},
        {{"makeup, 2 of 3 met", false, 66, 19, 26}, {}, wish(3, 2)},
        {{"makeup, 3 of 3 met", false, 100, 30, 40}, {}, wish(3, 3)},
        {{"dress, 5 of 6 met", false, 83, 24, 33}, {}, wish(6, 5)},
        {{"empty wish", false, 0, 0, 0}, {}, {}},
    };
    for (const auto& [c, hairLook, entries] : cases) {
        SCOPED_TRACE(c.name);
        const int m = c.hair ? hairMatch(hairLook) : wishListMatch(entries);
        EXPECT_EQ(m, c.match);
        // The reward is worked out from the computed match, so a wrong match can also fail the two
        // checks below.
        const Reward r = c.hair ? hairReward(m, 30, 40) : wishListReward(m, 30, 40);
        EXPECT_EQ(r.coins, c.coins);
        EXPECT_EQ(r.experience, c.experience);
    }
}

TEST(Rules, AWishEntryNeedsTheWishedVariantChosenAndApplied) {
    const std::vector<WishEntry> entries = {
        {20, 7, 7, true},    // met
        {22, 12, 11, true},  // another variant chosen
        {26, 25, 25, false}, // chosen but not applied
    };
    // One of three entries counts, and 100 / 3 is cut to 33.
    EXPECT_EQ(wishListMatch(entries), 33);
}

// Both sides are equal here, so comparing ids and colours alone would give a full match; unknown
// pieces must be excluded explicitly.
TEST(Rules, AnUnknownHairPieceIsNeverRight) {
    HairLook l; // nothing known of the hair: every piece is {-1, -1} on both sides
    EXPECT_EQ(hairMatch(l), 0);
}
