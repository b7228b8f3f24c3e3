/*
 * Turns the player record into plain look and wish data, scores that as a percentage and works out
 * the reward. hairLookOf supplies hairMatch, and wishOf supplies wishListMatch; their results go
 * into the matching reward function. The scoring and reward functions read nothing but their
 * arguments, so they work without a player.
 */
#include "GUI/Result/ComparisonRules.h"

#include "Entity/HairData.h"
#include "Entity/Player.h"
#include "stage/core/Log.h"

#include <algorithm>

namespace comparison {

int hairMatch(const HairLook& look) {
    const bool ornamentWished = look.wishedOrnament != -1;
    // With an ornament wished there are six parts at 21: any five right make 105, cut to 100,
    // while four make 84. Without one, five pieces at 20 make exactly 100.
    const int perPiece = ornamentWished ? 21 : 20;
    int match = ornamentWished && look.appliedOrnament == look.wishedOrnament ? 21 : 0;
    for (int i = 0; i < HAIR_PIECES; ++i) {
        const HairPiece& now = look.current[static_cast<size_t>(i)];
        const HairPiece& wish = look.wished[static_cast<size_t>(i)];
        // A piece whose state is unknown (colour -1) is never right.
        if (now.colour >= 0 && now.id == wish.id && now.colour == wish.colour) match += perPiece;
        if (match > 99) match = 100;
    }
    return match;
}

int wishListMatch(const std::vector<WishEntry>& wish) {
    // This also keeps the division below from running on zero entries.
    if (wish.empty()) return 0;
    int met = 0;
    for (const WishEntry& e : wish)
        if (e.chosen == e.wished && e.applied) ++met;
    const float share = 100.0f / static_cast<float>(wish.size());
    // The cast drops the fraction: 3 met of 8 is 37.5 and gives 37.
    return static_cast<int>(share * static_cast<float>(met));
}

Reward hairReward(int match, int maxGlob, int maxEx) {
    // Multiplied before dividing, since match / 200 alone would be 0 in integers: 90 * 55 / 200
    // gives 24.
    return {match * maxGlob / 200, maxEx * match / 100};
}

Reward wishListReward(int match, int maxGlob, int maxEx) {
    return {match * maxGlob / 100, maxEx * match / 100};
}

namespace {
HairPiece piece(int id, const std::vector<int>& attributes) {
    if (attributes.size() <= HAIR_COLOR) return {id, -1};
    return {id, attributes[HAIR_COLOR]};
}
} // namespace

HairLook hairLookOf(const Player& player) {
    HairLook look;
    const HairData* hair = player.hairData;
    if (!hair) {
        STAGE_LOG_WARN("comparison: the player has no hair state");
        // The default look has no known colours and no wished ornament, so it scores 0.
        return look;
    }
    for (int i = 0; i < HAIR_PIECES; ++i) {
        look.current[static_cast<size_t>(i)] = piece(hair->gethairid(i), hair->readhair(i));
        look.wished[static_cast<size_t>(i)] = piece(hair->getbiaoid(i), hair->readBiaohair(i));
    }
    look.wishedOrnament = hair->targetAccessory;
    look.appliedOrnament = hair->currentAccessory;
    return look;
}

std::vector<WishEntry> wishOf(const Player& player) {
    if (player.vecitemPool.size() != player.vecitemsubPool.size())
        STAGE_LOG_WARN("comparison: wish of %zu tools but %zu variants", player.vecitemPool.size(),
                       player.vecitemsubPool.size());
    // Unpaired entries are dropped and do not lower the score: 4 tools with 3 variants are scored
    // out of 3.
    const size_t n = std::min(player.vecitemPool.size(), player.vecitemsubPool.size());
    std::vector<WishEntry> wish;
    wish.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const int tool = player.vecitemPool[i];
        const int wished = player.vecitemsubPool[i];
        // The status is asked for the wished variant, not for the chosen one.
        wish.push_back(
            {tool, wished, player.GetsubItemByID(tool), player.GetsubItemStatusByID(tool, wished)});
    }
    return wish;
}

} // namespace comparison
