#pragma once

#include <functional>

// What the treasure-box pick deals into one box: plain rules over what the player record says,
// with the draws passed in, so that every branch can be pinned by a test.
namespace baodeal {

enum Kind { ITEM = 1, COINS = 2 };

struct Content {
    Kind kind = COINS;
    int value = 0; // the item's unlock id, or the coins
};

struct Source {
    // The unlock id of sub-menu item i; -1 when there is no such item.
    std::function<int(int i)> unlockId;
    std::function<bool(int unlockId)> unlocked;
    // The lucky mark of item i (`Player::readLuckyID`).
    std::function<int(int i)> luckyMark;
    // Uniform in [0, 1).
    std::function<double()> uniform;
    // Uniform integer in [low, high], both included.
    std::function<int(int low, int high)> between;
};

// The "count" up to which items may still come out of a later pick.
inline constexpr int ITEM_COUNT_LIMIT = 168;
// A later pick holds an item when the draw of 0..99 is at most this.
inline constexpr int ITEM_CHANCE = 24;

// The first pick ever: the first item 1..n-1 the player has not got, else 40 to 70 coins.
Content dealFirst(int n, const Source& source);
// Every later pick: sometimes an item (while `count` is below the limit), else coins in four bands.
Content dealLater(int n, int count, const Source& source);

} // namespace baodeal
