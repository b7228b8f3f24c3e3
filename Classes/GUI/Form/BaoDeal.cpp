/*
 * Decides what a treasure box holds, using the draws and player facts supplied by Source. The
 * first pick walks the items in order, while later picks draw for an item and fall back to coins.
 * Both share the ownership test and the small coin range.
 */
#include "GUI/Form/BaoDeal.h"

#include <cmath>

namespace baodeal {

namespace {

// Coin bands by s = floor(99 r): s up to `lastS` pays `low` to `high`.
struct CoinBand {
    int lastS, low, high;
};
// Bands are tried from the top, so lastS must rise. A draw of 0.5 gives s = 49, which passes 4, 14
// and 34 and pays 40 to 70.
constexpr CoinBand COIN_BANDS[] = {{4, 150, 300}, {14, 100, 150}, {34, 70, 100}, {98, 40, 70}};
constexpr int SMALL_LOW = 40, SMALL_HIGH = 70;

Content coins(int amount) {
    return {COINS, amount};
}

// A negative unlock id counts as owned, which turns a nonexistent item into coins, and it is
// tested first so that unlocked() is not asked about it.
bool owned(int i, int u, const Source& source) {
    return u < 0 || source.luckyMark(i) == i || source.unlocked(u);
}

} // namespace

Content dealFirst(int n, const Source& source) {
    for (int i = 1; i <= n - 1; ++i) {
        const int u = source.unlockId(i);
        if (!owned(i, u, source)) return {ITEM, u};
    }
    return coins(source.between(SMALL_LOW, SMALL_HIGH));
}

Content dealLater(int n, int count, const Source& source) {
    // A draw of 0.249 gives 24 and deals an item, 0.25 gives 25 and does not. At the count limit
    // this draw is skipped altogether, which shifts any scripted sequence of draws.
    if (n >= 1 && count < ITEM_COUNT_LIMIT &&
        static_cast<int>(std::floor(100 * source.uniform())) <= ITEM_CHANCE) {
        const int b = source.between(1, n);
        const int u = source.unlockId(b);
        if (owned(b, u, source)) return coins(source.between(SMALL_LOW, SMALL_HIGH));
        return {ITEM, u};
    }
    const int s = static_cast<int>(std::floor(99 * source.uniform()));
    for (const CoinBand& band : COIN_BANDS)
        if (s <= band.lastS) return coins(source.between(band.low, band.high));
    // Reached if uniform() returns 1 or more, since anything below 1 gives at most 98.
    return coins(source.between(SMALL_LOW, SMALL_HIGH));
}

} // namespace baodeal
