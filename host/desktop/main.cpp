// The desktop host program: command line, window or headless run, the game.
#include "desktop/DesktopHost.h"
#include "desktop/DesktopServices.h"
#include "shell/GameEntry.h"
#include "stage/app/Options.h"
#include "stage/app/Runner.h"
#include "stage/app/Viewer.h"
#include "stage/core/Log.h"
#include "stage/core/UserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Returns 2 for a bad command line, 1 when the demo folder, the set-up or the viewer fails, and
// otherwise the code of the chosen run. Options are completed before the runner is built from
// them.
int main(int argc, char** argv) {
    stage::Options options;
    std::string error;
    if (!stage::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "tressmoor: %s\n%s", error.c_str(), stage::usageText());
        return 2;
    }
    if (options.help) {
        std::fputs(stage::usageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tressmoor %s\n", TRESSMOOR_VERSION);
        return 0;
    }
    // A non-empty value other than "0" turns debug logging on, just as the option does.
    const char* verbose = std::getenv("TRESSMOOR_VERBOSE");
    if (options.verbose || (verbose && *verbose && std::string(verbose) != "0"))
        stage::setLogLevel(stage::LogLevel::Debug);
    // The demo plays the same visit every time unless a seed is asked for, and never on the
    // player's own progress.
    std::string demoData;
    if (!options.demo.empty()) {
        if (!options.seedGiven) {
            options.seed = 7;
            options.seedGiven = true;
        }
        if (options.dataDir.empty()) {
            // mkdtemp replaces the X's in place, so the string must be writable and holds the real
            // folder name afterwards.
            std::string pattern = (std::filesystem::temp_directory_path() / "tressmoor-demo-XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                std::fprintf(stderr, "tressmoor: cannot make a data folder for the demo\n");
                return 1;
            }
            // Set only for a folder made here, so the removal at the end cannot touch one the user
            // named.
            demoData = options.dataDir = pattern;
        }
    }
    // Kept apart because `language` has a value either way, and the application is told whether it
    // was asked for or came from the locale.
    const bool languageAsked = !options.lang.empty();
    const std::string language = languageAsked ? options.lang : desktop::userLanguage();
    stage::Runner runner(options);
    // The logo's pictures decode while the view comes up.
    if (!options.checkContent && options.view.empty())
        runner.setFirstPictures(game::firstPictures(language == "zh" ? 1 : 0));
    // Follows setFirstPictures, so that decoding can overlap with the set-up.
    if (!runner.setUp(error)) {
        std::fprintf(stderr, "tressmoor: %s\n", error.c_str());
        return 1;
    }
    installDesktopHost(options);
    if (options.checkContent) return game::checkContentAndReport();
    if (!options.view.empty()) {
        // Content alone, without the game: no tables, no store, no host.
        stage::Viewer viewer(options);
        if (!viewer.open(error)) {
            std::fprintf(stderr, "tressmoor: %s\n", error.c_str());
            return 1;
        }
        if (!options.shot.empty()) runner.setHeadlessTask(&stage::Viewer::shoot);
        return runner.run(viewer);
    }
    if (!options.demo.empty()) {
        // The task runs later, inside runner.run, so it captures its own copy of the folder name.
        const std::string dir = options.demo;
        runner.setHeadlessTask([dir](stage::Runner& r) { return game::runDemo(r, dir); });
    }
    const auto app = game::makeApplication(language == "zh" ? 1 : 0, languageAsked);
    const int code = runner.run(*app);
    if (!demoData.empty()) {
        // The store goes before its folder, so it cannot write there after the removal. A failed
        // removal is ignored and leaves the demo's exit code as it was.
        stage::UserDefault::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(demoData, ignored);
    }
    return code;
}
