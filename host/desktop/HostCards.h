#pragma once

#include <functional>
#include <string>

namespace stage {
class Node;
}

// The desktop host's own cards, shown over the game as the director's notification node. While
// a card shows, no touch reaches the game.
namespace desktop {

// The cards speak the game's language (Chinese or English) in the game's font.
// "Reward video" with a countdown of `seconds`; then the card goes and `finished` runs.
stage::Node* createRewardCard(float seconds, bool chinese, std::function<void()> finished);
// "Leave Tressmoor?" with Yes and No; the card goes before `answered` runs.
stage::Node* createQuitCard(bool chinese, std::function<void(bool yes)> answered);
// A short message (already in the game's language) with one OK button that closes the card.
stage::Node* createNoticeCard(const std::string& message, bool chinese);

// Shows `card` over the game unless another card is showing (then false).
bool showCard(stage::Node* card);
bool isCardShowing();

} // namespace desktop
