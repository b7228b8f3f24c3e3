/*
 * Pops up one picture with two particle effects around it and removes itself after a short timer.
 * The picture is either handed to the constructor, for instance from coinPicture(), or built in
 * rewardPicture() from a sub-menu entry. A given picture is held by a reference of the form's own
 * from construction until init() has attached it to the holder.
 */
#include "GUI/Form/CongratulationForm.h"

#include "Entity/EntityMgr.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Player.h"
#include "GUI/Form/DialogSupport.h"
#include "GUI/Form/FormLayout.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/core/Action.h"
#include "stage/core/Log.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/TextAtlas.h"
#include "stage/ui/Widget.h"
#include "toolkit/NoxActions.h"

#include <string>

using namespace stage;

namespace {
constexpr float SHOW_SECONDS = 2.0f;
} // namespace

// The picture has no parent yet, so this reference keeps it alive until init() runs.
CongratulationForm::CongratulationForm(int id, Node* shown)
    : Form(WID_CONGRATULATION), rewardId(id), picture(shown) {
    if (picture) picture->retain();
}

// Still set only if init() failed or never ran; otherwise init() has already released it and
// cleared the pointer.
CongratulationForm::~CongratulationForm() {
    if (picture) picture->release();
}

Node* CongratulationForm::coinPicture(int coins) {
    Node* layout = formlayout::load("common/Ani_glob.csb");
    if (!layout) return nullptr;
    const bool chinese = dialogsupport::chinese();
    ui::Widget* shown = nullptr;
    for (const char* name : {"Image_1", "Image_1_cn"}) {
        auto* image = dynamic_cast<ui::Widget*>(formlayout::child(layout, name));
        if (!image) continue;
        if (auto* label = dynamic_cast<ui::TextAtlas*>(formlayout::child(image, "AtlasLabel_1")))
            label->setString(std::to_string(coins));
        // True for exactly one name: with Chinese on, "Image_1" compares true with false and is
        // hidden, while "Image_1_cn" is shown.
        const bool show = chinese == (std::string(name) == "Image_1_cn");
        image->setVisible(show);
        if (show) shown = image;
    }
    // The original stays a child of the loaded layout, which is attached to nothing here. The
    // clone has no parent, so the popup can add it to its own holder.
    return shown ? shown->clone() : nullptr;
}

Node* CongratulationForm::rewardPicture() {
    if (rewardId == -1) {
        if (!picture) STAGE_LOG_WARN("congratulation: no picture to show");
        return picture;
    }
    const ItemSubMenu* entry = dialogsupport::subMenu(rewardId);
    if (!entry) return nullptr;
    auto* icon = ui::ImageView::create(entry->Icon);
    // Scale is stored in tenths: 8 gives 0.8. The cast comes before the division, which would
    // otherwise cut 0.8 down to 0 if Scale is an integer.
    if (icon) icon->setScale(static_cast<float>(entry->Scale) / 10.0f);
    return icon;
}

bool CongratulationForm::init() {
    if (!Form::init()) return false;
    root = formlayout::load("congratulation.csb");
    // The picture is settled before anything is added, so a missing layout, entry or picture fails
    // init() with the form still empty.
    Node* shown = root ? rewardPicture() : nullptr;
    if (!shown) return false;
    addChild(root, 1);
    setKeyboardEnabled(true);
    formlayout::scaleSize(formlayout::child(root, "Panel_geceng"));
    Node* holder = formlayout::child(root, "Panel_pos");
    formlayout::scalePosition(holder);
    if (holder) {
        addParticleOnNode("res/effect/effect_huodedaoju_star2.plist", holder, Vec2(0, 0), 3);
        addParticleOnNode("res/effect/effect_jiesuo.plist", holder, Vec2(0, 0), 3);
        shown->setPosition(0, 0);
        holder->addChild(shown);
    }
    // This must follow addChild: by then the holder has its own reference, and dropping ours
    // earlier could destroy the picture.
    if (picture) {
        picture->release();
        picture = nullptr;
    }
    SoundManage::getInstance()->playSound(SOUND_EFFECT_JIESUO);
    nox::NoxActions::BulgeNode(holder, 0, 1);
    scheduleOnce([this](float) { close(); }, SHOW_SECONDS, "close");
    return true;
}

void CongratulationForm::close() {
    if (closing) return;
    closing = true;
    if (Node* veil = root->findChildByName("Panel_geceng")) veil->runAction(FadeOut::create(0.3f));
    runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(0.5f, 0.0f)), RemoveSelf::create()));
}
