/*
 * Forwards the host's calls to the game's own classes, so the host needs no game type beyond the
 * application interface. The content check alone does work of its own: it creates the player
 * before checking, prints the report and turns it into an exit code.
 */
#include "shell/GameEntry.h"

#include "Entity/ContentChecker.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/LogoForm.h"
#include "platform/NoxSDK.h"
#include "shell/AppDelegate.h"
#include "shell/Demo.h"

#include <cstdio>

namespace game {

std::unique_ptr<stage::Application> makeApplication(int languageFlag, bool pinned) {
    return std::make_unique<AppDelegate>(languageFlag, pinned);
}

int checkContentAndReport() {
    EntityMgr::getInstance()->createPlayer();
    const ContentReport report = checkContent();
    for (const auto& fault : report.faults)
        std::printf("fault: %s\n", fault.c_str());
    for (const auto& placeholder : report.placeholders)
        std::printf("placeholder: %s\n", placeholder.c_str());
    std::printf("%zu faults, %zu placeholders left\n", report.faults.size(), report.placeholders.size());
    // Placeholders are only reported; two placeholders and no fault still give 0.
    return report.faults.empty() ? 0 : 1;
}

std::vector<std::string> firstPictures(int languageFlag) {
    return logoscreen::firstPictures(languageFlag);
}

int languageFlag() {
    const Player* p = player();
    // Before a player exists, the answer is 1.
    return p ? p->languageFlag : 1;
}

const char* hostActivity() {
    return NoxSDK::ACTIVITY;
}

int runDemo(stage::Runner& runner, const std::string& dir) {
    // The leading :: picks the global function; without it this one would call itself without end.
    return ::runDemo(runner, dir);
}

} // namespace game
