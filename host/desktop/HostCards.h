#pragma once

#include <functional>

namespace stage {
class Node;
}

// The desktop host's own cards, shown over the game as the director's notification node. While
// a card shows, no touch reaches the game.
namespace desktop {

// "REWARD VIDEO" with a countdown of `seconds`; then the card goes and `finished` runs.
stage::Node* createRewardCard(float seconds, std::function<void()> finished);
// "QUIT TRESSMOOR?" with Yes and No; the card goes before `answered` runs.
stage::Node* createQuitCard(std::function<void(bool yes)> answered);

// Shows `card` over the game unless another card is showing (then false).
bool showCard(stage::Node* card);
bool isCardShowing();

} // namespace desktop
