#include "GUI/Form/FreeCoin.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/BuySuccessForm.h"
#include "GUI/Form/FormLayout.h"
#include "platform/NoxSDK.h"
#include "stage/core/Director.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Scene.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/Widget.h"
#include "toolkit/Notifications.h"

#include <functional>

using namespace stage;

namespace {

constexpr const char* LAYOUT = "imgs/xinzeng/Reward_Messagebox.csb";

// The free-coin offers k = 1, 3, 4: whether reward k can be claimed, and the claim.
bool claimable(int k) {
    switch (k) {
    case 1:
        return NoxSDK::IsOnlineRewardComing();
    case 3:
        return NoxSDK::IsOnlineRewardComing3();
    case 4:
        return NoxSDK::IsOnlineRewardComing4();
    default:
        return false;
    }
}

void claim(int k, NoxSDK::Callback callback) {
    if (k == 1)
        NoxSDK::GetOnlineReward(std::move(callback));
    else if (k == 3)
        NoxSDK::GetOnlineReward3(std::move(callback));
    else if (k == 4)
        NoxSDK::GetOnlineReward4(std::move(callback));
}

} // namespace

FreeCoin::FreeCoin() : AdvertCard(WID_FREE_COIN) {
    NotificationCenter::getInstance()->addObserver(this, notify::REWARD_FREE,
                                                   [this](Ref*) { rewardvideo(); });
}

FreeCoin::~FreeCoin() {
    NotificationCenter::getInstance()->removeAllObservers(this);
}

bool FreeCoin::init() {
    if (!Form::init()) return false;
    createUI();
    return root != nullptr;
}

void FreeCoin::createUI() {
    Node* centre = loadCard(LAYOUT);
    if (!root) return;
    openCard(centre);

    addBounceButton(formlayout::widget(root, "Btn_Close"), [this] {
        hideNativeAd();
        delayExecute(this, 0.2f, [this] { closeForm(nullptr); });
    });
    ui::Widget* get = formlayout::widget(root, "Img_Get");
    addBounceButton(get, [this, get] {
        delayEnableWidget(get, 0.5f);
        hideNativeAd();
        onGet();
    });
}

void FreeCoin::onGet() {
    UserDefault* store = UserDefault::getInstance();
    const int offer = store->getIntegerForKey("shopItem", -1);
    if (offer == GIFT_BOX_OFFER) {
        // A video or gift advert ran a moment ago: the box stays on the street.
        if (NoxSDK::isVideoFlag()) return;
        NotificationCenter::getInstance()->postNotification(notify::SELECT_BAO);
        if (NoxSDK::hasAwardVideoGiftAd())
            NoxSDK::playVideoGiftAD(nullptr, nullptr);
        else if (NoxSDK::hasAwardINTERSTITIALGiftAd())
            NoxSDK::showGiftAD(nullptr, nullptr);
        delayExecute(this, 0.5f, [this] { closeForm(nullptr); });
        return;
    }
    if (offer != 1 && offer != 3 && offer != 4) return;
    if (!claimable(offer)) return;
    const bool remembersFallback = offer != 1;
    // The fallback mark and the claim's date are one store transaction.
    Player::SaveBatch batch;
    if (NoxSDK::hasAwardVideoAd()) {
        if (remembersFallback) store->setBoolForKey("free", false);
        claim(offer, [] { NoxSDK::PlayVideoAD(nullptr, nullptr); });
    } else if (NoxSDK::hasAwardINTERSTITIALAd()) {
        if (remembersFallback) store->setBoolForKey("free", true);
        claim(offer, [] { NoxSDK::ShowGift(nullptr, nullptr); });
    }
    store->flush();
}

void FreeCoin::rewardvideo() {
    // One advert, one payout, however often the host reports it.
    if (paid) return;
    paid = true;
    Player* p = EntityMgr::getInstance()->getPlayer();
    if (!p) return;
    // The coins are saved before the popup shows them, so that no ending of the game loses them
    // and none pays them twice.
    p->addCoins(FREE_COINS);
    BuySuccessForm::showPaidCoins(Director::getInstance()->getRunningScene(), 10, FREE_COINS);
    delayExecute(this, 1.0f, [this] { closeForm(nullptr); });
}
