/*
 * Shows one of three panels of a single layout as a popup and wires the buttons of that panel. The
 * mode given to the constructor picks the panel in init, and the matching set-up method connects
 * its buttons to the handlers below. The handlers save the player's rating state or start a video,
 * and some tell the rest of the game through notifications. Those that close the popup do so
 * through closeForm, which the closing flag lets run only once.
 */
#include "GUI/Form/VideoForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Player.h"
#include "GUI/Form/DialogSupport.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/MessageBox.h"
#include "platform/NoxSDK.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/NotificationCenter.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/Widget.h"
#include "toolkit/Notifications.h"
#include "toolkit/NoxActions.h"

#include <string>

using namespace stage;

namespace {

constexpr const char* LAYOUT = "video.csb";
constexpr const char* OPTION_CH = "res/UI_CH/rate_option.png";
// init indexes this list with shownPanel, so the order must stay: rating, gift, item.
constexpr const char* PANELS[] = {"Panel_rate", "Panel_video_bao", "Panel_video"};

// Texts come twice: "Text_1" / "Text_2" in English, "Text_CH" in Chinese.
void showLanguage(Node* node, bool chinese) {
    if (!node) return;
    for (Node* child : node->getChildren()) {
        const std::string& name = child->getName();
        if (name == "Text_CH")
            child->setVisible(chinese);
        else if (name == "Text_1" || name == "Text_2")
            child->setVisible(!chinese);
        // Texts can sit at any depth, so the walk goes on below matched nodes too; a node with
        // another name keeps its visibility.
        showLanguage(child, chinese);
    }
}

} // namespace

VideoForm::VideoForm(int mode, int value) : Form(WID_VIDEO), mode(mode), value(value) {}

bool VideoForm::init() {
    if (!Form::init()) return false;
    root = formlayout::load(LAYOUT);
    if (!root) return false;
    addChild(root, 23);
    formlayout::scalePositionAndSize(formlayout::child(root, "Panel_geceng"));
    // Mode 0 gives panel 0, mode 1 panel 1, and any other mode, 3 included, panel 2; the chain at
    // the end of init splits the modes the same way.
    const int shownPanel = mode == MODE_RATE ? 0 : mode == MODE_GIFT ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        if (Node* panel = root->findChildByName(PANELS[i])) panel->setVisible(i == shownPanel);
    Node* panel = formlayout::child(root, PANELS[shownPanel]);
    if (!panel) return false;
    formlayout::scalePosition(panel);
    showLanguage(panel, dialogsupport::chinese());
    if (mode == MODE_RATE)
        setUpRate(panel);
    else if (mode == MODE_GIFT)
        setUpGift(panel);
    else
        setUpItem(panel);
    nox::NoxActions::BulgeNode(panel, 0, 1);
    SoundManage::getInstance()->playSound(SOUND_EFFECT_KUANGTANCHU);
    return true;
}

void VideoForm::setUpRate(Node* panel) {
    // The counter restarts as soon as the popup is built, whichever button is pressed later.
    if (Player* p = player()) p->rateCounter = 0;
    dialogsupport::onRelease(formlayout::widget(panel, "Button_rate"), [this] { onRate(); });
    dialogsupport::onRelease(formlayout::widget(panel, "Button_later"), [this] { onLater(); });
    // Closing the popup counts as postponing, so it resets the rating step as well.
    dialogsupport::onRelease(formlayout::widget(panel, "Button_close"), [this] { onLater(); });
    ui::Widget* option = formlayout::widget(panel, "Image_option");
    if (!option) return;
    if (dialogsupport::chinese())
        if (auto* image = dynamic_cast<ui::ImageView*>(option)) image->loadTexture(OPTION_CH);
    optionCheck = formlayout::child(option, "Image_check");
    if (optionCheck) optionCheck->setVisible(player() && player()->readIsIgnoreRate());
    dialogsupport::onRelease(option, [this] { onOption(); });
}

void VideoForm::setUpGift(Node* panel) {
    dialogsupport::onRelease(formlayout::widget(panel, "Button_video"), [] {
        if (NoxSDK::CanVideoGift() && !NoxSDK::isVideoFlag()) {
            NoxSDK::playVideoGift();
            NotificationCenter::getInstance()->postNotification(notify::SELECT_BAO);
        } else {
            showMessageBoxID("Item4");
        }
    });
    dialogsupport::onRelease(formlayout::widget(panel, "Button_close"), [this] { closeForm(nullptr); });
}

void VideoForm::setUpItem(Node* panel) {
    if (Node* icon = formlayout::child(panel, "Image_icon")) {
        // A value below 1 names no variant, so the picture of the layout stays.
        const ItemSubMenu* entry = value >= 1 ? dialogsupport::subMenu(value) : nullptr;
        if (auto* image = dynamic_cast<ui::ImageView*>(icon); image && entry) image->loadTexture(entry->Icon);
    }
    ui::Widget* video = formlayout::widget(panel, "Button_video");
    nox::NoxActions::PulseNode(video, 1.1f, 0.9f, 1.5f, true, true);
    dialogsupport::onRelease(video, [this] {
        if (value >= 1)
            onRewardVideo();
        else
            onLuckyVideo();
    });
    dialogsupport::onRelease(formlayout::widget(panel, "Button_close"), [this] { closeForm(nullptr); });
}

void VideoForm::onRate() {
    Player* p = player();
    if (p) {
        Player::SaveBatch batch;
        if (!p->readLuckyRate()) p->saveLuckyRate(true);
        const int step = p->readIsNumRate();
        // Counts one step per press up to LAST_RATE_STEP: 6 becomes 7, and 7 is left as it is.
        if (step <= LAST_RATE_STEP - 1) p->saveIsNumRate(step + 1);
    }
    NoxSDK::comment();
    closeForm(nullptr);
}

void VideoForm::onLater() {
    if (Player* p = player()) p->saveIsNumRate(0);
    closeForm(nullptr);
}

void VideoForm::onOption() {
    Player* p = player();
    if (!p) return;
    const bool never = !p->readIsIgnoreRate();
    p->saveIsIgnoreRate(never);
    if (optionCheck) optionCheck->setVisible(never);
}

void VideoForm::onRewardVideo() {
    if (NoxSDK::canPlayVideo() && !NoxSDK::isVideoFlag()) {
        NoxSDK::playVideo();
        // The variant dialog, and this popup inside it, go; the finished video unlocks the variant.
        NotificationCenter::getInstance()->postNotification(notify::IMAGE);
    } else {
        showMessageBoxID("Item4");
    }
}

void VideoForm::onLuckyVideo() {
    if (NoxSDK::canPlayVideo() && !NoxSDK::isVideoFlag())
        NoxSDK::playluckyVideo();
    else
        showMessageBoxID("Item4");
    // Runs after the message box too: value 0 closes the popup in both cases, while -1 keeps it
    // open for another press.
    if (value != -1) closeForm(nullptr);
}

void VideoForm::closeForm(Node*) {
    if (closing) return;
    // Set before the notification goes out, so an observer that calls closeForm again causes no
    // second removal.
    closing = true;
    // Posted while the form is still in the tree; removal may destroy it, so no member is touched
    // after that.
    if (mode == MODE_ITEM) NotificationCenter::getInstance()->postNotification(notify::OPEN_IMAGE);
    removeFromParentAndCleanup(true);
}
