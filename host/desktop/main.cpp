// The desktop host program: command line, window or headless run, the game.
#include "Entity/ContentChecker.h"
#include "Entity/EntityMgr.h"
#include "GUI/Form/LogoForm.h"
#include "desktop/DesktopHost.h"
#include "shell/AppDelegate.h"
#include "shell/Demo.h"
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
    // The logo's pictures decode while the view comes up.
    if (!options.checkContent && options.view.empty())
        runner.setFirstPictures(logoscreen::firstPictures(options.lang == "en" ? 0 : 1));
    if (!runner.setUp(error)) {
        std::fprintf(stderr, "tressmoor: %s\n", error.c_str());
        return 1;
    }
    installDesktopHost(options);
    if (options.checkContent) {
        // Loads every table and checks what they name, without opening any screen.
        EntityMgr::getInstance()->createPlayer();
        const ContentReport report = checkContent();
        for (const auto& fault : report.faults) std::printf("fault: %s\n", fault.c_str());
        for (const auto& placeholder : report.placeholders) std::printf("placeholder: %s\n", placeholder.c_str());
        std::printf("%zu faults, %zu placeholders left\n", report.faults.size(), report.placeholders.size());
        return report.faults.empty() ? 0 : 1;
    }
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
        runner.setHeadlessTask([dir](stage::Runner& r) { return runDemo(r, dir); });
    }
    AppDelegate app(options.lang == "en" ? 0 : 1);
    return runner.run(app);
}
