/*
 * Runs a popup that shows a picture of the room and customer and lets the player save or e-mail
 * it. init draws both forms' pictures and a logo into a hidden composition, whose render fills the
 * photo frame. Both buttons call save, which writes the subclass's renderSaved to a file; handOver
 * passes it to the host a second later, or at once on closing. sendIfReady shares the file when it
 * has been handed over and an e-mail is wanted, and the first share pays coins.
 */
#include "GUI/Form/PictureForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/CongratulationForm.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIFactory.h"
#include "platform/NoxSDK.h"
#include "shell/Metrics.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/base/StringRef.h"
#include "stage/core/Action.h"
#include "stage/core/Director.h"
#include "stage/core/Log.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Sprite.h"
#include "stage/render/RenderTexture.h"
#include "stage/render/Renderer.h"
#include "stage/render/Texture.h"
#include "stage/ui/Widget.h"
#include "toolkit/Notifications.h"
#include "toolkit/NoxActions.h"

#include <cmath>

using namespace stage;

namespace {

constexpr float HAND_OVER_DELAY = 1.0f;
constexpr float LOGO_SCALE = 1.2f;
constexpr int REWARD_Z = 30;

// Gives null for a missing picture, so callers can skip that layer.
Sprite* spriteOf(RenderTexture* picture, const Vec2& at) {
    Sprite* sprite = picture ? Sprite::createWithTexture(picture->getTexture()) : nullptr;
    if (sprite) sprite->setPosition(at);
    return sprite;
}

} // namespace

PictureForm::PictureForm(int windowId, Form* bg, Form* person)
    : Form(windowId), background(bg), customer(person) {}

bool PictureForm::init() {
    if (!Form::init()) return false;
    // The layout, logo and page nodes come from virtual methods, so this work belongs in init: a
    // base constructor would not reach the subclass.
    root = formlayout::load(layoutFile());
    if (!root) return false;
    addChild(root, 1);
    if (Node* veil = formlayout::child(root, "Panel_geceng")) formlayout::scalePositionAndSize(veil);
    page = formlayout::child(root, "Image_bg");
    if (page) {
        // Multiplies the authored scale, which scaleSize would overwrite: 0.8 with a layout scale
        // of 1.5 becomes 1.2.
        page->setScale(page->getScaleX() * NOX_SCALE_X, page->getScaleY() * NOX_SCALE_Y);
        formlayout::scalePosition(page);
        photoFrame = formlayout::child(page, "Panel_photo");
    }
    // Runs after page and photoFrame are set, and also when the page is missing, so overrides must
    // accept a null page.
    takePageNodes();
    bindButton(page, "Button_email", &PictureForm::onEmail);
    bindButton(page, "Button_photos", &PictureForm::onPhotos);
    if (ui::Widget* close = formlayout::widget(root, "Button_close")) {
        formlayout::scalePosition(close);
        close->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::ENDED) onClose();
        });
    }

    // The composition is drawn in window coordinates and kept hidden; the frame shows its picture.
    const Size window = Director::getInstance()->getWinSize();
    const Vec2 centre(window.width / 2, window.height / 2);
    composition = Node::create();
    composition->setContentSize(window);
    if (background)
        if (Sprite* bg = spriteOf(background->getPictureRender(), centre)) composition->addChild(bg);
    if (customer)
        if (Sprite* person = spriteOf(customer->getPictureRender(), centre)) composition->addChild(person);
    if (auto* logo = Sprite::create(logoPicture())) {
        logo->setScale(LOGO_SCALE);
        // logoPlace is a fraction of the window: (0.75, 0.07) in 1280 x 720 gives (960, 50.4).
        logo->setPosition(Vec2(logoPlace().x * window.width, logoPlace().y * window.height));
        composition->addChild(logo);
    }
    addChild(composition, -1);
    shown = renderComposition();
    if (shown && photoFrame) {
        Sprite* picture = spriteOf(shown, Vec2());
        const Size frame = photoFrame->getContentSize();
        picture->setPosition(Vec2(frame.width / 2, frame.height / 2));
        // The render is as large as the window; each axis is fitted to the frame separately.
        picture->setScale(frame.width / window.width, frame.height / window.height);
        photoFrame->addChild(picture);
    }
    // Hidden but kept, because saving renders it again.
    composition->setVisible(false);
    // The composition holds their pictures now; keeping the forms themselves would keep their
    // window ids taken after the visit let them go.
    background = nullptr;
    customer = nullptr;
    nox::NoxActions::BulgeNode(page, 0, 1);
    return true;
}

// A missing parent or button is logged by the lookup and leaves nothing bound.
void PictureForm::bindButton(Node* parent, const char* name, void (PictureForm::*handler)()) {
    ui::Widget* button = formlayout::widget(parent, name);
    if (!button) return;
    button->addTouchEventListener([this, handler](Ref* sender, ui::TouchEventType type) {
        if (type == ui::TouchEventType::BEGAN) {
            nox::NoxActions::ButtonAction(dynamic_cast<Node*>(sender));
        } else if (type == ui::TouchEventType::ENDED) {
            // Undoes the press effect's scale before the handler runs.
            if (auto* node = dynamic_cast<Node*>(sender)) node->setScale(1);
            (this->*handler)();
        }
    });
}

// Draws a tree into a new picture of the window's size, rounded to whole pixels. A null tree gives
// the picture undrawn.
RenderTexture* PictureForm::renderWindow(Node* tree) {
    const Size window = Director::getInstance()->getWinSize();
    auto* picture = RenderTexture::create(static_cast<int>(std::lround(window.width)),
                                          static_cast<int>(std::lround(window.height)));
    if (!picture || !tree) return picture;
    picture->setPosition(Vec2(window.width / 2, window.height / 2));
    // The composition is normally hidden, so the tree is made visible for the drawing and then put
    // back as it was.
    const bool visible = tree->isVisible();
    tree->setVisible(true);
    picture->beginWithClear(0, 0, 0, 0);
    // The tree's own placement in window space, whatever its parent (a popup may be mid-bulge).
    tree->visit(Renderer::getInstance(), AffineTransform::IDENTITY);
    picture->end();
    tree->setVisible(visible);
    return picture;
}

RenderTexture* PictureForm::renderComposition() {
    return renderWindow(composition);
}

void PictureForm::onEmail() {
    SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
    // Set before save, which may share an already delivered file at once; otherwise handOver
    // shares it later.
    emailRequested = true;
    save();
    if (advertAfterEmail) NoxSDK::showPopAD("save");
}

void PictureForm::onPhotos() {
    SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
    save();
    if (Player* p = player()) p->dialogFlags[Player::PHOTO_SAVED_FLAG] = true;
    showMessageBoxID("Item1");
    if (advertAfterPhotos) NoxSDK::showPopAD("save");
}

// A picture saved just before the close still reaches the gallery, and a requested e-mail still
// goes: the close does at once what the save had put off.
bool PictureForm::beginClose() {
    // Only the first call gets true, so repeated presses cannot start a second closing.
    if (closing) return false;
    closing = true;
    handOver();
    return true;
}

void PictureForm::shrinkPage(std::function<void()> then) {
    if (!page) {
        // With nothing to shrink, the follow-up runs at once, so closing still completes.
        if (then) then();
        return;
    }
    // Stops the opening bulge, which could still be running on the page.
    page->stopAllActions();
    page->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(0.5f, 0.2f)),
                                     CallFunc::create([then = std::move(then)] {
                                         if (then) then();
                                     })));
}

// One file per popup: the first save asks the host where, later ones only send what is there.
void PictureForm::save() {
    if (!savedPath.empty()) {
        // Shares again only if an e-mail was requested and the host already has the file.
        sendIfReady();
        return;
    }
    RefPtr<RenderTexture> picture(renderSaved());
    if (!picture) return;
    savedPath = NoxSDK::getCaptureImgPath();
    if (savedPath.empty()) {
        STAGE_LOG_WARN("picture: the host gave no place to save it");
        return;
    }
    if (!picture->saveToNewFile(savedPath)) return;
    // Set only after the file is written, so handOver never passes on a failed save.
    handOverPending = true;
    scheduleOnce([this](float) { handOver(); }, HAND_OVER_DELAY, "handOver");
}

void PictureForm::handOver() {
    if (!handOverPending) return;
    // The timer and the close can both arrive here. Clearing the mark lets the first one through
    // alone, and unschedule drops a timer still waiting.
    handOverPending = false;
    unschedule("handOver");
    NoxSDK::FlushCapturePicture(savedPath);
    fileSaved = true;
    sendIfReady();
}

void PictureForm::sendIfReady() {
    if (!fileSaved || !emailRequested) return;
    NoxSDK::shareToEmail(savedPath);
    // Cleared after sharing, so each press on the e-mail button sends once; a later press sends
    // the same file.
    emailRequested = false;
    payFirstEmail();
}

void PictureForm::payFirstEmail() {
    Player* p = player();
    // A set reward mark means the coins were already paid.
    if (!p || p->readphotoReward()) return;
    {
        // The mark and the coins go into one batch, which ends with this block, before the new
        // total is announced and the popup opens.
        Player::SaveBatch batch;
        p->savephotoReward();
        p->addCoins(PHOTO_REWARD);
    }
    NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB, IntRef::create(p->getCurrGold()));
    if (Node* coins = CongratulationForm::coinPicture(PHOTO_REWARD))
        if (Form* popup = UIFactory::getInstance()->showCongratulationForm(-1, coins)) {
            // A closing popup leaves the reward on the scene behind it.
            Scene* scene = Director::getInstance()->getRunningScene();
            if (closing && scene)
                scene->addChild(popup, REWARD_Z);
            else
                addChild(popup, REWARD_Z);
        }
}
