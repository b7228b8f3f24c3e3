#pragma once

#include <string>
#include <vector>

// Checks the mini-games' content in both language folders: every layout the module loads is a
// layout with the nodes the code looks up and every picture it names, the games' list, title and
// preview pictures, the shared countdown, star and clock pictures, fishing's sheet with every
// frame the game asks for, and the module's sounds. One line per fault.
std::vector<std::string> checkMiniGameContent();
