#pragma once

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/GameForm.h"
#include "GUI/Game/GameRoom.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "shell/SceneManager.h"
#include "stage/app/ScriptRunner.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/ImageView.h"
#include "support/Forms.h"
#include "support/GameSession.h"

#include <string>

namespace rooms {

using ::player;

// Opens a visit of `room` at `level` the way the street does, without the street.
template <typename T>
T* openVisit(testsupport::GameSession& game, int room, int level, int windowId, bool free = false) {
    stage::UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL", level);
    player()->startRoom = room;
    player()->freePlay = free ? 1 : 0;
    player()->roleId = 0;
    player()->customerWorkedOn = false; // a new customer, whatever the last test did
    SceneManager::getInstance()->onStatusChanged(ESCENE_GAME);
    game.frames(2);
    return testsupport::form<T>(windowId);
}

inline bool shown(const std::string& path) {
    return stage::ScriptRunner::findVisibleNode(path) != nullptr;
}

inline stage::Vec2 iconCentre(ItemBase* tool) {
    const stage::Size size = tool->getIcon()->getContentSize();
    return tool->getIcon()->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
}

// A swipe across the tool panel whose second move travels `dx` in one frame (swipes read the
// delta between two move events).
inline void swipe(testsupport::GameSession& game, float dx) {
    const stage::Vec2 mid(320, 175);
    game.fingerDown(mid);
    game.fingerMoveTo(mid + stage::Vec2(dx / 2, 0), 1);
    game.fingerMoveTo(mid + stage::Vec2(dx, 0), 1);
    game.fingerUp();
    game.seconds(0.5f);
}

// Drags a tool from its icon over each of its problems, stroking brushes row by row across the
// problem's picture.
inline void work(testsupport::GameSession& game, ItemBase* tool, bool brush) {
    game.fingerDown(iconCentre(tool));
    for (const auto& problem : tool->getMonsters()) {
        if (!problem) continue;
        const stage::Vec2 at = problem->convertToWorldSpace(stage::Vec2());
        if (!brush || !problem->getPicture()) {
            game.fingerMoveTo(at, 8);
            game.fingerHold(70);
            continue;
        }
        const stage::Size size = problem->getPicture()->getContentSize();
        const stage::Rect area(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
        bool right = true;
        for (float y = area.getMinY(); y <= area.getMaxY(); y += 12) {
            game.fingerMoveTo(stage::Vec2(right ? area.getMinX() : area.getMaxX(), y), 3);
            game.fingerMoveTo(stage::Vec2(right ? area.getMaxX() : area.getMinX(), y), 12);
            right = !right;
        }
    }
    game.fingerHold(20);
    game.fingerUp();
    game.seconds(1);
}

} // namespace rooms
