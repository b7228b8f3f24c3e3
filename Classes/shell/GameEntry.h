#pragma once

#include <memory>
#include <string>
#include <vector>

namespace stage {
class Application;
class Runner;
} // namespace stage

// All a host needs of the game: the application object to run, and the two content-maker jobs
// of the command line. The host includes nothing else of the game.
namespace game {

// The game's start-up for the runner; languageFlag 1 selects the Chinese texts, layouts, voices.
// A language the player asked for on the command line (`pinned`) wins over the one stored in the
// settings; the locale's guess does not.
std::unique_ptr<stage::Application> makeApplication(int languageFlag, bool pinned);

// The pictures of the first screen in that language, for decoding while the view comes up.
std::vector<std::string> firstPictures(int languageFlag);

// `--check-content`: loads every table, checks what they name without opening any screen and
// prints each fault and placeholder left. 0 when there is no fault.
int checkContentAndReport();

// The player's language flag now: 1 Chinese, 0 English (the host's own cards speak it too).
int languageFlag();

// The host activity class whose methods the game calls by name and signature; a host registers
// its methods under it.
const char* hostActivity();

// `--demo DIR`: one whole hair visit played by itself, a numbered screenshot per step.
int runDemo(stage::Runner& runner, const std::string& dir);

} // namespace game
