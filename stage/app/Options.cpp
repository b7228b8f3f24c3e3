/*
 * Reads the command line into Options in one pass, then checks the combinations that no single
 * option can judge. The first bad argument ends the pass with a reason in error, and fields set
 * before it keep their new values. Whole numbers go through parseInt64, which takes all of a text
 * or none of it.
 */
#include "stage/app/Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace stage {

namespace {
// The last second of the year 9999: the calendar fields of every later time overflow somewhere.
constexpr int64_t MAX_TIME = 253402300799;

// Base 10, and the whole text must be the number: "12x" leaves end at the x and is refused.
// Leading spaces and a sign pass, as strtoll accepts them. out is written only on success.
bool parseInt64(const char* text, int64_t& out) {
    if (!text || !*text) return false;
    // strtoll sets errno when a value overflows but never clears it, so an older error would look
    // like a failure here.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool parseSize(const char* text, int& w, int& h) {
    if (!text) return false;
    // Splits at the first x: "640x960" gives 640 and 960, while "640x960x2" fails because "960x2"
    // is not a number.
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    const std::string left(text, static_cast<size_t>(x - text));
    int64_t a = 0, b = 0;
    if (!parseInt64(left.c_str(), a) || !parseInt64(x + 1, b)) return false;
    // The range is checked before the casts, so both values fit an int, and w and h change only
    // when both are good.
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}
} // namespace

// The defaults and limits quoted here are plain text. The 640x960, for one, is also the initial
// width and height in Options, so the two must change together.
const char* usageText() {
    return "usage: tressmoor [--headless] [--fast] [--size WxH] [--data-dir DIR] [--res DIR] [--lang en|zh]\n"
           "                 [--seed N] [--time EPOCH] [--no-rewards] [--verbose]\n"
           "                 [--script FILE] [--demo DIR] [--view FILE [--play NAME] [--shot PNG]]\n"
           "                 [--check-content] [--help] [--version]\n"
           "\n"
           "  --headless       run without a window (simulated clock; needs --script, --demo or --view)\n"
           "  --fast           with --headless: skip drawing between screenshots\n"
           "  --size WxH       window size in pixels (default 640x960)\n"
           "  --data-dir DIR   where progress is kept (default $XDG_DATA_HOME/tressmoor)\n"
           "  --res DIR        read the game's files from DIR instead of res/\n"
           "  --lang en|zh     language of texts, layouts and voices (default: the one chosen in the\n"
           "                   settings, else the user's locale: zh... Chinese, anything else English)\n"
           "  --seed N         seed the random draws\n"
           "  --time EPOCH     start the clock at this time (seconds since 1970)\n"
           "  --no-rewards     turn the reward videos and gift boxes off\n"
           "  --script FILE    play a script of commands (wait, tap, drag, down, move, up, back,\n"
           "                   shot, dump, expect) and exit 0, or 1 at the first failed line\n"
           "  --demo DIR       play one visit from the logo to the paid result, a screenshot per step\n"
           "  --view FILE      show one layout, skeleton or particle file alone\n"
           "  --play NAME      with --view: play this animation\n"
           "  --shot PNG       with --view: save a picture after 0.5 s and exit\n"
           "  --check-content  check that every table reference and named file resolves\n"
           "  --verbose        also print the game's debug lines (or set TRESSMOOR_VERBOSE=1)\n";
}

// argv[0], the program's own name, is skipped. An option given twice keeps its last value: --lang
// en --lang zh leaves zh. Fields without an option are not touched, so the caller hands in a fresh
// Options to get the defaults.
bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the value and moves i past it, so that the loop does not read
        // it again as an option.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fast") {
            o.fast = true;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, o.width, o.height)) {
                error = std::string("--size wants WIDTHxHEIGHT in pixels, each 1 to 16384 (got '") + v + "')";
                return false;
            }
            // Runner::setUp needs to tell a size that was asked for from the default one, which
            // the remembered window size may replace.
            o.sizeGiven = true;
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            o.dataDir = v;
            // An empty dataDir is what a missing option looks like, so an empty name given on
            // purpose is refused.
            if (o.dataDir.empty()) {
                error = "--data-dir wants a folder (got an empty name)";
                return false;
            }
        } else if (arg == "--res") {
            if (!value(v)) return false;
            o.resDir = v;
        } else if (arg == "--lang") {
            if (!value(v)) return false;
            o.lang = v;
            if (o.lang != "en" && o.lang != "zh") {
                error = "--lang wants en or zh (got '" + o.lang + "')";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            int64_t s = 0;
            if (!parseInt64(v, s)) {
                error = std::string("--seed wants a whole number (got '") + v + "')";
                return false;
            }
            // A negative seed wraps around: -1 becomes the largest 64-bit value.
            o.seed = static_cast<uint64_t>(s);
            o.seedGiven = true;
        } else if (arg == "--time") {
            if (!value(v)) return false;
            // The order of the tests matters: o.time holds the new value only once parseInt64 has
            // succeeded.
            if (!parseInt64(v, o.time) || o.time < 0 || o.time > MAX_TIME) {
                error =
                    std::string("--time wants seconds since 1970, up to the end of the year 9999 (got '") +
                    v + "')";
                return false;
            }
        } else if (arg == "--script") {
            if (!value(v)) return false;
            o.script = v;
        } else if (arg == "--demo") {
            if (!value(v)) return false;
            o.demo = v;
        } else if (arg == "--view") {
            if (!value(v)) return false;
            o.view = v;
        } else if (arg == "--play") {
            if (!value(v)) return false;
            o.play = v;
        } else if (arg == "--shot") {
            if (!value(v)) return false;
            o.shot = v;
        } else if (arg == "--check-content") {
            o.checkContent = true;
        } else if (arg == "--no-rewards") {
            o.noRewards = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Checked after the loop, so the order of the options does not matter: --shot may stand before
    // --view.
    if ((!o.play.empty() || !o.shot.empty()) && o.view.empty()) {
        error = "--play and --shot go with --view";
        return false;
    }
    // With none of these, Runner's headless loop would step frames with no input and no window to
    // close.
    if (o.headless && o.script.empty() && o.demo.empty() && o.view.empty() && !o.checkContent && !o.help &&
        !o.version) {
        error = "--headless needs --script, --demo or --view (nothing would ever happen)";
        return false;
    }
    // A script is enough here too, since it can take its own screenshots.
    if (o.headless && !o.view.empty() && o.shot.empty() && o.script.empty()) {
        error = "--view with --headless needs --shot (nothing would ever be seen)";
        return false;
    }
    return true;
}

} // namespace stage
