#pragma once

#include <string>

namespace stage {
class Runner;
}

// The built-in play-through behind `--demo DIR`: from the logo through one whole hair visit to the
// paid result and back on the salon street, touching the screen as a child would and saving a
// numbered screenshot after every step. 0 when the visit was paid, else 1 (with the failed step).
int runDemo(stage::Runner& runner, const std::string& dir);
