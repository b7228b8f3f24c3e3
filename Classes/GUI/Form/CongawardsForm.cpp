/*
 * Builds the level-up card from the layout image whose number matches how many tools open at the
 * player's current level, then marks the tools that level entitles her to as owned. The
 * five-second timer and the close button both end in close(), which lets only its first caller
 * through. That call shrinks the form, hangs the achievement form on the same parent and removes
 * this one, in that order.
 */
#include "GUI/Form/CongawardsForm.h"

#include "GUI/Form/UIFactory.h"

#include "Entity/EntityMgr.h"
#include "Entity/Item.h"
#include "Entity/Player.h"
#include "GUI/Form/DialogSupport.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/UIAchievement.h"
#include "GUI/Form/UIFactory.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Action.h"
#include "stage/core/Sprite.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"
#include "stage/ui/Widget.h"
#include "toolkit/NoxActions.h"

#include <string>

using namespace stage;

namespace {

constexpr int HIDDEN_TOOL = 39;
constexpr float SHOW_SECONDS = 5.0f;

void setAtlas(Node* parent, const std::string& name, int value) {
    if (auto* label = dynamic_cast<ui::TextAtlas*>(formlayout::child(parent, name))) {
        label->setString(std::to_string(value));
        label->setVisible(true);
    }
}

void setShown(Node* parent, const std::string& name, bool visible) {
    if (Node* node = formlayout::child(parent, name)) node->setVisible(visible);
}

} // namespace

CongawardsForm::CongawardsForm() : Form(WID_CONGAWARDS) {}

// The pointers come straight from the player's item list, so the caller must not delete them.
// Without a player or a list the result is empty.
std::vector<Item*> CongawardsForm::toolsOfLevel(int level) {
    std::vector<Item*> tools;
    Player* p = player();
    if (!p || !p->itemList) return tools;
    for (int id = 0; id < Player::ITEM_COUNT; ++id) {
        Item* tool = p->itemList->getItemByID(id);
        // The level must match exactly: at level 7 a tool with UnlockLevel 6 is left out, though
        // init() may still grant it.
        if (tool && tool->UnlockLevel == level && tool->Image != "NA" && id != HIDDEN_TOOL)
            tools.push_back(tool);
    }
    return tools;
}

bool CongawardsForm::init() {
    if (!Form::init()) return false;
    Player* p = player();
    root = formlayout::load("propslist.csb");
    if (!root || !p) return false;
    addChild(root, 1);
    const int level = p->readRoleLevel();
    const std::vector<Item*> tools = toolsOfLevel(level);
    formlayout::scaleSize(formlayout::child(root, "Panel_1"));
    Node* panel = formlayout::child(root, "Panel_3");
    formlayout::scalePosition(panel);
    // One card per count of tools; a level that opened none has no card.
    Node* card = panel ? panel->findChildByName("Image_" + std::to_string(tools.size())) : nullptr;
    // Without a card there is no close button to wire up, and the timer alone ends the form.
    if (card) {
        card->setVisible(true);
        dialogsupport::onRelease(dynamic_cast<ui::Widget*>(formlayout::child(card, "Image_close")),
                                 [this] { close(1.0f); });
        // At level 8 "Atlas" reads 7 and "Atlas_CH" reads 8.
        setAtlas(card, "Atlas", level - 1);
        setAtlas(card, "Atlas_CH", level);
        const bool chinese = dialogsupport::chinese();
        setShown(card, "Text_CH", chinese);
        setShown(card, "Text_1", !chinese);
        // Rings count from 0, so three tools use the card "Image_3" and its rings "Image_quan_0"
        // to "Image_quan_2".
        for (size_t k = 0; k < tools.size(); ++k) {
            Node* ring = formlayout::child(card, "Image_quan_" + std::to_string(k));
            Sprite* icon = ring ? Sprite::create(tools[k]->Image) : nullptr;
            if (!icon) continue;
            const Size& size = ring->getContentSize();
            icon->setPosition(size.width / 2, size.height / 2);
            icon->setScale(icon->getScaleX() * 0.5f);
            ring->addChild(icon);
        }
        nox::NoxActions::BulgeNode(card, 0, 1);
    }
    // Tools the level reached are the player's from now on, saved together.
    Player::SaveBatch batch;
    // This pass is wider than the card's list: it takes in earlier levels, tools without a picture
    // and the hidden one. At level 5 a tool with IsMultiple 1 and UnlockLevel 3 is set again,
    // while one with IsMultiple 0 is set only if its UnlockLevel is 0.
    for (int id = 0; id < Player::ITEM_COUNT && p->itemList; ++id) {
        const Item* tool = p->itemList->getItemByID(id);
        if (!tool) continue;
        if ((tool->IsMultiple == 1 && level >= tool->UnlockLevel) ||
            (tool->IsMultiple == 0 && tool->UnlockLevel == 0))
            p->SetItemStatusByID(id, true);
    }
    SoundManage::getInstance()->playSound(SOUND_EFFECT_JIESUO);
    // The key "close" is the one close() unschedules, so a tap on the button also cancels the
    // timer.
    scheduleOnce([this](float) { close(1.5f); }, SHOW_SECONDS, "close");
    return true;
}

void CongawardsForm::close(float seconds) {
    if (closing) return;
    closing = true;
    unschedule("close");
    if (Node* veil = root->findChildByName("Panel_1")) veil->runAction(FadeOut::create(0.3f));
    // The new level's tools are the player's achievement: her coin total follows on its card.
    runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(seconds, 0.0f)), CallFunc::create([this] {
                                   // The parent has to be read before RemoveSelf runs, because
                                   // afterwards there is none. The new form goes on the parent,
                                   // since a child of this form would be scaled to nothing and
                                   // removed with it.
                                   Node* parent = getParent();
                                   if (Form* achievement = UIFactory::getInstance()->showAchievementForm();
                                       achievement && parent)
                                       parent->addChild(achievement, 10);
                               }),
                               RemoveSelf::create()));
}
