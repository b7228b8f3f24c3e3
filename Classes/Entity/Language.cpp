/*
 * Routes the language flag to the player record and the voice mapping, and keeps a made choice in
 * the key-value store between runs.
 */
#include "Entity/Language.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "sound/SoundMapping.h"
#include "stage/core/UserDefault.h"

namespace language {

namespace {
// 0 English, 1 Chinese; absent until the player picks one.
constexpr const char* CHOICE_KEY = "GAME_LANGUAGE";
} // namespace

void apply(int flag) {
    flag = flag == 1 ? 1 : 0;
    // With no player yet, only the voices switch.
    if (Player* player = EntityMgr::getInstance()->getPlayer()) player->languageFlag = flag;
    SoundMapping::setLanguageFlag(flag);
}

int storedChoice(int fallback) {
    const int choice = stage::UserDefault::getInstance()->getIntegerForKey(CHOICE_KEY, -1);
    // The default -1 and stray stored values both count as no choice.
    return choice == 0 || choice == 1 ? choice : fallback;
}

void choose(int flag) {
    apply(flag);
    stage::UserDefault* store = stage::UserDefault::getInstance();
    store->setIntegerForKey(CHOICE_KEY, flag == 1 ? 1 : 0);
    store->flush();
}

} // namespace language
