/*
 * Builds the title screen from its layout and turns touches into scene changes. init starts the
 * looping animations and copies the start button's outline; onTouchBeginListener tests touches
 * against that copy, and the end of the "start" animation leads to the selection scene. updateicon
 * runs once, half a second after init, and puts the optional advert over its button. The
 * destructor hides the optional advert and the banner.
 */
#include "GUI/Form/HomeForm.h"
#include "GUI/Form/MessageBox.h"
#include "stage/ui/Text.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/UIFactory.h"
#include "platform/NoxSDK.h"
#include "shell/SceneManager.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Log.h"
#include "stage/core/Touch.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/render/TextureCache.h"
#include "stage/skeleton/SkeletonAnimation.h"

using namespace stage;

namespace {
// The intro, the loop, the press animation and the end listener must share this track, so that
// each follows or replaces the one before.
constexpr int START_TRACK = 0;
}

HomeForm::~HomeForm() {
    NoxSDK::hideOptAD();
    NoxSDK::hideBannerAD();
}

bool HomeForm::init() {
    if (!Form::init()) return false;
    root = formlayout::load("home.csb");
    if (!root) return false;
    addChild(root, 1);
    Player* player = EntityMgr::getInstance()->getPlayer();
    // Without a player the default pictures are used.
    bool chinese = player && player->languageFlag == 1;

    if (Node* bg = formlayout::child(root, "Image_bg")) {
        formlayout::scalePositionAndSize(bg);
        bg->setLocalZOrder(-1);
    }
    if (Node* person = formlayout::child(root, "Panel_person")) {
        formlayout::scalePosition(person);
        // A skeleton that fails to load leaves the pointer null, and the screen opens without the
        // figure.
        coverAnimation = SkeletonAnimation::create("res/home/fengmian.json", "res/home/fengmian.atlas");
        if (coverAnimation) {
            coverAnimation->setAnimation(0, "stand", true);
            person->addChild(coverAnimation);
        }
    }
    startPanel = formlayout::child(root, "Panel_star");
    if (startPanel) {
        formlayout::scalePosition(startPanel);
        startAnimation = SkeletonAnimation::create("res/home/start.json", "res/home/start.atlas");
        if (startAnimation) {
            // "chuxian" plays once, then the queued "xunhuan" loops until a press replaces it with
            // "start".
            startAnimation->setAnimation(START_TRACK, "chuxian", false);
            startAnimation->addAnimation(START_TRACK, "xunhuan", true);
            startPanel->addChild(startAnimation);
            // The zero step lets the new animation act on the skeleton without advancing time,
            // before the bounds are read from it.
            startAnimation->update(0);
            startBounds = std::make_unique<SkeletonBounds>();
            startBounds->update(startAnimation->skeleton());
            // The outline is copied once, so the touch area stays as it was at this moment while
            // the button goes on moving.
            if (const Polygon* polygon = startBounds->findPolygon("collision"))
                startPolygon = *polygon;
            else
                STAGE_LOG_WARN("home: the start button has no \"collision\" bounding box");
        }
    }
    titlePanel = formlayout::child(root, "Panel_biaoti");
    if (titlePanel) {
        formlayout::scalePositionAndSize(titlePanel);
        if (auto* title = SkeletonAnimation::create("res/home/logo.json", "res/home/logo.atlas")) {
            title->setAnimation(0, "animation", true);
            if (chinese)
                if (Texture* picture = TextureCache::getInstance()->addImage("UI_CH/log.png"))
                    title->setAttachmentTexture("logo", "logo", picture);
            titlePanel->addChild(title);
        }
    }
    if (Node* more = formlayout::child(root, "Button_more")) more->setVisible(false);
    if (Node* coins = formlayout::child(root, "Button_coins")) coins->setVisible(false);
    if (ui::Widget* mini = formlayout::widget(root, "Button_mini")) {
        mini->addTouchEventListener([this](Ref* b, ui::TouchEventType t) { ongameButtonClicked(b, t); });
        formlayout::scalePosition(mini);
    }
    if (ui::Widget* setting = formlayout::widget(root, "Button_setting")) {
        setting->addTouchEventListener(
            [this](Ref* b, ui::TouchEventType t) { onSettingButtonClicked(b, t); });
        formlayout::scalePosition(setting);
        setting->setLocalZOrder(1);
    }
    if (Node* touchPanel = formlayout::child(root, "Panel_touch"))
        listenToTouches(touchPanel,
                        [this](Touch* touch, Event* event) { return onTouchBeginListener(touch, event); });
    SoundManage::getInstance()->stopMusic();
    SoundManage::getInstance()->playMusic(0);
    NoxSDK::showBannerAD();
    scheduleOnce([this](float dt) { updateicon(dt); }, 0.5f, "updateicon");
    if (Node* tip = formlayout::child(root, "Text_tip")) {
        // Visibility is set first because the text is looked up only for a tip that is shown.
        tip->setVisible(NoxSDK::showEmailTip());
        // One layout for both languages: the tip comes from the message table.
        if (auto* text = dynamic_cast<ui::Text*>(tip); text && tip->isVisible())
            text->setString(getMessageStringID("Item21"));
    }
    NoxSDK::showPopAD("home");
    return true;
}

bool HomeForm::onTouchBeginListener(Touch* touch, Event*) {
    // A press counts only once: after it, started is set and the bounds are gone. Every path
    // returns true, hit or miss.
    if (started || !startAnimation || !startBounds) return true;
    // The outline is in the skeleton's own space, so the touch must be converted before the test.
    Vec2 local = startAnimation->convertToNodeSpace(touch->getStartLocation());
    if (!startPolygon.containsPoint(local)) return true;
    if (auto* burst = ParticleSystem::create("res/home/effect_start_dianji.plist")) {
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(Vec2());
        startAnimation->addChild(burst, 3);
    }
    SoundManage::getInstance()->playSound(SOUND_EFFECT_BEGINBUTTON);
    NoxSDK::showPopAD("start");
    startAnimation->setAnimation(START_TRACK, "start", false);
    // Set before the scene change, so the mark is already on the player when the selection scene
    // is requested.
    if (Player* player = EntityMgr::getInstance()->getPlayer()) player->openSigninAtStart = true;
    // Other animations have run on this track, so the name is checked and only the end of "start"
    // changes the scene.
    startAnimation->setTrackEndListener(START_TRACK, [](int, const std::string& animation) {
        if (animation == "start") SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
    });
    startBounds.reset();
    started = true;
    return true;
}

void HomeForm::ongameButtonClicked(Ref* button, ui::TouchEventType type) {
    // The callback captures nothing, so it does not depend on this form once the mini-game has
    // been requested.
    bounceButton(button, type, [] {
        SceneManager::getInstance()->gotoMinigame();
        NoxSDK::hideOptAD();
    });
}

void HomeForm::onSettingButtonClicked(Ref* button, ui::TouchEventType type) {
    bounceButton(button, type, [this] {
        // Layer 10 puts the settings above the layout root, which sits at 1.
        if (Form* settings = UIFactory::getInstance()->showSettingForm()) addChild(settings, 10);
    });
}

void HomeForm::updateicon(float) {
    ui::Widget* game = formlayout::widget(root, "Button_game");
    if (!game) return;
    // Scaled here and not in init. The position is multiplied each time, so a second run would
    // push the button further away.
    formlayout::scalePosition(game);
    game->setTouchEnabled(false);
    // The gift is only the optional advert's place: without an advert to show it would be a
    // button that does nothing, so it shows only with one.
    const bool advert = NoxSDK::CanShowOptAD();
    game->setVisible(advert);
    if (advert) {
        game->setTouchEnabled(true);
        Size size = game->getContentSize();
        // The advert takes the button's size but sits 20 units lower: a button at y 200 gives 180.
        NoxSDK::showOptAD(game->getPositionX(), game->getPositionY() - 20, size.width, size.height);
    }
}
