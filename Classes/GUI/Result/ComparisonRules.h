#pragma once

#include <array>
#include <vector>

class Player;

// How a finished visit is scored against the customer's wish, as plain functions over plain data.
namespace comparison {

constexpr int HAIR_PIECES = 5;

struct HairPiece {
    int id = -1;
    int colour = -1;
};

// The hair she has now and the hair she wished for, piece by piece, and the head ornament
// (sub-menu ids; a wished ornament of -1 means none was wished).
struct HairLook {
    std::array<HairPiece, HAIR_PIECES> current;
    std::array<HairPiece, HAIR_PIECES> wished;
    int wishedOrnament = -1;
    int appliedOrnament = -1;
};

// One entry of a makeup or outfit wish: the tool, the wished variant, the variant the player last
// chose for that tool and whether it was applied.
struct WishEntry {
    int tool = 0;
    int wished = 0;
    int chosen = 0;
    bool applied = false;
};

struct Reward {
    int coins = 0;
    int experience = 0;
};

// Match percent 0..100: every piece right in id and colour counts 20, or 21 each when an
// ornament is wished, with 21 more for the right ornament; anything above 99 is 100.
int hairMatch(const HairLook& look);
// Match percent 0..100: the share of met entries, taken in single precision as the game always
// has (2 of 3 gives 66); an empty wish gives 0.
int wishListMatch(const std::vector<WishEntry>& wish);

// Rewards at a match percent, from the level row's rewards at 100 percent. The hair room pays
// half the coins of the other rooms.
Reward hairReward(int match, int maxGlob, int maxEx);
Reward wishListReward(int match, int maxGlob, int maxEx);

// What the player record holds of the visit.
HairLook hairLookOf(const Player& player);
std::vector<WishEntry> wishOf(const Player& player);

} // namespace comparison
