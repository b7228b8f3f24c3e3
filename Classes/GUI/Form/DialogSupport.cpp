#include "GUI/Form/DialogSupport.h"

#include "Entity/EntityMgr.h"
#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Player.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Log.h"
#include "stage/ui/Widget.h"
#include "toolkit/NoxActions.h"

namespace dialogsupport {

bool chinese() {
    Player* player = EntityMgr::getInstance()->getPlayer();
    return player && player->languageFlag == 1;
}

const ItemSubMenu* subMenu(int id) {
    Player* player = EntityMgr::getInstance()->getPlayer();
    const ItemSubMenu* entry =
        player && player->itemSubMenuList ? player->itemSubMenuList->getItemSubMenuByID(id) : nullptr;
    if (!entry) STAGE_LOG_WARN("missing record: ItemSubMenu %d", id);
    return entry;
}

const Item* tool(int id) {
    Player* player = EntityMgr::getInstance()->getPlayer();
    const Item* item = player && player->itemList ? player->itemList->getItemByID(id) : nullptr;
    if (!item) STAGE_LOG_WARN("missing record: Item %d", id);
    return item;
}

std::string toolName(const Item& tool) {
    return chinese() ? tool.Name : tool.Name_En;
}

std::string toolPicture(const Item& tool) {
    if (tool.ID == 5 && chinese()) return "res/UI_CH/hair_daoju_zengfaye.png";
    return tool.Image;
}

void onRelease(stage::ui::Widget* widget, std::function<void()> action) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([widget, action](stage::Ref*, stage::ui::TouchEventType type) {
        if (type == stage::ui::TouchEventType::BEGAN) {
            SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
            nox::NoxActions::ButtonAction(widget);
        } else if (type == stage::ui::TouchEventType::ENDED && action) {
            action();
        }
    });
}

} // namespace dialogsupport
