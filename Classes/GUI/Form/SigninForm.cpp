/*
 * Runs the daily sign-in card: one gift per calendar day up to DAYS, plus two chests that open at
 * set day counts. init() copies the saved day count into days, and refreshSignInItem() draws the
 * pictures, button, progress and chests from that count and the saved date. Claiming a gift raises
 * days, saves count and date, and then refreshes, so the order of these steps matters. Chests stay
 * untouchable until a refresh finds them earned and unopened. Closing shrinks the card, removes it
 * and then posts a notification.
 */
#include "GUI/Form/SigninForm.h"

#include "Entity/ConfigDataCenter.h"
#include "Entity/EntityMgr.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Player.h"
#include "GUI/Form/CongratulationForm.h"
#include "GUI/Form/DialogSupport.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/UIFactory.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Action.h"
#include "stage/core/Clock.h"
#include "stage/core/NotificationCenter.h"
#include "stage/ui/Button.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/LoadingBar.h"
#include "stage/ui/Text.h"
#include "stage/ui/Timeline.h"
#include "toolkit/Notifications.h"
#include "toolkit/NoxActions.h"
#include "toolkit/NoxLayout.h"

#include <algorithm>
#include <string>

using namespace stage;

namespace {

// Marks the repeating glow action on a chest, so that glowChest() can tell it is already running.
constexpr int TAG_GLOW = 7301;
constexpr const char* TODAY_FILE = "res/signin/ani_lizi.csb";

// Sets the caption to an even grey, darker for a lower level. A missing root or caption is
// ignored.
void greyCaption(Node* root, uint8_t level) {
    if (auto* caption = dynamic_cast<ui::Text*>(root ? root->findChildByName("Text_8") : nullptr))
        caption->setTextColor(Color4B(level, level, level, 255));
}

} // namespace

SigninForm::SigninForm() : Form(WID_SIGNIN) {}

SigninForm::~SigninForm() = default;

// True while days remain and the last sign-in was not today; false without a player. It reads the
// saved values and not the card's own fields, and onGetButtonClicked() applies the same two
// conditions before paying.
bool SigninForm::giftDueToday() {
    Player* p = player();
    if (!p) return false;
    return p->readSignInDays() < DAYS &&
           !NoxLayout::isSameDay(static_cast<long>(Clock::now()), p->readSigninDate());
}

bool SigninForm::init() {
    if (!Form::init()) return false;
    Player* p = player();
    if (!p) return false;
    root = formlayout::load(p->languageFlag == 1 ? "signin_CH.csb" : "signin.csb");
    if (!root) return false;
    addChild(root);
    // The count later serves as an index into GIFTS and as the progress value, so a saved number
    // outside 0..DAYS is pulled back to the nearer end.
    days = std::clamp(p->readSignInDays(), 0, DAYS);

    Node* veil = formlayout::child(root, "Panel_geceng");
    formlayout::scaleSize(veil);
    formlayout::scalePosition(veil);
    background = formlayout::widget(root, "Image_bg");
    formlayout::scalePosition(background);
    getButton = dynamic_cast<ui::Button*>(formlayout::widget(root, "Button_get"));
    progress = dynamic_cast<ui::LoadingBar*>(formlayout::widget(root, "LoadingBar_1"));
    chest1 = formlayout::widget(root, "Image_gold1");
    chest2 = formlayout::widget(root, "Image_gold2");

    if (ui::Widget* close = formlayout::widget(root, "Image_close")) {
        close->setTouchEnabled(true);
        close->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::ENDED) onCloseButtonClicked();
        });
    }
    if (getButton)
        getButton->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::BEGAN) {
                SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
                nox::NoxActions::ButtonAction(getButton);
            } else if (type == ui::TouchEventType::ENDED || type == ui::TouchEventType::CANCELED) {
                // A finger sliding off the button cancels the touch; the size is restored then
                // too, but the gift is claimed only when the touch ends on the button.
                getButton->setScale(1);
                if (type == ui::TouchEventType::ENDED) onGetButtonClicked();
            }
        });
    auto chestHandler = [](ui::Widget* chest, std::function<void()> action) {
        if (!chest) return;
        // Chests start out deaf to touches. glowChest() enables them once they are earned.
        chest->setTouchEnabled(false);
        chest->addTouchEventListener([action](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::ENDED) action();
        });
    };
    chestHandler(chest1, [this] { onGetGold1ButtonClicked(); });
    chestHandler(chest2, [this] { onGetGold2ButtonClicked(); });

    refreshSignInItem();
    // The button pulses if today's gift is waiting, and the caption is greyed if it was already
    // taken. After the last day neither happens. The pulse runs until onGetButtonClicked() stops
    // the button's actions.
    if (days < DAYS) {
        if (!NoxLayout::isSameDay(static_cast<long>(Clock::now()), p->readSigninDate()))
            nox::NoxActions::PulseNode(getButton, 1.1f, 1.2f, 1.1f, true, true);
        else
            greyCaption(root, 100);
    }
    nox::NoxActions::BulgeNode(background, 0, 1);
    SoundManage::getInstance()->playSound(SOUND_EFFECT_KUANGTANCHU);
    return true;
}

// Since days counts claimed gifts, it is also the zero-based index of the next one. With days at 2
// and no sign-in today, pictures 1 and 2 are greyed and ticked, picture 3 gets the glow, and the
// button is enabled. Had the player signed today, picture 3 would stay plain and the button
// disabled. Later days are left as the layout has them.
void SigninForm::refreshSignInItem() {
    Player* p = player();
    if (!p || !root) return;
    const bool signedToday = NoxLayout::isSameDay(static_cast<long>(Clock::now()), p->readSigninDate());
    bool canGet = false;
    for (int i = 0; i < DAYS; ++i) {
        const std::string n = std::to_string(i + 1);
        Node* picture = root->findChildByName("Image_" + n);
        if (i < days) {
            const Color3B grey(100, 100, 100);
            if (picture) picture->setColor(grey);
            if (Node* back = root->findChildByName("Image_daojubg_" + n)) back->setColor(grey);
            if (Node* check = root->findChildByName("Image_duihao" + n)) check->setVisible(true);
        } else if (i == days && !signedToday) {
            // Drops the glow of an earlier refresh, so that repeated calls don't stack glows.
            if (todayNode) todayNode->removeFromParentAndCleanup(true);
            todayNode = nullptr;
            if (auto* caption = dynamic_cast<ui::Text*>(root->findChildByName("Text_" + n)))
                caption->setString(p->languageFlag == 1
                                       ? ConfigDataCenter::getInstance()->messageText("Item11")
                                       : std::string("Today"));
            Node* glow = ui::LayoutReader::createNode(TODAY_FILE);
            if (glow && picture && picture->getParent()) {
                glow->setPosition(picture->getPosition());
                // The glow shares the picture's parent, which makes the copied position valid, and
                // sits one layer lower so that it is drawn behind the picture.
                picture->getParent()->addChild(glow, picture->getLocalZOrder() - 1);
                todayNode = glow;
                if (ui::Timeline* timeline = ui::LayoutReader::createTimeline(TODAY_FILE)) {
                    glow->runAction(timeline);
                    timeline->play("animation0", true);
                }
            }
            canGet = true;
        }
    }
    if (getButton) {
        getButton->setBright(canGet);
        getButton->setEnabled(canGet);
        getButton->setTouchEnabled(canGet);
    }
    // Multiplying before the integer division matters: days / DAYS alone would stay 0 until the
    // last day.
    if (progress) progress->setPercent(static_cast<float>(days * 100 / DAYS));
    // The first chest is earned from the third claimed day, the second when all days are claimed.
    // Either is skipped once its opening has been saved.
    if (chest1 && days > 2 && !p->readIsGetSignInDays(1)) glowChest(chest1);
    if (chest2 && days == DAYS && !p->readIsGetSignInDays(2)) glowChest(chest2);
}

void SigninForm::glowChest(ui::Widget* chest) {
    chest->setTouchEnabled(true);
    chest->setEnabled(true);
    // Each refresh comes through here for an earned chest, so the touch flags are set again but
    // the endless action is started just once.
    if (chest->getActionByTag(TAG_GLOW)) return;
    const Vec2 centre(chest->getContentSize().width / 2, chest->getContentSize().height / 2);
    // Each round adds two particle effects, waits a second and clears the chest. The clearing
    // takes away all children of the chest, so nothing lasting should be attached to it.
    auto* glow = RepeatForever::create(Sequence::create(
        CallFunc::create([chest, centre] {
            Form::addParticleOnNode("res/effect/effect_denglujiemian_guang.plist", chest, centre, 1);
            Form::addParticleOnNode("res/effect/effect_denglujiemian_star.plist", chest, centre, 1);
        }),
        DelayTime::create(1.0f), CallFunc::create([chest] { chest->removeAllChildren(); })));
    glow->setTag(TAG_GLOW);
    chest->runAction(glow);
}

void SigninForm::onGetButtonClicked() {
    Player* p = player();
    if (!p || !root) return;
    if (getButton) getButton->setScale(1);
    // Once per calendar day, and never past the last day.
    if (days >= DAYS || NoxLayout::isSameDay(static_cast<long>(Clock::now()), p->readSigninDate())) return;
    // The gift, the day count and the date are saved together.
    Player::SaveBatch batch;
    // Raised first, so the gift of this day is GIFTS[days - 1]: the first claim turns 0 into 1 and
    // takes GIFTS[0].
    ++days;
    // Stays null if the gift has no menu entry. The gift is still marked as owned and the day
    // still counted.
    Node* copy = nullptr;
    if (const ItemSubMenu* gift = dialogsupport::subMenu(GIFTS[days - 1]))
        copy = ui::ImageView::create(gift->Icon);
    if (Form* congratulation = UIFactory::getInstance()->showCongratulationForm(-1, copy))
        addChild(congratulation, 10);
    p->SetSubMenuItemStatusByID(GIFTS[days - 1], true);
    greyCaption(root, 128);
    p->saveSignInDays(days);
    // Must come before refreshSignInItem(), which reads the date back. With the old date, the
    // raised count would mark the next day as today's and leave the button enabled.
    p->saveSigninDate(static_cast<int>(Clock::now()));
    if (getButton) getButton->stopAllActions();
    refreshSignInItem();
    // The refresh replaces a glow only while a gift is due, which is no longer so here; the
    // claimed day's glow has to be removed separately.
    if (todayNode) todayNode->removeFromParentAndCleanup(true);
    todayNode = nullptr;
}

void SigninForm::onGetGold1ButtonClicked() {
    openChest(1);
}
void SigninForm::onGetGold2ButtonClicked() {
    openChest(2);
}

void SigninForm::openChest(int k) {
    Player* p = player();
    ui::Widget* chest = k == 1 ? chest1 : chest2;
    // The saved flag makes a chest open once, even across openings of the card.
    if (!p || !chest || p->readIsGetSignInDays(k)) return;
    chest->setTouchEnabled(false);
    chest->setEnabled(false);
    chest->removeAllChildren();
    // Saved before the bonus is handled, so that a later refresh doesn't light the chest again.
    p->saveIsGetSignInDays(k, true);
    bonus = k == 1 ? CHEST1_BONUS : CHEST2_BONUS;
    GetGoldFunc();
}

// The chests' coins are not paid out yet; the amount stays recorded in `bonus`.
void SigninForm::GetGoldFunc() {}

void SigninForm::onCloseButtonClicked() {
    // Blocks a second tap during the half-second shrink, which would queue another removal.
    // Without a background there is nothing to animate, and the card closes at once.
    if (ui::Widget* close = formlayout::widget(root, "Image_close")) close->setTouchEnabled(false);
    SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
    if (!background) {
        onCloseButtonCallback();
        return;
    }
    background->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(0.5f, 0.2f)),
                                           CallFunc::create([this] { onCloseButtonCallback(); })));
}

void SigninForm::onCloseButtonCallback() {
    // Holds the card through its removal and the notification after it, since leaving the parent
    // may drop the last reference. Observers are told once the card has left its parent, and
    // release() comes last because it may destroy the card.
    retain();
    removeFromParentAndCleanup(true);
    NotificationCenter::getInstance()->postNotification(notify::DAY_TI);
    release();
}
