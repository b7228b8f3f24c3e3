#include "GUI/Form/DialogSupport.h"

#include "Entity/EntityMgr.h"
#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Player.h"
#include "GUI/Form/FormLayout.h"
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

stage::Node* addDialogLayout(stage::Node* form, const std::string& file, const std::string& board,
                             stage::Node** boardNode) {
    stage::Node* root = formlayout::load(file);
    if (!root) return nullptr;
    form->addChild(root);
    formlayout::scaleSize(formlayout::child(root, "Panel_1"));
    stage::Node* panel = formlayout::child(root, board);
    if (boardNode) *boardNode = panel;
    formlayout::scalePosition(panel);
    nox::NoxActions::BulgeNode(panel, 0, 1);
    // A layout may hold several boards, each with its own close button: the shown board's.
    onRelease(formlayout::widget(panel ? panel : root, "Image_close"), [form] {
        form->retain();
        form->removeFromParentAndCleanup(true);
        form->release();
    });
    return root;
}

} // namespace dialogsupport
