/*
 * Runs the photo studio as two panels of one layout, studio and viewfinder, and keeps the
 * background form and the customer layer in step with whichever is showing. Opening the viewfinder
 * has to come before zooming: it measures zoomLift and zoomDrop, from which each scroll of the
 * zoom scale then works out her place and size. The shutter runs a flash, then the magazine, then
 * a delayed return to the studio. When the magazine's notification arrives, the well-done
 * animation is built, and touches on its two outlines either leave for the street or clear it for
 * another shoot.
 */
#include "GUI/Game/Room/CameraForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Player.h"
#include "GUI/Form/DialogSupport.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/MagazineForm.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Form/UIMask.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/MenuControl.h"
#include "GUI/Game/PersonLayer.h"
#include "shell/Metrics.h"
#include "shell/SceneManager.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Action.h"
#include "stage/core/Director.h"
#include "stage/core/Log.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Touch.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/ImageView.h"
#include "toolkit/Notifications.h"
#include "toolkit/NoxActions.h"

using namespace stage;

namespace {

constexpr const char* BACKDROP_EFFECT = "res/effect/effect_zhaoxiang_bg.plist";
constexpr const char* WELL_DONE_SKELETON = "res/common/welldone/welldone.json";
constexpr const char* WELL_DONE_ATLAS = "res/common/welldone/welldone.atlas";
// Added to a scale of 1 at full zoom, so she and the backdrop grow to 2.4 times; halfway along the
// scale they stand at 1.7.
constexpr float ZOOM_SCALE_GAIN = 1.4f;
constexpr float ZOOM_DROP = 999; // design units she sinks at full zoom without a crosshair to aim at
constexpr float ZOOM_SOUND_CHECK = 0.2f;
constexpr float BACK_TO_STUDIO = 0.2f;
constexpr float CHOICE_DELAY = 0.1f;

BgForm* bgForm() {
    return UIManager::getInstance()->findForm<BgForm>(WID_BACKGROUND);
}
PersonLayer* personLayer() {
    return UIManager::getInstance()->findForm<PersonLayer>(WID_PERSON);
}

// Accepts null, so a panel or picture the layout lacks is passed over instead of being checked at
// each call.
void show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Releases inside the widget call the handler; a press plays the button's bounce.
void onRelease(ui::Widget* widget, std::function<void()> handler) {
    if (!widget) return;
    widget->addTouchEventListener([handler = std::move(handler)](Ref* sender, ui::TouchEventType type) {
        auto* node = dynamic_cast<Node*>(sender);
        if (type == ui::TouchEventType::BEGAN) {
            SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
        } else if (type == ui::TouchEventType::ENDED) {
            // The scale goes to exactly 1 whatever the layout gave it, so widgets passed here need
            // to be laid out at scale 1 or they change size on their first release.
            if (node) node->setScale(1);
            handler();
        }
    });
}

} // namespace

CameraForm::CameraForm() : GameForm(WID_CAMERA) {
    // Registered before init has run. A notice that comes while there is no well-done panel yet
    // ends harmlessly in playWellDownAni, which returns when wellDonePanel is null.
    NotificationCenter::getInstance()->addObserver(this, notify::REMOVE_JIESUAN_SPINE,
                                                   [this](Ref*) { onremovejiesuan(); });
}

bool CameraForm::init() {
    if (!GameForm::init()) return false;
    cameraRoot = formlayout::load("camera.csb");
    if (!cameraRoot) return false;
    // The well-done buttons take their touches here; without it the studio has no way on.
    Node* touchPanel = formlayout::child(cameraRoot, "Panel_touch");
    if (!touchPanel) return false;
    // The layout is attached only once the touch panel is known to exist, so a failed init leaves
    // it off the form.
    addChild(cameraRoot);
    if (menu) {
        menu->setCommonPanelVisible(false);
        menu->setLeftBtnVisible(false);
        menu->setRightBtnVisible(false);
        menu->setGoldImgBtnVisible(false);
        menu->setEXVisible(false);
        menu->setReturnBtnVisible(false);
        menu->setVisible(false);
    }

    studioPanel = formlayout::child(cameraRoot, "Panel_zhaoxiangguan");
    onRelease(formlayout::widget(studioPanel, "Image_qie"), [this] { onBackdrop(); });
    if (ui::Widget* danfan = formlayout::widget(studioPanel, "Button_danfan")) {
        onRelease(danfan, [this] { onViewfinder(); });
        // Only x is stretched here; the other buttons go through formlayout::scalePosition.
        danfan->setPositionX(danfan->getPositionX() * NOX_SCALE_X);
        nox::NoxActions::RoteNode(danfan, -5, 5, 0.05f, true, true);
    }
    if (ui::Widget* house = formlayout::widget(studioPanel, "Button_house")) {
        onRelease(house, [this] { onHouse(); });
        formlayout::scalePosition(house);
    }

    viewfinderPanel = formlayout::child(cameraRoot, "Panel_paizhao");
    formlayout::scalePositionAndSize(formlayout::child(viewfinderPanel, "Image_shiye"));
    crosshair = formlayout::child(viewfinderPanel, "Image_zhunxin");
    // The shift made by the stretch is kept, y only, because onViewfinder compares it with how far
    // the customer herself was shifted.
    crosshairStretch = formlayout::scalePosition(crosshair).y;
    zoomImage = formlayout::child(viewfinderPanel, "Image_jiaoju");
    const Vec2 zoomStretch = formlayout::scalePosition(zoomImage);
    zoomScroll = dynamic_cast<ui::ScrollView*>(formlayout::child(zoomImage, "ScrollView_Scroll"));
    if (zoomScroll) {
        zoomScale = formlayout::child(zoomScroll, "Image_kedu");
        zoomScroll->addEventListener(
            [this](Ref* sender, ui::ScrollView::EventType type) { onZoomEvent(sender, type); });
        zoomScroll->setScrollBarEnabled(false);
        // A bounce would carry the scale past its ends and push the zoom factor outside 0 to 1.
        zoomScroll->setBounceEnabled(false);
        // The scale has to rest at this end before the lens opens, because onViewfinder places her
        // for zoom 0 without reading the scale. returnToStudio jumps here again for the next
        // shoot.
        zoomScroll->jumpToBottom();
    }
    zoomPointer = formlayout::child(zoomImage, "Image_zhizhen");

    hand = formlayout::child(viewfinderPanel, "Image_hand");
    // The hint points at the zoom scale wherever the window's stretch has put the scale.
    if (hand) hand->setPositionY(hand->getPositionY() + zoomStretch.y);
    show(hand, false);
    Player* p = player();
    // The hint shows until the player has scrolled the scale once; onZoomEvent then hides it and
    // saves that it was seen. Its two moves cancel out, so the endless loop does not drift.
    if (hand && p && !p->readIsShowTiaojiaoAni()) {
        hand->setVisible(true);
        hand->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(0, 100)), MoveBy::create(0.5f, Vec2(0, -100)))));
    }

    if (ui::Widget* shutter = formlayout::widget(viewfinderPanel, "Button_paizhao")) {
        // The shutter needs its press as well as its release, so it does not use onRelease. A
        // press that ends as anything but ENDED takes no picture.
        shutter->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::BEGAN) onShutterBegan();
            if (type == ui::TouchEventType::ENDED) onShutter();
        });
        formlayout::scalePosition(shutter);
        nox::NoxActions::PulseNode(shutter, 1.1f, 0.9f, 1.5f, true, true);
    }
    if (ui::Widget* back = formlayout::widget(viewfinderPanel, "Button_return")) {
        onRelease(back, [this] { returnToStudio(); });
        formlayout::scalePosition(back);
    }
    filmRoll = formlayout::child(cameraRoot, "Image_jiaojuan");
    formlayout::scalePosition(filmRoll);

    backdropCounter = FIRST_BACKDROP;
    wellDonePanel = formlayout::child(cameraRoot, "Panel_star");
    formlayout::scalePosition(wellDonePanel);
    if (wellDonePanel) wellDonePanel->setLocalZOrder(11);
    listenToTouches(touchPanel, [this](Touch* touch, Event*) { return onWellDoneTouch(touch); });
    // Stacking inside the layout: the mask at 1, the well-done panel at 11 and the touch panel
    // above both at 12.
    touchPanel->setLocalZOrder(12);
    return true;
}

// Gives null when the player, the sub-menu list or the entry is absent, so callers must check
// before reading Image.
const ItemSubMenu* CameraForm::backdrop(int subItemId) const {
    Player* p = player();
    const ItemSubMenu* entry =
        p && p->itemSubMenuList ? p->itemSubMenuList->getItemSubMenuByID(subItemId) : nullptr;
    if (!entry) STAGE_LOG_WARN("ItemSubMenu.json: no backdrop %d", subItemId);
    return entry;
}

void CameraForm::RefreshBackgroundImage(int subItemId) {
    const ItemSubMenu* entry = backdrop(subItemId);
    if (!entry) return;
    // Set only after the entry was found: an unknown id leaves onViewfinder still falling back to
    // the first backdrop.
    backdropPicked = true;
    if (BgForm* bg = bgForm()) bg->RefreshBackground(entry->Image, entry->Image);
}

// The counter is raised before it is used, so it normally holds the backdrop on show. The
// exception follows 243: it is left at 239, which the next press raises to 240.
void CameraForm::onBackdrop() {
    ++backdropCounter;
    RefreshBackgroundImage(backdropCounter);
    if (auto* effect = ParticleSystem::create(BACKDROP_EFFECT)) {
        const Size window = Director::getInstance()->getWinSize();
        effect->setAutoRemoveOnFinish(true);
        effect->setPosition(Vec2(window.width / 2, window.height / 2));
        addChild(effect, 10);
    }
    // Past the third the counter wraps, so the next press shows the first backdrop again.
    if (backdropCounter > LAST_BACKDROP - 1) backdropCounter = FIRST_BACKDROP - 1;
}

void CameraForm::onViewfinder() {
    if (menu) {
        menu->setLeftBtnVisible(false);
        menu->setRightBtnVisible(false);
    }
    show(studioPanel, false);
    show(viewfinderPanel, true);
    show(filmRoll, false);
    viewfinderActive = true;
    // A tall window lifts the crosshair further than her feet: the lens lifts her by the
    // difference, so she stands against the crosshair as on a 640 x 960 window.
    if (PersonLayer* person = personLayer()) {
        zoomLift = crosshairStretch - person->figureStretch().y;
        // zoomPosition(0) multiplies zoomDrop by 0, so a value left from an earlier shoot does no
        // harm. The new drop is measured after this move, because it depends on where the lens has
        // put her.
        person->setPersonPosition(zoomPosition(0), NOX_ROLE_SCALE_CA);
        zoomDrop = dropUnderCrosshair(person->getSkeleton());
    }
    if (BgForm* bg = bgForm()) {
        // Until a backdrop is picked the lens looks at the first one, not at the frame's bare window.
        if (!backdropPicked)
            if (const ItemSubMenu* first = backdrop(FIRST_BACKDROP)) {
                // The first argument hands back the picture already in use, so only the second,
                // the one for the lens, changes. backdropPicked stays false, so this repeats at
                // each opening until a backdrop is picked.
                ui::ImageView* studio = bg->getBackgroundImage();
                bg->RefreshBackground(studio ? studio->getFile() : first->Image, first->Image);
            }
        bg->ChangeCameraBg(false);
    }
}

// The pointer stands still while the scale slides under it.
Vec2 CameraForm::pointerOnScale() const {
    // This fallback gives (54 - 54) / 145 = 0, so a layout without pointer or scale stays at no
    // zoom.
    if (!zoomPointer || !zoomScale || !zoomPointer->getParent()) return Vec2(0, ZOOM_BASE_Y);
    const Vec2 world = zoomPointer->getParent()->convertToWorldSpace(zoomPointer->getPosition());
    return zoomScale->convertToNodeSpace(world);
}

void CameraForm::onZoomEvent(Ref*, ui::ScrollView::EventType type) {
    SoundManage* sound = SoundManage::getInstance();
    // init and returnToStudio move the scale while the lens is closed. Any event from that must
    // stop here, or it would shift her and the backdrop in the studio.
    if (!viewfinderActive) {
        sound->stopSound(SOUND_EFFECT_NIUJINGTOU);
        zoomSoundPlaying = false;
        return;
    }
    if (type == ui::ScrollView::EventType::SCROLLING) {
        if (hand && hand->isVisible()) {
            hand->stopAllActions();
            hand->setVisible(false);
            if (Player* p = player()) p->saveIsShowTiaojiaoAni();
        }
        // The sound loops, so the flag lets one loop and one timer start per movement, however
        // many scroll events follow.
        if (!zoomSoundPlaying) {
            sound->playSound(SOUND_EFFECT_NIUJINGTOU, true);
            zoomSoundPlaying = true;
            schedule([this](float) { checkZoomSound(); }, ZOOM_SOUND_CHECK, "zoomSound");
        }
    }
    lastPointer = pointerOnScale();
    // A pointer at y 126.5 gives t = 72.5 / 145 = 0.5 and a scale of 1.7; y 199 gives t = 1 and
    // 2.4. The customer and the backdrop get the same scale so that they grow together.
    const float t = (lastPointer.y - ZOOM_BASE_Y) / ZOOM_SPAN_Y;
    const float scale = 1 + ZOOM_SCALE_GAIN * t;
    if (PersonLayer* person = personLayer()) person->setPersonPosition(zoomPosition(t), scale);
    if (BgForm* bg = bgForm()) bg->ChangeBgScale(scale);
}

// She grows from her feet: sinking by the growth of her height under the crosshair keeps the
// crosshair on the same spot of her (her face) all the way in.
float CameraForm::dropUnderCrosshair(Node* figure) const {
    if (!figure || !figure->getParent() || !crosshair || !crosshair->getParent()) return ZOOM_DROP;
    const Vec2 mark = figure->getParent()->convertToNodeSpace(
        crosshair->getParent()->convertToWorldSpace(crosshair->getPosition()));
    // A point h above her feet rises by 1.4 * h at full zoom, so that is how far she must sink.
    // With the crosshair 300 above her feet the drop is 420; at half zoom the point stands at 300
    // * 1.7 - 210 = 300, unmoved.
    return ZOOM_SCALE_GAIN * (mark.y - figure->getPositionY());
}

// Her place at zoom t (0 to 1): she sinks by design units as she grows, whatever the window's
// shape, from where the lens lifted her (the customer layer stretches the y it is given).
Vec2 CameraForm::zoomPosition(float t) const {
    // Dividing by NOX_SCALE_Y cancels the layer's later stretch. With a lift of 20, a drop of 420,
    // t = 0.5 and a stretch of 1.25, the offset is -190 / 1.25 = -152, which the layer turns back
    // into -190.
    return Vec2(NOX_ROLE_VECCA.x, NOX_ROLE_VECCA.y + (zoomLift - zoomDrop * t) / NOX_SCALE_Y);
}

// The lens sound stops once the scale has rested for one check.
void CameraForm::checkZoomSound() {
    // onZoomEvent may already have stopped the sound after the lens closed; then only the timer is
    // left to end.
    if (!zoomSoundPlaying) {
        unschedule("zoomSound");
        return;
    }
    // Two checks must see the same point, so the sound ends roughly 0.2 to 0.4 seconds after the
    // last movement.
    if (lastPointer == previousPointer) {
        SoundManage::getInstance()->stopSound(SOUND_EFFECT_NIUJINGTOU);
        zoomSoundPlaying = false;
        unschedule("zoomSound");
        return;
    }
    previousPointer = lastPointer;
}

void CameraForm::onShutterBegan() {
    if (!shootReady) return;
    // Hidden, not removed: while wellDone is set, playWellDownAni only changes its visibility and
    // does not restart it.
    show(wellDone, false);
}

void CameraForm::onShutter() {
    if (!shootReady) return;
    // Closing the lens first keeps late scroll events from moving her during the flash. shootReady
    // turns away further shutter touches until pictureTaken sets it again.
    viewfinderActive = false;
    shootReady = false;
    SoundManage::getInstance()->playSound(SOUND_EFFECT_CAMERA);
    const Size window = Director::getInstance()->getWinSize();
    auto* flash = LayerColor::create(Color4B(255, 255, 255, 255), window.width, window.height);
    // Plays once; returnToStudio queues the looping "stand" behind it.
    if (PersonLayer* person = personLayer())
        if (SkeletonAnimation* figure = person->getSkeleton()) figure->setAnimation(0, "stand1", false);
    // Without a flash there is no action to call pictureTaken, and shootReady would stay false for
    // good.
    if (!flash) {
        pictureTaken();
        return;
    }
    flash->setPosition(Vec2(0, 0));
    addChild(flash, 100, FLASH_TAG);
    // The picture follows 0.4 seconds after the release: 0.3 of fading and 0.1 of waiting.
    flash->runAction(Sequence::create(FadeOut::create(0.3f), DelayTime::create(0.1f),
                                      CallFunc::create([this] { pictureTaken(); })));
}

void CameraForm::pictureTaken() {
    removeChildByTag(FLASH_TAG, true);
    Form* magazine = UIFactory::getInstance()->showMagazineForm(bgForm(), personLayer());
    // The magazine goes on the running scene, not on this form. If none could be made, the return
    // to the studio still follows.
    if (magazine)
        if (Scene* scene = Director::getInstance()->getRunningScene()) scene->addChild(magazine, 5);
    shootReady = true;
    // Until this fires she and the backdrop keep the zoom of the shot, since returnToStudio resets
    // both.
    scheduleOnce([this](float) { returnToStudio(); }, BACK_TO_STUDIO, "backToStudio");
}

void CameraForm::returnToStudio() {
    if (menu) {
        menu->setLeftBtnVisible(false);
        menu->setRightBtnVisible(false);
    }
    show(studioPanel, true);
    show(viewfinderPanel, false);
    show(filmRoll, false);
    // Must be false before the jumpToBottom below, so that a scroll event from the jump cannot
    // zoom her again.
    viewfinderActive = false;
    if (BgForm* bg = bgForm()) bg->ChangeCameraBg(true);
    PersonLayer* person = personLayer();
    if (person)
        if (SkeletonAnimation* figure = person->getSkeleton()) figure->addAnimation(0, "stand", true);
    if (zoomScroll) zoomScroll->jumpToBottom();
    if (person) person->setPersonPosition(NOX_ROLE_VECCA, NOX_ROLE_SCALE_DRESSR);
    if (BgForm* bg = bgForm()) bg->ChangeBgScale(1);
    // Set on every way back from the lens, including the return button with no picture taken.
    if (Player* p = player()) p->dialogFlags[Player::STUDIO_FLAG] = true;
}

void CameraForm::onHouse() {
    SceneManager* scenes = SceneManager::getInstance();
    if (scenes->getCurrentStatus() != ESCENE_SELECT) scenes->onStatusChanged(ESCENE_SELECT);
}

void CameraForm::onremovejiesuan() {
    playWellDownAni(true);
}

// Builds the animation, its mask and its button outlines on the first call and afterwards only
// shows or hides the animation. wellDone being null is the sign that a new one is needed.
void CameraForm::playWellDownAni(bool visible) {
    if (!wellDone) {
        if (!wellDonePanel) return;
        SkeletonAnimation* animation = SkeletonAnimation::create(WELL_DONE_SKELETON, WELL_DONE_ATLAS, 1);
        if (!animation) return;
        if (UIMask* mask = UIMask::create(120, false)) {
            mask->setTag(MASK_TAG);
            cameraRoot->addChild(mask, 1);
        }
        wellDone = animation;
        wellDone->setTag(WELL_DONE_TAG);
        wellDone->setAnimation(0, dialogsupport::chinese() ? "animation_cn" : "animation", false);
        wellDonePanel->addChild(wellDone, 11);
        // Applies the first frame before the outlines are read, so they match that pose. They are
        // copied because bounds is local, and they do not follow later frames.
        wellDone->update(0);
        SkeletonBounds bounds;
        bounds.update(wellDone->skeleton());
        const Polygon* street = bounds.findPolygon("01");
        const Polygon* again = bounds.findPolygon("02");
        if (!street || !again) STAGE_LOG_WARN("welldone.json: the buttons \"01\" and \"02\" have no outline");
        streetButton = street ? *street : Polygon();
        againButton = again ? *again : Polygon();
        choosing = false;
    }
    wellDone->setVisible(visible);
}

bool CameraForm::onWellDoneTouch(Touch* touch) {
    // choosing blocks a second tap during the short wait after a choice, which would otherwise
    // play the sound and start the choice again.
    if (!wellDone || !wellDone->isVisible() || choosing) return false;
    const Vec2 local = wellDone->convertToNodeSpace(touch->getLocation());
    if (streetButton.containsPoint(local))
        chooseWellDone(true);
    else if (againButton.containsPoint(local))
        chooseWellDone(false);
    // False even after a hit: the choice is made on the touch itself and the panel does not claim
    // it.
    return false;
}

void CameraForm::chooseWellDone(bool toStreet) {
    choosing = true;
    SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
    wellDone->setAnimation(0, dialogsupport::chinese() ? "animation_cn_daiji" : "animation_daiji", true);
    scheduleOnce(
        [this, toStreet](float) {
            // Clearing the pointer lets the next notice build a fresh animation and mask. Leaving
            // for the street comes last, once this form's own state is settled; for another shoot
            // nothing more is needed, as the studio panel is already showing.
            if (wellDone) wellDone->removeFromParentAndCleanup(true);
            wellDone = nullptr;
            if (cameraRoot) cameraRoot->removeChildByTag(MASK_TAG, true);
            choosing = false;
            if (toStreet) onHouse();
        },
        CHOICE_DELAY, "wellDoneChoice");
}
