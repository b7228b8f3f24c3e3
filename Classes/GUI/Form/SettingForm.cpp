/*
 * Builds the settings card and turns taps on its widgets into calls on the sound manager, the
 * platform SDK, the player's save and the scene manager. init() loads the layout for the current
 * language and wires the buttons through onEnded(). The sound manager holds the switch states: a
 * handler changes them there and showSwitches() redraws the buttons from it. A notification
 * observer, held from construction to destruction, hides the social badge. Closing takes two
 * steps, a shrink animation and then a callback that removes the card from its parent.
 */
#include "GUI/Form/SettingForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/Language.h"
#include "Entity/Player.h"
#include "GUI/Form/CongratulationForm.h"
#include "GUI/Form/DialogSupport.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIFactory.h"
#include "platform/NoxSDK.h"
#include "shell/SceneManager.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/base/StringRef.h"
#include "stage/core/Action.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/Widget.h"
#include "toolkit/Notifications.h"
#include "toolkit/NoxActions.h"

#include <functional>

using namespace stage;

namespace {

// Acts when a touch that began on the widget ends on it; `press` adds the click and the bounce
// when the touch begins.
void onEnded(ui::Widget* widget, bool press, std::function<void()> action) {
    // A widget the layout lacks is skipped, so callers can pass a lookup result unchecked. The
    // listener keeps a plain pointer to the widget, which works because the widget itself holds
    // the listener. A cancelled touch does not run the action.
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([widget, press, action](Ref*, ui::TouchEventType type) {
        if (type == ui::TouchEventType::BEGAN && press) {
            SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
            nox::NoxActions::ButtonAction(widget);
        } else if (type == ui::TouchEventType::ENDED) {
            action();
        }
    });
}

// Reads false until the flag has been stored. The badge and the social button both decide by it.
bool socialGiftPaid() {
    return UserDefault::getInstance()->getBoolForKey("FACEBOOK_GIFT", false);
}

} // namespace

SettingForm::SettingForm() : Form(WID_SETTING) {
    // The observer captures this, so it must be gone before the card is; the destructor sees to
    // that.
    NotificationCenter::getInstance()->addObserver(this, notify::FACEBOOK_JIB,
                                                   [this](Ref*) { onjinCallback(); });
}

SettingForm::~SettingForm() {
    NotificationCenter::getInstance()->removeAllObservers(this);
}

// Fails when the layout or its background is missing. Other widgets are optional, and the code
// using them checks for null.
bool SettingForm::init() {
    if (!Form::init()) return false;
    root = formlayout::load(dialogsupport::chinese() ? "settingbox_CH.csb" : "settingbox.csb");
    if (!root) return false;
    addChild(root);
    formlayout::scaleSize(formlayout::child(root, "Panel_geceng"));
    background = formlayout::child(root, "Image_bg_home");
    formlayout::scalePosition(background);
    if (!background) return false;

    onEnded(formlayout::widget(background, "Image_close"), false, [this] { onCloseButtonClicked(); });

    // Each switch is a pair of buttons of which one is visible. The visible one shows the present
    // state, and tapping it changes to the other state.
    musicOn = formlayout::widget(background, "Button_music_on");
    musicOff = formlayout::widget(background, "Button_music_off");
    soundOn = formlayout::widget(background, "Button_sound_on");
    soundOff = formlayout::widget(background, "Button_sound_off");
    onEnded(musicOn, false, [this] { onMusicOnButtonClicked(); });
    onEnded(musicOff, false, [this] { onMusicOffButtonClicked(); });
    onEnded(soundOn, false, [this] { onSoundOnButtonClicked(); });
    onEnded(soundOff, false, [this] { onSoundOffButtonClicked(); });
    showSwitches();

    onEnded(formlayout::widget(background, "Button_forparents"), true, [this] { onParentsButtonClicked(); });
    onEnded(formlayout::widget(background, "Button_share"), true, [this] { onSharButtonClicked(); });
    onEnded(formlayout::widget(background, "Button_rate"), true, [this] { onRateButtonClicked(); });
    ui::Widget* social = formlayout::widget(background, "Button_face");
    onEnded(social, true, [this] { onFacebookButtonClicked(); });
    socialBadge = social ? formlayout::child(social, "Image_1") : nullptr;
    // A badge for a gift already paid is hidden at opening; one paid while the card is open is
    // hidden by onjinCallback().
    if (socialBadge && socialGiftPaid()) socialBadge->setVisible(false);

    onEnded(formlayout::widget(background, "Button_language"), true, [this] { onLanguageButtonClicked(); });

    // On the home screen the card has no way home: the player is there already.
    ui::Widget* home = formlayout::widget(background, "Button_home");
    if (home) {
        home->setVisible(SceneManager::getInstance()->getCurrentStatus() != ESCENE_HOME);
        onEnded(home, true, [this] { onHomeButtonClicked(); });
    }

    showPopAD(0.5f, true);
    nox::NoxActions::BulgeNode(background, 0, 1);
    SoundManage::getInstance()->playSound(SOUND_EFFECT_KUANGTANCHU);
    return true;
}

// Sets both buttons of a pair from one value so they can't disagree. With music on and sound off,
// musicOn and soundOff are visible and the other two are hidden.
void SettingForm::showSwitches() {
    const bool music = SoundManage::getInstance()->isMusicOn();
    const bool sound = SoundManage::getInstance()->isSoundOn();
    if (musicOn) musicOn->setVisible(music);
    if (musicOff) musicOff->setVisible(!music);
    if (soundOn) soundOn->setVisible(sound);
    if (soundOff) soundOff->setVisible(!sound);
}

void SettingForm::onMusicOnButtonClicked() {
    // This button is visible while music is on, so a tap on it switches the music off.
    SoundManage::getInstance()->setMusicOn(false);
    showSwitches();
}

void SettingForm::onMusicOffButtonClicked() {
    SoundManage::getInstance()->setMusicOn(true);
    showSwitches();
}

void SettingForm::onSoundOnButtonClicked() {
    SoundManage::getInstance()->setSoundOn(false);
    showSwitches();
}

void SettingForm::onSoundOffButtonClicked() {
    SoundManage::getInstance()->setSoundOn(true);
    showSwitches();
}

void SettingForm::onParentsButtonClicked() {
    NoxSDK::showParentsMail();
}

void SettingForm::onSharButtonClicked() {
    NoxSDK::share();
    // Sharing is possible any number of times, but the saved mark lets the coins through once.
    // Without a player, or with the mark set, the method ends after the share call.
    Player* player = EntityMgr::getInstance()->getPlayer();
    if (!player || player->readLuckyemail()) return;
    {
        // The gift and its mark are saved together.
        Player::SaveBatch batch;
        // The inner block closes the batch before the notification goes out and the popup is
        // built.
        player->addCoins(SHARE_GIFT);
        player->saveLuckyemail(true);
    }
    // Coin strips on screen show the new total.
    NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB,
                                                        IntRef::create(player->totalGoldSum));
    Node* picture = CongratulationForm::coinPicture(SHARE_GIFT);
    if (!picture) return;
    // The popup becomes a child of this card and so leaves the screen with it. By now the coins
    // are booked, so a missing picture or popup costs the player nothing.
    if (Form* popup = UIFactory::getInstance()->showCongratulationForm(-1, picture)) addChild(popup, 30);
}

void SettingForm::onRateButtonClicked() {
    NoxSDK::comment();
    Player* player = EntityMgr::getInstance()->getPlayer();
    // The mark is written on the first tap; later taps open the rating again without another save.
    if (player && !player->readLuckyRate()) player->saveLuckyRate(true);
}

void SettingForm::onFacebookButtonClicked() {
    // Puts the button back to normal size, because the press bounce may have left it scaled when
    // the page or the message box covers it.
    if (Node* social = background ? background->findChildByName("Button_face") : nullptr) social->setScale(1);
    // The page opens when the SDK reports false and the gift is unpaid. If either condition fails,
    // the tap shows a message instead.
    if (!NoxSDK::getfacebooktype() && !socialGiftPaid()) {
        NoxSDK::ShowUmEvent("FACEBOOK_UM");
        NoxSDK::showfacebook();
    } else {
        showMessageBoxID("Item10");
    }
}

void SettingForm::onLanguageButtonClicked() {
    const Player* player = EntityMgr::getInstance()->getPlayer();
    // Flips between the two languages: flag 1 chooses 0, any other flag chooses 1, and so does a
    // missing player.
    language::choose(player && player->languageFlag == 1 ? 0 : 1);
    // The home screen and the street come back at once in the new language (this card with
    // them); a visit in progress keeps going and the next screen speaks the new language.
    SceneManager* scenes = SceneManager::getInstance();
    if (scenes->getCurrentStatus() == ESCENE_GAME)
        onCloseButtonClicked();
    else
        scenes->reloadScene();
}

void SettingForm::onHomeButtonClicked() {
    // A tap asks first; the inherited onHomeBtnCallBack is handed to the yes/no box as its answer
    // handler.
    showMessageBoxID("Item2", AlertHandler(&Form::onHomeBtnCallBack), MT_YESNO);
}

void SettingForm::onjinCallback() {
    if (socialBadge) socialBadge->setVisible(false);
}

void SettingForm::onCloseButtonClicked() {
    // The shrink lasts half a second, during which another tap or a language change could call
    // this again. The flag keeps a second animation and a second removal from being queued. It
    // relies on background, without which init() fails.
    if (closing) return;
    closing = true;
    if (auto* close =
            background ? dynamic_cast<ui::Widget*>(background->findChildByName("Image_close")) : nullptr)
        close->setEnabled(false);
    SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
    background->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(0.5f, 0.2f)),
                                           CallFunc::create([this] { onCloseButtonCallback(); })));
}

void SettingForm::onCloseButtonCallback() {
    // Leaving the parent may drop the last reference while this method is still running. The extra
    // reference keeps the card alive until the removal has returned; after release() no member may
    // be touched.
    retain();
    removeFromParentAndCleanup(true);
    release();
}
