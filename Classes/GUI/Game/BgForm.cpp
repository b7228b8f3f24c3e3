/*
 * Builds the room's backdrop from one shared layout and changes it on request. init picks the
 * panel by room and keeps its nodes in members; these can stay null, as the frame ones do outside
 * the camera room, so the later calls test them. setJiesuanBg records in jiesuanShown whether the
 * result background is wanted, and getPictureRender relies on that flag to hide it for one drawing
 * and bring it back afterwards.
 */
#include "GUI/Game/BgForm.h"

#include "GUI/Form/FormLayout.h"
#include "shell/Metrics.h"
#include "stage/core/Director.h"
#include "stage/render/RenderTexture.h"
#include "stage/ui/ImageView.h"

#include <cmath>

using namespace stage;

namespace {

ui::ImageView* image(Node* panel, const char* name) {
    Node* node = formlayout::child(panel, name);
    return dynamic_cast<ui::ImageView*>(node);
}

// The result background that the room's result screen shows.
int jiesuanVariant(EGameRoom room) {
    // Only ERoom_Dress gives 2. getPictureRender hides this variant, so the one shown through
    // setJiesuanBg must match it to stay out of the picture.
    return room == ERoom_Dress ? 2 : 1;
}

} // namespace

bool BgForm::init() {
    if (!Form::init()) return false;
    setKeyboardEnabled(false);
    root = formlayout::load("Background.csb");
    if (!root) return false;
    addChild(root);
    switch (room) {
    case ERoom_Makeup:
    case ERoom_FreeMakeup:
        roomPanel = formlayout::child(root, "Panel_Makeup");
        backgroundImage = image(roomPanel, "Image_bg");
        formlayout::scaleSize(formlayout::child(roomPanel, "Panel_guang"));
        break;
    case ERoom_Dress:
    case ERoom_FreeDress:
        roomPanel = formlayout::child(root, "Panel_Dress");
        backgroundImage = image(roomPanel, "Image_bg");
        break;
    case ERoom_Camera:
        roomPanel = formlayout::child(root, "Panel_Camera");
        backgroundImage = image(roomPanel, "Image_bg2");
        framePanel = formlayout::child(root, "Panel_Paizhao");
        frameImage = image(framePanel, "Image_bg");
        if (framePanel) framePanel->setVisible(false);
        break;
    default:
        roomPanel = formlayout::child(root, "Panel_Spa");
        backgroundImage = image(roomPanel, "Image_bg");
        formlayout::scaleSize(formlayout::child(roomPanel, "Panel_guang"));
        break;
    }
    if (roomPanel) roomPanel->setVisible(true);
    return true;
}

void BgForm::RefreshBackground(const std::string& background, const std::string& frame) {
    if (backgroundImage) backgroundImage->loadTexture(background);
    if (frameImage) frameImage->loadTexture(frame);
}

void BgForm::ChangeCameraBg(bool plain) {
    if (roomPanel) roomPanel->setVisible(plain);
    if (framePanel) framePanel->setVisible(!plain);
}

void BgForm::ChangeBgScale(float scale) {
    if (frameImage) frameImage->setScale(scale);
}

void BgForm::setJiesuanBg(int variant, bool show) {
    setJiesuanBGVisual(variant, show);
    jiesuanShown = show;
}

// Changes only the nodes and leaves jiesuanShown alone, so getPictureRender can hide the
// background without losing the wanted state.
void BgForm::setJiesuanBGVisual(int variant, bool show) {
    Node* panel = formlayout::child(root, "Panel_" + std::to_string(variant));
    if (!panel) return;
    formlayout::scaleSize(panel);
    formlayout::scaleSize(formlayout::child(panel, "Image_guang"));
    panel->setVisible(show);
}

RenderTexture* BgForm::getPictureRender() {
    const Size window = Director::getInstance()->getWinSize();
    // Rounds to the nearest pixel: a width of 639.6 gives 640, where a plain cast would cut it to
    // 639.
    auto* picture = RenderTexture::create(static_cast<int>(std::lround(window.width)),
                                          static_cast<int>(std::lround(window.height)));
    if (!picture || !root) return picture;
    picture->setAnchorPoint(Vec2(0.5f, 0.5f));
    picture->setPosition(Vec2(window.width / 2, window.height / 2));
    const int variant = jiesuanVariant(room);
    if (jiesuanShown) setJiesuanBGVisual(variant, false);
    // Clears to transparent, so what the backdrop doesn't cover stays see-through.
    picture->beginWithClear(0, 0, 0, 0);
    root->visit();
    picture->end();
    scheduleOnce(
        [this, variant](float) {
            // The flag is read again when the timer fires, so a background switched off in the
            // meantime stays hidden.
            if (jiesuanShown) setJiesuanBGVisual(variant, true);
        },
        0.01f, "jiesuanBg");
    return picture;
}
