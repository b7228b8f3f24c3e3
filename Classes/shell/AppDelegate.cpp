/*
 * Brings the game up in a fixed order and does the once-a-day bookkeeping.
 * applicationDidFinishLaunching sets the view and the scale globals first, then the player, the
 * language and the scene manager, and at the end the customer timers and countDays, which writes
 * through the player made earlier. Along the way it registers dump sections with ScriptRunner as
 * functions that capture nothing and look their singletons up when called, so they report the
 * state of that moment.
 */
#include "shell/AppDelegate.h"

#include "Entity/EntityMgr.h"
#include "Entity/HairData.h"
#include "Entity/Language.h"
#include "Entity/Player.h"
#include "GUI/Form/UIManager.h"
#include "minigames/MiniGame.h"
#include "platform/NoxSDK.h"
#include "shell/Metrics.h"
#include "shell/SceneManager.h"
#include "stage/app/ScriptRunner.h"
#include "stage/core/Director.h"
#include "stage/core/GLView.h"
#include "stage/core/Random.h"
#include "stage/core/UserDefault.h"
#include "toolkit/GTools.h"
#include "toolkit/NoxLayout.h"

#include <cstdlib>
#include <string>

using namespace stage;

namespace {
// The player record's fields by name, numbers as numbers.
std::string playerJson() {
    Player* player = EntityMgr::getInstance()->getPlayer();
    if (!player) return "{}";
    std::string json = "{";
    bool first = true;
    // Each field's value is already JSON: a number, true or false, a list or an object.
    for (const auto& [name, value] : player->dumpFields()) {
        if (!first) json += ",";
        first = false;
        // Name and value go in as they are, without escaping, so a field name must hold no quote
        // or backslash.
        json += "\"" + name + "\":" + value;
    }
    return json + "}";
}
} // namespace

AppDelegate::AppDelegate(int languageFlag, bool pinned)
    : languageFlag_(languageFlag), languagePinned_(pinned) {}

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    Application::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // A view that is already set is kept; the 640 x 960 window is for a start without one.
    if (!director->getOpenGLView()) {
        director->setOpenGLView(GLView::createWithRect("Tressmoor", Rect(0, 0, 640, 960), 1.0f));
    }
    NoxLayout::NoxLayoutInit();

    // No design resolution is set yet, so the window size is the frame size.
    const Size frame = director->getOpenGLView()->getFrameSize();
    const Size win = director->getWinSize();
    const DesignSize design = chooseDesignSize(win.width, win.height);
    GAME_DEFAULT_W = design.width;
    GAME_DEFAULT_H = design.height;
    // SCALE relates the design to 640 x 960, DESTINY the frame to the design: a 640 x 960 design
    // in a 1280 x 1920 frame gives 1 and 2. ExactFit stretches each axis on its own, hence the
    // separate X and Y factors.
    GAME_SCALE_X = GAME_DEFAULT_W / 640.0f;
    GAME_SCALE_Y = GAME_DEFAULT_H / 960.0f;
    GAME_DESTINY_X = frame.width / GAME_DEFAULT_W;
    GAME_DESTINY_Y = frame.height / GAME_DEFAULT_H;
    director->getOpenGLView()->setDesignResolutionSize(GAME_DEFAULT_W, GAME_DEFAULT_H,
                                                       GLView::ResolutionPolicy::ExactFit);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    EntityMgr::getInstance()->createPlayer();
    // The host hands over the user's language (or the one asked for); the player's own choice on
    // the settings card wins over the user's locale.
    language::apply(languagePinned_ ? languageFlag_ : language::storedChoice(languageFlag_));
    ScriptRunner::setDumpSection("player", [] { return playerJson(); });
    ScriptRunner::setDumpSection("hair", [] {
        Player* p = EntityMgr::getInstance()->getPlayer();
        return p && p->hairData ? p->hairData->dumpJson() : std::string("{}");
    });

    // One reading serves both the random seed and countDays.
    const long now = GTools::currentMachineTime();
    stage::srand48(now);

    SceneManager* scenes = SceneManager::getInstance();
    scenes->onGameInit();
    ScriptRunner::setDumpSection(
        "scene", [] { return std::to_string(SceneManager::getInstance()->getCurrentStatus()); });
    ScriptRunner::setDumpSection("forms", [] {
        std::string ids;
        for (int id : UIManager::getInstance()->openIds())
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
        return "[" + ids + "]";
    });

    ScriptRunner::setDumpSection("minigame", [] { return MiniGame::dumpJson(); });

    // The bridge catches the customer timers up on the time the game was closed.
    NoxSDK::getInstance();
    NoxSDK::updateTickPerson();

    countDays(now);
    return true;
}

// Does its work at most once per day, as isSameDay judges it: TIME_JILU holds the last counted
// time and TIME_DAY the number of days counted.
void AppDelegate::countDays(long now) {
    UserDefault* store = UserDefault::getInstance();
    const long lastCounted = store->getIntegerForKey("TIME_JILU", 0);
    const int days = store->getIntegerForKey("TIME_DAY", 0);
    // Counts 0 to 7 pass, so the eighth counted day stores 8 and later starts return here, before
    // the values below are set again.
    if (days > 7) return;
    if (NoxLayout::isSameDay(lastCounted, now)) return;
    Player* player = EntityMgr::getInstance()->getPlayer();
    if (player) player->saveroleid(0);
    store->setIntegerForKey("UNVIDEO_NUM", 10);
    store->setIntegerForKey("PERSON_UNVIDEO_NUM", 2);
    store->setIntegerForKey("TIME_JILU", static_cast<int>(now));
    store->flush();
    store->setIntegerForKey("TIME_DAY", days + 1);
    store->flush();
    // True on the first counted day alone, since the flag is stored at once; the three room times
    // are then set to 1.
    if (!store->getBoolForKey("strfirstplay", false)) {
        store->setBoolForKey("strfirstplay", true);
        if (player) {
            player->savetimestrhairRoom(1);
            player->savetimestrMakeupRoom(1);
            player->savetimestrdressRoom(1);
        }
    }
    store->setBoolForKey("shou", true);
    store->flush();
    store->setBoolForKey("rateclose", false);
    store->flush();
    store->setIntegerForKey("gametwice", 0);
    store->flush();
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}
