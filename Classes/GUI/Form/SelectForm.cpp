/*
 * Runs the street screen, where a touched building becomes a visit to its room. init loads the
 * layout, collects the building pictures, then builds the skeletons, bubbles and locks on top of
 * them, so that order must stay. A touch goes through its handler to startVisit, which checks
 * level, layout and waiting customers before the loading screen is scheduled. Counts, levels and
 * open flags live in Player, and the bubbles are redrawn from them by timers and notifications.
 * Alongside this, a poll drops a gift box whose animation event makes it touchable. Nodes made
 * here are found again by tag plus building index.
 */
#include "GUI/Form/SelectForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/BuySuccessForm.h"
#include "GUI/Form/CongawardsForm.h"
#include "GUI/Form/DialogTextFrom.h"
#include "GUI/Form/DialogTimeFrom.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/LoadingForm.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Form/UIMask.h"
#include "GUI/Game/GameRoom.h"
#include "GUI/Game/MenuControl.h"
#include "platform/NoxSDK.h"
#include "shell/Metrics.h"
#include "shell/SceneManager.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Action.h"
#include "stage/core/Clock.h"
#include "stage/core/Director.h"
#include "stage/core/Log.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Random.h"
#include "stage/core/Sprite.h"
#include "stage/core/Touch.h"
#include "stage/core/UserDefault.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/render/RenderTexture.h"
#include "stage/render/Renderer.h"
#include "stage/render/TextureCache.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/Button.h"
#include "stage/ui/LayoutReader.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"
#include "stage/ui/Timeline.h"
#include "toolkit/GTools.h"
#include "toolkit/Notifications.h"
#include "toolkit/NoxLayout.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

using namespace stage;

namespace {

// The four buildings of the street, in building order (0 hair, 1 makeup, 2 dress, 3 free play).
struct Building {
    const char* image;    // the touchable building picture in "Panel_house"
    const char* skeleton; // ".json" and ".atlas" share this name
    int openLevel;        // 0: always open
    int period;           // seconds until a new customer comes to an empty room; 0: no customers
    int room;             // the room of the visit it starts
    int tipText;          // the text dialog shown below the opening level
    const char* signSlot; // the slot (and attachment) of the Chinese sign
    const char* signPicture;
    Vec2 lockedBubble; // the locked bubble's place as a share of the dress building's size
};

// clang-format off
constexpr Building BUILDINGS[SelectForm::BUILDINGS] = {
    {"Image_spa", "res/house/lifaguan", 0, 300, 0, 0, "house_dress_zi", "UI_CH/house_dress_zi01.png", {0.1f, 0.5f}},
    {"Image_makeup", "res/house/huazhuangguan", 5, 480, 1, 230, "house_makeup_zi", "UI_CH/house_makeup_zi01.png",
     {0.15f, 0.5f}},
    {"Image_dresseup", "res/house/huanzhuangguan", 10, 780, 2, 231, "house_hair_zi", "UI_CH/house_hair_zi01.png",
     {0.1f, 0.5f}},
    {"Image_free", "res/house/shangchang", 15, 0, 4, 232, "house_free_zi", "UI_CH/house_free_zi01.png", {0.1f, 0.2f}},
};
// clang-format on
constexpr Vec2 OPEN_BUBBLE{0.1f, 0.5f};
constexpr const char* BUBBLE_FILE = "res/common/Ani_xuqiu.csb";
constexpr const char* CLOUD_SKELETON = "res/house/yun";
constexpr const char* PADLOCK_PICTURE = "house/suo.png";
constexpr const char* UNLOCK_PARTICLE = "res/house/effect_fangjianjiesuo.plist";
// Gives the "click" animation half a second on screen before the loading form covers the street.
constexpr float VISIT_DELAY = 0.5f;
constexpr float UNLOCK_DELAY = 0.5f;
// refreshSigninDot looks at slots 0 to 6, so once seven days are signed in no slot can be due and
// the dot is not raised.
constexpr int SIGNIN_SLOTS = 7;

constexpr int GIFT_BOX_Z = 30;
constexpr float GIFT_BOX_SCALE = 1.3f;
constexpr int GIFT_BOX_KINDS = 3;
constexpr const char* GIFT_COLLISION = "collision"; // both the slot's and the attachment's name
constexpr int RATE_REWARD = 50;

SkeletonAnimation* loadSkeleton(const std::string& name) {
    return SkeletonAnimation::create(name + ".json", name + ".atlas");
}

// The layouts may hold a number as plain text or as a digit atlas, so both are tried. A null node
// or any other type is ignored, which lets callers pass the result of a failed lookup straight in.
void setLabel(Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<ui::Text*>(node))
        label->setString(text);
    else if (auto* atlas = dynamic_cast<ui::TextAtlas*>(node))
        atlas->setString(text);
}

// Accepts null, so a part that a layout lacks is skipped and callers need no check of their own.
void showNode(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// The named part of a bubble: "Image_ren", "Image_time" or "Image_jie".
Node* part(Node* bubble, const char* name) {
    return bubble ? bubble->findChildByName(name) : nullptr;
}

// Keeps the three parts exclusive: showing "Image_time" hides "Image_ren" and "Image_jie" in the
// same pass. A null bubble passes through harmlessly, since part then returns null.
void showOnly(Node* bubble, const char* shown) {
    for (const char* name : {"Image_ren", "Image_time", "Image_jie"})
        showNode(part(bubble, name), std::string(name) == shown);
}

// The press feedback of the street's room and corner buttons: the room sound, no bounce.
void roomPressFeedback(Ref* sender, ui::TouchEventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    if (type == ui::TouchEventType::BEGAN) {
        SoundManage::getInstance()->playSound(SOUND_EFFECT_CHOOSEROOM);
    } else if (type == ui::TouchEventType::ENDED && node) {
        node->setScale(1);
    }
}

// Building 0 has no stored flag and counts as open. The same answer falls to an index outside 1 to
// 3, so callers must pass a real building.
bool roomOpenFlag(const Player& p, int building) {
    switch (building) {
    case 1:
        return p.makeupRoomOpen;
    case 2:
        return p.dressRoomOpen;
    case 3:
        return p.freeRoomOpen;
    default:
        return true;
    }
}

// Changes the flag in memory only; unlockRoom calls saveRoomLockStatus afterwards to store it. A
// case added here needs its twin in roomOpenFlag.
void setRoomOpenFlag(Player& p, int building) {
    switch (building) {
    case 1:
        p.makeupRoomOpen = true;
        break;
    case 2:
        p.dressRoomOpen = true;
        break;
    case 3:
        p.freeRoomOpen = true;
        break;
    default:
        break;
    }
}

} // namespace

SelectForm::SelectForm() : Form(WID_SELECT) {
    // The observers capture this as a raw pointer, so the destructor has to remove them before the
    // form is gone; otherwise a later notification would call into freed memory.
    NotificationCenter* centre = NotificationCenter::getInstance();
    centre->addObserver(this, notify::UPDATE_ROLE_NUM, [this](Ref*) { updatePerson(); });
    centre->addObserver(this, notify::DAY_TI, [this](Ref*) { onshowsignti(); });
    centre->addObserver(this, notify::SELECT_BAO, [this](Ref*) { onHidebaoxiang(); });
    centre->addObserver(this, notify::UIBAO_XIANG, [this](Ref*) { onbaoxiang(); });
    centre->addObserver(this, notify::FINISH_BOX_WATCH_VIDEO, [this](Ref*) { FinishWatchVideo(); });
    centre->addObserver(this, notify::RATE, [this](Ref*) { rewardrate(); });
}

SelectForm::~SelectForm() {
    NotificationCenter::getInstance()->removeAllObservers(this);
    NoxSDK::hideOptAD();
}

// Fails only when the base form or the street layout is missing. Every other node is optional: a
// lookup that finds nothing skips its feature and the rest of the street is still built.
bool SelectForm::init() {
    if (!Form::init()) return false;
    root = formlayout::load("house.csb");
    if (!root) return false;
    addChild(root);
    if (ui::Timeline* timeline = ui::LayoutReader::createTimeline("res/house.csb")) {
        root->runAction(timeline);
        if (timeline->hasAnimation("animation0")) timeline->play("animation0", true);
    }
    Player* p = player();
    if (p) p->customerWorkedOn = false;

    if (Node* bg = formlayout::child(root, "Image_bg")) formlayout::scalePositionAndSize(bg);
    for (const char* name : {"Panel_2", "Panel_2_0", "Panel_guang", "Panel_house"})
        formlayout::scalePosition(formlayout::child(root, name));
    boxAnchor = formlayout::child(root, "Panel_bao");
    formlayout::scalePosition(boxAnchor);
    // These pointers must be filled before unLockRoomFunc runs, because addBuilding measures the
    // picture at index 2 to place the bubbles of every building.
    for (int i = 0; i < BUILDINGS; ++i) {
        // Inside the class, plain BUILDINGS is the number of buildings; the leading :: picks the
        // table of the same name from this file.
        buildingImages[i] = formlayout::widget(root, ::BUILDINGS[i].image);
        formlayout::scalePosition(buildingImages[i]);
    }
    promotionPanel = formlayout::child(root, "Panel_9");
    formlayout::scalePosition(promotionPanel);

    using Handler = void (SelectForm::*)(Ref*, ui::TouchEventType);
    // Same order as the table, so index i joins picture, handler and table entry.
    const Handler buildingHandlers[BUILDINGS] = {
        &SelectForm::onHairButtonClicked, &SelectForm::onMakeupButtonClicked,
        &SelectForm::onDressButtonClicked, &SelectForm::onCameraButtonClicked};
    for (int i = 0; i < BUILDINGS; ++i)
        if (ui::Widget* image = buildingImages[i]) {
            image->setTouchEnabled(true);
            // Copied into the listener by value, because the handler array is a local that no
            // longer exists when a touch arrives.
            Handler handler = buildingHandlers[i];
            image->addTouchEventListener(
                [this, handler](Ref* s, ui::TouchEventType t) { (this->*handler)(s, t); });
        }

    // The promotion corner is not offered: its animation stays hidden and the panel follows it.
    if (promotionPanel) {
        promotionAnimation = loadSkeleton("res/house/ui");
        if (promotionAnimation) {
            promotionAnimation->setVisible(false);
            promotionPanel->addChild(promotionAnimation, 10);
            auto hide = [this] {
                promotionAnimation->setVisible(false);
                circlebtnTexiao();
            };
            // One round takes 5 + 2 + 5 = 12 seconds and calls hide twice, after 5 and after 12
            // seconds.
            promotionAnimation->runAction(RepeatForever::create(
                Sequence::create(DelayTime::create(5), CallFunc::create(hide), DelayTime::create(2),
                                 DelayTime::create(5), CallFunc::create(hide))));
        }
        promotionParticle =
            dynamic_cast<ParticleSystem*>(formlayout::child(promotionPanel, "particle__m_sktHeziAni"));
        // Applied once at start, so the panel, its particle and its button are off from the first
        // frame instead of after the first 5 seconds.
        circlebtnTexiao();
    }

    unLockRoomFunc();

    // Runs once for each street built, which is what makes the rate counter a count of visits to
    // the street.
    countVisitForRating();

    if (p && p->roleId == -1) p->roleId = p->readroleid();

    buttonPanel = formlayout::child(root, "Panel_button");
    if (buttonPanel) {
        buttonPanel->setLocalZOrder(20);
        formlayout::scalePosition(buttonPanel);
    }
    struct ButtonEntry {
        const char* name;
        Handler handler;
        int z;
    };
    const ButtonEntry buttons[] = {{"Button_signin", &SelectForm::onSignInButtonClicked, 1},
                                   {"Button_chou", &SelectForm::onChouButtonClicked, 1},
                                   {"Button_zhu", &SelectForm::onHomeButtonClicked, 0},
                                   {"Button_shezhi", &SelectForm::onSetButtonClicked, 0}};
    for (const ButtonEntry& entry : buttons) {
        // Falls back to the whole layout when "Panel_button" is missing, so the buttons still work
        // without their panel.
        ui::Widget* button = formlayout::widget(buttonPanel ? buttonPanel : root, entry.name);
        if (!button) continue;
        formlayout::scalePosition(button);
        // A zero in the table leaves the order that the layout gave the button.
        if (entry.z) button->setLocalZOrder(entry.z);
        Handler handler = entry.handler;
        button->addTouchEventListener(
            [this, handler](Ref* s, ui::TouchEventType t) { (this->*handler)(s, t); });
        // Compared as std::string, since == on two char pointers would compare addresses and not
        // the names.
        if (std::string(entry.name) == "Button_signin") signinButton = button;
    }
    if (signinButton && p && p->languageFlag == 1)
        if (auto* button = dynamic_cast<ui::Button*>(signinButton))
            button->loadTextureNormal("UI_CH/common_button_qiandao.png");
    // The red dot shows only once today's sign-in is found due.
    if (signinButton) showNode(signinButton->findChildByName("Image_dot"), false);
    if (p && p->openSigninAtStart) {
        // Brings signinDotShown up to date before it decides whether the sign-in form opens by
        // itself.
        refreshSigninDot(false);
        if (p->signinDotShown)
            if (Form* signin = UIFactory::getInstance()->showSigninForm()) {
                addChild(signin, 20);
                // Cleared only after the form was really created. If it could not be built, or no
                // sign-in is due, the request stays for the next street.
                p->openSigninAtStart = false;
            }
    }

    // Of the tool bar the street shows only the coins.
    menuControl = MenuControl::create();
    if (menuControl) {
        menuControl->setCommonPanelVisible(false);
        menuControl->setReturnBtnVisible(false);
        menuControl->setLeftBtnVisible(false);
        menuControl->setLuckyPanelVisible(false);
        menuControl->setSelectBtnVisible(false);
        // The bar's layout keeps the level and the page and photo buttons outside those panels.
        menuControl->setEXVisible(false);
        menuControl->setshangBtnVisible(false);
        menuControl->setxiaBtnVisible(false);
        showNode(menuControl->findChildByName("Panel_bg"), false);
        // Lends the street's mask to the tool bar, which is a separate node and does not hold the
        // mask itself.
        menuControl->hooks().baoUiMask = [this](bool on) { baoUiMask(on); };
        addChild(menuControl, 10);
    }

    // The news of new items waits for a screen that can tell it.
    if (p && p->showAwardsAtStart)
        if (Form* awards = UIFactory::getInstance()->showCongawardsForm()) {
            addChild(awards, 10);
            // Cleared once the form exists, so a failed load does not lose the news.
            p->showAwardsAtStart = false;
        }

    // Needs the bubbles and the customer counts, so it follows unLockRoomFunc. The gift poll is
    // started right after it and runs independently.
    Unpdatecurr();
    onbaoxiang();

    if (UIMask* mask = UIMask::create(TAG_MASK, false)) {
        mask->setOpacity(120);
        mask->setVisible(false);
        mask->setTag(TAG_MASK);
        // Starts at order -1, behind the rest of the street; baoUiMask finds it by its tag and
        // lifts it.
        root->addChild(mask, -1);
    }

    setUpRateButton();
    return true;
}

// ---------------------------------------------------------------- rating

void SelectForm::countVisitForRating() {
    Player* p = player();
    // A counter of -1 or the stored ignore mark turns the prompt off, and then the visit is not
    // counted either.
    if (!p || p->rateCounter == -1 || p->readIsIgnoreRate()) return;
    ++p->rateCounter;
    const int step = p->readIsNumRate();
    STAGE_LOG_DEBUG("pPlayer->readIsNumRate()%d", step);
    const int last = static_cast<int>(std::size(RATE_THRESHOLDS)) - 1;
    // The step picks the threshold and is clamped into the table: a negative step uses the first
    // entry, and a step past the end keeps using the last one.
    const int threshold = RATE_THRESHOLDS[std::clamp(step, 0, last)];
    // The counter is not reset here. Once it has reached the threshold, later visits pass this
    // test too until the counter or the step is changed elsewhere.
    if (p->rateCounter < threshold) return;
    if (Form* prompt = UIFactory::getInstance()->showVideoForm(0, 0)) addChild(prompt, 20);
}

void SelectForm::setUpRateButton() {
    rateButton = formlayout::widget(root, "Img_Rate");
    if (!rateButton) return;
    RepeatButtonAction(rateButton);
    // Kept at its height share of the street and at its distance from the right edge.
    rateButton->setPositionY(rateButton->getPositionY() * NOX_SCALE_Y);
    GTools::getInstance()->layoutRight(rateButton);
    UserDefault* store = UserDefault::getInstance();
    // Three conditions must hold: the host offers rating, the user has not closed the button, and
    // no rating has been reported. The last two are stored marks, so they outlive this street.
    rateButton->setVisible(NoxSDK::getIsShowRate() && !store->getBoolForKey("rateclose", false) &&
                           !store->getBoolForKey("ifratenever", false));
    addBounceButton(rateButton, [this] {
        delayExecute(this, 0.5f, [this] {
            if (Form* card = UIFactory::getInstance()->showRateForm()) addChild(card, 10);
        });
        delayShowReddot(rateButton);
    });
    ui::Widget* close = formlayout::widget(rateButton, "Img_Close");
    if (!close) return;
    close->setTouchEnabled(true);
    close->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
        if (type != ui::TouchEventType::ENDED) return;
        delayExecute(this, 0.2f, [this] {
            // Ends the button's repeating action before it disappears. The hiding comes another
            // half second later, 0.7 seconds after the tap in total.
            rateButton->stopAllActions();
            SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
            UserDefault* store = UserDefault::getInstance();
            // Stored and flushed at once, so the button also stays away on the next street and
            // after a restart.
            store->setBoolForKey("rateclose", true);
            store->flush();
            delayExecute(this, 0.5f, [this] { rateButton->setVisible(false); });
        });
    });
}

void SelectForm::rewardrate() {
    UserDefault* store = UserDefault::getInstance();
    // The host may report a rating more than once; it pays once.
    const bool paidBefore = store->getBoolForKey("ifrate", false);
    Player* p = player();
    {
        Player::SaveBatch batch;
        // paidBefore was read above, before this write. In the other order it would always see the
        // mark just made, and the reward would never be paid.
        store->setBoolForKey("ifrate", true);
        store->setBoolForKey("ifratenever", true);
        // Paid with the marks in one transaction, before the popup shows it.
        if (!paidBefore && p) p->addCoins(RATE_REWARD);
        store->flush();
    }
    // Done for repeated reports as well; only the coins and their popup depend on paidBefore.
    if (rateButton) rateButton->setVisible(false);
    if (paidBefore || !p) return;
    delayExecute(this, 0.1f, [this] { BuySuccessForm::showPaidCoins(this, 10, RATE_REWARD); });
}

// ---------------------------------------------------------------- gift box

SkeletonAnimation* SelectForm::giftBox() const {
    // Looked up by tag on each call instead of kept in a field, so a removed box leaves no
    // dangling pointer. Null means that no box is on the street.
    return root ? dynamic_cast<SkeletonAnimation*>(root->getChildByTag(TAG_GIFT_BOX)) : nullptr;
}

// Starts the poll from init and again on UIBAO_XIANG. DropGiftTimer unschedules itself under the
// same name once a box has dropped, so another box needs another call here.
void SelectForm::onbaoxiang() {
    schedule([this](float dt) { DropGiftTimer(dt); }, GIFT_POLL, "DropGiftTimer");
}

void SelectForm::DropGiftTimer(float) {
    // While a video is flagged, the video form is open or a box already lies there, this tick does
    // nothing and the poll simply tries again later.
    if (NoxSDK::isVideoFlag() || UIManager::getInstance()->findForm(WID_VIDEO) || giftBox() || !root) return;
    uint32_t r = randomU32();
    while (r == 4294967295u)
        r = randomU32();
    // Divides the 32-bit range into three equal shares of 1431655765 values. For r = 3000000000
    // the quotient is 2, so the kind is 3. The loop above redraws the top value 4294967295,
    // because it would give quotient 3 and so a fourth kind that has no animation.
    const int kind = static_cast<int>(r / 1431655765u) + 1;
    // Adverts must be included and enabled, and at least one of the two gift adverts must be
    // ready. Otherwise the method returns with the poll still running, so a box can drop as soon
    // as an advert is available.
    if (!(NoxSDK::getisIncludeAd() && NoxSDK::getisShowJiLi() &&
          (NoxSDK::hasAwardVideoGiftAd() || NoxSDK::hasAwardINTERSTITIALGiftAd())))
        return;
    SkeletonAnimation* box = SkeletonAnimation::create(
        std::string(GIFT_BOX_SKELETON) + ".json", std::string(GIFT_BOX_SKELETON) + ".atlas", GIFT_BOX_SCALE);
    const int slot = box ? box->skeleton().data()->findSlot(GIFT_COLLISION) : -1;
    const Attachment* outline = slot >= 0 ? box->skeleton().getAttachment(slot, GIFT_COLLISION) : nullptr;
    if (!box || !outline || outline->type != AttachmentType::BoundingBox) {
        // Without its outline a box could never be touched: none drops while this street shows.
        if (box)
            STAGE_LOG_WARN("hub: %s.json has no \"%s\" outline; no gift box drops", GIFT_BOX_SKELETON,
                           GIFT_COLLISION);
        unschedule("DropGiftTimer");
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "diaoluo_box0%d", std::clamp(kind, 1, GIFT_BOX_KINDS));
    // Kind 2 plays "diaoluo_box02" once and then loops "stand_box02", which is queued behind it on
    // the same track.
    box->setAnimation(0, name, false);
    std::snprintf(name, sizeof name, "stand_box0%d", std::clamp(kind, 1, GIFT_BOX_KINDS));
    box->addAnimation(0, name, true);
    if (boxAnchor) box->setPosition(boxAnchor->getPosition());
    box->setTag(TAG_GIFT_BOX);
    box->setName("gift_box"); // for scripts that tap it
    root->addChild(box, GIFT_BOX_Z);
    box->setEventListener([this](int, const std::string&, const SkeletonEvent& event) {
        if (event.data) onGiftBoxEvent(event.data->name);
    });
    // Drops the outline of the previous box. Until the new box's "sound" event has been handled,
    // touches are tested against an empty polygon.
    giftBoxOutline = Polygon();
    unschedule("DropGiftTimer");
}

void SelectForm::onGiftBoxEvent(const std::string& event) {
    // The animation may carry other events; this is the one that makes the box touchable and plays
    // its landing sound.
    if (event != "sound") return;
    delayExecute(this, 0.2f, [this] {
        takeGiftOutline();
        SoundManage::getInstance()->playSound(SOUND_EFFECT_LIWUDIAOLUO);
        // The listener is added once and serves later boxes too, because it looks up the current
        // box on every touch. Adding it again would open the offer twice for one tap.
        if (giftTouchListening) return;
        Node* panel = formlayout::child(root, "Panel_1");
        if (!panel) return;
        giftTouchListening = true;
        listenToTouches(panel, [this](Touch* touch, Event* e) { return onTouchBeginListener(touch, e); });
    });
}

// Copies the collision polygon as the skeleton is posed at this moment, in the skeleton's own
// coordinates. Later movement of the bones does not change the copy. A skeleton without that
// polygon leaves an empty outline.
void SelectForm::takeGiftOutline() {
    SkeletonAnimation* box = giftBox();
    if (!box) return;
    SkeletonBounds bounds;
    bounds.update(box->skeleton());
    const Polygon* outline = bounds.findPolygon(GIFT_COLLISION);
    giftBoxOutline = outline ? *outline : Polygon();
}

bool SelectForm::onTouchBeginListener(Touch* touch, Event*) {
    SkeletonAnimation* box = giftBox();
    if (!box || !touch) return true;
    // The outline is in the box's own space, so the touch has to be converted into it first.
    // Comparing in window coordinates would ignore the box's position and scale.
    if (!giftBoxOutline.containsPoint(box->convertToNodeSpace(touch->getStartLocation()))) return true;
    NoxSDK::ShowUmEvent("GIFT_UM");
    UserDefault* store = UserDefault::getInstance();
    // Written and flushed before the offer form is created, so the value is already in the store
    // while that form builds itself.
    store->setIntegerForKey("shopItem", 2);
    store->flush();
    if (Form* offer = UIFactory::getInstance()->showFreeCoinForm()) addChild(offer, 10);
    return true;
}

// Removes the box together with its outline, so the two never describe different boxes. It is
// harmless when there is no box.
void SelectForm::onHidebaoxiang() {
    if (SkeletonAnimation* box = giftBox()) box->removeFromParentAndCleanup(true);
    giftBoxOutline = Polygon();
}

void SelectForm::FinishWatchVideo() {
    // Leaves the notification first and opens the form a tenth of a second later from the
    // scheduler.
    scheduleOnce([this](float) { updatefinish(); }, 0.1f, "updatefinish");
}

void SelectForm::updatefinish() {
    // The form is attached to the running scene and not to the street, unlike the forms opened by
    // the corner buttons.
    if (Scene* scene = Director::getInstance()->getRunningScene())
        if (Form* pick = UIFactory::getInstance()->showBaoForm()) scene->addChild(pick, 20);
}

// Makes the animation's visibility the single source: panel, particle and button all copy it. A
// missing animation counts as hidden.
void SelectForm::circlebtnTexiao() {
    bool shown = promotionAnimation && promotionAnimation->isVisible();
    showNode(promotionPanel, shown);
    showNode(promotionParticle, shown);
    if (auto* button = dynamic_cast<ui::Widget*>(
            promotionPanel ? promotionPanel->findChildByName("Button_off") : nullptr)) {
        button->setEnabled(shown);
        button->setTouchEnabled(shown);
    }
}

// Finds the skeleton through its holder "im_0" to "im_3" and its tag. The result is null for a bad
// index and for a building whose holder or skeleton could not be loaded, so callers must check it.
SkeletonAnimation* SelectForm::buildingAnimation(int building) const {
    if (!root || building < 0 || building >= BUILDINGS) return nullptr;
    Node* holder = root->findChildByName("im_" + std::to_string(building));
    return holder ? dynamic_cast<SkeletonAnimation*>(holder->getChildByTag(TAG_BUILDING + building))
                  : nullptr;
}

// The bubble is a child of the building's skeleton, so a building without a skeleton has no bubble
// either. Free play returns null here once it is open, because it gets no customers.
Node* SelectForm::bubble(int building) const {
    SkeletonAnimation* animation = buildingAnimation(building);
    return animation ? animation->getChildByTag(TAG_BUBBLE + building) : nullptr;
}

// Free play and a missing player both give 0, which looks the same as an empty room. Callers that
// need the difference must test the period or the player first.
int SelectForm::customerCount(int building) const {
    Player* p = player();
    if (!p) return 0;
    switch (building) {
    case 0:
        return p->readHairNumber();
    case 1:
        return p->readMakeupNumber();
    case 2:
        return p->readDressNumber();
    default:
        return 0;
    }
}

// Mirrors the index mapping of customerCount; the two switches must agree, or a visit would take a
// customer from the wrong room.
void SelectForm::saveCustomerCount(int building, int count) {
    Player* p = player();
    if (!p) return;
    switch (building) {
    case 0:
        p->saveHairNumber(count);
        break;
    case 1:
        p->saveMakeupNumber(count);
        break;
    case 2:
        p->saveDressNumber(count);
        break;
    default:
        break;
    }
}

void SelectForm::unLockRoomFunc() {
    Player* p = player();
    if (p) {
        // The next customer is never the one who just left.
        int figure = p->roleId;
        // Starts equal to the old figure so that the loop draws at least once. With a stored
        // figure of -1 the first draw is accepted whatever it is.
        int next = figure;
        while (next == figure)
            next = random(0, 2);
        p->roleId = next;
        p->saveroleid(next);
    }
    // The skeletons and bubbles must exist before the counts are written below, since both update
    // methods look the bubbles up.
    for (int i = 0; i < BUILDINGS; ++i)
        addBuilding(i);
    // A refill stamp of 0 skips the age test of UpdatePersonNum and writes the counts directly.
    if (p && p->readtimePerson() == 0)
        updatePerson();
    else
        UpdatePersonNum();
}

// Brings one building into one of three states: always open, locked below its level, or level
// reached. In the last case it is either shown open or scheduled to unlock. The tags set here,
// each a base plus the index, are how the other methods find the parts again.
void SelectForm::addBuilding(int i) {
    const Building& entry = ::BUILDINGS[i];
    Node* holder = formlayout::child(root, "im_" + std::to_string(i));
    if (!holder) return;
    formlayout::scalePosition(holder);
    SkeletonAnimation* animation = loadSkeleton(entry.skeleton);
    if (!animation) return;
    animation->setTag(TAG_BUILDING + i);
    holder->addChild(animation);
    Player* p = player();
    const bool chinese = p && p->languageFlag == 1;
    if (chinese)
        if (Texture* sign = TextureCache::getInstance()->addImage(entry.signPicture))
            if (!animation->setAttachmentTexture(entry.signSlot, entry.signSlot, sign))
                STAGE_LOG_WARN("hub: %s has no sign slot %s", entry.skeleton, entry.signSlot);

    // Every bubble is placed by the dress picture's size, whichever building it belongs to. With a
    // picture of 200 by 300, a share of {0.1, 0.5} gives the position (20, 150).
    const Size dress = buildingImages[2] ? buildingImages[2]->getContentSize() : Size();
    auto makeBubble = [&](Vec2 share) -> Node* {
        Node* made = formlayout::load(BUBBLE_FILE);
        if (!made) return nullptr;
        made->setPosition(dress.width * share.x, dress.height * share.y);
        animation->addChild(made, 2, TAG_BUBBLE + i);
        if (ui::Timeline* timeline = ui::LayoutReader::createTimeline(BUBBLE_FILE)) {
            made->runAction(timeline);
            if (timeline->hasAnimation("animation0")) timeline->play("animation0", true);
        }
        return made;
    };

    // Leaves before the cloud and padlock are made. Only building 0 has level 0 in the table,
    // which is why the calls below can use the literal 0.
    if (entry.openLevel == 0) {
        animation->setAnimation(0, "stand", true);
        if (Node* made = makeBubble(OPEN_BUBBLE)) {
            showOnly(made, "Image_ren");
            UpdateNumber(0);
            setLabel(formlayout::child(part(made, "Image_ren"), "Text_1"), std::to_string(customerCount(0)));
        }
        return;
    }

    // Brings the pose up to date without advancing time, so that the bounds read next can centre
    // the cloud and the padlock.
    animation->update(0);
    Rect bounds = animation->getAttachmentBounds();
    Vec2 centre(bounds.getMidX(), bounds.getMidY() + 10);
    if (SkeletonAnimation* cloud = loadSkeleton(CLOUD_SKELETON)) {
        cloud->setPosition(centre);
        cloud->setAnimation(0, "stand", true);
        animation->addChild(cloud, 2, TAG_CLOUD + i);
    }
    if (Sprite* padlock = Sprite::create(PADLOCK_PICTURE)) {
        padlock->setPosition(centre);
        // One layer above the cloud, so the padlock is not covered by it.
        animation->addChild(padlock, 3, TAG_PADLOCK + i);
    }

    // Without a player the level counts as 1, so the buildings that open at 5, 10 and 15 appear
    // locked.
    const int level = p ? p->readRoleLevel() : 1;
    if (level < entry.openLevel) {
        if (Node* made = makeBubble(entry.lockedBubble)) {
            showOnly(made, "Image_jie");
            Node* jie = part(made, "Image_jie");
            const std::string text = std::to_string(entry.openLevel);
            // The layout holds a pair of labels for each language. The shown pair receives the
            // opening level, for example "5" at the makeup building, and the other pair is hidden.
            const char* shownPair[2] = {chinese ? "Text_Ch" : "Text_1", chinese ? "Text_num_CH" : "Text_num"};
            const char* hiddenPair[2] = {chinese ? "Text_1" : "Text_Ch",
                                         chinese ? "Text_num" : "Text_num_CH"};
            for (const char* name : shownPair)
                if (Node* label = formlayout::child(jie, name)) {
                    setLabel(label, text);
                    label->setVisible(true);
                }
            for (const char* name : hiddenPair)
                showNode(jie ? jie->findChildByName(name) : nullptr, false);
        }
        return;
    }

    animation->setColor(Color3B::WHITE);
    // Reached only by a building whose level is met; a locked one returned above without a running
    // animation.
    animation->setAnimation(0, "stand", true);
    if (entry.period > 0)
        if (Node* made = makeBubble(OPEN_BUBBLE)) {
            showOnly(made, "Image_ren");
            UpdateNumber(i);
            setLabel(formlayout::child(part(made, "Image_ren"), "Text_1"), std::to_string(customerCount(i)));
        }
    // The level alone does not clear the lock. The stored flag tells whether the unlocking was
    // already played; if not, it is played once, after a short delay.
    if (p && roomOpenFlag(*p, i)) {
        showNode(animation->getChildByTag(TAG_CLOUD + i), false);
        showNode(animation->getChildByTag(TAG_PADLOCK + i), false);
    } else {
        // The index in the name keeps the timers apart. A player who reaches level 10 with neither
        // flag set gets both "unlock1" and "unlock2" in the same street.
        scheduleOnce([this, i](float) { unlockRoom(i); }, UNLOCK_DELAY, "unlock" + std::to_string(i));
    }
}

// Plays the unlocking and then stores the flag, so the next street shows the building open without
// repeating it. The cloud is left to its "jiesuo" animation, while the padlock vanishes at once.
void SelectForm::unlockRoom(int i) {
    SkeletonAnimation* animation = buildingAnimation(i);
    if (!animation) return;
    if (auto* cloud = dynamic_cast<SkeletonAnimation*>(animation->getChildByTag(TAG_CLOUD + i)))
        cloud->setAnimation(0, "jiesuo", false);
    showNode(animation->getChildByTag(TAG_PADLOCK + i), false);
    if (ui::Widget* image = buildingImages[i]) {
        const Size& size = image->getContentSize();
        addParticleOnNode(UNLOCK_PARTICLE, image, Vec2(size.width / 2, size.height / 2), 10);
    }
    SoundManage::getInstance()->playSound(SOUND_EFFECT_ROOMJIESUO);
    if (Player* p = player()) {
        setRoomOpenFlag(*p, i);
        p->saveRoomLockStatus();
    }
}

std::string SelectForm::getCurrTime(int64_t counter, int64_t period) {
    // Free play has period 0, and the remainder below would divide by it.
    if (period <= 0) return "";
    // Gives the time left in the current period, always from 0 to period - 1. With period 300, a
    // counter of 70 leaves 230 and shows " 03 : 50 ". A counter of 310 first gives -10, and the
    // added period turns it into 290.
    const int64_t remaining = ((period - counter) % period + period) % period;
    const int64_t hours = remaining / 3600, minutes = remaining / 60 % 60, seconds = remaining % 60;
    // At an exact multiple of the period nothing is left, and the label goes blank instead of
    // showing zeros. Hours are not printed; the longest period in the table is 780 seconds, so
    // none occur.
    if (hours == 0 && minutes == 0 && seconds == 0) return "";
    char minuteText[16], secondText[16];
    std::snprintf(minuteText, sizeof minuteText, " %02d :", static_cast<int>(minutes));
    std::snprintf(secondText, sizeof secondText, "%02d ", static_cast<int>(seconds));
    return std::string(minuteText) + " " + secondText;
}

void SelectForm::UpdateNumber(int i) {
    if (i < 0 || i > 2) return;
    Node* made = bubble(i);
    if (!made) return;
    const int count = customerCount(i);
    // Switches an empty room's bubble to the countdown. The count is still written into the hidden
    // part below, so it is correct when that part is shown again. A count of 1 or more does not
    // change which part is visible.
    if (count < 1) {
        showOnly(made, "Image_time");
        setLabel(part(part(made, "Image_time"), "Text_1"),
                 getCurrTime(NoxSDK::getPersonWait(i), ::BUILDINGS[i].period));
    }
    setLabel(part(part(made, "Image_ren"), "Text_1"), std::to_string(count));
}

// Rewrites the numbers only. Which part of the bubble is visible is decided by updateTime and
// UpdateNumber.
void SelectForm::updatePerson() {
    for (int i = 0; i < 3; ++i)
        if (Node* made = bubble(i))
            setLabel(part(part(made, "Image_ren"), "Text_1"), std::to_string(customerCount(i)));
}

void SelectForm::UpdatePersonNum() {
    Player* p = player();
    if (!p) return;
    // The bubbles already show the counts; they are written again only once the refill stamp is
    // more than an hour and a minute old.
    const int64_t sinceHourAfter = Clock::now() - (static_cast<int64_t>(p->readtimePerson()) + 3600);
    // With a stamp of 1000 the hour ends at 4600, so the counts are first written again at 4660.
    // The stamp is widened to 64 bits before the addition, so it cannot overflow.
    if (sinceHourAfter < 60) return;
    updatePerson();
}

void SelectForm::Unpdatecurr() {
    // With a customer waiting in all three rooms there is nothing to count down. One empty room is
    // enough to start the tick, even a locked one, which updateTime then skips.
    if (customerCount(0) > 0 && customerCount(1) > 0 && customerCount(2) > 0) return;
    schedule([this](float dt) { updateTime(dt); }, 1.0f, "updateTime");
}

void SelectForm::updateTime(float) {
    Player* p = player();
    for (int i = 0; i < 3; ++i) {
        // A locked building's bubble shows its opening level. Without this test the tick would
        // replace that with a countdown or a customer. Building 0 has no lock and is handled even
        // without a player.
        if (i > 0 && !(p && roomOpenFlag(*p, i))) continue;
        Node* made = bubble(i);
        if (!made) continue;
        // Returns the bubble to the customer part once a refill has raised the count. The number
        // itself is written by updatePerson when UPDATE_ROLE_NUM is posted.
        if (customerCount(i) > 0) {
            showOnly(made, "Image_ren");
        } else {
            showOnly(made, "Image_time");
            setLabel(part(part(made, "Image_time"), "Text_1"),
                     getCurrTime(NoxSDK::getPersonWait(i), ::BUILDINGS[i].period));
        }
    }
}

void SelectForm::openButtonAnimation(int i) {
    if (SkeletonAnimation* animation = buildingAnimation(i)) {
        // Plays once, and the queued "stand" then loops, so the building does not freeze on the
        // last frame of the click.
        animation->setAnimation(0, "click", false);
        animation->addAnimation(0, "stand", true);
    }
}

void SelectForm::openUnlockTipTime(int i) {
    if (Form* dialog = UIFactory::getInstance()->showDialogTimeForm(i)) addChild(dialog, 20);
}

void SelectForm::openUnlockTip(int id) {
    if (Form* dialog = UIFactory::getInstance()->showDialogTextForm(0, id)) addChild(dialog, 20);
}

// Tests everything that can refuse the visit before anything is changed: level, room layout, then
// customers. A refused tap therefore costs no customer and leaves visitStarting false, so the next
// tap is handled normally.
void SelectForm::startVisit(int i) {
    // One visit at a time: the street waits for the loading screen.
    if (visitStarting) return;
    const Building& entry = ::BUILDINGS[i];
    Player* p = player();
    if (!p) return;
    if (p->readRoleLevel() < entry.openLevel) {
        // The makeup building's dialog goes onto the running scene; the other locked buildings use
        // openUnlockTip, which attaches it to this form.
        if (i == 1) {
            if (Scene* scene = Director::getInstance()->getRunningScene())
                if (Form* dialog = UIFactory::getInstance()->showDialogTextForm(0, entry.tipText))
                    scene->addChild(dialog, 10);
        } else {
            openUnlockTip(entry.tipText);
        }
        return;
    }
    // A room that cannot be built would seat her with no tools: she keeps waiting (the reader has
    // said which file is missing or damaged).
    if (const char* layout = roomLayout(entry.room); layout && !formlayout::load(layout)) return;
    // Free play has no period, so it skips the customer count and can be entered at any time.
    if (entry.period > 0) {
        const int count = customerCount(i);
        if (count < 1) {
            openButtonAnimation(i);
            openUnlockTipTime(i);
            return;
        }
        // The customer is taken and saved now, before the room is loaded. With one waiting, 0 is
        // stored and UpdateNumber turns the bubble to the countdown.
        saveCustomerCount(i, count - 1);
        if (buildingImages[i]) buildingImages[i]->setEnabled(false);
        UpdateNumber(i);
    }
    openButtonAnimation(i);
    // Set before the delayed change of screen, so the choice is in place when the loading form is
    // created. Building 3 gives freePlay 1 and room 4; building 1 gives freePlay 0 and room 1.
    p->freePlay = i == 3 ? 1 : 0;
    p->startRoom = entry.room;
    // Blocks further taps, on any building, during the delay; otherwise a second tap could spend
    // another customer and overwrite startRoom.
    visitStarting = true;
    scheduleOnce([this](float) { turnToGameScene(); }, VISIT_DELAY, "turnToGameScene");
}

void SelectForm::turnToGameScene() {
    // Key input to the street stops before the loading form appears over it.
    setKeyboardEnabled(false);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (LoadingForm* loading = UIFactory::getInstance()->showLoadingForm())
        if (scene) scene->addChild(loading, 5);
}

void SelectForm::onHairButtonClicked(Ref* sender, ui::TouchEventType type) {
    roomPressFeedback(sender, type);
    // Starts on release over the picture; a cancelled touch does nothing. The other three building
    // handlers follow the same pattern with their own index.
    if (type == ui::TouchEventType::ENDED) startVisit(0);
}

void SelectForm::onMakeupButtonClicked(Ref* sender, ui::TouchEventType type) {
    roomPressFeedback(sender, type);
    if (type == ui::TouchEventType::ENDED) startVisit(1);
}

void SelectForm::onDressButtonClicked(Ref* sender, ui::TouchEventType type) {
    roomPressFeedback(sender, type);
    if (type == ui::TouchEventType::ENDED) startVisit(2);
}

void SelectForm::onCameraButtonClicked(Ref* sender, ui::TouchEventType type) {
    roomPressFeedback(sender, type);
    if (type == ui::TouchEventType::ENDED) startVisit(3);
}

void SelectForm::onSignInButtonClicked(Ref* sender, ui::TouchEventType type) {
    bounceButton(sender, type, [this] {
        if (Form* signin = UIFactory::getInstance()->showSigninForm()) addChild(signin, 10);
    });
}

void SelectForm::onChouButtonClicked(Ref* sender, ui::TouchEventType type) {
    bounceButton(sender, type, [this] {
        if (Form* lucky = UIFactory::getInstance()->showLuckyForm())
            addChild(lucky, 10);
        else
            baoUiMask(false); // nothing opened that would lower it again
    });
    // The mask goes up as soon as the press begins and comes down if the touch is cancelled. After
    // a completed press it stays up while the lucky form opens, and the callback above lowers it
    // if no form was made.
    if (type == ui::TouchEventType::BEGAN) baoUiMask(true);
    if (type == ui::TouchEventType::CANCELED) baoUiMask(false);
}

void SelectForm::onHomeButtonClicked(Ref* sender, ui::TouchEventType type) {
    roomPressFeedback(sender, type);
    if (type == ui::TouchEventType::ENDED) SceneManager::getInstance()->onStatusChanged(ESCENE_HOME);
}

void SelectForm::onSetButtonClicked(Ref* sender, ui::TouchEventType type) {
    roomPressFeedback(sender, type);
    if (type == ui::TouchEventType::ENDED)
        if (Form* settings = UIFactory::getInstance()->showSettingForm()) addChild(settings, 10);
}

// Works through the slots in rising order, and the slot equal to the number of signed days
// decides. With 2 days signed, slots 0 and 1 clear the flag, then slot 2 raises it again unless
// the last sign-in was today. The later slots change nothing.
void SelectForm::refreshSigninDot(bool fromNotification) {
    Player* p = player();
    if (!p) return;
    Node* dot = signinButton ? signinButton->findChildByName("Image_dot") : nullptr;
    const int days = p->readSignInDays();
    for (int i = 0; i < SIGNIN_SLOTS; ++i) {
        if (i < days) {
            p->signinDotShown = false;
            // Needed only when a notification arrives while the street shows, because init has
            // already hidden the dot.
            if (fromNotification) showNode(dot, false);
        } else if (i == days && !NoxLayout::isSameDay(static_cast<long>(Clock::now()), p->readSigninDate())) {
            showNode(dot, true);
            p->signinDotShown = true;
        }
    }
}

void SelectForm::onshowsignti() {
    refreshSigninDot(true);
}

void SelectForm::baoUiMask(bool on) {
    // Order 31 lies just above the gift box at 30 and the button panel at 20; -1 puts the mask
    // back behind the street. Only the order changes, not the visibility.
    if (Node* mask = root ? root->getChildByTag(TAG_MASK) : nullptr) mask->setLocalZOrder(on ? 31 : -1);
}

void SelectForm::playGoldSound() {
    SoundManage::getInstance()->playSound(SOUND_EFFECT_BKBFEIRU);
}

// Draws the street into a window-sized texture without its buttons, promotion corner and gift box.
// The tool bar is left out too, since it is a child of the form and only root is drawn. The result
// may be null, and it is an untouched texture when root is missing.
RenderTexture* SelectForm::getPictureRender() {
    const Size size = Director::getInstance()->getWinSize();
    auto* picture = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!picture || !root) return picture;
    picture->setPosition(size.width / 2, size.height / 2);
    Node* box = root->getChildByTag(TAG_GIFT_BOX);
    Node* hidden[] = {buttonPanel, promotionPanel, box};
    bool wasVisible[3] = {};
    for (int k = 0; k < 3; ++k)
        if (hidden[k]) {
            // Remembered one by one, because the promotion panel is normally hidden already.
            // Simply showing everything afterwards would reveal it on the street.
            wasVisible[k] = hidden[k]->isVisible();
            hidden[k]->setVisible(false);
        }
    picture->begin();
    // Draws between begin and end go into the texture. The form's own transform is passed as the
    // parent, so root lands where it is on the screen.
    root->visit(Renderer::getInstance(), getNodeToWorldTransform());
    picture->end();
    for (int k = 0; k < 3; ++k)
        if (hidden[k]) hidden[k]->setVisible(wasVisible[k]);
    return picture;
}
