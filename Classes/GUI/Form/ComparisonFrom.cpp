/*
 * Ends a visit by comparing the customer's wish with the result, showing both portraits and paying
 * the reward. The init method scores first, because the labels and the bar read the match and
 * rewards that score leaves in the members. A finished video may double the reward until leave
 * sets paidOut, after which no button pays again. Leaving with coins saves the payout, shows it
 * and changes scene after a delay; leaving without coins goes at once.
 */
#include "GUI/Form/ComparisonFrom.h"

#include "Entity/EntityMgr.h"
#include "Entity/Hair.h"
#include "Entity/HairData.h"
#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Level.h"
#include "Entity/Player.h"
#include "Entity/Role.h"
#include "Entity/RoleSpine.h"
#include "GUI/Form/CongratulationForm.h"
#include "GUI/Form/DialogSupport.h"
#include "GUI/Form/DialogTimeFrom.h"
#include "GUI/Form/FormLayout.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/GameRoom.h"
#include "GUI/Game/PersonLayer.h"
#include "platform/NoxSDK.h"
#include "shell/SceneManager.h"
#include "sound/SoundManage.h"
#include "sound/SoundMapping.h"
#include "stage/base/RefPtr.h"
#include "stage/base/StringRef.h"
#include "stage/core/Action.h"
#include "stage/core/Log.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Sprite.h"
#include "stage/render/RenderTexture.h"
#include "stage/render/TextureCache.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/ImageView.h"
#include "stage/ui/Layout.h"
#include "stage/ui/LoadingBar.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"
#include "toolkit/Notifications.h"
#include "toolkit/NoxActions.h"

#include <string>

using namespace stage;

namespace {

constexpr int EYE_SHADOW_TOOL = 26;
constexpr int ROLE_SPINE_HAIR = 48;
constexpr int ROLE_SPINE_BLINK[] = {26, 27, 28};

// Gives a sprite or an image view of a loaded layout another picture.
void setPicture(Node* node, const std::string& file) {
    // The cast of a null node is null, so a layout without the node is passed over quietly.
    if (auto* sprite = dynamic_cast<Sprite*>(node))
        sprite->setTexture(file);
    else if (auto* image = dynamic_cast<ui::ImageView*>(node))
        image->loadTexture(file);
}

// Null stands for both no list and an unknown id, so callers must test the result before using its
// picture.
const Hair* hairRecord(const Player& p, int id) {
    const Hair* hair = p.hairList ? p.hairList->gethairID(id) : nullptr;
    if (!hair) STAGE_LOG_WARN("Hair.json: no hair %d", id);
    return hair;
}

// Customers waiting at the room's building.
int waitingCustomers(Player& p, int room) {
    switch (room) {
    case ERoom_Hair:
        return p.readHairNumber();
    case ERoom_Makeup:
        return p.readMakeupNumber();
    case ERoom_Dress:
        return p.readDressNumber();
    // Any other room counts as having nobody waiting, which sends the next-customer button to the
    // waiting dialog.
    default:
        return 0;
    }
}

void saveWaitingCustomers(Player& p, int room, int n) {
    switch (room) {
    case ERoom_Hair:
        p.saveHairNumber(n);
        break;
    case ERoom_Makeup:
        p.saveMakeupNumber(n);
        break;
    case ERoom_Dress:
        p.saveDressNumber(n);
        break;
    default:
        break;
    }
}

} // namespace

ComparisonFrom::ComparisonFrom() : Form(WID_COMPARISON) {
    // The observer captures this form, so the destructor has to remove it; a later video
    // notification would otherwise call into freed memory.
    NotificationCenter::getInstance()->addObserver(this, notify::FINISH_WATCH_VIDEO,
                                                   [this](Ref* sender) { FinishWatchVideo(sender); });
}

ComparisonFrom::~ComparisonFrom() {
    NotificationCenter::getInstance()->removeAllObservers(this);
}

bool ComparisonFrom::init() {
    if (!Form::init()) return false;
    Player* p = player();
    if (!p) return false;
    root = formlayout::load(dialogsupport::chinese() ? "comparison_CH.csb" : "comparison.csb");
    if (!root) return false;
    addChild(root);
    formlayout::scaleSize(formlayout::child(root, "Panel_11"));
    buttonsPanel = dynamic_cast<ui::Layout*>(formlayout::child(root, "Panel_1"));
    dialogsupport::onRelease(formlayout::widget(root, "Button_over"), [this] { onFinish(); });
    dialogsupport::onRelease(formlayout::widget(root, "Button_agen"), [this] { onNextCustomer(); });
    doubleButton = formlayout::widget(root, "Button_doub");
    dialogsupport::onRelease(doubleButton, [this] { onDouble(); });
    nox::NoxActions::PulseNode(doubleButton, 1.1f, 1.3f, 1.1f, true, true);
    hideSubWidgetByName(root, "AtlasLabel_du");
    hideSubWidgetByName(root, "Image_close");
    coinLabel = dynamic_cast<ui::TextAtlas*>(formlayout::child(root, "AtlasLabel_jin"));
    progressBar = dynamic_cast<ui::LoadingBar*>(formlayout::child(root, "LoadingBar_1"));
    experienceLabel = dynamic_cast<ui::TextAtlas*>(formlayout::child(root, "AtlasLabel_ex"));
    percentText = dynamic_cast<ui::Text*>(formlayout::child(root, "text_du"));

    // Must come before showRewards and startBar, which read the match percentage and rewards set
    // here.
    score(p->startRoom);
    showRewards();
    startBar();
    SoundManage::getInstance()->playSound(SOUND_WELL_DONE);
    NoxSDK::showPopAD("step");
    return true;
}

// ---------------------------------------------------------------- scoring and portraits

void ComparisonFrom::score(int room) {
    // Any other room leaves the match and both rewards as they were, and builds no portraits.
    if (room != ERoom_Hair && room != ERoom_Makeup && room != ERoom_Dress) return;
    Player* p = player();
    auto* person = UIManager::getInstance()->findForm<PersonLayer>(WID_PERSON);
    if (!person)
        STAGE_LOG_WARN("comparison: no customer layer to show");
    else
        buildLeftPortrait(person, room);

    // Keeps its default values when the level has no row, so the match is still shown although no
    // reward is worked out.
    comparison::Reward reward;
    const Level* row = p->levelList ? p->levelList->getLevelByID(p->readRoleLevel()) : nullptr;
    if (!row) STAGE_LOG_WARN("Level.json: no level %d", p->readRoleLevel());
    // Hair is scored from the player record alone, so it gets a match even when the customer layer
    // is gone. Makeup and dress are scored only with that layer present.
    if (room == ERoom_Hair) {
        buildHairWish();
        matchPercent = comparison::hairMatch(comparison::hairLookOf(*p));
        if (row) reward = comparison::hairReward(matchPercent, row->MaxGlob, row->MaxEX);
    } else if (person) {
        if (room == ERoom_Makeup)
            buildMakeupWish();
        else
            buildDressWish(person);
        matchPercent = comparison::wishListMatch(comparison::wishOf(*p));
        if (row) reward = comparison::wishListReward(matchPercent, row->MaxGlob, row->MaxEX);
    }
    coinReward = reward.coins;
    experienceReward = reward.experience;
}

void ComparisonFrom::buildLeftPortrait(PersonLayer* person, int room) {
    // The portrait frame keeps its drawn size on any window, so its window and holders keep their
    // places in it; the window-sized picture is moved back by as much as the window's stretch has
    // moved her in it, and she shows as she does on a 640 x 960 window.
    Node* frame = formlayout::child(formlayout::child(root, "Image_bg"), "Panel_2");
    if (!frame) return;
    Node* face = formlayout::child(frame, "Panel_2_0");
    Node* dress = formlayout::child(frame, "Panel_dress");
    // Has to precede getPictureRender, so that the picture is taken with this setting already off.
    if (room == ERoom_Dress) person->setYing(false);
    Node* holder = room == ERoom_Dress ? dress : face;
    RenderTexture* picture = holder ? person->getPictureRender() : nullptr;
    Sprite* portrait = picture ? Sprite::createWithTexture(picture->getTexture()) : nullptr;
    if (!portrait) return;
    // With the anchor in the corner the position is a plain offset: a stretch of (40, 0) places
    // the picture at (-40, 0), and the holder shows her where she was drawn.
    portrait->setAnchorPoint(Vec2(0, 0));
    portrait->setPosition(-person->figureStretch());
    holder->addChild(portrait);
}

// Builds the wish-side figure that the hair and makeup rooms share, with only the body filled in.
// Null means the panel or the layout could not be had, and the callers then skip the wish portrait
// without affecting the score.
Node* ComparisonFrom::buildTaskPortrait() {
    Node* panel = formlayout::child(formlayout::child(formlayout::child(root, "Image_bg_0"), "Panel_2_0"),
                                    "Panel_hair");
    if (!panel) return nullptr;
    formlayout::scalePosition(panel);
    Node* task = formlayout::load("person_task.csb");
    if (!task) return nullptr;
    panel->addChild(task);
    Node* figure = formlayout::child(task, "Panel_1");
    formlayout::scalePosition(figure);
    Player* p = player();
    // An unknown customer costs only the body picture; the figure stays in place with what the
    // layout gives it.
    if (const Role* role = p->getCurrRole())
        setPicture(formlayout::child(task, "girl_1"), role->Body_up);
    else
        STAGE_LOG_WARN("Role.json: no customer %d", p->roleId);
    return task;
}

// Paints either the wished hair or the hair as it is now. The hair room passes true because hair
// is what is judged there; the makeup room passes false so that only the makeup differs from the
// customer.
void ComparisonFrom::paintPortraitHair(Node* task, bool wished) {
    Player* p = player();
    const HairData* hair = p->hairData;
    // Node names count from 1 and the hair accessors from 0, so section 0 is painted on "hair1". A
    // null hair record ends the loop before its first round.
    for (int k = 1; k <= HairData::SECTIONS && hair; ++k) {
        auto* sprite = dynamic_cast<Sprite*>(formlayout::child(task, "hair" + std::to_string(k)));
        if (!sprite) continue;
        const int id = wished ? hair->getbiaoid(k - 1) : hair->gethairid(k - 1);
        if (const Hair* record = hairRecord(*p, id)) sprite->setTexture(record->Image);
        const std::vector<int> section = wished ? hair->readBiaohair(k - 1) : hair->readhair(k - 1);
        // The size test guards the index: a section too short to hold a colour keeps the sprite's
        // present tint.
        if (section.size() > HAIR_COLOR) sprite->setColor(HairData::hairColor(section[HAIR_COLOR]));
    }
}

void ComparisonFrom::buildHairWish() {
    Node* task = buildTaskPortrait();
    if (!task) return;
    Player* p = player();
    const HairData* hair = p->hairData;
    paintPortraitHair(task, true);
    // A target of -1 means no ornament is wished, so the head node is left as the layout has it.
    if (!hair || hair->targetAccessory == -1) return;
    const ItemSubMenu* ornament = dialogsupport::subMenu(hair->targetAccessory);
    Node* head = formlayout::child(task, "Image_tou");
    if (!ornament || !head) return;
    setPicture(head, ornament->Image);
    head->setVisible(true);
}

void ComparisonFrom::buildMakeupWish() {
    Node* task = buildTaskPortrait();
    if (!task) return;
    Player* p = player();
    paintPortraitHair(task, false);
    hideSubWidgetByName(task, "shang_0");
    for (const comparison::WishEntry& entry : comparison::wishOf(*p)) {
        const ItemSubMenu* variant = dialogsupport::subMenu(entry.wished);
        if (!variant) continue;
        // One wished shade covers two nodes, so it cannot follow the one-node naming used below,
        // where tool 12 would go to "Image_12".
        if (entry.tool == EYE_SHADOW_TOOL) {
            setPicture(formlayout::child(task, "makeup_eye_right"), variant->Image);
            setPicture(formlayout::child(task, "makeup_eye_left"), variant->Image);
            continue;
        }
        Node* place = formlayout::child(task, "Image_" + std::to_string(entry.tool));
        if (!place) continue;
        // Places are switched on one at a time, so a tool outside the wish keeps the visibility
        // the layout or the hiding above gave it.
        place->setVisible(true);
        setPicture(place, variant->Image);
    }
}

// Shows the wish on a separate skeleton, while the left portrait is a picture taken from the
// customer layer. The layer is still needed here, because it knows how to put an item on a
// skeleton.
void ComparisonFrom::buildDressWish(PersonLayer* person) {
    Node* panel = formlayout::child(formlayout::child(formlayout::child(root, "Image_bg_0"), "Panel_2_0"),
                                    "Panel_dress");
    if (!panel) return;
    formlayout::scalePosition(panel);
    SkeletonAnimation* skeleton =
        SkeletonAnimation::create("res/person/spine/renwu.json", "res/person/spine/renwu.atlas", 1.0f);
    if (!skeleton) return;
    panel->addChild(skeleton);
    skeleton->update(0);
    skeleton->setAnimation(0, "stand1", true);
    // The blink: the open eyes go while the closed lids show.
    skeleton->setEventListener([skeleton](int, const std::string&, const SkeletonEvent& event) {
        const std::string name = event.data ? event.data->name : std::string();
        if (name != "event01" && name != "event02") return;
        Player* p = player();
        for (int id : ROLE_SPINE_BLINK) {
            const RoleSpine* row = p && p->roleSpineList ? p->roleSpineList->getRoleSpineByID(id) : nullptr;
            Slot* slot = row ? skeleton->findSlot(row->BslotName) : nullptr;
            // The listed slots turn invisible at "event01" and return at "event02"; other events
            // left the function earlier.
            if (slot) slot->setAlpha(name == "event01" ? 0.f : 1.f);
        }
    });
    // The customer's own look goes on first and the wished items after it. In the other order
    // these base textures could cover the wished clothes.
    dressLikeCustomer(skeleton);
    for (const comparison::WishEntry& entry : comparison::wishOf(*player()))
        person->onAnimationReplace(skeleton, entry.wished);
}

void ComparisonFrom::dressLikeCustomer(SkeletonAnimation* skeleton) {
    Player* p = player();
    if (!p->roleSpineList) return;
    for (const auto& [id, row] : p->roleSpineList->records()) {
        // Rows of other scenes are skipped, and a picture that cannot be loaded leaves the
        // skeleton's own attachment in place.
        if (row->Scene != 0) continue;
        if (Texture* texture = TextureCache::getInstance()->addImage(row->imageForRole(p->roleId)))
            skeleton->setAttachmentTexture(row->BslotName, row->attachmentName, texture);
    }
    const HairData* hair = p->hairData;
    for (int i = 0; i < HairData::SECTIONS && hair; ++i) {
        // Each hair section has its own row counted from 48, so section 0 uses row 48 and section
        // 2 uses row 50. The row ids must stay consecutive and in section order.
        const RoleSpine* row = p->roleSpineList->getRoleSpineByID(ROLE_SPINE_HAIR + i);
        Slot* slot = row ? skeleton->findSlot(row->BslotName) : nullptr;
        if (!slot) {
            STAGE_LOG_WARN("renwu: no hair slot for section %d", i);
            continue;
        }
        const std::vector<int> now = hair->readhair(i);
        if (now.size() > HAIR_COLOR) {
            const Color3B c = HairData::hairColor(now[HAIR_COLOR]);
            // Slot colours run from 0 to 1 and stored ones from 0 to 255, so 51 becomes 0.2. Alpha
            // is not touched.
            slot->color.r = c.r / 255.f;
            slot->color.g = c.g / 255.f;
            slot->color.b = c.b / 255.f;
        }
        const Hair* record = hairRecord(*p, hair->gethairid(i));
        Texture* texture = record ? TextureCache::getInstance()->addImage(record->Image) : nullptr;
        if (texture) skeleton->setAttachmentTexture(row->BslotName, row->attachmentName, texture);
    }
}

// Runs once when the form is built and again after a doubling, so the labels must be written from
// the members each time.
void ComparisonFrom::showRewards() {
    if (experienceLabel) experienceLabel->setString(std::to_string(experienceReward));
    if (percentText) percentText->setString(std::to_string(matchPercent));
    if (coinLabel) coinLabel->setString(std::to_string(coinReward));
}

void ComparisonFrom::startBar() {
    if (progressBar) progressBar->setPercent(0);
    // A match of zero leaves the bar empty and also keeps the interval below from dividing by
    // zero.
    if (matchPercent <= 0) return;
    // The bar gains one percent per tick and takes about three seconds whatever the match: 60
    // gives 60 ticks of 0.05 seconds. The tick stops itself by the name "bar", so the two names
    // must agree.
    schedule(
        [this](float) {
            ++barCounter;
            if (progressBar) progressBar->setPercent(static_cast<float>(barCounter));
            if (barCounter >= matchPercent) unschedule("bar");
        },
        3.0f / static_cast<float>(matchPercent), "bar");
}

// ---------------------------------------------------------------- buttons

void ComparisonFrom::onDouble() {
    if (paidOut) return;
    // Starting the video changes no reward; that happens in FinishWatchVideo when the notification
    // comes. Hiding the button keeps a second video from being started here.
    if (NoxSDK::canPlayVideo() && !NoxSDK::isVideoFlag()) {
        NoxSDK::playVideo();
        if (doubleButton) doubleButton->setVisible(false);
    } else {
        showMessageBoxID("Item4");
    }
}

void ComparisonFrom::FinishWatchVideo(Ref*) {
    // One watched video doubles once, and only while the reward is still to be paid.
    if (paidOut || rewardFactor != 1) return;
    // Set before the coin test, so a video watched for a reward of no coins is used up too, and
    // its experience stays single. With 30 coins and 12 experience the result is 60 and 24.
    rewardFactor = 2;
    if (coinReward <= 0) return;
    coinReward *= rewardFactor;
    experienceReward *= rewardFactor;
    showRewards();
}

void ComparisonFrom::onFinish() {
    leave(formlayout::widget(root, "Button_over"), true);
}

void ComparisonFrom::onNextCustomer() {
    // Checked here as well as in leave, because the waiting count drops before leave is called; a
    // second press would otherwise take another customer.
    if (paidOut) return;
    Player* p = player();
    const int room = p->startRoom;
    const int waiting = waitingCustomers(*p, room);
    // With nobody waiting only the dialog opens. Nothing is paid and this form stays, so the
    // player can still finish or double.
    if (waiting < 1) {
        if (Form* wait = UIFactory::getInstance()->showDialogTimeForm(room)) addChild(wait, 20);
        return;
    }
    // The customer taken and the payout are one event.
    Player::SaveBatch batch;
    saveWaitingCustomers(*p, room, waiting - 1);
    // The call stays inside the life of the batch, so the lowered count and the payout's own inner
    // batch belong together. The form may be gone on return, so no member may be used after it.
    leave(formlayout::widget(root, "Button_agen"), false);
}

void ComparisonFrom::leave(ui::Widget* pressed, bool toHub) {
    // The first way out taken is the only one: the other button must not pay a second time.
    if (paidOut) return;
    paidOut = true;
    if (pressed) pressed->setTouchEnabled(false);
    if (doubleButton) doubleButton->setTouchEnabled(false);
    // Without coins there is no payout at all, so experience is not saved either, and there is no
    // popup to wait for. The restart may destroy this form, which is why the function returns
    // straight after it.
    if (coinReward < 1) {
        if (toHub)
            SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
        else
            restartVisit();
        return;
    }
    payOut();
    // The congratulation popup is a child of this form, so the delay gives it time on screen
    // before the scene changes or the form goes.
    runAction(Sequence::create(DelayTime::create(LEAVE_DELAY), CallFunc::create([this, toHub] {
                                   if (toHub)
                                       SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
                                   else
                                       restartVisit();
                               })));
}

void ComparisonFrom::payOut() {
    Player* p = player();
    // Coins, experience and level reach the store in one commit: a restart shows the payout whole
    // or not at all.
    int before = 0;
    int after = 0;
    {
        Player::SaveBatch batch;
        p->addCoins(coinReward);
        // Has to be read before the experience and level are saved, since the comparison below
        // needs the level the customer was served at.
        before = p->readRoleLevel();
        p->saveCurrLevelEX(experienceReward);
        p->saveRoleLevel();
        after = p->readRoleLevel();
    }
    // Every tool bar shows the new total.
    NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB, IntRef::create(p->getCurrGold()));

    // A null picture or popup skips only the display, since the reward has been saved already.
    if (Node* picture = CongratulationForm::coinPicture(coinReward))
        if (Form* popup = UIFactory::getInstance()->showCongratulationForm(-1, picture)) addChild(popup, 10);

    if (!p->itemList) return;
    p->itemList->levelResult().clear();
    const std::vector<Item*>& opened = p->itemList->getItemBylevel(after);
    // Awards are announced at the next start only if the level rose and the new level opens
    // something: going from 3 to 4 with an item at 4 sets the flag. Otherwise the flag keeps its
    // value, so an announcement still pending is not lost.
    if (after > before && !opened.empty()) p->showAwardsAtStart = true;
}

void ComparisonFrom::restartVisit() {
    // Removal from the parent may drop the last reference to this form, and hooks_ is still used
    // below. The extra reference keeps the form alive until the function ends.
    RefPtr<ComparisonFrom> keep(this);
    removeFromParentAndCleanup(true);
    // Cleared before the visit is rebuilt, so that the reset starts with the next customer marked
    // as untouched.
    if (Player* p = player()) p->customerWorkedOn = false;
    // The hub is the way out when no reset hook is set, so the player is not left in a room whose
    // result form has gone.
    if (hooks_.resetGame) {
        hooks_.resetGame();
        return;
    }
    STAGE_LOG_WARN("comparison: no visit to rebuild; back to the hub");
    SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
}
