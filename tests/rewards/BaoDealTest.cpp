#include "GUI/Form/BaoDeal.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

using baodeal::Content;

namespace {

// A player record and scripted draws: items 1..n unlock as ids 100 + i, `owned` are unlocked,
// `marked` carry their lucky mark; `uniforms` are the [0, 1) draws in order, and `between`
// answers the low bound plus `betweenOffset` (or `pickB` for the item draw from 1..n).
struct Fixture {
    std::set<int> owned, marked;
    std::vector<double> uniforms;
    int pickB = 1;
    int betweenOffset = 0;
    std::vector<std::pair<int, int>> asked;

    baodeal::Source source() {
        baodeal::Source s;
        s.unlockId = [](int i) { return 100 + i; };
        s.unlocked = [this](int u) { return owned.count(u) > 0; };
        s.luckyMark = [this](int i) { return marked.count(i) ? i : 0; };
        s.uniform = [this] {
            const double r = uniforms.empty() ? 0.99 : uniforms.front();
            if (!uniforms.empty()) uniforms.erase(uniforms.begin());
            return r;
        };
        s.between = [this](int low, int high) {
            asked.emplace_back(low, high);
            return low == 1 ? pickB : low + betweenOffset;
        };
        return s;
    }
};

bool operator==(const Content& a, const Content& b) {
    return a.kind == b.kind && a.value == b.value;
}

} // namespace

TEST(BaoDeal, FirstPickGivesTheFirstItemNotYetOwnedElseSmallCoins) {
    struct Case {
        std::set<int> owned, marked;
        int n;
        Content expected;
    } cases[] = {
        {{}, {}, 5, {baodeal::ITEM, 101}},
        {{101, 102}, {}, 5, {baodeal::ITEM, 103}},
        {{}, {1, 2, 3}, 5, {baodeal::ITEM, 104}},
        // Item n itself is never the first pick's.
        {{101, 102, 103, 104}, {}, 5, {baodeal::COINS, 40}},
        // A pool of one entry finds nothing to give.
        {{}, {}, 1, {baodeal::COINS, 40}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.owned = c.owned;
        f.marked = c.marked;
        EXPECT_TRUE(baodeal::dealFirst(c.n, f.source()) == c.expected) << c.n << " " << c.owned.size();
        if (c.expected.kind == baodeal::COINS) {
            ASSERT_EQ(f.asked.size(), 1u);
            EXPECT_EQ(f.asked[0], std::make_pair(40, 70));
        }
    }
}

TEST(BaoDeal, LaterPicksDrawItemsRarelyAndCoinsInFourBands) {
    struct Case {
        std::vector<double> uniforms;
        int count;
        std::set<int> owned;
        Content expected;
        std::pair<int, int> coinRange; // {0, 0}: no coin draw
    } cases[] = {
        // Draw 24 of 100 still gives an item; 25 does not.
        {{0.249}, 0, {}, {baodeal::ITEM, 103}, {0, 0}},
        {{0.25, 0.0}, 0, {}, {baodeal::COINS, 150}, {150, 300}},
        // The item drawn is owned: small coins instead.
        {{0.1}, 0, {103}, {baodeal::COINS, 40}, {40, 70}},
        // No more items once "count" reaches 168.
        {{0.5}, 168, {}, {baodeal::COINS, 40}, {40, 70}},
        // Bands by s = floor(99 r): 4 | 5, 14 | 15, 34 | 35.
        {{0.9, 4.5 / 99}, 0, {}, {baodeal::COINS, 150}, {150, 300}},
        {{0.9, 5.5 / 99}, 0, {}, {baodeal::COINS, 100}, {100, 150}},
        {{0.9, 14.5 / 99}, 0, {}, {baodeal::COINS, 100}, {100, 150}},
        {{0.9, 15.5 / 99}, 0, {}, {baodeal::COINS, 70}, {70, 100}},
        {{0.9, 34.5 / 99}, 0, {}, {baodeal::COINS, 70}, {70, 100}},
        {{0.9, 35.5 / 99}, 0, {}, {baodeal::COINS, 40}, {40, 70}},
        {{0.9, 0.999}, 0, {}, {baodeal::COINS, 40}, {40, 70}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.uniforms = c.uniforms;
        f.owned = c.owned;
        f.pickB = 3;
        const Content dealt = baodeal::dealLater(5, c.count, f.source());
        EXPECT_TRUE(dealt == c.expected) << c.uniforms[0] << " -> " << dealt.kind << "/" << dealt.value;
        if (c.coinRange.first) {
            ASSERT_FALSE(f.asked.empty());
            EXPECT_EQ(f.asked.back(), c.coinRange) << c.uniforms.back();
        }
    }
}
