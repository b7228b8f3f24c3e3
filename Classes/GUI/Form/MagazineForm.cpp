/*
 * Shows the studio picture on a magazine cover and renders the whole cover for saving.
 * PictureForm::init calls takePageNodes once the page is known; renderSaved later builds a
 * temporary cover from copies of those banners and a fresh render of the composition. Closing runs
 * from onClose through the shrinking page to closed.
 */
#include "GUI/Form/MagazineForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/DialogSupport.h"
#include "GUI/Form/FormLayout.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Director.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Random.h"
#include "stage/core/Sprite.h"
#include "stage/render/RenderTexture.h"
#include "stage/ui/ImageView.h"
#include "toolkit/Notifications.h"

using namespace stage;

bool MagazineForm::init() {
    if (!PictureForm::init()) return false;
    // One of the customer's happy lines.
    SoundManage::getInstance()->playSound(stage::random(SOUND_GREAT, SOUND_ITS_PERFECT));
    return true;
}

void MagazineForm::takePageNodes() {
    // With no page both lookups give null, and renderSaved then falls back to the plain
    // composition.
    middleBanner = formlayout::child(page, "Image_middle");
    topBanner = formlayout::child(page, "Image_top");
    if (dialogsupport::chinese())
        if (auto* middle = dynamic_cast<ui::ImageView*>(middleBanner))
            middle->loadTexture("UI_CH/camera_zazhi_zhong.png");
}

RenderTexture* MagazineForm::renderSaved() {
    if (!page || !photoFrame) return renderComposition();
    const Size window = Director::getInstance()->getWinSize();
    const Size pageSize = page->getContentSize();
    // The page size is a divisor below, so an empty page also gets the plain composition.
    if (pageSize.width <= 0 || pageSize.height <= 0) return renderComposition();

    // The cover in the page's own space, stretched over the window.
    Node* cover = Node::create();
    cover->setContentSize(pageSize);
    cover->setAnchorPoint(Vec2(0, 0));
    // Each axis is scaled by itself: a 640 x 480 page in a 1280 x 720 window gets 2 and 1.5.
    cover->setScale(window.width / pageSize.width, window.height / pageSize.height);
    if (auto* bg = Sprite::create(COVER_BACKGROUND)) {
        const Size picture = bg->getContentSize();
        bg->setPosition(Vec2(pageSize.width / 2, pageSize.height / 2));
        if (picture.width > 0 && picture.height > 0)
            bg->setScale(pageSize.width / picture.width, pageSize.height / picture.height);
        cover->addChild(bg, -2);
    }
    // Holds the render while its texture is drawn into the cover.
    RefPtr<RenderTexture> photo(renderComposition());
    if (photo) {
        auto* picture = Sprite::createWithTexture(photo->getTexture());
        const Size frame = photoFrame->getContentSize();
        const Vec2 corner = photoFrame->getPosition();
        // The frame's position is taken as its lower left corner: corner (40, 60) and frame 400 x
        // 300 put the centre at (240, 210).
        picture->setPosition(Vec2(corner.x + frame.width / 2, corner.y + frame.height / 2));
        // The photo is as large as the window, so this ratio shrinks it to the frame.
        picture->setScale(frame.width / window.width, frame.height / window.height);
        cover->addChild(picture, 0);
    }
    int z = 1;
    for (Node* banner : {middleBanner, topBanner}) {
        // Copies are drawn because the originals stay on the visible page. The layer rises even
        // for a missing banner, so the top one keeps layer 2.
        if (auto* widget = dynamic_cast<ui::Widget*>(banner))
            if (ui::Widget* copy = widget->clone()) cover->addChild(copy, z);
        ++z;
    }
    // The cover joins the form only for the render and is removed before returning.
    addChild(cover, -1);
    RenderTexture* saved = renderWindow(cover);
    cover->removeFromParentAndCleanup(true);
    return saved;
}

void MagazineForm::onClose() {
    if (!beginClose()) return;
    SoundManage::getInstance()->playSound(SOUND_EFFECT_DIANJI);
    // The callback keeps its own reference, so the form outlives the shrink animation.
    RefPtr<Form> keep(this);
    shrinkPage([keep, this] { closed(); });
}

// Closing the cover ends the shoot: the studio then offers the way on. The cover goes in any case,
// so that a popup never stays up over a studio that did not come back.
void MagazineForm::closed() {
    Player* p = EntityMgr::getInstance()->getPlayer();
    if (p && p->dialogFlags[Player::STUDIO_FLAG]) {
        // Cleared before posting, so one finished shoot is announced once.
        p->dialogFlags[Player::STUDIO_FLAG] = false;
        NotificationCenter::getInstance()->postNotification(notify::REMOVE_JIESUAN_SPINE);
    }
    removeFromParentAndCleanup(true);
}
