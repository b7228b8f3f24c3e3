/*
 * Builds a bar of counters and buttons from a layout and turns touches on it into page changes,
 * redos, photos and scene changes. init finds the widgets by name and attach ties each button to a
 * handler; the handlers then act through the hooks, through message boxes that answer later, or
 * directly on the scene and form managers. Coin totals come back by the TOTAL_GLOB notification,
 * which this bar both posts after a redo and listens to. Because answers and delayed actions can
 * arrive after the bar is gone, they test life_ first, and code that may remove the bar holds a
 * reference to it.
 */
#include "GUI/Game/MenuControl.h"

#include "Entity/EntityMgr.h"
#include "Entity/Level.h"
#include "Entity/Player.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/PhotoForm.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "platform/NoxSDK.h"
#include "shell/SceneManager.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/base/RefPtr.h"
#include "stage/base/StringRef.h"
#include "stage/core/Action.h"
#include "stage/core/Director.h"
#include "stage/core/Log.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Scene.h"
#include "stage/ui/Button.h"
#include "stage/ui/LoadingBar.h"
#include "stage/ui/TextAtlas.h"
#include "toolkit/Notifications.h"
#include "toolkit/NoxActions.h"

#include <algorithm>

using namespace stage;

namespace {

// Accepts null, so a switch for a part that the layout does not have does nothing.
void show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void playSound(int id) {
    SoundManage::getInstance()->playSound(id);
}

// The page arrows ask this at the moment of release, so their hooks run only while the scene
// status is ESCENE_GAME.
bool inVisit() {
    return SceneManager::getInstance()->getCurrentStatus() == ESCENE_GAME;
}

void addToRunningScene(Node* node, int z) {
    if (!node) return;
    if (Scene* scene = Director::getInstance()->getRunningScene()) scene->addChild(node, z);
}

Node* asNode(Ref* sender) {
    return dynamic_cast<Node*>(sender);
}

} // namespace

// The returned bar is autoreleased: the caller has to add it to a parent or retain it. When init
// fails, release runs the destructor, which also takes the observer off again.
MenuControl* MenuControl::create() {
    auto* bar = new MenuControl();
    if (!bar->init()) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

// The observer is registered before init has found any widget, so a total may be posted while
// goldLabel is still null; setGoldsetTotalSum tests for that.
MenuControl::MenuControl() {
    NotificationCenter::getInstance()->addObserver(this, notify::TOTAL_GLOB,
                                                   [this](Ref* object) { setGenXinTotalSum(object); });
}

// The observer's function holds a bare pointer to this bar, so it must be gone before the bar is.
MenuControl::~MenuControl() {
    NotificationCenter::getInstance()->removeObserver(this, notify::TOTAL_GLOB);
}

bool MenuControl::init() {
    if (!BaseControl::init()) return false;
    Player* p = player();
    // Without a player the bar falls back to "menu.csb".
    root = formlayout::load(p && p->languageFlag == 1 ? "menu_CH.csb" : "menu.csb");
    if (!root) return false;
    addChild(root, 1);

    panelBg = formlayout::child(root, "Panel_bg");
    panelMenu = formlayout::child(root, "Panel_menu");
    panelLucky = formlayout::child(root, "Panel_lucky");
    panelShang = formlayout::child(root, "Panel_shang");
    panelXia = formlayout::child(root, "Panel_xia");
    panelReturn = formlayout::child(root, "Panel_return");
    goldBg = formlayout::child(root, "Image_gold_bg");
    panelXp = formlayout::child(root, "Panel_xp");
    panel9 = formlayout::child(root, "Panel_9");
    selectBtn = formlayout::child(panelMenu, "Button_select");
    cameraImg = formlayout::child(panelMenu, "Image_camera");
    luckyBackBtn = formlayout::child(panelLucky, "Button_select");
    sheBtn = formlayout::child(panelShang, "Button_she");
    homeBtn = formlayout::child(panelShang, "Button_left");
    shangRightBtn = formlayout::child(panelShang, "Button_right");
    leftBtn = formlayout::child(panelXia, "Button_left");
    // A cast field ends up null when the layout has another widget type under that name, which is
    // why the code that uses these fields tests them first.
    rightBtn = dynamic_cast<ui::Button*>(formlayout::child(panelXia, "Button_right"));
    returnBtn = dynamic_cast<ui::Button*>(formlayout::child(panelReturn, "Button_return"));
    goldLabel = dynamic_cast<ui::TextAtlas*>(formlayout::child(goldBg, "AtlasLabel_value"));
    exBar = dynamic_cast<ui::LoadingBar*>(formlayout::child(panelXp, "ex"));
    levelLabel = dynamic_cast<ui::TextAtlas*>(formlayout::child(panelXp, "AtlasLabel_ex"));

    formlayout::scalePositionAndSize(panelBg);
    for (Node* node : {panelMenu, panelLucky, panelShang, panelXia, panelReturn, goldBg, panelXp, panel9})
        formlayout::scalePosition(node);

    attach(selectBtn, &MenuControl::onSelectButtonClicked);
    attach(cameraImg, &MenuControl::onCameraButtonClicked);
    attach(luckyBackBtn, &MenuControl::onLuckybackButtonClicked);
    attach(sheBtn, &MenuControl::onSettingButtonClicked);
    attach(homeBtn, &MenuControl::onLeftbackButtonClicked);
    attach(leftBtn, &MenuControl::onLeftButtonClicked);
    attach(rightBtn, &MenuControl::onRightButtonClicked);
    attach(returnBtn, &MenuControl::onReturnButtonClicked);
    // This button gets no handler above and no switch of its own, so it stays hidden.
    show(shangRightBtn, false);
    // The pulse changes the arrows' scale continuously; keepRightBtnInFrame reckons with its
    // largest value.
    nox::NoxActions::PulseNode(leftBtn, 1.1f, ARROW_PULSE_MAX, 1.1f, true, true);
    nox::NoxActions::PulseNode(rightBtn, 1.1f, ARROW_PULSE_MAX, 1.1f, true, true);

    setReturnBtnTouch();
    if (p) {
        // A fresh player's starting total is stored the first time a bar shows it.
        if (!p->hasStoredCoins()) p->setCoins(p->getCurrGold());
        setGoldsetTotalSum(p->getCurrGold());
    }
    refreshExperience();
    show(panel9, false);
    return true;
}

// A null node is passed over silently, since a layout may lack the part; a node that is no widget
// is logged, because it can't take touches. The listener belongs to a widget inside the bar and so
// may hold a bare pointer to the bar.
void MenuControl::attach(Node* node, void (MenuControl::*handler)(Ref*, ui::TouchEventType)) {
    auto* widget = dynamic_cast<ui::Widget*>(node);
    if (!widget) {
        if (node) STAGE_LOG_WARN("menu: %s is not a widget", node->getName().c_str());
        return;
    }
    widget->addTouchEventListener([this, handler](Ref* sender, ui::TouchEventType type) {
        RefPtr<MenuControl> keep(this); // a handler may close the screen that holds the bar
        (this->*handler)(sender, type);
    });
}

// Fills the bar with the share of the way from this level's experience to the next one's. With 100
// for this level, 300 for the next and 150 earned, that is 50 / 200, or 25 percent.
void MenuControl::refreshExperience() {
    Player* p = player();
    if (!p) return;
    const int level = p->readRoleLevel();
    const int experience = p->readCurrLevelEX();
    float percent = 0;
    const Level* here = p->levelList ? p->levelList->getLevelByID(level) : nullptr;
    const Level* next = p->levelList ? p->levelList->getLevelByID(level + 1) : nullptr;
    // Tested before the records, because the highest level needs no record for a level above it.
    if (level >= Player::MAX_LEVEL) {
        percent = 100;
    } else if (!here || !next) {
        // The percentage stays 0 here, and the level number is still shown.
        STAGE_LOG_WARN("menu: no level record for level %d or %d", level, level + 1);
    } else if (experience == here->Experience && level != 1) {
        // Experience exactly at this level's own threshold shows as a full bar. Level 1 is left
        // out, so a player who has just started sees an empty one.
        percent = 100;
    } else if (next->Experience > here->Experience) {
        percent = float(experience - here->Experience) / float(next->Experience - here->Experience) * 100.0f;
    } else {
        percent = 100; // a flat step of the curve: nothing left to earn on it
    }
    exPercent = percent;
    if (exBar) exBar->setPercent(percent);
    if (levelLabel) levelLabel->setString(std::to_string(level));
}

// ---------------------------------------------------------------- switches

void MenuControl::setCommonPanelVisible(bool visible) {
    show(panelMenu, visible);
}
// Works on the button inside Panel_menu; it can be seen only while setCommonPanelVisible has that
// panel shown too. The same holds for the camera button, and for the other buttons and their
// panels.
void MenuControl::setSelectBtnVisible(bool visible) {
    show(selectBtn, visible);
}
void MenuControl::setToCameraBtnVisible(bool visible) {
    show(cameraImg, visible);
}
void MenuControl::setLuckyPanelVisible(bool visible) {
    show(panelLucky, visible);
}
void MenuControl::setluckebBtnVisible(bool visible) {
    show(luckyBackBtn, visible);
}
void MenuControl::setshangBtnVisible(bool visible) {
    show(panelShang, visible);
}
void MenuControl::setsheBtnVisible(bool visible) {
    show(sheBtn, visible);
}
void MenuControl::setxiaBtnVisible(bool visible) {
    show(panelXia, visible);
}
void MenuControl::setLeftBtnVisible(bool visible) {
    show(leftBtn, visible);
}
void MenuControl::setRightBtnVisible(bool visible) {
    show(rightBtn, visible);
}
// Switches the whole panel around the redo button; whether the button takes touches is set apart
// from this, by setReturnBtnTouch and dimReturnBtn.
void MenuControl::setReturnBtnVisible(bool visible) {
    show(panelReturn, visible);
}
void MenuControl::setGoldImgBtnVisible(bool visible) {
    show(goldBg, visible);
}
void MenuControl::setEXVisible(bool visible) {
    show(panelXp, visible);
}

void MenuControl::setRightBtnImg() {
    if (!rightBtn) return;
    rightBtn->loadTextureNormal("res/common/common_tankuang_shengji_4.png");
    // Comes after the new picture is loaded, because the button's width is read from it.
    keepRightBtnInFrame();
}

void MenuControl::setRightBtnOkImg() {
    if (!rightBtn) return;
    Player* p = player();
    rightBtn->loadTextureNormal(p && p->languageFlag == 1 ? "res/UI_CH/common_tankuang_shengji_6.png"
                                                          : "res/UI_CH/common_tankuang_shengji_5.png");
    keepRightBtnInFrame();
}

// The first call records the layout position, with a negative value meaning not recorded yet.
// Later calls start from that record and not from the current place, so repeated picture changes
// don't push the button further and further in.
void MenuControl::keepRightBtnInFrame() {
    // The confirm picture is twice as wide as the arrow: at the top of its pulse it would reach
    // past the right edge, so it moves in as far as it needs; the arrow goes back home.
    if (rightBtnHomeX < 0) rightBtnHomeX = rightBtn->getPositionX();
    // The window's right edge, counted from the panel's own position, because the button's x is
    // relative to the panel.
    const float frameRight =
        Director::getInstance()->getWinSize().width - (panelXia ? panelXia->getPositionX() : 0);
    // Half the width at the top of the pulse. In a 960 wide window with the panel at 0, a 200 wide
    // picture gives 140 and a limit of 960 - 140 - 4 = 816, so a home of 860 becomes 816. A 100
    // wide picture gives 70 and a limit of 886, so the button stays at 860.
    const float half = rightBtn->getContentSize().width * ARROW_PULSE_MAX / 2;
    rightBtn->setPositionX(std::min(rightBtnHomeX, frameRight - half - FRAME_MARGIN));
}

// Reads the player's flag at the moment of the call and does not follow it: whoever changes
// customerWorkedOn has to call this again. Without a player the button is off.
void MenuControl::setReturnBtnTouch() {
    if (!returnBtn) return;
    Player* p = player();
    const bool worked = p && p->customerWorkedOn;
    returnBtn->setBright(worked);
    returnBtn->setTouchEnabled(worked);
}

// Holds until the next setReturnBtnTouch, which goes by the player's flag again.
void MenuControl::dimReturnBtn() {
    if (!returnBtn) return;
    returnBtn->setBright(false);
    returnBtn->setTouchEnabled(false);
}

// ---------------------------------------------------------------- coins

std::string MenuControl::coinText(int total) {
    // Keeps the counter to five digits: 99999 and 100000 both show as "99999". The stored total is
    // not touched.
    return total >= 100000 ? "99999" : std::to_string(total);
}

void MenuControl::setGoldsetTotalSum(int total) {
    if (goldLabel) goldLabel->setString(coinText(total));
}

void MenuControl::setGoldTotalSum(int total) {
    Player* p = player();
    if (p) p->setCoins(total);
    // Reads the total back from the player, so the counter shows what was really stored; without a
    // player it shows the number passed in.
    setGoldsetTotalSum(p ? p->getCurrGold() : total);
}

// An object that is null or of another type is logged and leaves the counter as it was.
void MenuControl::setGenXinTotalSum(Ref* object) {
    auto* total = dynamic_cast<IntRef*>(object);
    if (!total) {
        STAGE_LOG_WARN("menu: \"%s\" without a coin total", notify::TOTAL_GLOB);
        return;
    }
    setGoldsetTotalSum(total->value());
}

// ---------------------------------------------------------------- touches

void MenuControl::onLeftButtonClicked(Ref* sender, ui::TouchEventType type) {
    if (type == ui::TouchEventType::BEGAN) {
        playSound(SOUND_EFFECT_DIANJI);
    } else if (type == ui::TouchEventType::ENDED) {
        // Undoes whatever scale the pulse or the touch left on the button.
        if (Node* node = asNode(sender)) node->setScale(1);
        if (inVisit() && hooks_.LeftBtnCallBackFunc) hooks_.LeftBtnCallBackFunc();
    }
}

void MenuControl::onRightButtonClicked(Ref*, ui::TouchEventType type) {
    if (type == ui::TouchEventType::BEGAN) {
        playSound(SOUND_EFFECT_DIANJI);
    } else if (type == ui::TouchEventType::ENDED) {
        if (inVisit() && hooks_.RightBtnCallBackFunc) hooks_.RightBtnCallBackFunc();
    }
}

void MenuControl::onReturnButtonClicked(Ref*, ui::TouchEventType type) {
    if (type == ui::TouchEventType::BEGAN) {
        playSound(SOUND_EFFECT_DIANJI);
    } else if (type == ui::TouchEventType::ENDED) {
        // onReturnmess goes on only while this flag is set and clears it, so one question leads to
        // at most one redo.
        if (Player* p = player()) p->dialogFlags[0] = true; // the redo offer is armed
        // The box can outlast the bar. This weak pointer expires together with life_, and the
        // answer is then dropped.
        std::weak_ptr<char> alive = life_;
        showMessageBoxID("Item13", AlertHandler([this, alive](int button, void* data) {
                             if (alive.lock()) onReturnmess(button, data);
                         }),
                         MT_YESNO);
    }
}

void MenuControl::onReturnmess(int button, void*) {
    if (button != MBCLICK_YES) return;
    Player* p = player();
    if (!p) return;
    p->customerWorkedOn = false;
    if (!p->dialogFlags[0]) return;
    p->dialogFlags[0] = false;
    // Worked out before anything is redone: 250 coins leave 150, exactly 100 leave 0 and still
    // pass, and 80 would leave -20, so the player gets a message and no redo.
    const int total = p->totalGoldSum - REDO_PRICE;
    if (total < 0) {
        showMessageBoxID("Item3");
        return;
    }
    // The hair room undoes itself; the makeup and dress rooms start the visit over, which
    // replaces the room form that holds this bar.
    const std::function<void()>& redo = p->startRoom == 0                          ? hooks_.rest
                                        : (p->startRoom == 1 || p->startRoom == 2) ? hooks_.resetGame
                                                                                   : std::function<void()>();
    if (!redo) {
        // Nothing to redo in this room: nothing is charged either.
        STAGE_LOG_WARN("menu: room %d cannot be redone", p->startRoom);
        return;
    }
    // The redo may remove the form that holds the bar, while the lines below still use its members
    // and `redo` itself refers into hooks_.
    RefPtr<MenuControl> keep(this);
    // What the redo resets and what it costs are saved together.
    Player::SaveBatch batch;
    redo();
    setRightBtnImg();
    // Set after the redo and from the total reckoned before it, so the charge stands whatever the
    // redo did to the coins.
    p->setCoins(total);
    // Posted once the new total is stored, since the listening bars only show what they are sent.
    // This bar gets it too.
    NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB, IntRef::create(p->getCurrGold()));
}

void MenuControl::onSelectButtonClicked(Ref* sender, ui::TouchEventType type) {
    if (type == ui::TouchEventType::BEGAN) {
        nox::NoxActions::ButtonAction(asNode(sender));
    } else if (type == ui::TouchEventType::ENDED) {
        if (Node* node = asNode(sender)) node->setScale(1);
        playSound(SOUND_EFFECT_DIANJI);
        // The answer uses nothing of the bar, so it needs no test of life_, unlike the redo
        // question.
        showMessageBoxID("Item2", AlertHandler([](int button, void*) {
                             if (button == MBCLICK_YES)
                                 SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
                         }),
                         MT_YESNO);
    }
}

void MenuControl::onLeftbackButtonClicked(Ref* sender, ui::TouchEventType type) {
    Form::bounceButton(sender, type, [] {
        NoxSDK::showPopAD("back");
        showMessageBoxID("Item14", AlertHandler([](int button, void*) {
                             if (button == MBCLICK_YES)
                                 SceneManager::getInstance()->onStatusChanged(ESCENE_HOME);
                         }),
                         MT_YESNO);
    });
}

// On release a white layer covers the window, fades for 0.3 seconds and waits another 0.1; the
// photo is made after that, in cameraCallback.
void MenuControl::onCameraButtonClicked(Ref* sender, ui::TouchEventType type) {
    if (type == ui::TouchEventType::BEGAN) {
        nox::NoxActions::ButtonActionyuan(asNode(sender));
    } else if (type == ui::TouchEventType::ENDED) {
        playSound(SOUND_EFFECT_CAMERA);
        const Size window = Director::getInstance()->getWinSize();
        auto* flash = LayerColor::create(Color4B(255, 255, 255, 255), window.width, window.height);
        if (!flash) return;
        flash->setPosition(Vec2(0, 0));
        flash->setTag(FLASH_TAG);
        addChild(flash, 100);
        // Tested before the delayed call touches the bar, in case the bar goes away during the
        // flash.
        std::weak_ptr<char> alive = life_;
        flash->runAction(
            Sequence::create(FadeOut::create(0.3f), DelayTime::create(0.1f), CallFunc::create([this, alive] {
                                 if (alive.lock()) cameraCallback();
                             })));
    }
}

void MenuControl::cameraCallback() {
    RefPtr<MenuControl> keep(this);
    // The flash layer goes before the photo form is made, so that no layer is left over the bar
    // for the next snapshot to add to.
    removeChildByTag(FLASH_TAG, true);
    // An unset hook gives a null form, which is passed on as it is.
    Form* background = hooks_.getBgForm ? hooks_.getBgForm() : nullptr;
    Form* person = hooks_.getPersonLayer ? hooks_.getPersonLayer() : nullptr;
    addToRunningScene(UIFactory::getInstance()->showPhotoForm(background, person), 5);
}

// Opens the photo form with the WID_SELECT form as its background and no customer.
void MenuControl::onSettingButtonClicked(Ref* sender, ui::TouchEventType type) {
    if (type == ui::TouchEventType::BEGAN) {
        playSound(SOUND_EFFECT_CAMERA);
        nox::NoxActions::ButtonAction(asNode(sender));
    } else if (type == ui::TouchEventType::ENDED) {
        if (Node* node = asNode(sender)) node->setScale(1);
        Form* hub = UIManager::getInstance()->findForm(WID_SELECT);
        addToRunningScene(UIFactory::getInstance()->showPhotoForm(hub, nullptr), 5);
    }
}

// The mask hook is called at the first touch, and only while the WID_SELECT form exists; the way
// out itself waits for the release.
void MenuControl::onLuckybackButtonClicked(Ref* sender, ui::TouchEventType type) {
    if (type == ui::TouchEventType::BEGAN) {
        if (UIManager::getInstance()->findForm(WID_SELECT) && hooks_.baoUiMask) hooks_.baoUiMask(false);
        playSound(SOUND_EFFECT_DIANJI);
        nox::NoxActions::ButtonAction(asNode(sender));
    } else if (type == ui::TouchEventType::ENDED) {
        NoxSDK::showPopAD("dial");
        // Brings this bar's counter up to the player's total without posting a notification.
        if (Player* p = player()) setGoldsetTotalSum(p->totalGoldSum);
        // Comes last because the form may hold this very bar; the reference taken in attach keeps
        // the bar alive until the handler has returned.
        if (Form* lucky = UIManager::getInstance()->findForm(WID_LUCKY))
            lucky->removeFromParentAndCleanup(true);
    }
}
