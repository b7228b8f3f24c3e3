#include "GUI/Form/DialogTimeFrom.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/DialogSupport.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/MessageBox.h"
#include "platform/NoxSDK.h"
#include "stage/base/StringRef.h"
#include "stage/core/NotificationCenter.h"
#include "stage/ui/Text.h"
#include "toolkit/Notifications.h"

#include <algorithm>
#include <cstdio>

using namespace stage;

namespace {
constexpr int SKIP_PRICE = 2000;
constexpr int FULL_ROOM = 5;
} // namespace

DialogTimeFrom::DialogTimeFrom(int b) : Form(WID_DIALOG_TIME), building(b) {
    NotificationCenter::getInstance()->addObserver(this, notify::FINISH_TIME,
                                                   [this](Ref*) { onFinishTime(); });
}

DialogTimeFrom::~DialogTimeFrom() {
    NotificationCenter::getInstance()->removeAllObservers(this);
}

int DialogTimeFrom::period(int b) {
    switch (b) {
    case 1:
        return 480;
    case 2:
        return 780;
    default:
        return 300;
    }
}

std::string DialogTimeFrom::remainingText(int b, int64_t timer) {
    int64_t p = period(b);
    // A timer beyond the period (the app was away long) still gives a time inside the period.
    int64_t r = ((p - timer) % p + p) % p;
    if (r == 0) return "";
    char minutes[16], seconds[16];
    std::snprintf(minutes, sizeof minutes, " %02d :", static_cast<int>(r / 60 % 60));
    std::snprintf(seconds, sizeof seconds, " %02d ", static_cast<int>(r % 60));
    return std::string(minutes) + " " + seconds;
}

int DialogTimeFrom::customersAt(int b) {
    Player* player = EntityMgr::getInstance()->getPlayer();
    if (!player) return 0;
    if (b == 1) return player->readMakeupNumber();
    if (b == 2) return player->readDressNumber();
    return player->readHairNumber();
}

bool DialogTimeFrom::init() {
    if (!Form::init()) return false;
    root = dialogsupport::addDialogLayout(
        this, dialogsupport::chinese() ? "Dialog_Time_CH.csb" : "Dialog_Time.csb", "common_diban_1");
    if (!root) return false;
    Player* player = EntityMgr::getInstance()->getPlayer();
    int skips = player ? player->readPersonNum() : 0;
    if (auto* number = dynamic_cast<ui::Text*>(formlayout::child(root, "Text_num")))
        number->setString(std::to_string(skips));
    ui::Widget* skip = formlayout::widget(root, "Image_video");
    if (skips > 0) {
        dialogsupport::onRelease(skip, [this] { onSkip(); });
    } else if (skip) {
        skip->setEnabled(false);
        skip->setTouchEnabled(false);
        skip->setColor(Color3B(191, 191, 191));
    }
    emptyAtOpen = customersAt(building) == 0;
    refresh(0);
    schedule([this](float dt) { refresh(dt); }, 1.0f, "refresh");
    return true;
}

void DialogTimeFrom::refresh(float) {
    if (emptyAtOpen && customersAt(building) > 0) {
        // The wait ran out while the card was open: the customers are in, the card goes.
        retain();
        removeFromParentAndCleanup(true);
        release();
        return;
    }
    if (auto* text = dynamic_cast<ui::Text*>(root ? root->findChildByName("Text_2") : nullptr))
        text->setString(remainingText(building, NoxSDK::getPersonWait(building)));
}

void DialogTimeFrom::onSkip() {
    const int b = building;
    showMessageBoxID("Item18", AlertHandler([b](int button, void*) {
                         if (button != MBCLICK_YES) return;
                         // Customers who came while the question was open cost nothing.
                         if (customersAt(b) > 0) return;
                         Player* player = EntityMgr::getInstance()->getPlayer();
                         if (!player || player->getCurrGold() < SKIP_PRICE) {
                             showMessageBoxID("Item3");
                             return;
                         }
                         // The price and the customers it buys are saved together.
                         Player::SaveBatch batch;
                         player->addCoins(-SKIP_PRICE);
                         NotificationCenter::getInstance()->postNotification(
                             notify::TOTAL_GLOB, IntRef::create(player->getCurrGold()));
                         NotificationCenter::getInstance()->postNotification(notify::FINISH_TIME);
                     }),
                     MT_YESNO);
}

void DialogTimeFrom::onFinishTime() {
    NoxSDK::setPersonWait(building, 0);
    Player* player = EntityMgr::getInstance()->getPlayer();
    if (player) {
        if (building == 1)
            player->saveMakeupNumber(FULL_ROOM);
        else if (building == 2)
            player->saveDressNumber(FULL_ROOM);
        else
            player->saveHairNumber(FULL_ROOM);
        const int skips = Player::saturate(player->readPersonNum() - 1LL);
        player->savePersonNum(skips);
        if (auto* number = dynamic_cast<ui::Text*>(root ? root->findChildByName("Text_num") : nullptr))
            number->setString(std::to_string(skips));
    }
    retain();
    NotificationCenter::getInstance()->postNotification(notify::UPDATE_ROLE_NUM);
    removeFromParentAndCleanup(true);
    release();
}
