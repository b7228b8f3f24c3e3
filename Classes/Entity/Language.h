#pragma once

// The player's language: flag 1 selects the Chinese texts, "_CH" layouts and "cn" voices, 0 the
// English ones.
namespace language {

// Sets the player record's flag and the voices it selects.
void apply(int flag);
// The choice made on the settings card, kept in the store; `fallback` when none was made.
int storedChoice(int fallback);
// The settings card's switch: applies the flag and keeps it for the next runs.
void choose(int flag);

} // namespace language
