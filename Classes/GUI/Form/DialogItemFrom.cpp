#include "GUI/Form/DialogItemFrom.h"

#include "Entity/EntityMgr.h"
#include "Entity/Item.h"
#include "Entity/Player.h"
#include "GUI/Form/CongratulationForm.h"
#include "GUI/Form/DialogSupport.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIFactory.h"
#include "stage/base/StringRef.h"
#include "stage/core/Director.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Sprite.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"
#include "toolkit/Notifications.h"

using namespace stage;

std::function<void(int)>& DialogItemFrom::onToolBought() {
    static std::function<void(int)> hook;
    return hook;
}

bool DialogItemFrom::init() {
    if (!Form::init()) return false;
    Node* panel = nullptr;
    root = dialogsupport::addDialogLayout(
        this, dialogsupport::chinese() ? "Dialog_image_CH.csb" : "Dialog_image.csb", "common_diban_Item",
        &panel);
    if (!root) return false;
    if (Node* other = formlayout::child(root, "common_diban_1")) other->setVisible(false);

    const Item* tool = dialogsupport::tool(toolId);
    price = tool && !tool->UnlockCoins.empty() ? tool->UnlockCoins[0] : 0;
    if (auto* label = dynamic_cast<ui::TextAtlas*>(formlayout::child(panel ? panel : root, "AtlasLabel_1")))
        label->setString(std::to_string(price));
    if (auto* name = dynamic_cast<ui::Text*>(formlayout::child(panel ? panel : root, "Text_1")))
        name->setString(tool ? dialogsupport::toolName(*tool) : "");
    if (Node* icon = formlayout::child(panel ? panel : root, "Image_icon")) {
        icon->setVisible(false);
        picture = tool ? dialogsupport::toolPicture(*tool) : "";
        if (auto* sprite = picture.empty() ? nullptr : Sprite::create(picture)) {
            sprite->setScale(0.5f);
            sprite->setPosition(icon->getPosition());
            icon->getParent()->addChild(sprite, icon->getLocalZOrder());
        }
    }
    dialogsupport::onRelease(formlayout::widget(panel ? panel : root, "Button_coin"), [this] { onCoin(); });
    return true;
}

void DialogItemFrom::onCoin() {
    Player* player = EntityMgr::getInstance()->getPlayer();
    if (!player || player->getCurrGold() < price) {
        showMessageBoxID("Item3");
        return;
    }
    {
        // The tool and its price are saved together.
        Player::SaveBatch batch;
        player->SetItemStatusByID(toolId, true);
        player->addCoins(-static_cast<long long>(price));
        if (onToolBought()) onToolBought()(toolId);
    }
    // The visit's tool bar shows what is left.
    NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB,
                                                        IntRef::create(player->getCurrGold()));
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        Sprite* copy = picture.empty() ? nullptr : Sprite::create(picture);
        if (Form* congratulation = UIFactory::getInstance()->showCongratulationForm(-1, copy))
            scene->addChild(congratulation, 10);
    }
    retain();
    removeFromParentAndCleanup(true);
    release();
}
