#include "GUI/Form/DialogTextFrom.h"

#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "GUI/Form/DialogSupport.h"
#include "GUI/Form/FormLayout.h"
#include "stage/core/Sprite.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"

using namespace stage;

bool DialogTextFrom::init() {
    if (!Form::init()) return false;
    Node* root = dialogsupport::addDialogLayout(
        this, dialogsupport::chinese() ? "Dialog_text_CH.csb" : "Dialog_text.csb", "common_diban_1");
    if (!root) return false;

    auto* level = dynamic_cast<ui::TextAtlas*>(formlayout::child(root, "AtlasLabel_1"));
    auto* icon = dynamic_cast<ui::ImageView*>(formlayout::child(root, "Image_icon"));
    if (kind == 0 || kind == 2) {
        const ItemSubMenu* entry = dialogsupport::subMenu(id);
        if (level) level->setString(std::to_string(kind == 0 ? (entry ? entry->LockLeve : 0) : id));
        if (icon && entry) icon->loadTexture(entry->Icon);
        return true;
    }
    const Item* tool = dialogsupport::tool(id);
    if (level) level->setString(std::to_string(tool ? tool->UnlockLevel : 0));
    if (icon) {
        icon->setVisible(false);
        if (auto* picture = tool ? Sprite::create(dialogsupport::toolPicture(*tool)) : nullptr) {
            if (id == 5 || id == 40) picture->setScale(0.7f);
            picture->setPosition(icon->getPosition());
            icon->getParent()->addChild(picture, icon->getLocalZOrder());
        }
    }
    if (auto* title = dynamic_cast<ui::Text*>(formlayout::child(root, "title")))
        title->setString(tool ? dialogsupport::toolName(*tool) : "");
    return true;
}
