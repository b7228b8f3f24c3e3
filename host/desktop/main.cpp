// The desktop host program: command line, window or headless run, the game.
#include "desktop/DesktopHost.h"
#include "shell/GameEntry.h"
#include "stage/app/Options.h"
#include "stage/app/Runner.h"
#include "stage/app/Viewer.h"

#include <cstdio>
#include <string>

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
    // The demo plays the same visit every time unless a seed is asked for.
    if (!options.demo.empty() && !options.seedGiven) {
        options.seed = 7;
        options.seedGiven = true;
    }
    stage::Runner runner(options);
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
        const std::string dir = options.demo;
        runner.setHeadlessTask([dir](stage::Runner& r) { return game::runDemo(r, dir); });
    }
    const auto app = game::makeApplication(options.lang == "en" ? 0 : 1);
    return runner.run(*app);
}
