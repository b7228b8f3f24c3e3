#pragma once

#include <cstdint>
#include <string>

namespace stage {

// The command line of the game program.
struct Options {
    bool headless = false;
    bool fast = false;
    int width = 640;
    int height = 960;
    bool sizeGiven = false;
    std::string dataDir;
    std::string resDir;
    std::string lang; // "" when not asked for: the host takes the user's locale
    bool seedGiven = false;
    uint64_t seed = 0;
    int64_t time = 0; // 0: now
    std::string script;
    std::string demo;
    std::string view;
    std::string play;
    std::string shot;
    bool checkContent = false;
    bool noRewards = false;
    bool verbose = false;
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad argument returns false with a one-line reason in `error`.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* usageText();

} // namespace stage
