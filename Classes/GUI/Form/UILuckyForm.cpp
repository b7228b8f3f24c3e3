/*
 * Runs a prize wheel from tap to payout. A tap, or the notification of a watched advert, leads to
 * a random draw that fixes the sector and then turns the wheel to it. When the wheel stops, the
 * sector is read back from its angle, shown in a popup, flown across the screen and paid. These
 * steps follow each other through actions and a delay, and spinning stays true from the draw to
 * the payout. The saved start time tells whether a spin is free: 0 means free, another value means
 * the day's countdown is running.
 */
#include "GUI/Form/UILuckyForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/Lucky.h"
#include "Entity/Player.h"
#include "GUI/Form/CongratulationForm.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/SelectForm.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/MenuControl.h"
#include "platform/NoxSDK.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/base/StringRef.h"
#include "stage/core/Action.h"
#include "stage/core/Clock.h"
#include "stage/core/Log.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Random.h"
#include "stage/ui/Button.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/Text.h"
#include "stage/ui/Timeline.h"
#include "stage/ui/Widget.h"
#include "toolkit/Notifications.h"

#include <cmath>
#include <cstdio>
#include <random>

using namespace stage;

namespace {

constexpr int RESET_ITEM = 235;
constexpr const char* HAND_FILE = "res/common/an_shou.csb";

void show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

std::string sectorPictureName(int sector) {
    return "Image_" + std::to_string(sector + 1);
}

// A copy of a sector's picture, to show and to fly while the wheel keeps its own.
ui::Widget* copyOf(Node* picture) {
    auto* widget = dynamic_cast<ui::Widget*>(picture);
    if (picture && !widget) STAGE_LOG_WARN("lucky: %s is not a picture", picture->getName().c_str());
    return widget ? widget->clone() : nullptr;
}

} // namespace

UILuckyForm* UILuckyForm::createInst() {
    return makeForm<UILuckyForm>();
}

UILuckyForm::UILuckyForm() : Form(WID_LUCKY) {
    NotificationCenter::getInstance()->addObserver(this, notify::LUCKY_WATCH_VIDEO,
                                                   [this](Ref* object) { playFinsh(object); });
}

UILuckyForm::~UILuckyForm() {
    // The observer's lambda holds this, so it must be removed before the form is gone.
    NotificationCenter::getInstance()->removeAllObservers(this);
    NoxSDK::hideBannerAD();
}

// The table holds the last draw of each sector, so the step from the entry before is the sector's
// chance in percent: 25, 5, 15, 15, 15 and 25. A draw of 26 is above 25 but not above 30 and gives
// sector 1; 0 and 101 give -1.
int UILuckyForm::sectorOfDraw(int b) {
    static constexpr int upper[SECTORS] = {25, 30, 45, 60, 75, 100};
    if (b < 1) return -1;
    for (int s = 0; s < SECTORS; ++s)
        if (b <= upper[s]) return s;
    return -1;
}

// Undoes endAngle: sector 2 with offset 22 ends at 3240 + 120 + 22 = 3382, which is 142 within a
// turn, and 142 / 60 is 2. Offsets of 20 to 25 stay well inside the 60 degrees, so dropping the
// fraction cannot change the sector. A negative angle leaves a negative remainder, so -30 is
// lifted to 330.
int UILuckyForm::sectorAt(float rotation) {
    int degrees = static_cast<int>(rotation) % 360;
    if (degrees < 0) degrees += 360;
    return degrees / 60;
}

// Times are in seconds. With 3661 of them gone, 82739 remain, which reads 22:58:59.
std::string UILuckyForm::countdownText(int64_t start, int64_t now) {
    int64_t remaining = DAY - (now - start);
    if (remaining <= 0) return "";
    // A clock set back before the start still shows no more than one day.
    if (remaining > DAY) remaining = DAY;
    char text[32];
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", static_cast<int>(remaining / 3600),
                  static_cast<int>(remaining / 60 % 60), static_cast<int>(remaining % 60));
    return text;
}

bool UILuckyForm::init() {
    if (!Form::init()) return false;
    setKeyboardEnabled(false);
    Player* p = player();
    root = formlayout::load(p && p->languageFlag == 1 ? "lucky_cn.csb" : "lucky.csb");
    if (!root) return false;
    addChild(root, 1);

    formlayout::scalePosition(formlayout::child(root, "Panel_2"));
    formlayout::scalePositionAndSize(formlayout::child(root, "Image_bg"));
    formlayout::scaleSize(formlayout::child(root, "Panel_1"));
    wheel = formlayout::child(root, "Image_1");
    // The pointer keeps its place at the wheel's top however far a tall window moves the wheel.
    const Vec2 wheelStretch = formlayout::scalePosition(wheel);
    if (Node* pointer = formlayout::child(root, "Image_pointer"))
        pointer->setPosition(pointer->getPosition() + wheelStretch);
    panelTe = formlayout::child(root, "Panel_te");
    formlayout::scalePosition(panelTe);
    if (panelTe) {
        formlayout::child(panelTe, "Image_77");
        // Kept after scaling, since Actionaward aims the prizes of sectors 2 and 4 at this place.
        panelTePosition = panelTe->getPosition();
    }
    Node* button = formlayout::child(root, "Button_1");
    formlayout::scalePosition(button);
    spinButton = dynamic_cast<ui::Button*>(button);
    if (button && !spinButton) STAGE_LOG_WARN("lucky: Button_1 is not a button");
    if (spinButton) {
        spinButton->addTouchEventListener(
            [this](Ref* sender, ui::TouchEventType type) { onkaiButtonClicked(sender, type); });
        countdownLabel = dynamic_cast<ui::Text*>(formlayout::child(spinButton, "Text"));
        if ((hand = formlayout::load(HAND_FILE))) {
            hand->setScale(0.7f);
            hand->setPosition(182, 24);
            spinButton->addChild(hand, 20);
            if (ui::Timeline* timeline = ui::LayoutReader::createTimeline(HAND_FILE)) {
                hand->runAction(timeline);
                if (timeline->hasAnimation("animation0")) timeline->play("animation0", true);
            }
        }
    }

    if (p && p->readtimeLuckySunm() != 0) {
        // Called once by hand so that the label is right at once instead of a second later. If the
        // day is already over, this clears the saved start, and the timer set below ends itself on
        // its first tick.
        countdown(0);
        schedule([this](float dt) { countdown(dt); }, 1.0f, "countdown");
    } else {
        show(countdownLabel, false);
    }

    menuControl = MenuControl::create();
    if (menuControl) {
        menuControl->setCommonPanelVisible(false);
        menuControl->setshangBtnVisible(false);
        menuControl->setReturnBtnVisible(false);
        // The wheel has no pages: only the counters and the way back stay.
        menuControl->setLeftBtnVisible(false);
        menuControl->setRightBtnVisible(false);
        menuControl->setxiaBtnVisible(false);
        // Its back button lowers the street's mask when the wheel was opened from there.
        if (auto* hub = UIManager::getInstance()->findForm<SelectForm>(WID_SELECT))
            menuControl->hooks().baoUiMask = [hub](bool on) { hub->baoUiMask(on); };
        addChild(menuControl, 10);
    }
    NoxSDK::showBannerAD();
    extraSpin = false;
    paidByVideo = false;
    NoxSDK::showPopAD("dial");
    return true;
}

void UILuckyForm::setMenuLuckyVisible(bool visible) {
    if (menuControl) menuControl->setluckebBtnVisible(visible);
}

void UILuckyForm::startSpin() {
    if (spinButton) spinButton->setEnabled(false);
    setMenuLuckyVisible(false);
    randomda();
}

// The order of the branches matters: an extra spin is used first, even while the countdown runs,
// then the day's free spin, and only then is an advert offered. With no advert ready the tap just
// hides the hand.
void UILuckyForm::onkaiButtonClicked(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED || spinning) return;
    show(hand, false);
    Player* p = player();
    if (extraSpin) {
        startSpin();
        extraSpin = false;
    } else if (!p || p->readtimeLuckySunm() == 0) {
        startSpin();
        SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
    } else if (NoxSDK::getisIncludeAd() && NoxSDK::getisShowJiLi() &&
               (NoxSDK::hasAwardVideoReardAd() || NoxSDK::hasAwardINTERSTITIALRewardAd())) {
        showMessageBoxID("Item15", AlertHandler(this, &UILuckyForm::onVideo), MT_YESNO);
    }
}

void UILuckyForm::onVideo(int button, void*) {
    if (button != MBCLICK_YES) return;
    if (NoxSDK::isVideoFlag()) {
        showMessageBoxID("Item4");
        return;
    }
    // Set before the advert is shown, because playFinsh ignores the notification without it.
    paidByVideo = true;
    if (spinButton) spinButton->setEnabled(false);
    setMenuLuckyVisible(false);
    if (NoxSDK::hasAwardVideoReardAd() || NoxSDK::hasAwardINTERSTITIALRewardAd())
        NoxSDK::showRewardAD(nullptr, nullptr);
}

// Calls randomda directly, as onVideo has already locked the button and hidden the menu entry. The
// spinning test keeps a repeated notification from starting a second draw.
void UILuckyForm::playFinsh(Ref*) {
    // Only a spin that was paid for by the advert starts here.
    if (!paidByVideo || spinning) return;
    randomda();
}

void UILuckyForm::randomda() {
    if (!wheel) return;
    spinning = true;
    SoundManage::getInstance()->playSound(SOUND_ZHUANPAN);
    // Numbers above 4294967199 are drawn again, which leaves exactly 100 equal ranges of 42949672
    // numbers. The division then gives 0 to 99, each equally likely, and b runs from 1 to 100.
    uint32_t number = randomU32();
    while (number > 4294967199u)
        number = randomU32();
    int b = static_cast<int>(number / 42949672u) + 1;
    int sector = sectorOfDraw(b);
    // This second generator only picks where inside the sector the wheel stops; the sector is
    // already settled.
    long seed = stage::lrand48();
    std::minstd_rand offsets(seed == 0 ? 1 : static_cast<std::minstd_rand::result_type>(seed));
    int offset = std::uniform_int_distribution<int>(20, 25)(offsets);
    wheel->stopAllActions();
    // The same place on the wheel, within the first turn, so that every spin makes its nine turns
    // and stops at the drawn angle.
    float from = std::fmod(wheel->getRotation(), 360.0f);
    if (from < 0) from += 360.0f;
    wheel->setRotation(from);
    // RotateBy takes a difference, so the start is subtracted. From 142 to sector 0 with offset 20
    // the turn is 3260 - 142 = 3118 degrees; it stops at 3260, which sectorAt reads as 0.
    wheel->runAction(Sequence::create(
        {EaseSineInOut::create(RotateBy::create(SPIN_SECONDS, endAngle(sector, offset) - from)),
         CallFunc::create([this] { results(); })}));
}

// Takes the sector from the wheel's final angle, so the prize shown and paid is the one under the
// pointer. The payout follows after 2.5 seconds whether or not the popup could be built.
void UILuckyForm::results() {
    if (!wheel) return;
    int sector = sectorAt(wheel->getRotation());
    SoundManage::getInstance()->stopSound(SOUND_ZHUANPAN);
    if (ui::Widget* picture = copyOf(formlayout::child(wheel, sectorPictureName(sector))))
        if (Form* congratulation = UIFactory::getInstance()->showCongratulationForm(-1, picture))
            addChild(congratulation, 10);
    delayExecute(this, 2.5f, [this, sector] { Actionaward(sector); });
}

// Sends a copy of the prize to the spin button for sector 0, to Panel_te for 2 and 4, and to the
// root's origin for the rest. Without a picture or root it goes straight to the payout, which also
// unlocks the wheel.
void UILuckyForm::Actionaward(int sector) {
    Node* picture = wheel ? formlayout::child(wheel, sectorPictureName(sector)) : nullptr;
    ui::Widget* copy = copyOf(picture);
    if (!copy || !root) {
        hideGoldPlusAction(sector);
        return;
    }
    // The picture sits inside the turned wheel, so its position goes through world space to reach
    // the root's coordinates.
    copy->setPosition(
        root->convertToNodeSpace(picture->getParent()->convertToWorldSpace(picture->getPosition())));
    copy->setRotation(0);
    root->addChild(copy, 20, TAG_FLYING);
    Vec2 target;
    if (sector == 0 && spinButton)
        target = spinButton->getParent()->convertToWorldSpace(spinButton->getPosition());
    else if ((sector == 2 || sector == 4) && panelTe)
        target = panelTe->getParent()->convertToWorldSpace(panelTePosition);
    else
        target = root->convertToWorldSpace(Vec2());
    copy->runAction(Sequence::create({MoveTo::create(1.0f, root->convertToNodeSpace(target)),
                                      CallFunc::create([this, sector] { hideGoldPlusAction(sector); })}));
}

void UILuckyForm::startCountdown() {
    if (Player* p = player()) p->savetimeLuckySunm(static_cast<int>(Clock::now()));
    schedule([this](float dt) { countdown(dt); }, 1.0f, "countdown");
}

// Sector 0 sets extraSpin and leaves paidByVideo and the countdown alone. An extra spin won on an
// advert spin therefore still counts as paid by the advert, while one won on the free spin starts
// the countdown once it lands on another sector.
void UILuckyForm::hideGoldPlusAction(int sector) {
    if (root) root->removeChildByTag(TAG_FLYING, true);
    if (spinButton) spinButton->setEnabled(true);
    spinning = false;
    // The prize and the countdown's start are saved together.
    Player::SaveBatch batch;
    int paid = 0;
    if (sector == 0) {
        extraSpin = true;
    } else {
        if (!paidByVideo) startCountdown();
        // The advert paid for this one spin only.
        paidByVideo = false;
        Player* p = player();
        const Lucky* row = p && p->luckyList ? p->luckyList->getLuckyByID(sector) : nullptr;
        if (!row) {
            STAGE_LOG_WARN("lucky: no prize for sector %d", sector);
        } else if (row->type == 0) {
            paid = row->Price;
            p->addCoins(row->Price);
            NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB,
                                                                IntRef::create(p->getCurrGold()));
        } else if (row->type == 1 && row->Price == RESET_ITEM) {
            paid = row->Price;
            // 1LL makes the sum 64 bits wide, so a full counter cannot overflow before saturate
            // sees it.
            p->saveResetItemSunm(Player::saturate(p->readResetItemSunm() + 1LL));
        }
    }
    setMenuLuckyVisible(true);
    STAGE_LOG_DEBUG("prcie   %d---o", paid);
}

void UILuckyForm::countdown(float) {
    Player* p = player();
    int64_t start = p ? p->readtimeLuckySunm() : 0;
    std::string text = start != 0 ? countdownText(start, Clock::now()) : "";
    // A start of 0 and a finished day both give an empty text, and either one ends the countdown.
    if (text.empty()) {
        enableClickBuy();
        return;
    }
    if (countdownLabel) {
        countdownLabel->setString(text);
        countdownLabel->setVisible(true);
    }
}

void UILuckyForm::enableClickBuy() {
    if (spinButton) spinButton->setBright(true);
    unschedule("countdown");
    // Zero marks the free spin as available, which the next tap reads back.
    if (Player* p = player()) p->savetimeLuckySunm(0);
    if (countdownLabel) countdownLabel->setString("");
}
